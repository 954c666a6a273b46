/*
 * Exercises the GPS editor window through its named controls: the position of a site or group, the
 * home position, the defaults, the clipboard, the county list and the map buttons. The fixture
 * owns the workspace, defaults, clipboard and group pages, and open() hands pointers to them to a
 * new window, so a test sets them up first and reads them again after a click. Positions pass
 * between stored text such as 45300000N and degrees such as 45.5. Ok writes the target and the
 * defaults; the apply buttons write sites or group pages at once, and a later Cancel does not take
 * that back.
 */
#include "core/settings.h"
#include "gps/gps_editor_window.h"
#include "gps_window_fixture.h"
#include "model/node_ops.h"
#include "support/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using core::Position;
using core::PositionKind;
using gpstest::FakeTarget;

namespace {

// Stored positions are degrees, minutes, seconds and hundredths run together, with a direction
// letter; a latitude has two digits of degrees and a longitude three. So 45300000N is 45 degrees
// 30 minutes, or 45.5, and 122150000W is 122 degrees 15 minutes west, or -122.25.
class GpsEditor : public ::testing::Test
{
protected:
    GpsEditor()
    {
        gpstest::add_systems(ws);
        // Written before a window is opened, since the county box is filled from it.
        gpstest::write_location_list(env);
        defaults.latitude = QStringLiteral("45300000N");
        defaults.longitude = QStringLiteral("122150000W");
    }

    // The window works on the fixture's members through these pointers, so it must not outlive the
    // test. A null target goes with the Defaults use.
    std::unique_ptr<gps::GpsEditorWindow> open(
        core::PositionTarget *target, gps::GpsEditorUse use = gps::GpsEditorUse::Editor)
    {
        gps::GpsEditorContext context;
        context.ws = &ws;
        context.defaults = &defaults;
        context.clipboard = &clipboard;
        context.target = target;
        context.group_pages = &pages;
        // Makes system 1 the current one, whose sites are SIT-001-001 and SIT-001-002.
        context.current_system_index = 1;
        auto w = std::make_unique<gps::GpsEditorWindow>(context, use);
        w->show();
        return w;
    }

    // Finds a control by its object name, as a line edit unless another type is given. EXPECT is
    // used because gtest's ASSERT macros need a function returning void, so a wrong name is
    // reported first and then gives the caller a null pointer.
    template<typename T = QLineEdit>
    T *box(gps::GpsEditorWindow &w, const char *name)
    {
        T *found = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Calls the button's click() without a mouse event, so a button on a tab that is not in front
    // can be pressed too.
    void click(gps::GpsEditorWindow &w, const char *name) { box<QPushButton>(w, name)->click(); }
    QString range(gps::GpsEditorWindow &w, const char *name = "Combo1")
    {
        return box<QComboBox>(w, name)->currentText();
    }
    QString node(const char *key) { return model::get_node_text(QLatin1String(key), ws.tv_data); }
    // The fallback "?x" marks a setting that was never stored, which must differ from one stored
    // as empty text.
    QString stored(const char *name)
    {
        return core::get_setting(name, QStringLiteral("?x"), "gps");
    }

    // Members are destroyed in reverse order, so the temporary environment outlasts the dialogs,
    // workspace and clipboard declared below it.
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    model::Workspace ws;
    core::GpsDefaults defaults;
    core::GpsClipboard clipboard;
    gpstest::FakePages pages;
    FakeTarget site {PositionKind::Site, {"45300000N", "122150000W", "25", true}};
};

} // namespace

TEST_F(GpsEditor, OpensOnTheTargetsPosition)
{
    auto w = open(&site);
    // Text7 and Text8 hold the degrees, with west as a negative number. Text12 and Text11 show the
    // same latitude and longitude as degrees, minutes and seconds run together, so 45.5 reads
    // 453000.00.
    EXPECT_EQ(box(*w, "Text7")->text(), "45.500000");
    EXPECT_EQ(box(*w, "Text8")->text(), "-122.250000");
    EXPECT_EQ(box(*w, "Text12")->text(), "453000.00");
    EXPECT_EQ(box(*w, "Text11")->text(), "-1221500.00");
    EXPECT_EQ(range(*w), "25");
    EXPECT_TRUE(box<QCheckBox>(*w, "Check1")->isChecked());
    EXPECT_EQ(box<QComboBox>(*w, "Combo1")->count(), 7);
    // The site's apply button shows, the groups' does not; every tab but the hidden lookup.
    EXPECT_TRUE(box<QPushButton>(*w, "Command9")->isVisibleTo(w.get()));
    // isVisibleTo asks whether the button would show along with its window, so the result does not
    // depend on what is on the screen.
    EXPECT_FALSE(box<QPushButton>(*w, "Command8")->isVisibleTo(w.get()));
    auto *tabs = box<QTabWidget>(*w, "SSTab1");
    ASSERT_EQ(tabs->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs->isTabVisible(i), tabs->tabText(i) != "Find Lat/Long:") << i;
    EXPECT_EQ(tabs->tabText(1), "Find Lat/Long:");
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The hidden tab's state list is filled as the lookup's, choosing the entry "gpsstate" names.
    core::save_setting(QStringLiteral("gpsstate"), QStringLiteral("3"), QStringLiteral("gps"));
    // The setting is read while the list is filled, so it has to be saved first.
    w->fill_state_choice();
    auto *states = box<QComboBox>(*w, "Combo1s");
    EXPECT_EQ(states->count(), 56);
    EXPECT_EQ(states->currentText(), "AS");
    // The defaults as degrees, their flags ticked.
    EXPECT_EQ(box(*w, "Text3(1)")->text(), "45.500000");
    // The fixture sets no range, so 10 is the one a new GpsDefaults starts with.
    EXPECT_EQ(box(*w, "Text3(0)")->text(), "10");
    EXPECT_TRUE(box<QCheckBox>(*w, "Check2(1)")->isChecked());

    FakeTarget group {PositionKind::Group, {}};
    auto g = open(&group);
    EXPECT_TRUE(box<QPushButton>(*g, "Command8")->isVisibleTo(g.get()));
    EXPECT_FALSE(box<QPushButton>(*g, "Command9")->isVisibleTo(g.get()));
}

TEST_F(GpsEditor, TypedDegreesConvertLiveAndShowWhenOutOfRange)
{
    auto w = open(&site);
    QLineEdit *latitude = box(*w, "Text7");
    latitude->clear();
    // Blanks, "+", ",", "/" and letters never reach the box.
    QTest::keyClicks(latitude, "9a5, +/");
    // Typed keys pass the box's filter. The other tests use setText, which goes round it, so
    // commas and letters do get in there.
    EXPECT_EQ(latitude->text(), "95");
    EXPECT_EQ(box(*w, "Text12")->text(), "950000.00");
    EXPECT_EQ(
        latitude->palette().color(QPalette::Base), gps::GpsEditorWindow::out_of_range_color());
    // Leaves 9, which is within the limit of 90, so the warning colour must go.
    QTest::keyClick(latitude, Qt::Key_Backspace);
    EXPECT_NE(
        latitude->palette().color(QPalette::Base), gps::GpsEditorWindow::out_of_range_color());

    // With "DMS:" the display boxes drive the degrees, and not the other way round.
    box<QRadioButton>(*w, "Option1(1)")->setChecked(true);
    QLineEdit *display = box(*w, "Text12");
    display->clear();
    QTest::keyClicks(display, "453045");
    // 45 + 30/60 + 45/3600 = 45.5125.
    EXPECT_EQ(latitude->text(), "45.512500");
    latitude->setText(QStringLiteral("10"));
    EXPECT_EQ(display->text(), "453045");
    // 190 degrees west is beyond the limit: the degrees are held at -180, and the box the number
    // was typed into takes the colour.
    box(*w, "Text11")->setText(QStringLiteral("-1900000"));
    EXPECT_EQ(box(*w, "Text8")->text(), "-180.000000");
    EXPECT_EQ(box(*w, "Text11")->palette().color(QPalette::Base),
        gps::GpsEditorWindow::out_of_range_color());
}

// Ok holds each number within its box's limits, and says what it stored in place of one beyond
// them.
TEST_F(GpsEditor, OkWritesTheTargetWithinItsLimitsAndSaysWhatItHeld)
{
    struct Case
    {
        const char *latitude;
        const char *longitude;
        const char *range;
        Position written;
        // The whole text of one message, with a line for each number that was held; empty if no
        // message is expected.
        const char *told;
    };
    // The limits themselves, -90 and 180, are taken without a message. An empty box counts as 0,
    // and a zero longitude is stored with W. For -33.8688 the minutes are 0.8688 * 60 = 52.128 and
    // the seconds 0.128 * 60 = 7.68, which gives 33520768S. An exponent is read as well, so
    // "1,5e1" is 15.
    const Case cases[] = {
        {"95", "-122.25", "200", {"90000000N", "122150000W", "150", true},
            "The latitude \"95\" is outside -90 to 90: 90 was stored.\n"
            "The range \"200\" is outside 0 to 150: 150 was stored."},
        {"95.5", "-122.25", "25", {"90000000N", "122150000W", "25", true},
            "The latitude \"95.5\" is outside -90 to 90: 90 was stored."},
        {"52,25", "-200", "0", {"52150000N", "180000000W", "0", true},
            "The longitude \"-200\" is outside -180 to 180: -180 was stored."},
        {"-90", "180", "-5", {"90000000S", "180000000E", "0", true},
            "The range \"-5\" is outside 0 to 150: 0 was stored."},
        {"0", "", "", {"00000000N", "000000000W", "0", true}, ""},
        {"-33.8688", "151.2093", "", {"33520768S", "151123348E", "0", true}, ""},
        {"45.5", "", "12.5", {"45300000N", "000000000W", "12.5", true}, ""},
        {"1.5", "-1.5", " 7 ", {"01300000N", "001300000W", "7", true}, ""},
        // A comma stands for the point in every box, as in GPS Bulk Edit.
        {"1,5e1", "-1,5", "1,5", {"15000000N", "001300000W", "1.5", true}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.latitude);
        FakeTarget target {PositionKind::Site, {}};
        auto w = open(&target);
        box(*w, "Text7")->setText(QLatin1String(c.latitude));
        box(*w, "Text8")->setText(QLatin1String(c.longitude));
        box<QComboBox>(*w, "Combo1")->setEditText(QLatin1String(c.range));
        box<QCheckBox>(*w, "Check1")->setChecked(true);
        // Change flags and messages are cleared just before Ok, so whatever is found afterwards
        // comes from this click.
        ws.clear_all_changes();
        dialogs.clear();
        click(*w, "Command1");
        EXPECT_EQ(target.position(), c.written);
        EXPECT_EQ(
            dialogs.messages(), *c.told ? QStringList {QLatin1String(c.told)} : QStringList {});
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_FALSE(w->cancelled());
        EXPECT_TRUE(ws.system_changed(1));
        EXPECT_FALSE(ws.system_changed(2));
    }
    // Ok also puts the defaults into one setting text: latitude, longitude, range and enable flag.
    EXPECT_EQ(ws.gps_settings_text, "45300000N,122150000W,10,1");

    // The default range is held and told the same way.
    auto w = open(&site);
    box(*w, "Text3(0)")->setText(QStringLiteral("500"));
    dialogs.clear();
    click(*w, "Command1");
    EXPECT_EQ(defaults.range, "150");
    EXPECT_EQ(dialogs.messages(),
        QStringList {"The default range \"500\" is outside 0 to 150: 150 was stored."});
}

TEST_F(GpsEditor, CancelAndTheCloseBoxLeaveTheTargetAndDefaults)
{
    const QString settings_text = ws.gps_settings_text;
    for (const bool by_cancel : {true, false}) {
        auto w = open(&site);
        box(*w, "Text7")->setText(QStringLiteral("10"));
        w->set_as_default(); // nothing chosen: nothing happens
        box<QComboBox>(*w, "Combo3")->setCurrentIndex(2); // "TX / Travis"
        // Puts the county's centre into the window's default boxes; the defaults themselves would
        // get it only with Ok.
        click(*w, "Command11");
        EXPECT_EQ(box(*w, "Text3(1)")->text(), "30.267200");
        if (by_cancel)
            click(*w, "Command2");
        else
            w->close();
        // Closing the window by its close box changes as little as Cancel does, but it does not
        // count as cancelled.
        EXPECT_EQ(w->cancelled(), by_cancel);
        EXPECT_EQ(site.writes, 0);
        EXPECT_EQ(defaults.latitude, "45300000N");
        EXPECT_EQ(defaults.range, "10");
        EXPECT_FALSE(ws.data_changed());
        EXPECT_EQ(ws.gps_settings_text, settings_text);
    }
}

TEST_F(GpsEditor, TheHomePositionIsStoredAtEveryClose)
{
    struct Case
    {
        const char *latitude;
        const char *longitude;
        const char *range;
        bool ok;
        const char *stored_latitude;
        const char *stored_longitude;
        const char *stored_range;
    };
    // Home numbers are held within the same limits, so 95 is stored as 90, but text without a
    // number is stored as 0 where a position box would be refused. An empty range stays empty
    // after Cancel and becomes 0 after Ok.
    const Case cases[] = {
        {"95", "-200", "300", false, "90", "-180", "150"},
        {"52,5", "4.25", "", false, "52", "4.25", ""},
        {"", "abc", "", true, "0", "0", "0"},
        {"45.5", "-122.25", "25", true, "45.5", "-122.25", "25"},
    };
    for (const Case &c : cases) {
        auto w = open(&site);
        box(*w, "Text1")->setText(QLatin1String(c.latitude));
        box(*w, "Text2")->setText(QLatin1String(c.longitude));
        box<QComboBox>(*w, "Combo2")->setEditText(QLatin1String(c.range));
        click(*w, c.ok ? "Command1" : "Command2");
        EXPECT_EQ(stored("home_lat"), QLatin1String(c.stored_latitude)) << c.latitude;
        EXPECT_EQ(stored("home_long"), QLatin1String(c.stored_longitude)) << c.latitude;
        EXPECT_EQ(stored("home_range"), QLatin1String(c.stored_range)) << c.latitude;
    }
    // The next opening shows it, and "Use Home" takes it.
    auto w = open(&site);
    EXPECT_EQ(box(*w, "Text1")->text(), "45.5");
    // Unticked first, because the site's own position had ticked it and the last check would
    // otherwise prove nothing.
    box<QCheckBox>(*w, "Check1")->setChecked(false);
    click(*w, "Command6");
    EXPECT_EQ(box(*w, "Text7")->text(), "45.5");
    EXPECT_EQ(box(*w, "Text8")->text(), "-122.25");
    EXPECT_EQ(range(*w), "25");
    EXPECT_TRUE(box<QCheckBox>(*w, "Check1")->isChecked());
}

TEST_F(GpsEditor, CopyPasteAndClear)
{
    // A position from the lookup window: no enable copied yet.
    clipboard = {QStringLiteral("40.1"), QStringLiteral("-75.2"), QStringLiteral("12"), false};
    auto w = open(&site);
    // The site opened with the flag ticked, so the empty tick box below shows that pasting takes
    // the flag along.
    click(*w, "Command4");
    EXPECT_EQ(box(*w, "Text7")->text(), "40.1");
    EXPECT_EQ(box(*w, "Text8")->text(), "-75.2");
    EXPECT_EQ(range(*w), "12");
    EXPECT_FALSE(box<QCheckBox>(*w, "Check1")->isChecked());

    box(*w, "Text7")->setText(QStringLiteral("1.5"));
    box<QCheckBox>(*w, "Check1")->setChecked(true);
    // The range 12 came in with the paste, so copying takes what the boxes show and not the site's
    // stored 25.
    click(*w, "Command3");
    EXPECT_EQ(clipboard.latitude, "1.5");
    EXPECT_EQ(clipboard.range, "12");
    EXPECT_TRUE(clipboard.enabled);

    // Empties both forms of the position, degrees and display, and leaves the range.
    click(*w, "Command27");
    for (const char *name : {"Text7", "Text8", "Text11", "Text12"})
        EXPECT_TRUE(box(*w, name)->text().isEmpty()) << name;
    EXPECT_EQ(range(*w), "12");
    // An empty clipboard text keeps the box.
    clipboard.longitude.clear();
    // The clipboard still has the latitude 1.5, which returns; the longitude box was emptied above
    // and gets nothing.
    click(*w, "Command4");
    EXPECT_EQ(box(*w, "Text7")->text(), "1.5");
    EXPECT_TRUE(box(*w, "Text8")->text().isEmpty());
}

TEST_F(GpsEditor, ApplyToAllSitesWritesTheSystemsSitesOnly)
{
    auto w = open(&site);
    box(*w, "Text7")->setText(QStringLiteral("95"));
    box(*w, "Text8")->setText(QStringLiteral("-122.25"));
    box<QComboBox>(*w, "Combo1")->setEditText(QStringLiteral("300"));
    box<QCheckBox>(*w, "Check1")->setChecked(true);
    // Records the button must not touch, a site of another system and a group, kept for
    // comparison.
    const QString other_site = node("SIT-002-001");
    const QString group = node("GRP-001-00");

    // The question takes its answer from this list, so it is set before the click.
    dialogs.answers = {core::Answer::No};
    click(*w, "Command9");
    EXPECT_EQ(dialogs.last_message(), "This may overwrite existing GPS data. Continue?");
    EXPECT_TRUE(node("SIT-001-001").contains("00000000N,000000000W,1,0"));
    EXPECT_FALSE(ws.data_changed());

    dialogs.answers = {core::Answer::Yes};
    click(*w, "Command9");
    // Fields 12 to 15, counted from 0, are latitude, longitude, range and enable flag. The button
    // holds numbers to the limits as Ok does: 95 becomes 90 and 300 becomes 150.
    for (const char *key : {"SIT-001-001", "SIT-001-002"})
        EXPECT_EQ(node(key).section(',', 12, 15), "90000000N,122150000W,150,1") << key;
    EXPECT_EQ(node("SIT-002-001"), other_site);
    EXPECT_EQ(node("GRP-001-00"), group);
    EXPECT_TRUE(ws.system_changed(1));
    EXPECT_FALSE(ws.system_changed(2));
    // The site being edited is written by the button too, without waiting for Ok.
    EXPECT_EQ(site.position(), Position({"90000000N", "122150000W", "150", true}));
    EXPECT_TRUE(w->isVisible());

    // Cancel afterwards keeps what the button wrote.
    click(*w, "Command2");
    EXPECT_EQ(node("SIT-001-002").section(',', 12, 15), "90000000N,122150000W,150,1");
    EXPECT_TRUE(ws.system_changed(1));
}

TEST_F(GpsEditor, ApplyToAllGroupsWritesEveryPage)
{
    FakeTarget group {PositionKind::Group, {}};
    // A name on one panel shows later that the button replaces the position and leaves other
    // fields alone.
    pages.panels[3].name = QStringLiteral("Fire");
    auto w = open(&group);
    box(*w, "Text7")->setText(QStringLiteral("-33.8688"));
    box(*w, "Text8")->setText(QStringLiteral("151.2093"));
    box<QComboBox>(*w, "Combo1")->setEditText(QStringLiteral("25"));
    box<QCheckBox>(*w, "Check1")->setChecked(false);
    dialogs.answers = {core::Answer::No};
    click(*w, "Command8");
    EXPECT_TRUE(pages.panels[0].latitude.isEmpty());
    dialogs.answers = {core::Answer::Yes};
    click(*w, "Command8");
    for (const core::GroupPanel &panel : pages.panels) {
        EXPECT_EQ(panel.latitude, "33520768S");
        EXPECT_EQ(panel.longitude, "151123348E");
        EXPECT_EQ(panel.range, "25");
        // An unticked box is applied as well, as 0.
        EXPECT_EQ(panel.gps, 0);
    }
    EXPECT_EQ(pages.panels[3].name, "Fire");
    EXPECT_EQ(group.writes, 0); // the target waits for Ok
    // Only the panels were filled, not the records, so no change is marked.
    EXPECT_FALSE(ws.data_changed());
}

TEST_F(GpsEditor, FromTheSetupMenuOnlyTheDefaultsChange)
{
    // Without a target there is no position to edit, so the first tab is hidden and the window
    // opens on the defaults.
    auto w = open(nullptr, gps::GpsEditorUse::Defaults);
    auto *tabs = box<QTabWidget>(*w, "SSTab1");
    EXPECT_FALSE(tabs->isTabVisible(0));
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Default:");
    box<QComboBox>(*w, "Combo3")->setCurrentIndex(1); // "NY / Kings"
    click(*w, "Command11");
    box<QCheckBox>(*w, "Check2(0)")->setChecked(false);
    click(*w, "Command1");
    // The centre's longitude is stored as 73 degrees, 56 minutes and 39.12 seconds, which is
    // 73.9442, with the degrees padded to three digits. The county also brought its range, 25 in
    // place of 10.
    EXPECT_EQ(defaults.latitude, "40404152N");
    EXPECT_EQ(defaults.longitude, "073563912W");
    EXPECT_EQ(defaults.range, "25");
    EXPECT_EQ(defaults.gps_enabled, 0);
    EXPECT_EQ(defaults.apply_latitude, 1);
    EXPECT_EQ(ws.gps_settings_text, "40404152N,073563912W,25,0");
    EXPECT_FALSE(ws.data_changed());
    EXPECT_TRUE(node("SIT-001-001").contains("00000000N,000000000W,1,0"));
}

// A position box holds a number or nothing: any other text is refused with the box's limits,
// the dialog stays open on that box, and neither the target, the sites nor the group pages are
// written.
TEST_F(GpsEditor, APositionBoxWithoutANumberIsRefusedAndKeepsTheFocus)
{
    // A second target at the site's position, so the cases run once for either kind.
    FakeTarget group {PositionKind::Group, {"45300000N", "122150000W", "25", true}};
    // There are two refusals. Text that is no plain decimal number, including "nan", "0x10" and
    // digits of another script, is "not a number". A number too large for a double is "outside"
    // the limits and refused, although 95 in the same box would be held to 90 and stored.
    const struct
    {
        const char *box;
        const char *text;
        const char *message;
    } cases[] = {
        {"Text7", "abc", "The latitude \"abc\" is not a number from -90 to 90."},
        {"Text7", "nan", "The latitude \"nan\" is not a number from -90 to 90."},
        {"Text8", "inf", "The longitude \"inf\" is not a number from -180 to 180."},
        {"Text8", "0x10", "The longitude \"0x10\" is not a number from -180 to 180."},
        {"Text7", "154.0.0", "The latitude \"154.0.0\" is not a number from -90 to 90."},
        {"Text7", "\xd9\xa4\xd9\xa5", // Arabic-Indic digits
            "The latitude \"\xd9\xa4\xd9\xa5\" is not a number from -90 to 90."},
        {"Text7", "45.5abc", "The latitude \"45.5abc\" is not a number from -90 to 90."},
        {"Combo1", "abc", "The range \"abc\" is not a number from 0 to 150."},
        {"Text3(0)", "abc", "The default range \"abc\" is not a number from 0 to 150."},
        // A number beyond a double is refused, as GPS Bulk Edit refuses it.
        {"Text7", "9e99999", "The latitude \"9e99999\" is outside -90 to 90."},
        {"Text8", "-1e400", "The longitude \"-1e400\" is outside -180 to 180."},
        {"Combo1", "9e99999", "The range \"9e99999\" is outside 0 to 150."},
        {"Text3(0)", "1e400", "The default range \"1e400\" is outside 0 to 150."},
    };
    for (core::PositionTarget *target :
        {static_cast<core::PositionTarget *>(&site), static_cast<core::PositionTarget *>(&group)}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            // A new window for each case, so the text set below is the one bad box in it.
            auto w = open(target);
            ws.clear_all_changes();
            const QString sites = node("SIT-001-001") + node("SIT-001-002");
            // The range list's text box gives its focus to the list.
            const bool range = QLatin1String(c.box) == QLatin1String("Combo1");
            QLineEdit *edit = range ? box<QComboBox>(*w, "Combo1")->lineEdit() : box(*w, c.box);
            QWidget *focus = range ? static_cast<QWidget *>(box<QComboBox>(*w, "Combo1")) : edit;
            edit->setText(QString::fromUtf8(c.text));

            // Ok, and the apply button of the target's kind (which leaves the defaults alone).
            std::vector<const char *> buttons {"Command1"};
            // The apply buttons do not look at the default range, so a bad one stops Ok alone.
            if (QLatin1String(c.box) != QLatin1String("Text3(0)"))
                buttons.push_back(target == &site ? "Command9" : "Command8");
            for (const char *button : buttons) {
                dialogs.clear();
                click(*w, button);
                EXPECT_EQ(dialogs.messages(), QStringList {QString::fromUtf8(c.message)}) << button;
                EXPECT_TRUE(w->isVisible()) << button;
                EXPECT_EQ(w->focusWidget(), focus) << button;
                EXPECT_EQ(edit->text(), QString::fromUtf8(c.text)) << button;
            }
            // Neither target may be written, whichever one the window was opened on.
            EXPECT_EQ(site.writes + group.writes, 0);
            EXPECT_EQ(node("SIT-001-001") + node("SIT-001-002"), sites);
            EXPECT_TRUE(pages.panels[0].latitude.isEmpty());
            EXPECT_FALSE(ws.data_changed());
            EXPECT_EQ(defaults.range, "10");
            // A refusal leaves the window open, so it is closed here before the next case.
            w->cancel();
        }
    }
}

// The default position takes a latitude and a longitude within their limits or nothing: any other
// text is refused with the limits, the dialog stays open on that box and the defaults keep theirs.
TEST_F(GpsEditor, ADefaultPositionOutOfItsLimitsIsRefusedAndTheBoxKeepsTheFocus)
{
    defaults.latitude = QStringLiteral("45300000N");
    defaults.longitude = QStringLiteral("122150000W");
    auto w = open(nullptr, gps::GpsEditorUse::Defaults);
    // A default latitude or longitude beyond its limit is not held to it, unlike the position
    // being edited: 95.5 is refused here, while Ok stores 90 for a site.
    const struct
    {
        const char *box;
        const char *text;
        const char *message;
    } cases[] = {
        {"Text3(1)", "95.5", "The default latitude \"95.5\" is outside -90 to 90."},
        {"Text3(2)", "abc", "The default longitude \"abc\" is not a number from -180 to 180."},
        {"Text3(2)", "-180.5", "The default longitude \"-180.5\" is outside -180 to 180."},
    };
    for (const auto &c : cases) {
        dialogs.clear();
        // Both boxes get a good value first and the case then spoils one, so the message can only
        // be about that one.
        box(*w, "Text3(1)")->setText(QStringLiteral("40.5"));
        box(*w, "Text3(2)")->setText(QStringLiteral("-74"));
        box(*w, c.box)->setText(QLatin1String(c.text));
        click(*w, "Command1");
        EXPECT_EQ(dialogs.messages(), QStringList {QLatin1String(c.message)}) << c.text;
        EXPECT_TRUE(w->isVisible()) << c.text;
        EXPECT_EQ(w->focusWidget(), box(*w, c.box)) << c.text;
        EXPECT_EQ(defaults.latitude, "45300000N") << c.text;
        EXPECT_EQ(defaults.longitude, "122150000W") << c.text;
    }
    // Within the limits, and a comma for the point: taken.
    dialogs.clear();
    // 90 is the limit itself and still allowed; "-74,5" is 74 degrees 30 minutes west.
    box(*w, "Text3(1)")->setText(QStringLiteral("90"));
    box(*w, "Text3(2)")->setText(QStringLiteral("-74,5"));
    click(*w, "Command1");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(defaults.latitude, "90000000N");
    EXPECT_EQ(defaults.longitude, "074300000W");
}

// A position at zero shows as "0", on either side of the meridian.
TEST_F(GpsEditor, ZeroShowsAsZero)
{
    // Applying the sign of S or W to zero could give a minus zero. The boxes must show a plain
    // "0", also without the six decimals that other stored positions get.
    defaults.longitude = QStringLiteral("000000000W");
    FakeTarget west {PositionKind::Site, {"00000000S", "000000000W", "1", false}};
    auto w = open(&west);
    EXPECT_EQ(box(*w, "Text7")->text(), "0");
    EXPECT_EQ(box(*w, "Text8")->text(), "0");
    EXPECT_EQ(box(*w, "Text3(2)")->text(), "0");
}

TEST_F(GpsEditor, CountyCentresAreListedSortedAndApplied)
{
    auto w = open(&site);
    auto *list = box<QComboBox>(*w, "Combo3");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    // Counties only: the list's title line is not offered.
    EXPECT_EQ(shown, QStringList({"A / B", "NY / Kings", "TX / Travis"}));
    // With no county chosen the button leaves the position as it was.
    click(*w, "Command12"); // nothing chosen yet
    EXPECT_EQ(box(*w, "Text7")->text(), "45.500000");
    list->setCurrentIndex(0);
    // The number is not the entry's index in the sorted box, which is 0 here.
    EXPECT_EQ(w->county_line(), 2);
    box<QCheckBox>(*w, "Check1")->setChecked(false);
    click(*w, "Command12");
    EXPECT_EQ(box(*w, "Text7")->text(), "40.1");
    EXPECT_EQ(box(*w, "Text8")->text(), "-75.2");
    // A tenth of a degree is 6 minutes, so the display box follows the county's 40.1 with
    // 400600.00.
    EXPECT_EQ(box(*w, "Text12")->text(), "400600.00");
    EXPECT_EQ(range(*w), "25");
    // The tick removed just before the click is back: applying a county enables the position.
    EXPECT_TRUE(box<QCheckBox>(*w, "Check1")->isChecked());
    click(*w, "Command13");
    EXPECT_EQ(dialogs.urls(),
        QStringList {"https://maps.google.com/?ie=UTF8&om=1&ll=40.1,-75.2&spn=0.024282,0.040255"});
}

TEST_F(GpsEditor, ShowMapOpensOnlyAPosition)
{
    auto w = open(&site);
    // The link takes the degrees just as the boxes show them, with their six decimals.
    click(*w, "Command22");
    box(*w, "Text1")->setText(QStringLiteral("abc"));
    // The home latitude is no number now, so this click adds no link and the list holds the first
    // one alone.
    click(*w, "Command7");
    EXPECT_EQ(dialogs.urls(),
        QStringList {"https://maps.google.com/?ie=UTF8&om=1&ll=45.500000,-122.250000"
                     "&spn=0.024282,0.040255"});
}
