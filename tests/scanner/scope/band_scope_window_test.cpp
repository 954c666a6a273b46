// The band scope window: start-up and its stored settings, the range boxes, a sweep against the
// fake scanner from Start/Update to close, the view controls and the hit-list actions.
#include "answered_steps.h"
#include "core/folders.h"
#include "core/settings.h"
#include "scanner/scope/band_scope_window.h"
#include "support/fake_scanner.h"
#include "support/fake_scanner_scope.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace scanner::scope;

namespace {

// Drives a BandScopeWindow through its public calls and named child widgets, and checks what it
// shows, what reaches the fake scanner and what is stored. open_window() builds the window on the
// fake's device and replaces its pacing, intervals and clock, so that a sweep steps on as soon as
// answers arrive. Link work goes on in the event loop, so tests wait for a condition or the
// stopped signal, and let the fake catch up before they compare a finished log or expect silence.
// Later tests feed the model directly and need no port.
class BandScopeTest : public ::testing::Test
{
protected:
    // The C locale keeps the decimal point a point, whatever the machine's own language settings.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }

    std::unique_ptr<BandScopeWindow> open_window()
    {
        port.port_path = fake.device();
        auto window = std::make_unique<BandScopeWindow>(port, &guard);
        // The pacer holds a reference to this window's own link, so each window needs a pacer made
        // for it.
        window->set_pacer(test::answered_steps(fake, window->scope_link().link()));
        // Integer division: intervals under 10 ms become 0.
        window->set_interval_scale([](int ms) { return ms / 10; });
        window->set_clock([] { return QDateTime(QDate(2026, 5, 12), QTime(12, 0)); });
        return window;
    }

