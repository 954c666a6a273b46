// Journeys through the editors in the main window: the system editor's type and buttons on a
// small screen, a group renamed in its panel, cells of a site's frequency grid emptied, and the
// rows of a grid numbered as their records are. Each runs at 1024x768 and at 1280x800.
#include "journey_fixture.h"

#include "support/generated_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabWidget>

namespace {

class EditorJourney : public Journey
{
protected:
    // A choice in a drop-down list of the window, as a click on the item makes it.
    static void choose(QWidget *window, const char *list, const char *item)
    {
        auto *box = window->findChild<QComboBox *>(QString::fromLatin1(list));
        ASSERT_NE(box, nullptr) << list;
        ASSERT_TRUE(box->isVisible()) << list;
        const int index = box->findText(QString::fromLatin1(item));
        ASSERT_GE(index, 0) << item;
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // The widget stands whole in the visible part of the work area, where a click reaches it.
    static bool in_sight(QWidget *widget)
    {
        QMdiSubWindow *frame = nullptr;
        for (QWidget *up = widget; up && !frame; up = up->parentWidget())
            frame = qobject_cast<QMdiSubWindow *>(up);
        if (!frame || !frame->mdiArea() || !widget->isVisible())
            return false;
        QWidget *area = frame->mdiArea()->viewport();
        const QRect shown(widget->mapTo(area, QPoint(0, 0)), widget->size());
        return area->rect().contains(shown)
            && widget->visibleRegion().boundingRect().size() == widget->size();
    }
    void screenshot(QWidget *window, const QString &name) const
    {
        const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(QDir(folder).filePath(QStringLiteral("%1-%2x%3.png")
                                                          .arg(name)
                                                          .arg(GetParam().width())
                                                          .arg(GetParam().height())));
    }
    // The fixture's Motorola system "metro.rsf" opened by Open System.
    void open_metro_system()
    {
        const QString metro = env.path(QStringLiteral("metro.rsf"));
        ASSERT_TRUE(QFile::copy(test::fixture(QStringLiteral("metro.rsf")), metro));
        dialogs.file_names.push_back(metro);
        menu("mnu_system(0)");
    }
    // The shown system's trunk page turned to: its eight custom Fleetmap boxes in sight.
    void expect_fleetmap_in_sight(const QString &screenshot_name)
    {
        QWidget *editor = system_editor();
        click_tab(
            editor->findChild<QTabWidget *>(QStringLiteral("systab1")), "Trunk System Parameters");
        QCoreApplication::processEvents(); // the layout's own turn
        screenshot(w.get(), screenshot_name);
        for (int i = 0; i < 8; ++i) {
            auto *box = editor->findChild<QComboBox *>(QStringLiteral("cmb_fl_%1").arg(i));
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(in_sight(box)) << "custom box " << i + 1;
        }
    }
    // The talkgroup grid's "DMR Tslot" column on show in the group's view.
    bool time_slot_shown(int page)
    {
        core::TextGrid *talkgroups = groups()->talkgroup_grid(page);
        grid::GridView *view = groups()->view_of(talkgroups);
        const int col = talkgroups->column_of(QStringLiteral("DMR Tslot"));
        return view && !view->isColumnHidden(col - 1) && view->columnWidth(col - 1) > 0;
    }
};

} // namespace

// "Load Defaults" is reached and clicked on a small screen: the system editor's pages scroll and
// its button stays in sight; the defaults keep the system's type and name what is typed after.
TEST_P(EditorJourney, LoadDefaultsWithinReach)
{
    start_program();
    menu("mnu_add1(4)"); // New Motorola Trunk System
    click_node(QStringLiteral("SYS-001"));
    QWidget *editor = system_editor();
    choose(editor, "cmb_record", "Marked");
    auto *defaults = editor->findChild<QPushButton *>(QStringLiteral("cmd_default"));
    ASSERT_NE(defaults, nullptr);
    screenshot(w.get(), QStringLiteral("system-editor"));
    ASSERT_TRUE(in_sight(defaults));
    QTest::mouseClick(defaults, Qt::LeftButton);
    EXPECT_EQ(
        editor->findChild<QComboBox *>(QStringLiteral("cmb_record"))->currentText(), "All On");
    type_into(editor, QStringLiteral("txt_sysname"), QStringLiteral("Metro"));

    save_close_reopen();
    EXPECT_EQ(record(QStringLiteral("SYS-001")).toStdString(),
        "SIN,Motorola,Metro,None,0,0,2,0,rsv,rsv,rsv,rsv,None,All On,rsv,rsv,rsv,rsv,rsv,,0,0,400");
}

// A system shows the same at the editor's first show after the start as at every later one: the
// lists whose fields hold none of their items show what "Load Defaults" puts in them, and the
// record keeps what its file held, through a save and a reopen.
TEST_P(EditorJourney, ASystemShowsTheSameAtEveryShow)
{
    start_program();
    // A start-up key and a record output that are no items of their lists.
    const QString odd = env.path(QStringLiteral("odd.rsf"));
    {
        QFile file(odd);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::generated_system_file(QStringLiteral("Odd"), 3));
    }
    dialogs.file_names.push_back(odd);
    menu("mnu_system(0)");
    const QString opened = record(QStringLiteral("SYS-001"));
    const auto shown = [this] {
        QStringList items;
        for (const char *list : {"cmb_startkey", "cmb_record", "cmb_qkey", "cmb_delay"})
            items << system_editor()->findChild<QComboBox *>(QLatin1String(list))->currentText();
        return items.join(QLatin1Char(' ')).toStdString();
    };
    const std::string defaults = "None All On None 2";

    click_node(QStringLiteral("SYS-001"));
    EXPECT_EQ(shown(), defaults);
    click_node(model::group_key(1, 0));
    click_node(QStringLiteral("SYS-001"));
    EXPECT_EQ(shown(), defaults);

    save_close_reopen();
    // The start-up key and the record output as the file held them.
    const auto odd_fields = [](const QString &line) {
        return line.section(QLatin1Char(','), 12, 13).toStdString();
    };
    EXPECT_EQ(odd_fields(record(QStringLiteral("SYS-001"))), odd_fields(opened));
    click_node(QStringLiteral("SYS-001"));
    EXPECT_EQ(shown(), defaults);
}

// A site's "Load Defaults" puts its settings and band plan back and keeps its name, in the editor,
// the browser and the file; the system's own "Load Defaults" empties the system's name.
TEST_P(EditorJourney, SiteDefaultsKeepTheSiteName)
{
    start_program();
    open_metro_system();
    click_node(QStringLiteral("SIT-001-001"));
    auto *defaults = site_editor()->findChild<QPushButton *>(QStringLiteral("cmd_default"));
    ASSERT_NE(defaults, nullptr);
    ASSERT_TRUE(in_sight(defaults));
    QTest::mouseClick(defaults, Qt::LeftButton);
    EXPECT_EQ(
        site_editor()->findChild<QLineEdit *>(QStringLiteral("txt_sysname"))->text(), "North");
    EXPECT_EQ(tree()->index_for(QStringLiteral("SIT-001-001")).data().toString(), "North");

    click_node(QStringLiteral("SYS-001"));
    press("cmd_default", system_editor());
    EXPECT_EQ(system_editor()->findChild<QLineEdit *>(QStringLiteral("txt_sysname"))->text(), "");
    type_into(system_editor(), QStringLiteral("txt_sysname"), QStringLiteral("Metro"));

    save_close_reopen();
    EXPECT_EQ(record(QStringLiteral("SIT-001-001")).toStdString(),
        "SIF,type,North,None,0,0,AUTO,0,0,rsv,rsv,None,,,0,1,rsv,800/900 Standard,Wide(standard),"
        "400,");
    EXPECT_EQ(record(QStringLiteral("MCP-001-001")).toStdString(),
        "MCP,type,851.025,854.000,25.0,440,851.0125,868.9875,25.0,0,,,12.5,,,,,,,,,,,,,,");
    EXPECT_EQ(field(QStringLiteral("SYS-001"), 2), "Metro");
    EXPECT_EQ(field(QStringLiteral("SIT-001-002"), 2), "South");
}

