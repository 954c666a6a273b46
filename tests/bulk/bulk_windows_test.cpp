// The bulk windows' wiring: the chooser's order and first choice, the frames and lists of each
// mode, the key filters, moving a window by dragging, the group setup's header ticks and band;
// and pictures of the windows when ZOR_SCREENSHOTS names a folder.
#include "bulk/bulk_controls.h"
#include "bulk/group_setup_dialog.h"
#include "bulk/motorola_band_plan_dialog.h"
#include "bulk/multi_site_editor.h"
#include "bulk_fixture.h"
#include "gps/gps_window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace {

using bulk::BulkMode;

class BulkWindowTest : public test::BulkTest
{
protected:
    // Builds the window without showing it. A current system of 0 stands for no system selected in
    // the browser. The window works on the fixture's workspace through a pointer, so it must not
    // outlive the test.
    std::unique_ptr<bulk::MultiSiteEditor> open(BulkMode mode, int current_system = 0)
    {
        bulk::SuperEditContext context;
        context.ws = &ws;
        context.current_system_index = current_system;
        return std::make_unique<bulk::MultiSiteEditor>(context, mode);
    }
};

// Finds a control by its Qt object name and its type. The check is the non-fatal kind because a
// fatal one can't be used in a function that returns a value; a wrong name is reported with the
// name and gives null.
template<class T>
T *child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Writes each entry as "text=code", so a comparison covers the order, the wording and the code
// stored behind each item together.
QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
    return out;
}

TEST_F(BulkWindowTest, ModesShowTheirFrameListAndItems)
{
    auto sites = open(BulkMode::MultiSite);
    EXPECT_EQ(sites->windowTitle(), QStringLiteral("Super Site Editor:"));
    EXPECT_EQ(items(child<QComboBox>(*sites, "Combo1")),
        test::list({"    <<<    All Sites    >>>=999", " County / Conventional / [Q 5]=1",
            " Metro / Motorola / [Q 12]=2", " State / P25 Standard / [Q None]=5"}));
    // No system in the browser: the first item, every site.
    EXPECT_EQ(child<QComboBox>(*sites, "Combo1")->currentIndex(), 0);
    EXPECT_EQ(sites->site_list()->topLevelItemCount(), 3);
    // The window is never shown, so isVisible() would be false for all its controls. isHidden()
    // reports only what was hidden explicitly, which is what tells the modes apart.
    EXPECT_FALSE(child<QGroupBox>(*sites, "Frame1(0)")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(*sites, "Frame1(2)")->isHidden());
    EXPECT_TRUE(sites->gps_list()->isHidden());
    EXPECT_TRUE(child<QPushButton>(*sites, "Command2(2)")->isHidden());
    EXPECT_EQ(child<QLabel>(*sites, "label2(1)")->text(), QStringLiteral("Select Sites:"));
    // The boxes at load.
    const bulk::BulkSettings s = sites->settings();
    // Reading the boxes back must give the load values, so filling the window may not alter them.
    EXPECT_EQ(s.value, bulk::BulkSettings::at_load().value);
    EXPECT_EQ(child<QComboBox>(*sites, "cmb_s(3)")->count(), 101);
    EXPECT_EQ(child<QComboBox>(*sites, "cmb_s(11)")->itemText(10), QStringLiteral("None"));

    // The browser's system is chosen whatever its place; a conventional one is refused.
    auto county = open(BulkMode::MultiSite, 1);
    EXPECT_EQ(child<QComboBox>(*county, "Combo1")->currentText(),
        QStringLiteral(" County / Conventional / [Q 5]"));
    EXPECT_FALSE(child<QPushButton>(*county, "command3")->isEnabled());
    EXPECT_FALSE(child<QGroupBox>(*county, "Frame1(0)")->isEnabled());
    // Emits the signal a user's pick would send. Setting the index from code doesn't emit
    // activated, so the window would not react to it; emitting the signal doesn't move the index
    // either.
    child<QComboBox>(*county, "Combo1")->activated(0);
    EXPECT_TRUE(child<QPushButton>(*county, "command3")->isEnabled());
    EXPECT_TRUE(child<QGroupBox>(*county, "Frame1(0)")->isEnabled());

    auto gps = open(BulkMode::GpsBulk, 5);
    EXPECT_EQ(gps->windowTitle(), QStringLiteral("GPS Bulk Edit"));
    // Only the first three are compared: these are the all-records items, which this mode has in
    // place of the single All Sites item.
    EXPECT_EQ(items(child<QComboBox>(*gps, "Combo1")).mid(0, 3),
        test::list({"     <<<    All Groups/Sites   >>>=997", "    <<<    All Groups   >>>=996",
            "    <<<    All Sites   >>>=995"}));
    // System 5 has one group and one site, and the group comes first with the "G:" mark of a
    // one-system list.
    EXPECT_EQ(gps->gps_list()->topLevelItemCount(), 2);
    EXPECT_EQ(gps->gps_list()->topLevelItem(0)->text(1), QStringLiteral("G:State"));
    EXPECT_EQ(child<QPushButton>(*gps, "command3")->text(),
        QStringLiteral("Apply To Selected Groups and Sites"));
    EXPECT_FALSE(child<QPushButton>(*gps, "Command2(3)")->isHidden());

    // A system missing from the list leaves both lists empty.
    auto missing = open(BulkMode::GpsBulk, 9);
    // The chooser must stay without a selection here, not fall back to its first item as it does
    // when the current system is 0.
    EXPECT_EQ(child<QComboBox>(*missing, "Combo1")->currentIndex(), -1);
    EXPECT_EQ(missing->gps_list()->topLevelItemCount(), 0);
}