    // ASSERT cannot be used in a function that returns a value, so a missing widget records a
    // failure with its name and null is returned.
    template<typename W>
    static W *child(QWidget &window, const char *name)
    {
        W *found = window.findChild<W *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // Labels are tried first; a name that is neither label nor line edit is reported by child().
    static QString text(QWidget &window, const char *name)
    {
        if (auto *label = window.findChild<QLabel *>(QString::fromLatin1(name)))
            return label->text();
        return child<QLineEdit>(window, name)->text();
    }

    static QString setting(const char *name)
    {
        // The default is a text no test expects, so a setting that was never written fails the
        // comparison instead of passing as empty.
        return core::get_setting(
            QString::fromLatin1(name), QStringLiteral("<none>x"), QStringLiteral("scope"));
    }

    // Declared first, so it is set up before the other members and taken down after them.
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeScanner fake;
    // Built on the fake, so it must be declared after it.
    test::FakeScope scope {fake};
    core::PortSettings port;
    core::PortGuard guard;
};

} // namespace

TEST_F(BandScopeTest, FirstStartShowsTheDefaults)
{
    auto w = open_window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZOR BandScope - XT"));
    EXPECT_TRUE(child<QRadioButton>(*w, "Option1(0)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(*w, "Option1(1)")->isChecked());
    EXPECT_EQ(text(*w, "Text1(2)"), QStringLiteral("144.0000"));
    EXPECT_EQ(text(*w, "Text1(5)"), QStringLiteral("4.0"));
    EXPECT_EQ(child<QComboBox>(*w, "Combo1")->currentText(), QStringLiteral("AUTO"));
    EXPECT_EQ(child<QComboBox>(*w, "Combo2")->currentText(), QStringLiteral("20.00"));
    EXPECT_EQ(child<QComboBox>(*w, "Combo3")->currentText(), QStringLiteral("10"));
    // The shown text and the item's data differ: "10" carries 0.
    EXPECT_EQ(child<QComboBox>(*w, "Combo3")->currentData().toInt(), 0);
    EXPECT_FALSE(child<QCheckBox>(*w, "Check1")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*w, "Check3")->isChecked());
    EXPECT_EQ(w->view().scope_gain, 1);
    // Frequencies are held in units of 100 Hz: 144 MHz is 1440000 and a 20.00 kHz step is 200.
    // step_code is ten times finer, 2000. The span of 40000 divided by 200 gives the 200 steps.
    EXPECT_EQ(w->model().sweep_low, 1440000);
    EXPECT_EQ(w->model().sweep_high, 1480000);
    EXPECT_EQ(w->model().step_size, 200);
    EXPECT_EQ(w->model().step_code, 2000);
    EXPECT_EQ(w->model().step_count, 200);
    EXPECT_EQ(text(*w, "Label6(0)"), QStringLiteral("144.0000"));
    EXPECT_EQ(text(*w, "Label6(1)"), QStringLiteral("148.0000"));
    EXPECT_EQ(text(*w, "Label6(2)"), QStringLiteral("146.0000"));
    EXPECT_EQ(text(*w, "Label4(1)"), QStringLiteral("1024"));
    EXPECT_EQ(text(*w, "Label10(2)"), QStringLiteral("1 X"));
    EXPECT_FALSE(child<QTabWidget>(*w, "SSTab1")->isTabVisible(2));
    EXPECT_FALSE(child<QPushButton>(*w, "chameleonButton8")->isEnabled());
    // Both divisions are of integers: 666 pixels high and 888 wide.
    EXPECT_EQ(w->height(), 10000 / 15);
    EXPECT_EQ(w->width(), 13320 / 15);
    EXPECT_FALSE(w->range_changed());
    EXPECT_TRUE(fake.lines().isEmpty()); // opening touches no port
    EXPECT_FALSE(guard.held());
    w->grab().toImage().save(QDir::tempPath() + QStringLiteral("/bandscope_settings.png"));
}

TEST_F(BandScopeTest, StoredSettingsAreReadClampedAndWrittenBack)
{
    // Several values lie outside what the window takes: mode 7 falls back to AUTO, gain 25 is cut
    // to 10, and height 5000 is raised to the opening height.
    const std::pair<const char *, const char *> stored[] = {{"bc_chk1", "False"},
        {"bc_chk2", "True"}, {"bc_fr3", "450.5"}, {"bc_fr4", "1"}, {"bc_mode", "7"},
        {"bc_step", "3"}, {"bc_range", "0"}, {"bc_att", "1"}, {"bc_sw", "0"}, {"bs_gain", "25"},
        {"bs_shift", "-30"}, {"bc_height", "5000"}};
    for (const auto &[name, value] : stored)
        core::save_setting(
            QString::fromLatin1(name), QString::fromLatin1(value), QStringLiteral("scope"));
    {
        // The inner block destroys this window before the settings are read back and a second
        // window is opened.
        auto w = open_window();
        EXPECT_TRUE(child<QRadioButton>(*w, "Option1(1)")->isChecked());
        EXPECT_FALSE(child<QRadioButton>(*w, "Option1(0)")->isChecked());
        EXPECT_EQ(text(*w, "Label1(0)"), QStringLiteral("Center:"));
        EXPECT_TRUE(child<QPushButton>(*w, "Command10")->isHidden());
        EXPECT_EQ(child<QComboBox>(*w, "Combo1")->currentText(), QStringLiteral("AUTO"));
        // A step of 8.33 kHz does not fit into 100 Hz units and is cut to 83; step_code keeps it
        // in full as 833.
        EXPECT_EQ(w->model().step_size, 83);
        EXPECT_EQ(w->model().step_code, 833);
        // The center of 450.5 MHz with half a megahertz on each side gives 450 to 451 MHz.
        EXPECT_EQ(w->model().sweep_low, 4500000);
        EXPECT_EQ(w->model().sweep_high, 4510000);
        EXPECT_EQ(w->view().scope_gain, 10);
        EXPECT_EQ(w->view().scope_shift, -30);
        EXPECT_EQ(w->height(), 10000 / 15);
        // Each click takes off 0.5, starting from the clamped 10 and not from the stored 25.
        w->gain_down_click();
        w->gain_down_click();
        w->gain_down_click(); // 8.5
        w->close();
    }
    EXPECT_EQ(setting("bc_chk1"), QStringLiteral("False"));
    EXPECT_EQ(setting("bc_chk2"), QStringLiteral("True"));
    EXPECT_EQ(setting("bc_att"), QStringLiteral("1"));
    EXPECT_EQ(setting("bc_sw"), QStringLiteral("0"));
    EXPECT_EQ(setting("bc_step"), QStringLiteral("3"));
    EXPECT_EQ(setting("bc_range"), QStringLiteral("0"));
    EXPECT_EQ(setting("bs_gain"), QStringLiteral("8.5"));
    EXPECT_EQ(setting("bs_shift"), QStringLiteral("-30"));
    // The height is stored as pixels times 15: 10000 / 15 is cut to 666, and 666 * 15 is 9990.
    EXPECT_EQ(setting("bc_height"), QStringLiteral("9990"));

    // Both options stored false: neither is selected and the range keeps its values.
    core::save_setting(QStringLiteral("bc_chk2"), QStringLiteral("False"), QStringLiteral("scope"));
    // Below the lower limit, so the window opens with a gain of 0.5.
    core::save_setting(QStringLiteral("bs_gain"), QStringLiteral("0.2"), QStringLiteral("scope"));
    auto w = open_window();
    EXPECT_FALSE(child<QRadioButton>(*w, "Option1(0)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(*w, "Option1(1)")->isChecked());
    EXPECT_EQ(w->model().sweep_low, 0);
    EXPECT_EQ(w->view().scope_gain, 0.5);
}

TEST_F(BandScopeTest, RangeBoxesTakeOnlyNumbers)
{
    auto w = open_window();
    QLineEdit *start = child<QLineEdit>(*w, "Text1(2)");
    // clear() is a change made by code, not by typing, and it must count as a changed range too.
    start->clear();
    EXPECT_TRUE(w->range_changed());
    // The filter works on single characters: comma, space, letters and slash are dropped, while
    // digits, point and minus stay. The result need not be a valid number.
    QTest::keyClicks(start, QStringLiteral("1,4 a5x.-/"));
    EXPECT_EQ(start->text(), QStringLiteral("145.-"));
}

TEST_F(BandScopeTest, PanelHeightsFollowTheWindow)
{
    // The panel is the height less 8. The frame is what remains of it below 476, but at least the
    // second argument: 592 leaves 116, while 492 would leave only 16, so 100 is kept.
    const ScopeLayout l = scope_layout(600, 100);
    EXPECT_EQ(l.panel, 592);
    EXPECT_EQ(l.frame, 592 - 476); // to the panel's foot
    EXPECT_EQ(l.scroll, l.frame - 1);
    EXPECT_EQ(scope_layout(500, 100).frame, 100); // panel 492: the frame keeps its height

    // As it opens: the tabs fill the window, and the waterfall is whole down to the page's foot.
    auto w = open_window();
    w->show();
    // The geometry is compared only once the window is really on screen and its layout has been
    // applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), test::patience_ms));
    auto *tabs = child<QTabWidget>(*w, "SSTab1");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->geometry(), w->rect());
    const QWidget *page = tabs->currentWidget();
    const QWidget *waterfall = child<QWidget>(*w, "picwaterfall");
    // The waterfall's own coordinates start at its corner, so they are mapped to the page before
    // the two feet are compared.
    const QRect on_page(waterfall->mapTo(page, QPoint(0, 0)), waterfall->size());
    // The two checks bound the foot from both sides: never below the page, and at most 8 pixels
    // above its bottom.
    EXPECT_LE(on_page.bottom(), page->rect().bottom());
    EXPECT_GE(on_page.bottom(), page->rect().bottom() - 8);
}

TEST_F(BandScopeTest, RangeErrorsStopBeforeThePort)
{
    auto w = open_window();
    const struct
    {
        const char *start, *stop;
        // An index into Combo2, not a width: 0 is 5 kHz, 5 is 12.50 kHz, 7 is 20.00 kHz and 10 is
        // 100 kHz.
        int step;
        const char *message;
    } cases[] = {// A start that is no frequency leaves the box empty and the start as it was:
        // the message says so of the box rather than name a start no box holds.
        {"0", "99999", 5,
            "Error, check frequency range. 144 MHz to 99999 MHz in steps of 12.50 kHz makes "
            "7988400 steps, outside 10 to 3200. The Start box is empty (\"0\" is no frequency), "
            "so the sweep keeps the start it had: 144 MHz."},
        {"148", "144", 7,
            "Error, check frequency range: its end, 144 MHz, lies below its start, 148 MHz."},
        {"144", "144.9", 10,
            "Search range is too small (9), please increase range or select smaller step."},
        {"300", "400", 0,
            "Search range is limited to 3200 steps, please select different range or increase "
            "steps. Max freq is: 316"}};
    // The cases share one window and their order matters: the first message names the 144 MHz the
    // window opened with. In the third, 900 kHz in steps of 100 kHz makes 9 steps, under the
    // minimum of 10. In the last, 3200 steps of 5 kHz cover 16 MHz, so 316 MHz is the highest end.
    for (const auto &c : cases) {
        child<QLineEdit>(*w, "Text1(2)")->setText(QString::fromLatin1(c.start));
        child<QLineEdit>(*w, "Text1(3)")->setText(QString::fromLatin1(c.stop));
        child<QComboBox>(*w, "Combo2")->setCurrentIndex(c.step);
        w->start_sweep();
        EXPECT_EQ(dialogs.last_message(), QString::fromLatin1(c.message));
    }
    // Lines still on their way must have arrived, or an empty log would prove nothing.
    ASSERT_TRUE(fake.catch_up());
    EXPECT_TRUE(fake.lines().isEmpty());
    QFile history(core::data_folder() + QStringLiteral("/bandscope.txt"));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    // Refused starts are logged too: four cases with 16 lines each.
    EXPECT_EQ(history.readAll().count("\r\n"), 4 * 16); // one block per Start/Update
}

TEST_F(BandScopeTest, SweepRunsDrawsAndStops)
{
    // Steps 90 to 110 get levels 690 to 710, the others 40 to 89, so the hits expected further
    // down are known exactly.
    scope.level = [](int step) { return step >= 90 && step <= 110 ? 600 + step : 40 + step % 50; };
    scope.cuts = {37, 1, 250}; // the stream arrives cut anywhere, lines too
    auto w = open_window();
    w->show();
    child<QLineEdit>(*w, "Text1(2)")->setText(QStringLiteral("144.0000"));
    child<QLineEdit>(*w, "Text1(3)")->setText(QStringLiteral("148.0000"));
    child<QComboBox>(*w, "Combo2")->setCurrentIndex(7);
    w->start_sweep();
    // The tab changes at once, but programming the scanner goes on in the event loop; sweeping()
    // turns true only after it.
    EXPECT_EQ(child<QTabWidget>(*w, "SSTab1")->currentIndex(), 1);
    EXPECT_EQ(text(*w, "Label9"), QStringLiteral("Resolution: 20.00 kHz Steps: 200 Sweepcount: 0"));
    EXPECT_FALSE(child<QPushButton>(*w, "Command1")->isEnabled()); // while it programs
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->sweeping(); }, test::patience_ms));
    EXPECT_TRUE(child<QPushButton>(*w, "Command1")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->model().sweep_count >= 5; }, test::patience_ms));
    EXPECT_TRUE(text(*w, "Label9")
                    .startsWith(QStringLiteral("Resolution: 20.00 kHz Steps: 200 Sweepcount: ")));
    EXPECT_TRUE(text(*w, "Label9").endsWith(QStringLiteral(" Span: 4")));
    EXPECT_GT(w->waterfall_graph().rows(), 4);
    // The busy steps 90..110 as hits; the quiet ones below the squelch are none.
    EXPECT_GE(w->model().step_hits[100], 4);
    EXPECT_EQ(w->model().step_hits[50], 0);
    // Steps 90 to 110, both ends included, make 21 frequencies.
    EXPECT_EQ(w->model().hit_frequency_count, 21);
    EXPECT_EQ(child<QTreeWidget>(*w, "ListView1")->topLevelItemCount(), 21);
    EXPECT_EQ(text(*w, "Label5(3)"), QStringLiteral("21"));
    // The frequency read-out in MHz, as the scanner's eight digits never show.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^14[4-8]\\.\\d{4}$"))
                    .match(text(*w, "Label10(4)"))
                    .hasMatch())
        << text(*w, "Label10(4)").toStdString();

    // The spectrum's trace is high at the busy steps; the waterfall's rows are red there.
    const QImage shot = w->grab().toImage();
    shot.save(QDir::tempPath() + QStringLiteral("/bandscope_sweep.png"));
    const QImage spectrum = child<QWidget>(*w, "Picture1")->grab().toImage();
    bool high_trace = false;
    // Column 400 lies at the middle of the busy steps. y counts from the top, so the trace color
    // within the first 150 rows means a strong signal.
    for (int y = 0; y < 150; ++y)
        high_trace = high_trace || spectrum.pixel(400, y) == qRgb(0, 255, 255);
    EXPECT_TRUE(high_trace);
    // Four levels share one palette entry: 700 / 4 is 175.
    EXPECT_EQ(w->waterfall_graph().pixel(400, 3), w->waterfall_palette()[175]); // level 700

    // Mouse read-out and tuning.
    w->spectrum_mouse_move(399); // step 100
    EXPECT_DOUBLE_EQ(w->marker_frequency(), 146.0);
    EXPECT_TRUE(text(*w, "Label7").startsWith(QStringLiteral("Marker=146 sig:")));
    fake.clear_log();
    w->tune_to_marker();
    EXPECT_TRUE(child<QPushButton>(*w, "chameleonButton8")->isEnabled());
    EXPECT_EQ(text(*w, "Label10(4)"), QStringLiteral("146"));
    // The read-out changes at once but the command goes out later, so it is waited for. It carries
    // 146 MHz in units of 100 Hz.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fake.lines().contains(QStringLiteral("QSC,1460000,,,,,,,,,,,,")); },
        test::patience_ms));

    // With the log emptied, the lines of the stop can be compared as a whole, order included.
    fake.clear_log();
    w->stop_sweep();
    EXPECT_FALSE(w->sweeping());
    // sweeping() is false at once, yet the link stays open until its closing lines are sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->scope_link().is_open(); }, test::patience_ms));
    ASSERT_TRUE(fake.catch_up());
    EXPECT_EQ(fake.lines(), (QStringList {QStringLiteral("CSC,OFF"), QStringLiteral("KEY,H,P")}));
    EXPECT_TRUE(QFile::exists(core::app_data_folder() + QStringLiteral("/waterfall.bmp")));
    EXPECT_TRUE(QFile::exists(core::data_folder() + QStringLiteral("/waterfall.bmp")));
    EXPECT_FALSE(guard.held());

    // Closing stops once more; afterwards nothing reaches the port.
    QSignalSpy stopped(&w->scope_link(), &ScopeLink::stopped);
    w->close();
    ASSERT_TRUE(stopped.wait(test::patience_ms));
    ASSERT_TRUE(fake.catch_up());
    // Emptied after the close has finished, so what is checked next can come only from destroying
    // the window.
    fake.clear_log();
    w.reset();
    ASSERT_TRUE(fake.catch_up());
    EXPECT_TRUE(fake.lines().isEmpty());
    EXPECT_FALSE(guard.held());
}

TEST_F(BandScopeTest, CloseWhileProgrammingStartsNoReception)
{
    auto w = open_window();
    w->start_sweep();
    // Three lines show that programming has begun; the close then falls into the middle of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.lines().size() >= 3; }, test::patience_ms));
    QSignalSpy stopped(&w->scope_link(), &ScopeLink::stopped);
    w->close();
    ASSERT_TRUE(stopped.wait(test::patience_ms));
    ASSERT_TRUE(fake.catch_up());
    const QStringList lines = fake.lines();
    // How many programming lines went out before the close varies, so only the last two are
    // compared.
    EXPECT_EQ(lines.mid(lines.size() - 2),
        (QStringList {QStringLiteral("CSC,OFF"), QStringLiteral("KEY,H,P")}));
    EXPECT_FALSE(lines.contains(QStringLiteral("CSC,ON")));
    EXPECT_FALSE(w->sweeping());
    EXPECT_FALSE(guard.held());
}

TEST_F(BandScopeTest, ViewButtonsAndThreshold)
{
    auto w = open_window();
    // Twenty clicks run into the upper limit of 10, the same one that cuts a stored gain.
    for (int i = 0; i < 20; ++i)
        w->gain_up_click();
    EXPECT_EQ(w->view().scope_gain, 10);
    w->gain_reset_click();
    EXPECT_EQ(text(*w, "Label10(2)"), QStringLiteral("1 X"));
    // Shifting down makes the shown value grow, from 0 to 10.
    w->shift_down_click();
    EXPECT_EQ(text(*w, "Label4(0)"), QStringLiteral("10"));
    w->reset_shift();
    EXPECT_EQ(text(*w, "Label4(0)"), QStringLiteral("0"));
    w->set_threshold(300);
    EXPECT_EQ(text(*w, "Label5(7)"), QStringLiteral("300"));
    EXPECT_EQ(text(*w, "Label5(8)"), QStringLiteral("300"));
    const double h = child<QWidget>(*w, "Picture1")->height();
    // y counts from the top and 1024 is full scale: with a height of 512, level 300 lies 150 above
    // the foot, at y 362.
    EXPECT_DOUBLE_EQ(w->spectrum_graph().threshold_y, h - h * 300 / 1024);
}

TEST_F(BandScopeTest, MaxAndViewRangeButtons)
{
    auto w = open_window();
    child<QComboBox>(*w, "Combo2")->setCurrentIndex(5);
    // The longest sweep is 3200 steps: at 12.50 kHz that is 40 MHz, so a start of 144 MHz ends at
    // 184.
    w->max_range();
    EXPECT_EQ(text(*w, "Text1(3)"), QStringLiteral("184"));
    EXPECT_EQ(w->model().sweep_high, 1840000);
    // These two boxes hold units of 100 Hz, unlike the start and stop boxes in MHz.
    child<QLineEdit>(*w, "Text1(0)")->setText(QStringLiteral("1440000"));
    child<QLineEdit>(*w, "Text1(1)")->setText(QStringLiteral("1480000"));
    // The center of 1460000 stays and the span of 40000 is halved, which leaves 10000 on each
    // side.
    w->half_range();
    EXPECT_EQ(text(*w, "Text1(0)"), QStringLiteral("1450000"));
    EXPECT_EQ(text(*w, "Text1(1)"), QStringLiteral("1470000"));
    // The boxes are filled again so that widening starts from the full span, not from the halved
    // one.
    child<QLineEdit>(*w, "Text1(0)")->setText(QStringLiteral("1440000"));
    child<QLineEdit>(*w, "Text1(1)")->setText(QStringLiteral("1480000"));
    // The span grows fourfold about the same center: 40000 becomes 160000, 80000 on each side.
    w->widen_range();
    EXPECT_EQ(w->model().sweep_low, 1380000);
    EXPECT_EQ(w->model().sweep_high, 1540000);
}

TEST_F(BandScopeTest, HitListSortCopyAndReport)
{
    auto w = open_window();
    w->save_report(); // before any run: nothing
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(QDir(core::data_folder()).entryList({QStringLiteral("REPORT*")}).isEmpty());

    SweepModel &m = w->model();
    m.reset(plan_sweep(1440000, 1450000, QStringLiteral("100.00")), QStringLiteral("100.00"));
    m.sweep_top_text.clear(); // no sweep ends in this stream
    const ScopeClock clock {12, 3, QStringLiteral("05-12-2026"), QStringLiteral("12:00:00")};
    QByteArray lines;
    // Chosen so that sorting as text would go wrong: "10" and "100" come before "9".
    const int hits[] = {9, 10, 100};
    for (int i = 0; i < 3; ++i)
        for (int n = 0; n < hits[i]; ++n)
            lines += "CSC,0500,0144" + QByteArray::number(i + 1) + "000,1\r";
    m.receive(lines, clock);
    w->sweep_reception(); // shows the rows (the port is closed: nothing more arrives)
    QTreeWidget *list = child<QTreeWidget>(*w, "ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const auto column = [list](int c) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    };
    w->sort_by_column(1); // descending first
    EXPECT_EQ(column(1),
        (QStringList {QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9")}));
    w->sort_by_column(1);
    EXPECT_EQ(column(1),
        (QStringList {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
    // This column holds the hit count padded to eight digits, so that its order as text is also
    // its order as a number.
    EXPECT_EQ(column(9),
        (QStringList {
            QStringLiteral("00000009"), QStringLiteral("00000010"), QStringLiteral("00000100")}));

    // The test selects nothing itself, and all three rows are copied, in MHz, each ended by a
    // carriage return alone.
    w->copy_selected();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("144.1000\r144.2000\r144.3000\r"));

    w->save_report();
    const QString path = core::data_folder() + QStringLiteral("/REPORT50000.TXT");
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("The statistical results of this search are saved in ")
            + QDir::toNativeSeparators(path));
    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // Low and high are both 500 because every line fed in had that level; date and time come from
    // the clock passed to receive().
    EXPECT_TRUE(report.readAll().startsWith(
        "Frequency:,Hits:,Occupancy (%):,Occ. (%) this hour:,"
        "Occ. (%) this day:,Low:,High:,Last Hit Date:,"
        "Last Hit Time:\r\n01441000,9,,,,500,500,05-12-2026,12:00:00\r\n"));
    EXPECT_EQ(column(0).first(), QStringLiteral("01441000")); // sorted by frequency now

    // A folder that cannot take the file: the message says so.
    QFile::remove(path);
    // A folder bearing the report's name makes opening the file fail whatever the user's rights.
    // The file had to be removed first, or the folder could not be made.
    QDir(core::data_folder()).mkpath(QStringLiteral("REPORT50000.TXT"));
    w->save_report();
    EXPECT_TRUE(
        dialogs.last_message().startsWith(QStringLiteral("The report could not be saved in ")));

    w->clear_list();
    EXPECT_EQ(list->topLevelItemCount(), 0);
}
