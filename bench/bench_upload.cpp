// The upload of a 500-channel profile into the fake scanner with the pacing tick at zero, paired
// with a bare loop that sends the same lines over the same pseudo-terminal, one after the other,
// each after the answer to the one before (goal: within 1.5x). Both run through the same link, so
// the ratio is the cost of the run's planning, answer checks and skipping logic.
#include "paired.h"

#include "scanner/link/serial_link.h"
#include "scanner/transfer/scanner_upload.h"
#include "scanner/transfer/upload_plan.h"
#include "support/fake_scanner.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

// One conventional system of 20 groups with 25 channels each.
void build(model::DataTree &tree)
{
    tree.add_top(QStringLiteral("SYS-001"),
        QStringLiteral("SIN,Conventional,Bench,1,0,0,2,0,rsv,rsv,rsv,rsv,None,Off,rsv,rsv,rsv,rsv,"
                       "rsv,,1,0,0"));
    for (int g = 0; g < 20; ++g) {
        const QString group = QStringLiteral("GRP-001-%1").arg(g, 2, 10, QLatin1Char('0'));
        tree.add_child(QStringLiteral("SYS-001"), group,
            QStringLiteral("GIN,type,Group %1,None,0,00000000N,000000000W,1,0").arg(g));
        for (int c = 1; c <= 25; ++c)
            tree.add_child(group,
                QStringLiteral("FRQ-001-%1-%2")
                    .arg(g, 2, 10, QLatin1Char('0'))
                    .arg(c, 4, 10, QLatin1Char('0')),
                QStringLiteral("FRQ,%1,Ch %2,Off,67.0,Off,Off,FM,Off,Off,On,,,All,,,,Off")
                    .arg(150.0 + g + c / 100.0, 0, 'f', 4)
                    .arg(c));
    }
}

void report()
{
    test::FakeScanner fake;
    int handed_out = 0;
    for (const char *name : {"AGC", "ACC", "CSY"})
        fake.commands.insert(
            QLatin1String(name), [&handed_out, name](const QStringList &) -> QString {
                return QLatin1String(name) + QLatin1Char(',') + QString::number(++handed_out);
            });
    for (const char *name : {"SIN", "GIN", "CIN", "QGL"})
        fake.commands.insert(QLatin1String(name), [name](const QStringList &) -> QString {
            return QLatin1String(name) + QStringLiteral(",OK");
        });
    scanner::SerialLink link;
    if (!fake.ok() || !link.open_device(fake.device(), 115200).ok()) {
        std::printf("upload bench: no pseudo-terminal\n");
        return;
    }
    model::DataTree tree;
    build(tree);
    const scanner::UploadPlan plan = scanner::build_upload_plan(
        tree, {QStringLiteral("SYS-001")}, {QStringLiteral("BCD396XT"), false, true}, {});
    const QStringList lines = scanner::plan_lines(plan);

    const auto bare = [&] {
        handed_out = 0;
        QEventLoop loop;
        link.exchange_all(lines, [&](const std::vector<scanner::Reply> &, bool) { loop.quit(); });
        loop.exec();
    };
    scanner::ScannerUpload upload(link);
    upload.set_timing({0, 5000, 5000, 5000, 5000});
    const auto run = [&] {
        handed_out = 0;
        QEventLoop loop;
        QObject::connect(&upload, &scanner::ScannerUpload::finished, &loop, &QEventLoop::quit);
        upload.start(plan);
        loop.exec();
    };
    bench::print_ratio("upload of 500 channels, tick 0 / bare loop of the same lines",
        bench::paired_ratio(15, bare, run), 1.5);
    std::printf("  %lld lines per run, %lld channels\n", static_cast<long long>(lines.size()),
        static_cast<long long>(upload.summary().channels));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return bench::run_benchmarks(argc, argv, report);
}
