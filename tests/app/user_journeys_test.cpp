// User journeys through the main window, as a user goes: clicks on the browser and on grid cells,
// typed keys with Tab and Enter, menu items and buttons, dialogs answered by script. Each journey
// runs at 1024x768 and at 1280x800 and ends by saving, closing the program, starting it again,
// reopening and comparing the records.
#include "journey_fixture.h"

#include "support/qt_print.h"

#include <QDir>
#include <QHeaderView>

// A conventional system added and renamed, two groups added and renamed, five channels typed
// into a fresh grid from a single click on its first row, three rows pasted, one deleted.
TEST_P(Journey, ConventionalSystemFromAFreshGrid)
{
    start_program();
    journey::expect_whole_toolbar(*w);
    press("cmd_add(0)");
    type_into(system_editor(), QStringLiteral("txt_sysname"), QStringLiteral("County"));
    for (const char *name : {"Fire", "Police"}) {
        press("cmd_add(2)");
        const int page = groups()->shown_page();
        type_into(groups(), QStringLiteral("grp_text(%1)").arg(page), QString::fromLatin1(name));
        key(Qt::Key_Return);
    }
    EXPECT_EQ(tree()->index_for(QStringLiteral("SYS-001")).data().toString(), "County");
    EXPECT_EQ(tree()->index_for(QStringLiteral("GRP-001-01")).data().toString(), "Fire");

    click_node(QStringLiteral("GRP-001-01"));
    core::TextGrid *fire = groups()->channel_grid(1);
    grid::GridView *view = groups()->view_of(fire);
    const QStringList titles = fire->row_texts(0);
    click_cell(view, 1, "Frequency");
    // Frequency, tag, tone (its list typed ahead), mode, then on to the next row.
    const char *channels[][4] = {{"154.43", "Engine 1", "136.5", "N"},
        {"154.28", "Dispatch", "100.0", "F"}, {"460.5", "Fire Ops", "023", "N"},
        {"155.1", "Car 1", "67.0", "A"}, {"1301", "Air Ops", "S", "F"}};
    for (const auto &c : channels) {
        type(QString::fromLatin1("%1\t%2\t\t").arg(QLatin1String(c[0]), QLatin1String(c[1])));
        key(Qt::Key_F2);
        type(QString::fromLatin1(c[2]) + QLatin1Char('\n'));
        // The mode by its letter key; then past the last column to the next row's first cell.
        type(QStringLiteral("\t\t\t") + QLatin1String(c[3]) + QString(11, QLatin1Char('\t')));
    }
    EXPECT_EQ(fire->row_texts(0).join(QLatin1Char('|')).toStdString(),
        titles.join(QLatin1Char('|')).toStdString());
    const auto row = [fire](int r) {
        return fire->row_texts(r).mid(1, 7).join(QLatin1Char('|')).toStdString();
    };
    EXPECT_EQ(row(1), "154.4300|Engine 1||136.5|||NFM");
    EXPECT_EQ(row(3), "460.5000|Fire Ops||023|||NFM");
    EXPECT_EQ(row(5), "1301.0000|Air Ops||Search|||FM");
    if (const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS"); !folder.isEmpty())
        w->grab().save(QDir(folder).filePath(QStringLiteral("journey-first-click-%1x%2.png")
                                                 .arg(GetParam().width())
                                                 .arg(GetParam().height())));

    // Rows 1 to 3 copied and pasted at row 7; row 8 deleted.
    click_cell(view, 1, "Frequency");
    shift_click_cell(view, 3, 1);
    menu("mnu_edit(11)"); // Copy Line
    click_cell(view, 7, "Frequency");
    menu("mnu_edit(12)"); // Paste Line
    click_cell(view, 8, "Frequency");
    menu("mnu_edit(10)"); // Cut Line
    EXPECT_EQ(row(7), row(1));
    EXPECT_EQ(row(9), row(3));
    EXPECT_EQ(row(8), "||||||");

    save_close_reopen();
    EXPECT_TRUE(record(QStringLiteral("SYS-001")).startsWith("SIN,Conventional,County,"));
    EXPECT_EQ(field(QStringLiteral("GRP-001-02"), 2), "Police");
    EXPECT_TRUE(record(QStringLiteral("FRQ-001-01-0005")).startsWith("FRQ:5,1301.0000,Air Ops,"));
    EXPECT_TRUE(record(QStringLiteral("FRQ-001-01-0009")).startsWith("FRQ:9,460.5000,Fire Ops,"));
    EXPECT_EQ(record(QStringLiteral("FRQ-001-01-0008")), "<none>");
}

// A trunked system: frequencies typed into its site, two groups with talkgroups typed into fresh
// grids from a single click, then "Load Defaults" on the system and a new name.
TEST_P(Journey, TrunkedSystemWithLoadDefaults)
{
    start_program();
    menu("mnu_add1(4)"); // New Motorola Trunk System
    click_node(QStringLiteral("SIT-001-001"));
    click_tab(
        site_editor()->findChild<QTabWidget *>(QStringLiteral("systab1")), "Trunk Frequencies");
    grid::GridView *sites = site_editor()->frequency_view();
    click_cell(sites, 1, "Frequency");
    type(QStringLiteral("851.0125\n852.5\n853.0125\n"));

    press("cmd_add(2)");
    for (const int page : {0, 1}) {
        click_node(model::group_key(1, page));
        core::TextGrid *talkgroups = groups()->talkgroup_grid(page);
        click_cell(groups()->view_of(talkgroups), 1, "Talkgroup");
        // Talkgroup and tag, then Tab on past the last shown column to the next row ("DMR Tslot"
        // is hidden for a Motorola system).
        for (int i = 1; i <= 3; ++i)
            type(QStringLiteral("%1\tTG %1%2")
                     .arg(page * 100 + i)
                     .arg(QString(11, QLatin1Char('\t'))));
        EXPECT_EQ(talkgroups->text(3, 1), QString::number(page * 100 + 3));
        EXPECT_EQ(talkgroups->text(3, 2), QStringLiteral("TG %1").arg(page * 100 + 3));
    }

    click_node(QStringLiteral("SYS-001"));
    press("cmd_default", system_editor());
    type_into(system_editor(), QStringLiteral("txt_sysname"), QStringLiteral("Metro"));
    EXPECT_EQ(tree()->index_for(QStringLiteral("SYS-001")).data().toString(), "Metro");

    save_close_reopen();
    EXPECT_EQ(record(QStringLiteral("SYS-001")).toStdString(),
        "SIN,Motorola,Metro,None,0,0,2,0,rsv,rsv,rsv,rsv,None,All On,rsv,rsv,rsv,rsv,rsv,,0,0,400");
    EXPECT_EQ(field(QStringLiteral("TFQ-001-001-002"), 2), "852.5000");
    EXPECT_EQ(field(QStringLiteral("TID-001-01-0003"), 1), "103");
    EXPECT_EQ(field(QStringLiteral("TID-001-00-0001"), 2), "TG 1");
}

// A group and a site copied from one system and pasted into another, the pasted talkgroups
// sorted, the systems sorted by name, a group deleted.
TEST_P(Journey, CopyPasteSortAndDelete)
{
    start_program();
    menu("mnu_add1(4)");
    type_into(system_editor(), QStringLiteral("txt_sysname"), QStringLiteral("West"));
    menu("mnu_add1(4)");
    type_into(system_editor(), QStringLiteral("txt_sysname"), QStringLiteral("East"));
    click_node(QStringLiteral("GRP-001-00"));
    click_cell(groups()->view_of(groups()->talkgroup_grid(0)), 1, "Talkgroup");
    type(QStringLiteral("300\tZulu\n"));
    click_cell(groups()->view_of(groups()->talkgroup_grid(0)), 2, "Talkgroup");
    type(QStringLiteral("100\tAlpha\n"));
    click_node(QStringLiteral("SIT-001-001"));
    type_into(site_editor(), QStringLiteral("txt_sysname"), QStringLiteral("Hill"));

    click_node(QStringLiteral("GRP-001-00"));
    popup("Copy Group");
    click_node(QStringLiteral("SYS-002"));
    popup("Paste Group");
    EXPECT_EQ(browser::BrowserView::key_of(tree()->currentIndex()), "GRP-002-01");
    click_node(QStringLiteral("SIT-001-001"));
    popup("Copy Site");
    click_node(QStringLiteral("SYS-002"));
    popup("Paste Site");
    EXPECT_EQ(browser::BrowserView::key_of(tree()->currentIndex()), "SIT-002-002");

    // The pasted talkgroups sorted by a double click on their title.
    click_node(QStringLiteral("GRP-002-01"));
    grid::GridView *pasted = groups()->view_of(groups()->talkgroup_grid(1));
    QHeaderView *titles = pasted->horizontalHeader();
    QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {},
        QPoint(titles->sectionViewportPosition(0) + 5, titles->height() / 2));
    EXPECT_EQ(groups()->talkgroup_grid(1)->text(1, 1), "100");
    menu("mnu_tree_sort(1)"); // Sort By Name
    EXPECT_EQ(tree()->model()->index(0, 0).data().toString(), "East");

    click_node(QStringLiteral("GRP-002-00"));
    dialogs.answers.push_back(core::Answer::Yes);
    popup("Delete Group");

    save_close_reopen();
    // The profile lists the systems in the browser's order.
    EXPECT_EQ(field(QStringLiteral("SYS-001"), 2), "East");
    EXPECT_EQ(field(QStringLiteral("GRP-001-00"), 2), "Group: 0");
    EXPECT_EQ(field(QStringLiteral("TID-001-00-0001"), 1), "100");
    EXPECT_EQ(field(QStringLiteral("TID-001-00-0002"), 1), "300");
    EXPECT_EQ(field(QStringLiteral("SIT-001-002"), 2), "Hill");
    EXPECT_EQ(field(QStringLiteral("TID-002-00-0001"), 1), "300");
}

