// The read of a fake scanner holding 500 channels (ten groups of 50) with every tick set to zero,
// paired with a bare loop that sends the same query lines over the same pseudo-terminal and waits
// for each answer. The read should stay within 1.5x of it.
#include "core/dialogs.h"
#include "model/workspace.h"
#include "paired.h"
#include "quiet_dialogs.h"
#include "scanner/transfer/transfer_jobs.h"
#include "scanner/transfer/transfer_window.h"
#include "support/fake_scanner.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QRadioButton>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace {

test::FakeScanner *g_fake = nullptr;
QStringList g_read_lines; // the queries of one read, as the fake received them

void fill_memory(test::FakeScanner &fake)
{
    test::FakeSystem system {1, QStringLiteral("Bench")};
    int index = 2;
    for (int g = 0; g < 10; ++g) {
        test::FakeGroup group;
        group.index = index++;
        group.name = QStringLiteral("Group %1").arg(g);
        for (int c = 0; c < 50; ++c) {
            test::FakeChannel channel;
            channel.index = index++;
            channel.name = QStringLiteral("Channel %1").arg(c);
            channel.frequency = QStringLiteral("0%1").arg(1540000 + 125 * c);
            channel.tone_code = QStringLiteral("64");
            group.channels.push_back(channel);
        }
        system.groups.push_back(group);
    }
    fake.systems = {system};
}

// Runs the event loop until `done` holds.
void spin_until(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

// One read in a fresh transfer window; the time from "Read from Scanner" to the copy.
double read_once()
{
    model::Workspace ws;
    scanner::TransferJobs jobs(ws, scanner::ReadTiming {0, 0, 0, 5000, 5000, 0});
    bool copied = false;
    QElapsedTimer timer;
    double ms = 0;
    jobs.reader().after_copy = [&] {
        ms = double(timer.nsecsElapsed()) / 1e6;
        copied = true;
    };
    scanner::TransferSetup setup;
    setup.port.port_path = g_fake->device();
    setup.port.baud_rate = 115200;
    setup.workspace = &ws;
    setup.timing = {0, 0, 0, 50, 5000, 5000};
    auto window = std::make_unique<scanner::TransferWindow>(scanner::TransferMode::Read, setup);
    window->set_work(&jobs);
    spin_until([&] { return window->status_label->text() == QLatin1String("OK"); });
    g_fake->clear_log();
    window->read_choices[0]->setChecked(true);
    window->read_choice_clicked(0);
    timer.start();
    window->read_from_scanner();
    spin_until([&] { return copied; });
    if (ws.tv_data.count() != 3 + 10 + 500)
        qFatal("the read did not bring the 500 channels");
    g_read_lines = g_fake->lines();
    spin_until([&] { return window->closed(); });
    return ms;
}

// The same lines over the same terminal, each sent when the answer to the one before came.
double bare_loop()
{
    QSerialPort port;
    port.setPortName(g_fake->device());
    port.setBaudRate(115200);
    if (!port.open(QIODevice::ReadWrite))
        qFatal("the terminal did not open");
    // The fake answers queries in program mode only.
    g_fake->program_mode = true;
    QElapsedTimer timer;
    timer.start();
    qsizetype next = 0;
    qsizetype answers = 0;
    QByteArray input;
    const auto send = [&] { port.write(g_read_lines.at(next++).toLatin1() + '\r'); };
    QObject::connect(&port, &QSerialPort::readyRead, [&] {
        input += port.readAll();
        int end;
        while ((end = int(input.indexOf('\r'))) >= 0) {
            input.remove(0, end + 1);
            ++answers;
            if (next < g_read_lines.size())
                send();
        }
    });
    send();
    spin_until([&] { return answers >= g_read_lines.size(); });
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    port.close();
    return ms;
}

void BM_ReadFiveHundredChannels(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read_once());
}
BENCHMARK(BM_ReadFiveHundredChannels)->Unit(benchmark::kMillisecond)->Iterations(3);

void report()
{
    bench::print_ratio("read of 500 channels against a bare query loop",
        bench::paired_ratio(21, bare_loop, read_once), 1.5);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    bench::QuietDialogs dialogs(bench::QuietDialogs::OnMessage::Fail);
    core::set_dialogs(&dialogs);
    test::FakeScanner fake;
    if (!fake.ok())
        qFatal("no pseudo-terminal");
    fill_memory(fake);
    g_fake = &fake;
    read_once(); // the lines the baseline sends
    return bench::run_benchmarks(argc, argv, report);
}