TEST_F(BulkWindowTest, SelectionButtonsAndRechoosing)
{
    // System 2 lists North, the group Dispatch, South and the short site in that order, so row 1
    // is the only group.
    auto window = open(BulkMode::GpsBulk, 2);
    QTreeWidget *list = window->gps_list();
    child<QPushButton>(*window, "Command2(3)")->click();
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Row 1 was ticked by the click before and must keep its tick while the other rows gain
    // theirs.
    child<QPushButton>(*window, "Command2(2)")->click();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Checked);
    // Choosing the same item again rebuilds the rows without ticks.
    window->choose(2);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Only the state after both clicks is checked: whatever the first one does, row 2 must end
    // without a tick.
    child<QPushButton>(*window, "Command2(0)")->click();
    child<QPushButton>(*window, "Command2(1)")->click();
    EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Unchecked);
}

TEST_F(BulkWindowTest, KeyFiltersOfTheBoxes)
{
    auto window = open(BulkMode::MultiSite, 2);
    struct Case
    {
        const char *box;
        const char *typed;
    };
    // One text goes into every box, holding a letter, a blank and a slash that all filters drop,
    // and a sign and a point that only some accept.
    for (const Case &c : {Case {"Text1", "-1a2.5 /"}, Case {"Text2", "-1a2.5 /"},
             Case {"Text3", "-1a2.5 /"}, Case {"txt_hold", "-1a2.5 /"}, Case {"Text5", "-1a2.5 /"},
             Case {"Text6", "-1a2.5 /"}, Case {"Text7", "-1a2.5 /"}}) {
        // The boxes may hold values from loading, so each is emptied before typing; otherwise the
        // old text would mix with the result.
        child<QLineEdit>(*window, c.box)->clear();
        // Sends a key event for each character, so the filter judges them one at a time. Calling
        // setText would not go through the keyboard.
        QTest::keyClicks(child<QLineEdit>(*window, c.box), QString::fromLatin1(c.typed));
    }
    // The site frame's range and hold time take whole numbers; the others signs and points too.
    for (const char *box : {"Text1", "Text2", "Text5", "Text6", "Text7"})
        EXPECT_EQ(child<QLineEdit>(*window, box)->text(), QStringLiteral("-12.5")) << box;
    for (const char *box : {"Text3", "txt_hold"})
        EXPECT_EQ(child<QLineEdit>(*window, box)->text(), QStringLiteral("125")) << box;
    // Typing marks nothing.
    EXPECT_FALSE(ws.data_changed());
}

// Plays a whole drag as press, one move and release. The events are sent directly, not queued, so
// the window's position can be checked as soon as this returns.
void drag(QWidget *area, Qt::MouseButton button, QPoint from, QPoint by)
{
    // Taken once, before anything moves. The window shifts under the pointer during the move, so
    // mapping the point again afterwards would count the shift twice.
    const QPoint global = area->mapToGlobal(from);
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(from), QPointF(global), button, button, Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    // A move names no button of its own; the held one goes in the set of pressed buttons. The
    // release does the reverse, with its button named and the set empty.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(global + by), Qt::NoButton,
        button, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(from + by), QPointF(global + by),
        button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &release);
}

TEST_F(BulkWindowTest, DraggingAFrameOrTheRowsMovesTheWindow)
{
    auto window = open(BulkMode::GpsBulk);
    // Turned off so that the synthetic events themselves move the window; no real pointer is held
    // down that a window system could follow.
    window->drag()->set_system_move(false);
    window->move(100, 100);
    window->show();
    QWidget *frame = child<QGroupBox>(*window, "Frame1(2)");
    // The right button must leave the window where it is. The left one then moves it by the full
    // distance: 100 + 30 and 100 + 20.
    drag(frame, Qt::RightButton, {5, 5}, {30, 20});
    EXPECT_EQ(window->pos(), QPoint(100, 100));
    drag(frame, Qt::LeftButton, {5, 5}, {30, 20});
    EXPECT_EQ(window->pos(), QPoint(130, 120));
    // The release must end the drag, or later moves would go on pulling the window.
    EXPECT_FALSE(window->drag()->dragging());

    gpstest::FakePages pages;
    bulk::GroupSetupDialog groups(pages, 16);
    groups.drag()->set_system_move(false);
    groups.move(50, 60);
    groups.show();
    // A negative distance checks the other direction: 50 - 10 and 60 + 15.
    drag(groups.rows_area(), Qt::LeftButton, {2, 2}, {-10, 15});
    EXPECT_EQ(groups.pos(), QPoint(40, 75));

    // A double-click on a column's header ticks the column.
    QLabel *gps_header = child<QLabel>(groups, "Label4(6)");
    QTest::mouseDClick(gps_header, Qt::LeftButton);
    for (const bulk::GroupRow &row : groups.rows())
        EXPECT_TRUE(row.gps);
    // Only the column whose header was clicked may change, so the lockout tick beside it stays
    // off.
    EXPECT_FALSE(groups.rows()[0].lockout);
}

TEST_F(BulkWindowTest, GroupSetupPaintsItsBand)
{
    gpstest::FakePages pages;
    bulk::GroupSetupDialog groups(pages, 16);
    // The dialog isn't shown here, so it gets its size explicitly before it is painted into the
    // picture.
    groups.resize(groups.sizeHint());
    const QImage image = groups.grab().toImage();
    // Light cyan at the top edge, white below 30 % of the height.
    const QColor top = image.pixelColor(2, 0);
    // Red carries the tint, since green is 255 in the band's cyan and in white alike. Two steps of
    // tolerance allow for the rounding of the gradient.
    EXPECT_NEAR(top.red(), 217, 2);
    EXPECT_EQ(top.green(), 255);
    // Looks at the last line within the top 30 %: a picture 400 pixels high gives 400 * 3 / 10 - 1
    // = 119. Using the picture's own height keeps this right on scaled displays.
    EXPECT_EQ(image.pixelColor(2, image.height() * 3 / 10 - 1).red(), 255);
}

// A band plan target with one row of an 800 MHz plan.
class PlanTarget : public core::BandPlanTarget
{
public:
    // Rows other than the first come back as empty texts, so the dialog also has to draw unfilled
    // rows.
    core::BandPlanRowTexts band_plan_row(int row) const override
    {
        return row == 0 ? core::BandPlanRowTexts {QStringLiteral("851.0250"),
                   QStringLiteral("854.0000"), QStringLiteral("25.0"), QStringLiteral("440")}
                        : core::BandPlanRowTexts {};
    }
    // Drops whatever is written, as the test only takes a picture of this dialog.
    void set_band_plan_row(int, const core::BandPlanRowTexts &) override { }
};

// Makes pictures for a person to look at and compares nothing. Without a folder in the environment
// it is skipped, so ordinary runs write no files.
TEST_F(BulkWindowTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP();
    // Shows the window and lets the event loop run for 50 ms, so that layout and painting are done
    // before the grab. The folder must exist already, since saving a picture doesn't create one.
    const auto save = [&folder](QWidget &w, const char *name) {
        w.show();
        QTest::qWait(50);
        w.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    };
    auto sites = open(BulkMode::MultiSite, 2);
    sites->site_list()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    save(*sites, "superedit-sites");
    auto gps = open(BulkMode::GpsBulk);
    save(*gps, "superedit-gps");
    // After an Apply: the list with the new values and the line saying what was done.
    gps->gps_list()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Starts from the current settings so that only the range box changes; the other boxes go back
    // as they were.
    bulk::BulkSettings s = gps->settings();
    s.ticked[bulk::box::gps_frame_range] = true;
    s.value[bulk::box::gps_frame_range] = QStringLiteral("25");
    gps->show_settings(s);
    // Changes the fixture's workspace, so the picture of the site list has to be taken before this
    // point.
    gps->apply();
    save(*gps, "superedit-gps-applied");
    PlanTarget target;
    bulk::MotorolaBandPlanDialog plan(target);
    save(plan, "motplan");
    gpstest::FakePages pages;
    // Three pages are visible and named, the remaining ones hidden and unnamed, so the picture
    // holds both kinds of row. All have a position, given in the packed form the pages use.
    for (int k = 0; k < core::GroupPages::page_count; ++k) {
        pages.visible[size_t(k)] = k < 3;
        pages.panels[size_t(k)].latitude = QStringLiteral("40123456N");
        pages.panels[size_t(k)].longitude = QStringLiteral("074123456W");
        if (k < 3)
            pages.panels[size_t(k)].name = QStringLiteral("Fire %1").arg(k + 1);
    }
    bulk::GroupSetupDialog groups(pages, 16);
    save(groups, "groupies");
}

} // namespace