// A profile of three systems opened, a cell changed in each, the close answered No (nothing is
// lost), then the profile saved and the program closed without a question.
TEST_P(Journey, ProfileChangedInThreeSystems)
{
    start_program();
    for (int system = 1; system <= 3; ++system) {
        press("cmd_add(0)");
        click_node(model::group_key(system, 0));
        click_cell(groups()->view_of(groups()->channel_grid(0)), 1, "Frequency");
        type(QStringLiteral("15%1.5\tOld %1\n").arg(system));
    }
    dialogs.file_names.push_back(profile());
    menu("mnu_profile(2)");
    ASSERT_TRUE(w->close());
    w.reset();

    start_program();
    dialogs.file_names.push_back(profile());
    menu("mnu_profile(0)");
    for (int system = 1; system <= 3; ++system) {
        click_node(model::group_key(system, 0));
        click_cell(groups()->view_of(groups()->channel_grid(0)), 1, "Alpha Tag");
        type(QStringLiteral("New %1\n").arg(system));
    }
    dialogs.answers.push_back(core::Answer::No);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(dialogs.last_message(),
        "Changes are not saved yet.\nIf not saved, data is lost!\nContinue without saving ?");
    EXPECT_TRUE(w->isVisible());
    menu("mnu_profile(1)"); // Save Profile
    save_close_reopen();
    for (int system = 1; system <= 3; ++system) {
        const QString key = model::make_key(model::KeyKind::Channel, system, 0, 1);
        EXPECT_EQ(field(key, 1), QStringLiteral("15%1.5000").arg(system).toStdString());
        EXPECT_EQ(field(key, 2), QStringLiteral("New %1").arg(system).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Journey, ::testing::Values(QSize(1024, 768), QSize(1280, 800)),
    [](const ::testing::TestParamInfo<QSize> &info) {
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });
