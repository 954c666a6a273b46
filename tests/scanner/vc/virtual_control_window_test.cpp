// The virtual control window: start-up from an empty and a filled store, the close writing every
// value in its form, the display rebuilt from status answers, keys and the keyboard against the
// fake scanner, the size cycle and the mini view.
#include "core/folders.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "scanner/vc/virtual_control_window.h"
#include "spin.h"
#include "support/fake_scanner.h"
#include "support/fake_scanner_vc.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace scanner::vc;
using test::spin_until;

namespace {

// Reads a setting of the window back from the store. The default "?x" is a value the window does
// not write, so a setting that is missing shows up as such and not as an empty text.
QString vc_value(const char *name)
{
    return core::get_setting(QLatin1String(name), QStringLiteral("?x"), QStringLiteral("vc"));
}

// Has to run before the window is built, because the settings are read at start-up.
void store(const char *name, const char *value)
{
    core::save_setting(QLatin1String(name), QLatin1String(value), QStringLiteral("vc"));
}

// A window that opens no port: the tests feed its controller by hand.
VcWindowSetup offline()
{
    VcWindowSetup setup;
    setup.open_port = false;
    return setup;
}

// Looks the name up as a check box first and as a radio button second, since control() gives null
// for the wrong type. The name must belong to one of the two, as the second result is used
// unchecked.
bool checked(const VirtualControlWindow &w, const QString &name)
{
    if (auto *box = w.control<QCheckBox>(name))
        return box->isChecked();
    return w.control<QRadioButton>(name)->isChecked();
}

// Builds the scanner's glyph characters from their codes, one byte each. Codes above 127 survive
// because the tests turn the bytes into text with fromLatin1, which maps each byte to the
// character of the same number.
QByteArray g(std::initializer_list<int> codes)
{
    QByteArray out;
    for (int c : codes)
        out.append(char(c));
    return out;
}

} // namespace

TEST(VirtualControlWindow, EmptyStoreGivesTheDefaults)
{
    test::TempEnvironment env;
    VirtualControlWindow w(offline());
    // A pixel is 15 twips: 100 / 15 gives 6 whole pixels, which are 90 twips again.
    EXPECT_EQ(w.geometry_twips(), QRect(90, 90, 10890, 8955)); // 100 twips, whole pixels
    EXPECT_EQ(w.controller().timings().poll_ms, 50);
    EXPECT_EQ(w.size_mode(), 0);
    EXPECT_EQ(w.control<QComboBox>("Combo3")->currentText(), QStringLiteral("11025 - 16 bit"));
    EXPECT_EQ(w.control<QComboBox>("Combo5")->currentText(), QStringLiteral("Disabled"));
    EXPECT_EQ(w.control<QComboBox>("Combo4")->currentText(), QStringLiteral("0.5 (default)"));
    EXPECT_EQ(w.control<QComboBox>("Combo1")->currentText(), QStringLiteral("2"));
    EXPECT_TRUE(w.on_top_action()->isChecked());
    // The action need not exist, and the null test has to come first. Where it does exist it must
    // be checked.
    EXPECT_TRUE(
        w.control<QAction>("set_font") == nullptr || w.control<QAction>("set_font")->isChecked());
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(checked(w, QStringLiteral("Check18(%1)").arg(i))) << i;
    EXPECT_TRUE(checked(w, "Option3(0)"));
    EXPECT_TRUE(checked(w, "Option2(3)"));
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(checked(w, QStringLiteral("Check17(%1)").arg(i))) << i;
    for (const char *on : {"Check4", "Check7", "check8", "Check11"})
        EXPECT_TRUE(checked(w, QLatin1String(on))) << on;
    for (const char *off : {"Check1", "Check2", "Check3", "Check5", "Check6", "Check12", "Check15"})
        EXPECT_FALSE(checked(w, QLatin1String(off))) << off;
    EXPECT_EQ(w.control<QLabel>("Label10")->text(), core::data_folder() + "/log.csv");
    EXPECT_EQ(w.control<QLabel>("Label12")->text(), core::recordings_folder());
    EXPECT_EQ(w.control<QLabel>("Label12")->toolTip(), core::recordings_folder());
    // Only the tabs 0, 1, 2 and 5 are offered. The other pages exist but stay hidden.
    for (int tab = 0; tab < 8; ++tab)
        EXPECT_EQ(w.option_tabs()->isTabVisible(tab), tab == 0 || tab == 1 || tab == 2 || tab == 5);
    // Hidden because no user is stored. The next test stores one and finds the button shown.
    EXPECT_TRUE(w.control("Command16")->isHidden());
    EXPECT_EQ(w.graphic_line(1)->text(), QStringLiteral("Waiting for data"));
    EXPECT_EQ(w.jump_list()->count(), 35);
    // Nothing is chosen at the start, although the list is filled.
    EXPECT_EQ(w.jump_list()->currentIndex(), -1);
    // These keys appear only while the scanner's display shows a hold.
    for (int i = 19; i <= 22; ++i)
        EXPECT_TRUE(w.keypad_key_face(i)->isHidden());
    // Extra keys that depend on the model. Offline there is no model answer, so they stay hidden.
    for (int i = 26; i <= 29; ++i)
        EXPECT_TRUE(w.panel_key_face(i)->isHidden());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZOR-XT - Virtual Control PRO"));
}

TEST(VirtualControlWindow, StoredValuesAreReadByTheirRules)
{
    test::TempEnvironment env;
    struct Case
    {
        const char *name;
        const char *value;
    };
    // Values that contradict each other, are no numbers or lie out of range, so each one needs a
    // rule and not just a copy into its control.
    for (const Case &c : {Case {"VC396option13", "1"}, Case {"VC396option12", "0"},
             Case {"VC396option18", "1"}, Case {"VC396option11", "0"},
             Case {"VCheaderoption2", "true"}, Case {"VC396option17", "7"},
             Case {"VC396option22", "True"}, Case {"VC396option25", "True"},
             Case {"interval", "abc"}, Case {"audiochannels", "3"}, Case {"vc_height", "500"},
             Case {"vc_width", "99999999"}, Case {"vc396left", "-20"}, Case {"vc396top", "0"},
             Case {"vc_header2", "0"}, Case {"VC396option29", "7"}, Case {"vc_ontop", "0"}})
        store(c.name, c.value);
    // Kept apart from the window's own settings. Its presence alone brings up Command16, checked
    // below.
    core::save_rr_setting(QStringLiteral("user"), QStringLiteral("someone"));
    VirtualControlWindow w(offline());
    EXPECT_TRUE(checked(w, "Check7")); // per hour implies per day
    EXPECT_TRUE(checked(w, "Check6")); // subtone delay implies logging subtones
    EXPECT_TRUE(checked(w, "Option3(0)")); // "true" is not "True"
    // A stored index beyond the end of the list selects nothing instead of falling back to the
    // default entry.
    EXPECT_EQ(w.control<QComboBox>("Combo4")->currentIndex(), -1);
    // Two options of this group are stored as "True", but radio buttons allow one. Option2(3) wins
    // over Option2(0).
    EXPECT_TRUE(checked(w, "Option2(3)"));
    EXPECT_FALSE(checked(w, "Option2(0)"));
    // "abc" gives the shortest interval, 5, and not the default of 50, which is only for a missing
    // value.
    EXPECT_EQ(w.controller().timings().poll_ms, 5);
    EXPECT_FALSE(checked(w, "Check18(2)"));
    // The stored 7 does not count as ticked.
    EXPECT_FALSE(checked(w, "Check17(2)"));
    EXPECT_FALSE(w.on_top_action()->isChecked());
    EXPECT_FALSE(w.control("Command16")->isHidden());
    const QRect place = w.geometry_twips();
    // The stored 500 is raised to 2000 twips and cut to whole pixels: 2000 / 15 = 133, and 133 *
    // 15 = 1995.
    EXPECT_EQ(place.height(), 2000 / 15 * 15);
    // Both -20 and 0 are replaced by the default place of 100 twips, which whole pixels turn into
    // 90.
    EXPECT_EQ(place.topLeft(), QPoint(90, 90));
    // The stored width is far wider than any screen and is cut to the one the window is on, in
    // twips.
    EXPECT_LE(place.width(), w.screen()->geometry().width() * 15);
}

TEST(VirtualControlWindow, CloseWritesEveryValueAndTheNextStartRestoresIt)
{
    test::TempEnvironment env;
    {
        VirtualControlWindow w(offline());
        // The boxes and radio buttons are set against the defaults of the empty store, so a value
        // that was not written could not pass as restored.
        w.control<QCheckBox>("Check18(1)")->setChecked(false);
        w.control<QRadioButton>("Option3(1)")->setChecked(true);
        w.control<QRadioButton>("Option2(1)")->setChecked(true);
        w.control<QCheckBox>("Check17(4)")->setChecked(false);
        w.control<QCheckBox>("Check15")->setChecked(true);
        w.control<QCheckBox>("Check2")->setChecked(true);
        w.control<QComboBox>("Combo3")->setCurrentIndex(6);
        w.control<QComboBox>("Combo5")->setCurrentIndex(4);
        w.control<QComboBox>("Combo1")->setCurrentIndex(9);
        w.on_top_action()->setChecked(false);
        // In pixels: 200 * 15 = 3000 and 150 * 15 = 2250 twips, the vc396left and vc396top
        // expected below.
        w.move(200, 150);
        w.change_size(); // medium
        w.close();
    }
    struct Case
    {
        const char *name;
        const char *written;
    };
    // The store keeps numbers as numbers: the padded " 1" reads back as "1".
    const Case cases[] = {{"vc_wstat", "1"}, {"vc_ontop", "0"}, {"vc_bold", "1"},
        {"vc396left", "3000"}, {"vc396top", "2250"}, {"vc_header1", "0"}, {"vc_header0", "1"},
        {"VCheaderoption2", "True"}, {"vc_height", "4965"}, {"vc_width", "10770"},
        {"vc_state", "0"}, {"VC396option23", "True"}, {"VC396option22", "False"},
        {"VC396option25", "False"}, {"VC396option31", "0"}, {"VC396option21", "1"},
        {"VC396option2", "1"}, {"VC396option4", "9"}, {"VC396option20", "4"},
        {"VC396option26", "0"}, {"VC396option6", "True"}, {"VC396option17", "1"},
        {"audiosamplerate", "6"}, {"audiochannels", "1"}, {"interval", "50"}, {"vc_color", "0"},
        {"vc_colortxt", "16770254"}, {"wvc1", "1995"}};
    for (const Case &c : cases)
        EXPECT_EQ(vc_value(c.name), QLatin1String(c.written)) << c.name;
    // Apart from the table because the path depends on the temporary folder. The name is written
    // although it was never changed from its default.
    EXPECT_EQ(vc_value("VC396option7"), core::data_folder() + "/log.csv");

    // The first window was closed and destroyed with its block, so this one knows only what is in
    // the store.
    VirtualControlWindow again(offline());
    EXPECT_FALSE(checked(again, "Check18(1)"));
    EXPECT_TRUE(checked(again, "Option3(1)"));
    EXPECT_TRUE(checked(again, "Option2(1)"));
    EXPECT_FALSE(checked(again, "Check17(4)"));
    EXPECT_TRUE(checked(again, "Check15"));
    EXPECT_TRUE(checked(again, "Check2"));
    EXPECT_EQ(again.control<QComboBox>("Combo3")->currentIndex(), 6);
    EXPECT_EQ(again.control<QComboBox>("Combo5")->currentIndex(), 4);
    EXPECT_EQ(again.control<QComboBox>("Combo1")->currentIndex(), 9);
    EXPECT_FALSE(again.on_top_action()->isChecked());
    EXPECT_EQ(again.size_mode(), 1);
    // Equal to the twip, because all four numbers are multiples of 15 and lose nothing on the way
    // through pixels.
    EXPECT_EQ(again.geometry_twips(), QRect(3000, 2250, 10770, 4965));
}

TEST(VirtualControlWindow, StatusAnswersRebuildTheDisplay)
{
    test::TempEnvironment env;
    VirtualControlWindow w(offline());
    // Hands a status line to the controller without a port. The busy flag is set first, so the
    // display is built with the state that belongs to the line.
    auto show = [&](const QByteArray &line, bool busy = false) {
        w.controller().reception().set_busy(busy);
        w.controller().show_status(QString::fromLatin1(line));
    };
    // A menu (form "1111"): the text view, lines 5 and 6 not there.
    show(test::FakeScannerVc::status_line(
        "1111", {"MENU", "Settings", "Display", "Back"}, {"", QByteArray(16, '*')}, "0,0"));
    // The menu's short form switches to the text view, and the graphic view gives way.
    EXPECT_FALSE(w.control("Picture28")->isHidden());
    EXPECT_TRUE(w.control("Picture18")->isHidden());
    EXPECT_EQ(w.text_line(1)->text(), QStringLiteral("Settings"));
    // Lines are counted from 0. The second line's sixteen '*' mark it as inverted across its whole
    // width, so the text is black on the light display colour.
    EXPECT_EQ(w.text_line(1)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(w.text_line(1)->palette().color(QPalette::Window), QColor(206, 228, 255));
    // The fifth line, which a form of four characters does not have.
    EXPECT_TRUE(w.text_line(4)->isHidden());

    // Scanning with hold, glyphs and a group line.
    const QByteArray first_line = g({141, 142, 143, 144}) + " " + g({139}) + g({170, 171});
    show(test::FakeScannerVc::status_line("11 111",
             {first_line, "Police Dispatch", "UID:4711",
                 "Ch 1 " + g({159, 160, 156, 154}) + " P25 ", "Group five line", "GRPGroup Name"},
             {QByteArray(16, '_')}, "1,0"),
        true);
    EXPECT_TRUE(w.control("Picture28")->isHidden());
    EXPECT_EQ(w.graphic_line(1)->text(), QStringLiteral("Police Dispatch"));
    // The "GRP" in front marks the kind of line and is cut off before the name is shown.
    EXPECT_EQ(w.graphic_line(5)->text(), QStringLiteral("Group Name"));
    EXPECT_TRUE(w.text_line(2)->isHidden());
    // The sixteen '_' in the first line's attributes ask for an underline.
    EXPECT_TRUE(w.text_line(0)->font().underline());
    EXPECT_FALSE(w.control("pic_hold")->isHidden());
    EXPECT_FALSE(w.control("pic_f")->isHidden());
    EXPECT_FALSE(w.control("pic_p25")->isHidden());
    EXPECT_FALSE(w.control("Picture22")->isHidden());
    for (int i = 19; i <= 22; ++i)
        EXPECT_FALSE(w.keypad_key_face(i)->isHidden());
    EXPECT_EQ(w.control<QLabel>("lbl_mode")->text(), QStringLiteral("WFM"));
    // Taken from "UID:4711" without its mark. The line itself is not shown as text, as
    // text_line(2) being hidden tells.
    EXPECT_EQ(w.control<QLabel>("lbl_id")->text(), QStringLiteral("4711"));
    EXPECT_EQ(w.signal_meter()->lit(), 4);
    EXPECT_TRUE(w.controller().reception().hold_active());
    EXPECT_TRUE(w.mini_view()->busy_shown()); // in hold

    // The custom header: "Tagline 1" alone of the ticked boxes gives line 2's text.
    for (int i = 0; i < 6; ++i)
        w.control<QCheckBox>(QStringLiteral("Check18(%1)").arg(i))->setChecked(i == 0);
    w.control<QRadioButton>("Option3(1)")->setChecked(true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Police Dispatch"));

    // Without the hold glyphs the hold keys go again.
    show(test::FakeScannerVc::status_line(
        "111111", {"Scan", "", "", "", "VOLUME LEVEL 12", ""}, {}, "0,0"));
    EXPECT_TRUE(w.keypad_key_face(19)->isHidden());
    EXPECT_EQ(w.signal_meter()->lit(), 0);
    // The level comes from the text "VOLUME LEVEL 12" on the fifth line, with no answer to a
    // volume request: 12 levels at two segments each.
    EXPECT_EQ(w.volume_bar()->lit(), 24);
}

TEST(VirtualControlWindow, BarsScaleTheLevels)
{
    test::TempEnvironment env;
    VirtualControlWindow w(offline());
    ReceptionState &r = w.controller().reception();
    // Two segments for each level, so the top level of 15 fills all 30.
    const std::pair<int, int> volumes[] = {{0, 0}, {1, 2}, {10, 20}, {11, 22}, {15, 30}};
    for (const auto &[level, lit] : volumes) {
        r.set_volume_level(level);
        EXPECT_EQ(w.volume_bar()->lit(), lit) << level;
    }
    // The red begins between the 20 segments of level 10 and the 22 of level 11, so it shows from
    // level 11 on.
    EXPECT_EQ(w.volume_bar()->segment_color(20), QColor(206, 228, 255));
    EXPECT_EQ(w.volume_bar()->segment_color(21), QColor(255, 0, 0));
    // Here 20 segments stand for 15 levels. Level 1 would be 4/3 of a segment and lights 2.
    const std::pair<int, int> squelches[] = {{0, 0}, {1, 2}, {15, 20}};
    for (const auto &[level, lit] : squelches) {
        r.set_squelch_level(level);
        EXPECT_EQ(w.squelch_bar()->lit(), lit) << level;
    }
}

TEST(VirtualControlWindow, KeysAndKeyboardAgainstTheScanner)
{
    test::TempEnvironment env;
    test::FakeScanner fake;
    test::FakeScannerVc answers(fake);
    ASSERT_TRUE(fake.ok());
    // Set before the window connects, because the model answer decides the extra panel keys and
    // their captions.
    fake.model = QStringLiteral("BCT15X");
    store("interval", "5");
    VcWindowSetup setup;
    setup.port.port_path = fake.device();
    setup.timings.read_ms = 2;
    setup.timings.watchdog_ms = test::patience_ms; // a slow answer is no missing one
    VirtualControlWindow w(setup);
    // The captions and the extra keys follow from the model's answer, so nothing about them can be
    // checked before it arrives.
    ASSERT_TRUE(spin_until([&] { return w.controller().model() == "BCT15X"; }));
    EXPECT_FALSE(w.panel_key_face(26)->isHidden());
    EXPECT_EQ(w.panel_key_face(24)->caption()->text(), QStringLiteral("PL/DT"));
    EXPECT_EQ(w.panel_key_face(26)->caption()->text(), QStringLiteral("HP/BT"));
    QStringList sent;
    // Keeps what the user's actions send and drops the polling. The match is on the whole line: a
    // bare "VOL" is a request and is dropped, while "VOL,0" sets a level and is kept.
    QObject::connect(&w.controller(), &VcController::line_written, [&](const QString &line) {
        if (!QStringList({"STS", "GID", "GLG", "VOL", "SQL", "MDL", "PWR", "WIN"}).contains(line))
            sent << line;
    });

    // A press on the caption label is a press on the face.
    QTest::mousePress(w.panel_key_face(24)->caption(), Qt::LeftButton);
    EXPECT_TRUE(w.panel_key_face(24)->pressed_look());
    QTest::mouseRelease(w.panel_key_face(24)->caption(), Qt::LeftButton);
    EXPECT_FALSE(w.panel_key_face(24)->pressed_look());
    // Sends nothing: the full list of lines at the end has no entry for it.
    QTest::mousePress(w.panel_key_face(21), Qt::RightButton); // Hold: the look only
    EXPECT_TRUE(w.panel_key_face(21)->pressed_look());
    QTest::mouseRelease(w.panel_key_face(21), Qt::RightButton);
    QTest::mousePress(w.panel_key_face(0), Qt::RightButton); // MENU: nothing
    EXPECT_FALSE(w.panel_key_face(0)->pressed_look());
    // The right button sends the long press, "KEY,E,L". A left click on the same key further down
    // sends "KEY,E,P".
    QTest::mouseClick(w.keypad_key_face(11), Qt::RightButton);
    // This key mutes: it sends "VOL,0" and turns its caption red.
    QTest::mouseClick(w.keypad_key_face(16), Qt::LeftButton);
    EXPECT_EQ(w.keypad_key_face(16)->caption_color(), QColor(255, 0, 0));
    // Key events act as scanner keys only while the window has the focus and not an entry box.
    w.setFocus();
    QTest::keyClick(&w, Qt::Key_5);
    // This one click accounts for both "KEY,.,P" lines expected below.
    QTest::keyClick(&w, Qt::Key_Delete);
    // Slider 1 is the squelch. It sends "SQL,3" and also sets the level held by the reception,
    // checked further down.
    w.level_slider(1)->setValue(3);
    // A typed entry takes the digits; "Go" sends the frequency.
    w.jump_list()->setCurrentIndex(5);
    w.select_jump_entry();
    EXPECT_FALSE(w.jump_box(0)->isHidden());
    EXPECT_TRUE(w.jump_box(1)->isHidden());
    w.jump_box(0)->setFocus();
    // The box drops the x and keeps the digits to itself, so no KEY line for them turns up in the
    // list below.
    QTest::keyClicks(w.jump_box(0), QStringLiteral("15x4.43"));
    EXPECT_EQ(w.jump_box(0)->text(), QStringLiteral("154.43"));
    QTest::keyClick(w.jump_box(0), Qt::Key_Return);
    EXPECT_EQ(w.jump_box(0)->text(), QStringLiteral("154.43"));
    // The whole list in order, so an extra line from the Hold or MENU click would fail here as
    // well. The frequency goes out in steps of 100 Hz: 154.43 * 10000 = 1544300.
    EXPECT_EQ(sent,
        QStringList({"KEY,P,P", "KEY,E,L", "VOL,0", "KEY,5,P", "KEY,.,P", "KEY,.,P", "SQL,3",
            "QSH,1544300,,,,,,,,,,,,"}));
    EXPECT_EQ(w.controller().reception().squelch_level(), 3);

    // Polling stopped: the ENTER caption starts it again (and sends ENTER).
    w.controller().close();
    ASSERT_FALSE(w.controller().polling());
    // Forgets the earlier lines, so that the last check sees only what the click on ENTER sends.
    sent.clear();
    QTest::mouseClick(w.keypad_key_face(11)->caption(), Qt::LeftButton);
    EXPECT_TRUE(w.controller().polling());
    EXPECT_EQ(sent, QStringList({"KEY,E,P"}));
}

// A frequency reaches the jump box by typing, or by the box's own Paste past the key filter; a
// frequency the scanner does not take is refused with a message whichever way it came.
TEST(VirtualControlWindow, JumpToAFrequencyTheScannerDoesNotTakeIsRefused)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeScanner fake;
    test::FakeScannerVc answers(fake);
    ASSERT_TRUE(fake.ok());
    VcWindowSetup setup;
    setup.port.port_path = fake.device();
    setup.timings.read_ms = 2;
    VirtualControlWindow w(setup);
    // The model's answer shows that the connection is up. Until then a missing QSH line would
    // prove nothing.
    ASSERT_TRUE(spin_until([&] { return w.controller().model() == "BCD396XT"; }));
    QStringList sent;
    // Only the jump command matters here, and it is collected through the whole test, so one sent
    // for a refused text would still be in the list at the end.
    QObject::connect(&w.controller(), &VcController::line_written, [&](const QString &line) {
        if (line.startsWith(QLatin1String("QSH")))
            sent << line;
    });
    w.jump_list()->setCurrentIndex(5);
    w.select_jump_entry();
    // Two kinds of refusal. A text not written in plain ASCII digits is no number, even where a
    // general conversion would read it, such as 1e30, nan or inf. A proper number is tested
    // against the limits: 1300.0001 is a single 100 Hz step too high.
    const std::pair<const char *, const char *> refused[] = {
        {"1e30", "The frequency \"1e30\" is not a number from 25 to 1300 MHz."},
        {"-154.43", "The frequency \"-154.43\" is outside 25 to 1300 MHz."},
        {"999999999", "The frequency \"999999999\" is outside 25 to 1300 MHz."},
        {"1300.0001", "The frequency \"1300.0001\" is outside 25 to 1300 MHz."},
        {"nan", "The frequency \"nan\" is not a number from 25 to 1300 MHz."},
        {"inf", "The frequency \"inf\" is not a number from 25 to 1300 MHz."},
        {"\u0661\u0665\u0664.\u0664\u0663", // 154.43 in Arabic-Indic digits
            "The frequency \"\u0661\u0665\u0664.\u0664\u0663\" is not a number from 25 to "
            "1300 MHz."},
    };
    for (const auto &[text, message] : refused) {
        // Cleared for each text, so the comparison below demands exactly one message.
        dialogs.clear();
        w.jump_box(0)->setText(QString::fromUtf8(text)); // as the box's Paste puts it there
        QTest::keyClick(w.jump_box(0), Qt::Key_Return);
        EXPECT_EQ(dialogs.messages(), QStringList {QString::fromUtf8(message)}) << text;
        // The refused text stays in the box to be corrected.
        EXPECT_EQ(w.jump_box(0)->text(), QString::fromUtf8(text));
    }
    // Only what typing a number starts with: silence, as ever.
    dialogs.clear();
    for (const char *begun : {"-", ".", "-.", ""}) {
        w.jump_box(0)->setText(QLatin1String(begun));
        w.go_to_jump_entry();
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The lower limit itself is accepted: 25 * 10000 = 250000.
    w.jump_box(0)->setText(QStringLiteral("25"));
    w.go_to_jump_entry();
    ASSERT_TRUE(spin_until([&] { return !sent.isEmpty(); }));
    // The only jump command of the whole test, so neither the refused nor the half-typed texts
    // sent one.
    EXPECT_EQ(sent, QStringList {QStringLiteral("QSH,250000,,,,,,,,,,,,")});
}

TEST(VirtualControlWindow, SizeCycle)
{
    test::TempEnvironment env;
    VirtualControlWindow w(offline());
    // Needed for the tabs' isVisible() below, which is false for a child of a window not shown.
    w.show();
    // One full round from the full size: medium, small and full again. Sizes are in twips and not
    // all whole pixels, such as 6535 / 15 = 435.67, hence the tolerance of one pixel in the
    // checks.
    const struct
    {
        int mode;
        int height;
        int width;
        bool tabs;
    } steps[] = {{1, 4965, 10770, false}, {2, 3855, 6435 + 100, false}, {0, 8810, 10815, true}};
    for (const auto &s : steps) {
        QTest::mouseDClick(w.control("Picture1"), Qt::LeftButton);
        EXPECT_EQ(w.size_mode(), s.mode);
        EXPECT_NEAR(w.height() * 15, s.height, 15);
        EXPECT_NEAR(w.width() * 15, s.width, 15);
        EXPECT_EQ(w.option_tabs()->isVisible(), s.tabs);
        // The new height is in the store right after the change, while the window is still open.
        EXPECT_NEAR(core::leading_number(vc_value("vc_height")), s.height, 15);
    }
    // Dragged lower than 5200 twips, the tabs keep their height.
    const int tab_height = w.option_tabs()->height();
    // 5000 / 15 = 333 pixels, or 4995 twips, just under the limit. The width still follows the
    // window, less 20 pixels.
    w.resize(w.width() + 20, 5000 / 15);
    EXPECT_EQ(w.option_tabs()->height(), tab_height);
    EXPECT_EQ(w.option_tabs()->width(), w.width() - 20);
    // The popup offers "Window On Top" and, where no window manager gives a close button,
    // "Close".
    QStringList shown;
    // Hidden actions are still in the menu's list, so they have to be sorted out before comparing.
    for (QAction *a : w.display_menu()->actions()) {
        if (a->isVisible())
            shown << a->text();
    }
    EXPECT_EQ(shown, QStringList({"Window On Top", "Close"}));
}

TEST(MiniView, ShowsOnlyWhenAsked)
{
    struct Case
    {
        bool minimised, asked, auto_hide, busy, shown;
    };
    // Shown when the window is minimised and the view is asked for, and then only if auto-hide is
    // off or the scanner is busy. The first two cases each lack one of the first two conditions,
    // and the last three go through auto-hide.
    const Case cases[] = {{false, true, false, true, false}, {true, false, false, true, false},
        {true, true, false, false, true}, {true, true, true, false, false},
        {true, true, true, true, true}};
    for (const Case &c : cases)
        EXPECT_EQ(mini_view_shown(c.minimised, c.asked, c.auto_hide, c.busy), c.shown);
}

TEST(MiniView, FormsPlacesKeysAndSettings)
{
    test::TempEnvironment env;
    // A place left of the screen, which must not be taken over. The top stored next to it is valid
    // and must be.
    core::save_setting(
        QStringLiteral("vc396minileft"), QStringLiteral("-5"), QStringLiteral("minivc"));
    core::save_setting(
        QStringLiteral("vc396minitop"), QStringLiteral("1500"), QStringLiteral("minivc"));
    VcWindowSetup setup = offline();
    // Short times so that the test does not wait for the real ones. The fold time is longer than
    // the ticks, which leaves room to see the view before it folds.
    setup.mini_first_tick_ms = 1;
    setup.mini_tick_ms = 1;
    setup.mini_fold_ms = 20;
    VirtualControlWindow w(setup);
    MiniView *mini = w.mini_view();
    // The -5 is replaced by 100 twips, 6 whole pixels, while the stored 1500 twips give the 100
    // pixels from the top.
    EXPECT_EQ(mini->pos(), QPoint(100 / 15, 100));
    EXPECT_EQ(mini->size_twips(), QSize(2250, 1305));

    // Minimised with the box ticked, the timer shows it; restored, it hides again.
    w.show();
    w.control<QCheckBox>("Check15")->setChecked(true);
    w.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(spin_until([&] { return mini->isVisible(); }));
    // Setting this does not hide the view at once. The next tick finds auto-hide on and nothing
    // busy, so the checks wait for it.
    mini->set_auto_hide(true);
    ASSERT_TRUE(spin_until([&] { return !mini->isVisible(); }));
    mini->set_busy_shown(true);
    ASSERT_TRUE(spin_until([&] { return mini->isVisible(); }));
    // Its keys press the panel keys; lines 2 and 4 go to the strip.
    QStringList keys;
    // Takes the place of the link to the panel, so the key numbers are collected and nothing is
    // pressed there.
    mini->press_panel_key = [&](int i) { keys << QString::number(i); };
    for (const char *name : {"Command1", "Command2", "Command3"})
        QTest::mouseClick(mini->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    EXPECT_EQ(keys, QStringList({"19", "18", "17"}));
    mini->set_line(1, QStringLiteral("two"));
    mini->set_line(3, QStringLiteral("four"));
    EXPECT_EQ(mini->line(7)->text(), QStringLiteral("two"));
    EXPECT_EQ(mini->line(6)->text(), QStringLiteral("four"));
    // After the fold time the view shrinks by itself from 1305 to 1035 twips.
    ASSERT_TRUE(spin_until([&] { return mini->size_twips().height() == 1035; }));
    // A double click on a line changes the form, here to the flat strip.
    QTest::mouseDClick(mini->line(0), Qt::LeftButton);
    EXPECT_EQ(mini->mode(), QStringLiteral("2"));
    EXPECT_EQ(mini->size_twips(), QSize(4500, 195));
    // "Close" unchecks AutoHide and restores the virtual control.
    mini->menu_close();
    EXPECT_FALSE(mini->auto_hide());
    EXPECT_FALSE(w.isMinimized());
    // The settings read below are written by the close of the main window.
    w.close();
    EXPECT_EQ(core::get_setting("vc396minimode", "?x", "minivc"), QStringLiteral("2"));
    EXPECT_EQ(core::get_setting("vc396ah", "?x", "minivc"), QStringLiteral("False"));
    // The place in use is stored, 6 pixels * 15 = 90, and the invalid -5 is gone from the store.
    EXPECT_EQ(core::get_setting("vc396minileft", "?x", "minivc"), QStringLiteral("90"));
}

// The window with a display from a status answer written by hand, and the mini view, drawn; with
// ZOR_SCREENSHOTS set to a folder the pictures are saved there to be looked at.
TEST(VirtualControlWindow, PicturesOfTheWindowAndTheMiniView)
{
    test::TempEnvironment env;
    VirtualControlWindow w(offline());
    w.show();
    w.controller().reception().set_busy(true);
    w.controller().reception().set_volume_level(9);
    w.controller().reception().set_squelch_level(4);
    const QByteArray hold = g({141, 142, 143, 144}) + " " + g({139}) + " " + g({170, 171});
    const auto d =
        read_status(QString::fromLatin1(test::FakeScannerVc::status_line("111111",
                        {hold + "  SCAN", "Police Dispatch", "County Fire",
                            "Ch 1 " + g({157, 158, 156, 154}) + " P25 ", "Site 12", "GRPEngine 4"},
                        {"", QByteArray(16, '*')}, "1,0,0,0")),
            true);
    // The reading can fail and then gives nothing, so it is tested before the value is used.
    ASSERT_TRUE(d);
    // Emitted directly, past show_status(), so the window draws exactly the display read above.
    Q_EMIT w.controller().display_changed(*d);
    Q_EMIT w.controller().frequency_changed(QStringLiteral("855.1250"));
    w.mini_view()->set_line(0, QStringLiteral("855.1250"));
    w.mini_view()->set_line(1, QStringLiteral("Police Dispatch"));
    w.mini_view()->set_line(2, QStringLiteral("County Fire"));
    w.mini_view()->set_line(3, QStringLiteral("Engine 4"));
    w.mini_view()->set_busy_shown(true);
    w.mini_view()->show();
    // Lets pending layout and show events run, so that the pictures have their final sizes.
    QCoreApplication::processEvents();
    const QImage window = w.grab().toImage();
    const QImage mini = w.mini_view()->grab().toImage();
    ASSERT_FALSE(window.isNull());
    // The display is dark, the graphic view's first line bright where its text stands.
    const QPoint display = w.control("Picture1")->mapTo(&w, QPoint(5, 200));
    EXPECT_LT(qGray(window.pixel(display)), 80);
    // Empty when the variable is not set, and then nothing is written to disk.
    const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS");
    if (!folder.isEmpty()) {
        window.save(folder + QStringLiteral("/frm_lcd.png"));
        mini.save(folder + QStringLiteral("/frm_Form1.png"));
    }
}
