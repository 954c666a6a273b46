// Journeys through the number boxes of the position and band plan dialogs, as a user goes: the
// site editor's buttons, typed and pasted texts, the Setup menu's GPS Bulk Edit. A text that is no
// number of its box is refused where it was typed, the box keeps the focus, and what the user
// then types is what a save and a new start of the program read back. Texts pasted into a
// channel grid's frequencies go through the toolbar's Check and a quick save as they were pasted
// unless they read as frequencies.
#include "window_steps.h"

#include "bulk/motorola_band_plan_dialog.h"
#include "bulk/multi_site_editor.h"
#include "core/grid_look.h"
#include "editors/group_editor.h"
#include "editors/site_editor.h"
#include "gps/gps_editor_window.h"
#include "grid/grid_view.h"
#include "model/node_keys.h"
#include "support/test_environment.h"
#include "support/tree_dump.h"
#include "support/waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class NumberBoxesJourney : public WindowTest
{
protected:
    void start_program() { open_program(QSize(1024, 768)); }
    static void click(QWidget *window, const char *name)
    {
        auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_TRUE(button && button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A window just opened, made the active one as a window manager does, so that keys and the
    // focus go to it.
    static void activate(QWidget *window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::patience_ms));
    }
    // A click into the box, its text selected, and the text typed over it (keys its filter drops
    // are lost, as they are for a user); or pasted with Ctrl+V.
    static QLineEdit *box(QWidget *window, const char *name)
    {
        auto *line = window->findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_TRUE(line && line->isVisible()) << name;
        return line;
    }
    static void type_into(QWidget *window, const char *name, const QString &text)
    {
        QLineEdit *line = box(window, name);
        QTest::mouseClick(line, Qt::LeftButton);
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    static void paste_into(QWidget *window, const char *name, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        QLineEdit *line = box(window, name);
        QTest::mouseClick(line, Qt::LeftButton);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    }
    // With ZOR_SCREENSHOTS naming a folder, the window is kept there as a picture to look at.
    static void snapshot(QWidget *window, const char *name)
    {
        if (const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS"); !folder.isEmpty()) {
            // The picture as the user sees it: after the layout has taken a changed text.
            if (window->layout())
                window->layout()->activate();
            window->grab().save(QDir(folder).filePath(QLatin1String(name) + QLatin1String(".png")));
        }
    }
    std::string field(const QString &key, int n) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text().section(QLatin1Char(','), n, n).toStdString() : "<none>";
    }
    // A new Rebanded trunk system, its site clicked: the site editor that shows it.
    editors::SiteEditorWindow *new_site_shown()
    {
        menu("mnu_add1(2)"); // New Rebanded Trunk System
        click_node(model::make_key(model::KeyKind::Site, 1, 1));
        return w->findChild<editors::SiteEditorWindow *>();
    }
    // "Edit GPS Data" of the site editor: the GPS editor, made the active window.
    gps::GpsEditorWindow *edit_gps(editors::SiteEditorWindow *site_editor)
    {
        click(site_editor, "Command4_0");
        auto *gps_editor = w->findChild<gps::GpsEditorWindow *>(QStringLiteral("frm_gps"));
        if (gps_editor)
            activate(gps_editor);
        return gps_editor;
    }
    // File > Save Profile As, the program closed and started again, the profile opened.
    void save_close_reopen()
    {
        const QString profile = env.path(QStringLiteral("numbers.pfl"));
        dialogs.file_names.push_back(profile);
        menu("mnu_profile(2)");
        ASSERT_FALSE(w->workspace().data_changed());
        ASSERT_TRUE(w->close());
        w.reset();
        start_program();
        dialogs.file_names.push_back(profile);
        menu("mnu_profile(0)");
    }
};

} // namespace

// A position typed and pasted into the GPS editor of a site, a band plan row typed into the band
// plan dialog: "abc" and "1e308" (of which the box keeps "1308") are refused, the right texts are
// taken.
TEST_F(NumberBoxesJourney, SitePositionAndBandPlanRefuseWhatIsNoNumberOfTheirBoxes)
{
    start_program();
    const QString site = model::make_key(model::KeyKind::Site, 1, 1);
    auto *site_editor = new_site_shown();
    ASSERT_NE(site_editor, nullptr);
    auto *gps_editor = edit_gps(site_editor);
    ASSERT_NE(gps_editor, nullptr);
    type_into(gps_editor, "Text7", QStringLiteral("1.5"));
    paste_into(gps_editor, "Text8", QStringLiteral("abc"));
    click(gps_editor, "Command1");
    EXPECT_EQ(dialogs.last_message(), "The longitude \"abc\" is not a number from -180 to 180.");
    ASSERT_TRUE(gps_editor->isVisible());
    EXPECT_EQ(gps_editor->focusWidget(), box(gps_editor, "Text8"));
    snapshot(gps_editor, "numbers-gps-editor-refused");
    type_into(gps_editor, "Text8", QStringLiteral("-0.25"));
    click(gps_editor, "Command1");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !w->findChild<gps::GpsEditorWindow *>(); }, test::patience_ms));

    // The band plan dialog waits in its own loop: the user's steps run inside it.
    bool refused_in_place = false;
    QTimer::singleShot(0, w.get(), [&] {
        auto *plan =
            qobject_cast<bulk::MotorolaBandPlanDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(plan, nullptr);
        activate(plan);
        type_into(plan, "Text1(2)", QStringLiteral("1e308"));
        EXPECT_EQ(box(plan, "Text1(2)")->text(), "1308");
        click(plan, "Command1(0)");
        EXPECT_EQ(dialogs.last_message(),
            "Row 3: The lower frequency \"1308\" is outside 25 to 1300 MHz.");
        refused_in_place = plan->isVisible() && plan->focusWidget() == box(plan, "Text1(2)");
        snapshot(plan, "numbers-band-plan-refused");
        type_into(plan, "Text1(2)", QStringLiteral("154.43"));
        type_into(plan, "Text3(2)", QStringLiteral("-5"));
        click(plan, "Command1(0)");
    });
    click(site_editor, "Command4_1"); // Edit Mot Bandplan
    EXPECT_TRUE(refused_in_place);

    save_close_reopen();
    EXPECT_EQ(field(site, 12), "01300000N");
    EXPECT_EQ(field(site, 13), "000150000W");
    const QString plan = model::make_key(model::KeyKind::BandPlan, 1, 1);
    EXPECT_EQ(field(plan, 10), "154.4300");
    EXPECT_EQ(field(plan, 11), "154.43");
    EXPECT_EQ(field(plan, 13), "-5");
}

// GPS Bulk Edit: a latitude pasted as "nan" is refused and keeps the focus; the latitude typed
// then reaches the ticked site.
TEST_F(NumberBoxesJourney, GpsBulkEditRefusesAPositionThatIsNoNumber)
{
    start_program();
    menu("mnu_add1(2)");
    const QString site = model::make_key(model::KeyKind::Site, 1, 1);
    click_node(site);

    bool refused_in_place = false;
    QString applied;
    QTimer::singleShot(0, w.get(), [&] {
        auto *bulk = qobject_cast<bulk::MultiSiteEditor *>(QApplication::activeModalWidget());
        ASSERT_NE(bulk, nullptr);
        activate(bulk);
        QTreeWidget *rows = bulk->gps_list();
        for (int i = 0; i < rows->topLevelItemCount(); ++i) {
            if (rows->topLevelItem(i)->data(0, Qt::UserRole).toString() == site)
                rows->topLevelItem(i)->setCheckState(0, Qt::Checked);
        }
        click(bulk, "check1(25)");
        paste_into(bulk, "Text7", QStringLiteral("nan"));
        click(bulk, "command3");
        EXPECT_EQ(dialogs.last_message(), "The latitude \"nan\" is not a number from -90 to 90.");
        refused_in_place = bulk->focusWidget() == box(bulk, "Text7")
            && box(bulk, "Text7")->text() == QLatin1String("nan");
        snapshot(bulk, "numbers-gps-bulk-refused");
        type_into(bulk, "Text7", QStringLiteral("-33.8688"));
        click(bulk, "command3");
        applied = bulk->findChild<QLabel *>(QStringLiteral("apply_status"))->text();
        click(bulk, "Command4"); // Close
    });
    menu("mnu_setup1(19)"); // GPS Bulk Edit
    EXPECT_TRUE(refused_in_place);
    EXPECT_EQ(applied, "Applied to 1 site.");

    save_close_reopen();
    EXPECT_EQ(field(site, 12), "33520768S");
}

// Every number box of the two bulk editors with "abc" pasted into it and Apply pressed: the
// message names the box, nothing is applied (not even another ticked setting), and the records of
// the system after a save and a new start are those it had before.
TEST_F(NumberBoxesJourney, BulkEditorBoxesRefuseAPastedTextThatIsNoNumber)
{
    start_program();
    menu("mnu_add1(2)"); // New Rebanded Trunk System
    const QString site = model::make_key(model::KeyKind::Site, 1, 1);
    click_node(site);
    // The site and group records by their keys, from their names on (the file writes a record's
    // second field in its own form).
    const auto records = [this] {
        QStringList lines = test::dump_lines(
            w->workspace().tv_data, [](const model::DataNode &node, int) -> QString {
                return node.key() + QLatin1Char('=') + node.text().section(QLatin1Char(','), 2);
            });
        lines = lines.filter(QRegularExpression(QStringLiteral("^(SIT|GRP)-")));
        lines.sort();
        return lines;
    };
    // Opening a bulk editor commits the open editor first, which writes the group's quick key in
    // its own form: the records as the editors leave them.
    QTimer::singleShot(0, w.get(), [&] {
        auto *bulk = qobject_cast<bulk::MultiSiteEditor *>(QApplication::activeModalWidget());
        ASSERT_NE(bulk, nullptr);
        click(bulk, "Command4"); // Close
    });
    menu("mnu_setup1(18)");
    const QStringList before = records();

    const struct
    {
        const char *editor; // the Setup menu's item
        const char *tick;
        const char *box;
        const char *message;
        const char *text = "abc"; // what is pasted into the box
    } cases[] = {
        {"mnu_setup1(18)", "check1(4)", "txt_hold",
            "The hold time \"abc\" is not a number from 0 to 255 seconds."},
        {"mnu_setup1(18)", "check1(12)", "Text1",
            "The latitude \"abc\" is not a number from -90 to 90."},
        {"mnu_setup1(18)", "check1(13)", "Text2",
            "The longitude \"abc\" is not a number from -180 to 180."},
        {"mnu_setup1(18)", "check1(14)", "Text3",
            "The range \"abc\" is not a number from 0 to 150."},
        {"mnu_setup1(19)", "check1(25)", "Text7",
            "The latitude \"abc\" is not a number from -90 to 90."},
        {"mnu_setup1(19)", "check1(24)", "Text6",
            "The longitude \"abc\" is not a number from -180 to 180."},
        {"mnu_setup1(19)", "check1(23)", "Text5",
            "The range \"abc\" is not a number from 0 to 150."},
        // The boxes that take whole numbers: a comma is no decimal point there.
        {"mnu_setup1(18)", "check1(4)", "txt_hold",
            "The hold time \"1,5\" is not a number from 0 to 255 seconds.", "1,5"},
        {"mnu_setup1(18)", "check1(14)", "Text3",
            "The range \"1,5\" is not a number from 0 to 150.", "1,5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        bool refused_in_place = false;
        QString status = QStringLiteral("?");
        dialogs.clear();
        QTimer::singleShot(0, w.get(), [&] {
            auto *bulk = qobject_cast<bulk::MultiSiteEditor *>(QApplication::activeModalWidget());
            ASSERT_NE(bulk, nullptr);
            activate(bulk);
            click(bulk, "Command2(0)"); // Select All
            // Another setting ticked beside the box: Lockout in the site frame, GPS enabled
            // (with "Off") in the GPS frame.
            // The window keeps its ticks from one showing to the next: a tick is set only where it
            // is not set yet, by its own click (the middle of a wide tick box with a short
            // caption is no part of it).
            const auto tick = [&](const char *name) {
                auto *check = bulk->findChild<QCheckBox *>(QLatin1String(name));
                ASSERT_NE(check, nullptr) << name;
                if (!check->isChecked())
                    check->click();
            };
            const bool sites = bulk->mode() == bulk::BulkMode::MultiSite;
            tick(sites ? "check1(5)" : "check1(22)");
            if (!sites)
                bulk->findChild<QComboBox *>(QStringLiteral("cmb_s(22)"))->setCurrentIndex(1);
            tick(c.tick);
            paste_into(bulk, c.box, QLatin1String(c.text));
            click(bulk, "command3"); // Apply
            refused_in_place = bulk->focusWidget() == box(bulk, c.box)
                && box(bulk, c.box)->text() == QLatin1String(c.text);
            status = bulk->findChild<QLabel *>(QStringLiteral("apply_status"))->text();
            if (QLatin1String(c.box) == QLatin1String("txt_hold"))
                snapshot(bulk, "numbers-multi-site-hold-refused");
            click(bulk, "Command4"); // Close
        });
        menu(c.editor);
        EXPECT_EQ(dialogs.messages(), QStringList {QLatin1String(c.message)});
        EXPECT_TRUE(refused_in_place) << qPrintable(status);
        EXPECT_EQ(status, QString());
        EXPECT_EQ(records(), before);
    }

    save_close_reopen();
    EXPECT_EQ(records(), before);
    EXPECT_EQ(before.size(), 2);
}

// The Multi Site Editor judges the boxes whose settings are ticked only: with Modulation alone
// ticked, a hold time "1,5" it does not apply stays in its box and keeps nothing from being
// applied. A ticked hold time "90.0000001" is stored as the whole number the site keeps, and the
// line under the lists says so; a save and a new start read back both settings, with nothing more
// to say.
TEST_F(NumberBoxesJourney, MultiSiteEditorJudgesOnlyTheTickedBoxes)
{
    start_program();
    menu("mnu_add1(2)"); // New Rebanded Trunk System
    const QString site = model::make_key(model::KeyKind::Site, 1, 1);
    click_node(site);
    const std::string hold_before = field(site, 4);

    struct Round
    {
        const char *tick;
        const char *hold; // pasted into the hold time box
        const char *said; // the line under the lists
        const char *hold_after; // what the box holds after Apply
    };
    const Round rounds[] = {
        {"check1(6)", "1,5", "Applied to 1 site.", "1,5"},
        {"check1(4)", "90.0000001",
            "Applied to 1 site. The hold time \"90.0000001\" is not a whole number from 0 to "
            "255 seconds: 90 was stored.",
            "90"},
    };
    for (const Round &round : rounds) {
        SCOPED_TRACE(round.hold);
        QString said = QStringLiteral("?");
        QString hold_after = QStringLiteral("?");
        dialogs.clear();
        QTimer::singleShot(0, w.get(), [&] {
            auto *bulk = qobject_cast<bulk::MultiSiteEditor *>(QApplication::activeModalWidget());
            ASSERT_NE(bulk, nullptr);
            activate(bulk);
            click(bulk, "Command2(0)"); // Select All
            click(bulk, round.tick);
            bulk->findChild<QComboBox *>(QStringLiteral("cmb_s(6)"))
                ->setCurrentText(QStringLiteral("NFM"));
            paste_into(bulk, "txt_hold", QLatin1String(round.hold));
            click(bulk, "command3"); // Apply
            said = bulk->findChild<QLabel *>(QStringLiteral("apply_status"))->text();
            hold_after = box(bulk, "txt_hold")->text();
            snapshot(bulk, "numbers-multi-site-unticked-and-whole");
            click(bulk, "Command4"); // Close
        });
        menu("mnu_setup1(18)");
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(said, QLatin1String(round.said));
        EXPECT_EQ(hold_after, QLatin1String(round.hold_after));
    }
    EXPECT_EQ(field(site, 6), "NFM");
    EXPECT_EQ(field(site, 4), "90");

    save_close_reopen();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(field(site, 6), "NFM");
    EXPECT_EQ(field(site, 4), "90");
    EXPECT_NE(hold_before, "90");
}

// The GPS editor of a site with the latitude 95.5: Ok says that it stored 90, and the site holds
// 90 degrees after a save and a new start.
TEST_F(NumberBoxesJourney, GpsEditorSaysWhatItStoresForAPositionBeyondItsLimits)
{
    start_program();
    const QString site = model::make_key(model::KeyKind::Site, 1, 1);
    auto *site_editor = new_site_shown();
    ASSERT_NE(site_editor, nullptr);
    auto *gps_editor = edit_gps(site_editor);
    ASSERT_NE(gps_editor, nullptr);
    type_into(gps_editor, "Text7", QStringLiteral("95.5"));
    type_into(gps_editor, "Text8", QStringLiteral("-122.25"));
    EXPECT_EQ(box(gps_editor, "Text7")->palette().color(QPalette::Base), core::wrong_value_color);
    dialogs.clear();
    click(gps_editor, "Command1"); // Ok
    EXPECT_EQ(dialogs.messages(),
        QStringList {"The latitude \"95.5\" is outside -90 to 90: 90 was stored."});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !w->findChild<gps::GpsEditorWindow *>(); }, test::patience_ms));

    save_close_reopen();
    EXPECT_EQ(field(site, 12), "90000000N");
    EXPECT_EQ(field(site, 13), "122150000W");
}

// Three frequencies pasted into a channel grid: the paste holds each to what a frequency cell
// keeps and names all three in one message: the two that are no frequencies of the scanner keep
// nothing, the one that reads is normalised. Check finds no frequency left to name; Quick Save
// writes the one frequency, and the system opened again shows it.
TEST_F(NumberBoxesJourney, PastedFrequenciesThatAreNoNumbersAreNamedAndKeepNothing)
{
    start_program();
    const QString fire = open_fire_system();
    grid::GridView *view = show_first_group();
    core::TextGrid *channels = view->grid();
    click_cell(view, 3, "Frequency");
    QApplication::clipboard()->setText(QStringLiteral("1e308\r\n-154.43\r\n154.43"));
    dialogs.clear();
    menu("mnu_edit(4)"); // Paste
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString pasted = dialogs.last_message();
    for (const char *line : {"Row 3, Frequency: \"1e308\" is written as \"\"",
             "Row 4, Frequency: \"-154.43\" is written as \"\"",
             "Row 5, Frequency: \"154.43\" is written as \"154.4300\""})
        EXPECT_TRUE(pasted.contains(QLatin1String(line))) << pasted.toStdString();
    const int frequency = channels->column_of(QStringLiteral("Frequency"));
    EXPECT_EQ(channels->text(3, frequency), "");
    EXPECT_EQ(channels->text(4, frequency), "");
    EXPECT_EQ(channels->text(5, frequency), "154.4300");

    dialogs.clear();
    auto *check = w->findChild<QToolButton *>(QStringLiteral("CandyButton1(29)"));
    ASSERT_TRUE(check && check->isVisible());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(dialogs.messages().join('\n').contains(QLatin1String("Frequency")))
        << dialogs.messages().join('\n').toStdString();
    snapshot(w.get(), "numbers-check-kept-frequencies");

    menu("mnu_system(5)"); // Quick Save All Systems
    ASSERT_FALSE(w->workspace().data_changed());
    ASSERT_TRUE(w->close());
    w.reset();
    start_program();
    dialogs.file_names.push_back(fire);
    menu("mnu_system(0)");
    EXPECT_EQ(field(model::make_key(model::KeyKind::Channel, 1, 0, 3), 1), "<none>");
    EXPECT_EQ(field(model::make_key(model::KeyKind::Channel, 1, 0, 4), 1), "<none>");
    EXPECT_EQ(field(model::make_key(model::KeyKind::Channel, 1, 0, 5), 1), "154.4300");
    channels = show_first_group()->grid();
    EXPECT_EQ(channels->text(5, frequency), "154.4300");
    EXPECT_NE(channels->cell_back_color(5, frequency), core::wrong_value_color);
}
