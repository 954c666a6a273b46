// One status answer taken by the virtual control: the answer parsed, the display rebuilt and the
// display panel rendered offscreen, paired with a bare baseline that draws the same six texts
// into an image of the same size. The rebuild should stay within 3x of it; its time is printed
// beside the 50 ms poll period it has to fit in.
#include "paired.h"
#include "scanner/vc/virtual_control_window.h"
#include "support/fake_scanner_vc.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

scanner::vc::VirtualControlWindow *g_window = nullptr;
QString g_answer;
QImage g_image;

QString answer_line()
{
    QByteArray hold("\x8d\x8e\x8f\x90 \x8b\xaa\xab");
    return QString::fromLatin1(test::FakeScannerVc::status_line("111111",
        {hold + " Scan", "Police Dispatch", "UID:4711", "Ch 1 \x9f\xa0\x9c\x9a P25 ",
            "VOLUME LEVEL 12", "GRPGroup Name"},
        {QByteArray(16, '_'), QByteArray(16, '*')}, "1,0,0,0"));
}

void rebuild_and_render()
{
    g_window->controller().show_status(g_answer);
    QWidget *panel = g_window->control(QStringLiteral("Picture1"));
    QPainter painter(&g_image);
    panel->render(&painter);
}

void bare_texts()
{
    const auto display = scanner::vc::read_status(g_answer, true);
    QPainter painter(&g_image);
    painter.fillRect(g_image.rect(), Qt::black);
    painter.setPen(QColor(206, 228, 255));
    for (int i = 0; i < 6; ++i)
        painter.drawText(8, 20 + 20 * i, display->lines[size_t(i)].text);
}

void BM_StatusAnswerRebuild(benchmark::State &state)
{
    for (auto _ : state)
        rebuild_and_render();
}
BENCHMARK(BM_StatusAnswerRebuild)->Unit(benchmark::kMicrosecond);

void report()
{
    const bench::PairedRatio r = bench::paired_ratio(41, bare_texts, rebuild_and_render);
    bench::print_ratio("status answer parsed, display rebuilt and rendered, against drawing the "
                       "texts",
        r, 3.0);
    std::printf("  one rebuild: %.3f ms, against the poll period of 50 ms\n", r.subject_ms);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    test::TempEnvironment env;
    scanner::vc::VcWindowSetup setup;
    setup.open_port = false;
    auto window = std::make_unique<scanner::vc::VirtualControlWindow>(setup);
    g_window = window.get();
    g_answer = answer_line();
    g_image = QImage(window->control(QStringLiteral("Picture1"))->size(), QImage::Format_ARGB32);
    return bench::run_benchmarks(argc, argv, report);
}