// The talkgroup grids show "DMR Tslot" for a DMR One Freq Trunk system only, also once the
// system is saved and opened again.
TEST_P(EditorJourney, TimeSlotColumnFollowsTheSystemType)
{
    start_program();
    menu("mnu_add1(4)");
    click_node(QStringLiteral("GRP-001-00"));
    EXPECT_FALSE(time_slot_shown(0));

    click_node(QStringLiteral("SYS-001"));
    choose(system_editor(), "cmb_systype", "DMR One Freq Trunk");
    click_node(QStringLiteral("GRP-001-00"));
    EXPECT_TRUE(time_slot_shown(0));
    click_cell(groups()->view_of(groups()->talkgroup_grid(0)), 1, "Talkgroup");
    type(QStringLiteral("100\tDispatch\n"));

    click_node(QStringLiteral("SYS-001"));
    choose(system_editor(), "cmb_systype", "P25 Standard");
    click_node(QStringLiteral("GRP-001-00"));
    EXPECT_FALSE(time_slot_shown(0));
    click_node(QStringLiteral("SYS-001"));
    choose(system_editor(), "cmb_systype", "DMR One Freq Trunk");

    save_close_reopen();
    EXPECT_TRUE(record(QStringLiteral("SYS-001")).startsWith("SIN,DMR One Freq Trunk,"));
    click_node(QStringLiteral("GRP-001-00"));
    EXPECT_TRUE(time_slot_shown(0));
    EXPECT_EQ(field(QStringLiteral("TID-001-00-0001"), 2), "Dispatch");
}

// A new group renamed in its panel: its tab and its browser label take the name at once, the label
// without the quick-key and lockout marks, as every rebuild of the browser shows it. The panel's
// buttons stand whole beside or under the group's controls.
TEST_P(EditorJourney, GroupRenamedInItsPanel)
{
    start_program();
    press("cmd_add(0)");
    press("cmd_add(2)");
    const int page = groups()->shown_page();
    auto *tabs = groups()->findChild<QTabWidget *>(QStringLiteral("banktab2"));
    EXPECT_EQ(tabs->tabText(page), QStringLiteral("Group: %1").arg(page));
    type_into(groups(), QStringLiteral("grp_text(%1)").arg(page), QStringLiteral("Fire"));
    EXPECT_EQ(tabs->tabText(page), "Fire");
    choose(groups(), QStringLiteral("cmb_grp_qk(%1)").arg(page).toLatin1().constData(), "3");
    QTest::mouseClick(groups()->findChild<QCheckBox *>(QStringLiteral("chk_grp_lo(%1)").arg(page)),
        Qt::LeftButton);
    const QString key = model::group_key(1, page);
    EXPECT_EQ(tree()->index_for(key).data().toString(), "Fire");
    screenshot(w.get(), QStringLiteral("group-editor"));
    for (const char *button : {"SonicClick4", "SonicClick1", "SonicClick6", "SonicClick5"}) {
        auto *found = groups()->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        EXPECT_TRUE(in_sight(found)) << button;
        EXPECT_GE(found->width(), found->sizeHint().width()) << button;
    }

    menu("mnu_tree_sort(1)"); // Sort By Name rebuilds the browser
    EXPECT_EQ(tree()->index_for(key).data().toString(), "Fire");

    save_close_reopen();
    EXPECT_EQ(record(key).section(',', 2, 4).toStdString(), "Fire,3,1");
    EXPECT_EQ(tree()->index_for(key).data().toString(), "Fire");
}

// Frequencies typed into a site's grid, two of them emptied by Delete and Backspace: only the
// third is saved, and it reads back as the site's one frequency.
TEST_P(EditorJourney, SiteFrequenciesEmptiedByDeleteAndBackspace)
{
    start_program();
    menu("mnu_add1(4)");
    click_node(QStringLiteral("SIT-001-001"));
    screenshot(w.get(), QStringLiteral("site-editor"));
    click_tab(
        site_editor()->findChild<QTabWidget *>(QStringLiteral("systab1")), "Trunk Frequencies");
    grid::GridView *sites = site_editor()->frequency_view();
    click_cell(sites, 1, "Frequency");
    type(QStringLiteral("999\n852.5\n853.0125\n"));
    EXPECT_EQ(site_editor()->frequency_grid().text(1, 1), "999.0000");
    click_cell(sites, 1, "Frequency");
    key(Qt::Key_Delete);
    click_cell(sites, 2, "Frequency");
    key(Qt::Key_Backspace);
    EXPECT_EQ(site_editor()->frequency_grid().text(1, 1), "");
    EXPECT_EQ(site_editor()->frequency_grid().text(2, 1), "");

    save_close_reopen();
    EXPECT_EQ(field(QStringLiteral("TFQ-001-001-001"), 2), "853.0125");
    EXPECT_EQ(record(QStringLiteral("TFQ-001-001-002")), "<none>");
    EXPECT_EQ(record(QStringLiteral("TFQ-001-001-003")), "<none>");
}

// The rows of a group's grid show the numbers their records keep, from 1, on a fresh page, after a
// sort by a title and after a row was added; no editor opens with the sort.
TEST_P(EditorJourney, RowsNumberedAsTheirRecords)
{
    start_program();
    press("cmd_add(0)");
    click_node(QStringLiteral("GRP-001-00"));
    core::TextGrid *channels = groups()->channel_grid(0);
    grid::GridView *view = groups()->view_of(channels);
    const auto numbers = [view] {
        QStringList shown;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            shown << view->model()->headerData(r, Qt::Vertical).toString();
        return shown.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(numbers(), "1 2 3 4 5 6 7 8 9 10");
    click_cell(view, 1, "Frequency");
    type(QStringLiteral("460.5\n154.43\n155.1\n"));

    QHeaderView *titles = view->horizontalHeader();
    QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {},
        QPoint(titles->sectionViewportPosition(0) + 5, titles->height() / 2));
    EXPECT_EQ(channels->text(1, 1), "154.4300");
    EXPECT_EQ(numbers(), "1 2 3 4 5 6 7 8 9 10");
    for (auto *box : groups()->findChildren<QLineEdit *>(QStringLiteral("txt_conv")))
        EXPECT_FALSE(box->isVisible());
    screenshot(w.get(), QStringLiteral("group-sorted"));
    press("SonicClick1", groups()); // "+ Add Channel"
    EXPECT_EQ(numbers(), "1 2 3 4 5 6 7 8 9 10 11");

    save_close_reopen();
    EXPECT_EQ(field(QStringLiteral("FRQ-001-00-0001"), 1), "154.4300");
    EXPECT_EQ(field(QStringLiteral("FRQ-001-00-0003"), 1), "460.5000");
}

// A trunked system shown after a conventional one shows its Fleetmap whole, the eight custom
// boxes in sight without scrolling; the site name at the top right stands only while its site is
// shown, and goes with Close All.
TEST_P(EditorJourney, FleetmapInSightAndTheSiteNameOnlyWithItsSite)
{
    start_program();
    open_fire_system();
    open_metro_system();
    // The conventional system first: the editor's frame is made while the trunk page is away.
    click_node(QStringLiteral("SYS-001"));
    click_node(QStringLiteral("SYS-002"));
    expect_fleetmap_in_sight(QStringLiteral("system-editor-trunk-after-conventional"));

    // The label of the window on show: the restart below makes a new window.
    const auto site_name = [this] {
        auto *label = w->findChild<QLabel *>(QStringLiteral("lbl_site"));
        return label ? label->text().toStdString() : std::string("<no label>");
    };
    click_node(QStringLiteral("SIT-002-001"));
    EXPECT_EQ(site_name(), "North");
    click_node(QStringLiteral("GRP-002-00"));
    EXPECT_EQ(site_name(), "");
    click_node(QStringLiteral("SIT-002-001"));
    EXPECT_EQ(site_name(), "North");
    click_node(QStringLiteral("SYS-002"));
    EXPECT_EQ(site_name(), "");
    click_node(QStringLiteral("SIT-002-001"));
    type_into(site_editor(), QStringLiteral("txt_sysname"), QStringLiteral("Northgate"));
    EXPECT_EQ(site_name(), "Northgate");

    save_close_reopen();
    EXPECT_EQ(field(QStringLiteral("SIT-002-001"), 2), "Northgate");
    click_node(QStringLiteral("SIT-002-001"));
    EXPECT_EQ(site_name(), "Northgate");
    menu("mnu_close(0)");
    EXPECT_EQ(site_name(), "");
}

// A trunked system shown first, when the editor's frame is made, shows its Fleetmap whole too.
TEST_P(EditorJourney, FleetmapInSightWhenATrunkedSystemShowsFirst)
{
    start_program();
    open_metro_system();
    click_node(QStringLiteral("SYS-001"));
    expect_fleetmap_in_sight(QStringLiteral("system-editor-trunk-first"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorJourney,
    ::testing::Values(QSize(1024, 768), QSize(1280, 800)),
    [](const ::testing::TestParamInfo<QSize> &info) {
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });
