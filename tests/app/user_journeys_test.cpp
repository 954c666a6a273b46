// User journeys through the main window, as a user goes: clicks on the browser and on grid cells,
// typed keys with Tab and Enter, menu items and buttons, dialogs answered by script. Each journey
// runs at 1024x768 and at 1280x800 and ends by saving, closing the program, starting it again,
// reopening and comparing the records.
#include "app_fixture.h"
#include "journey_steps.h"

#include "browser/browser.h"
#include "browser/browser_view.h"
#include "editors/group_editor.h"
#include "editors/site_editor.h"
#include "grid/grid_view.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

class Journey : public AppTest, public ::testing::WithParamInterface<QSize>
{
protected:
    std::unique_ptr<app::MainWindow> w;

    void TearDown() override { journey::end(w); }

    // The program started again, at the journey's size, active for the keys.
    void start_program()
    {
        w = restart();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("frm_Splash"))
                window->close();
        }
        w->resize(GetParam());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_EQ(w->size(), GetParam());
    }

    // --- the browser ---
    browser::BrowserView *tree() const
    {
        return w->findChild<browser::BrowserView *>(QStringLiteral("TreeView2"));
    }
    // A click on a node, its branch opened first as the user would.
    void click_node(const QString &key) { journey::click_node(*w, key); }
    // A click on a button of the window (by default the main window).
    void press(const char *button, QWidget *window = nullptr)
    {
        auto *found =
            (window ? window : w.get())->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    void menu(const char *item_name)
    {
        QAction *action = item(*w, QString::fromLatin1(item_name));
        ASSERT_NE(action, nullptr) << item_name;
        ASSERT_TRUE(action->isEnabled()) << item_name;
        action->trigger();
    }

    // --- the editors ---
    editors::GroupEditorWindow *groups() const { return w->group_editor_window(); }
    editors::SiteEditorWindow *site_editor() const
    {
        return qobject_cast<editors::SiteEditorWindow *>(w->site_editor_frame()->widget());
    }
    QWidget *system_editor() const { return w->system_editor_frame()->widget(); }
    // Clicks into a named text box, selects what it holds and types the text over it.
    void type_into(QWidget *window, const QString &box, const QString &text)
    {
        auto *line = window->findChild<QLineEdit *>(box);
        ASSERT_NE(line, nullptr) << box.toStdString();
        ASSERT_TRUE(line->isVisible()) << box.toStdString();
        QTest::mouseClick(line, Qt::LeftButton);
        line->selectAll();
        type(text);
    }
    // A single click on the cell of the grid's view.
    static void click_cell(grid::GridView *view, int row, const char *title)
    {
        ASSERT_NE(view, nullptr);
        const int col = view->grid()->column_of(QString::fromLatin1(title));
        const QModelIndex index = view->model()->index(row - 1, col - 1);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    static void shift_click_cell(grid::GridView *view, int row, int col)
    {
        const QModelIndex index = view->model()->index(row - 1, col - 1);
        view->scrollTo(index);
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, Qt::ShiftModifier, view->visualRect(index).center());
    }
    // Each character goes where the focus is, as typing does; "\t" is Tab, "\n" Enter.
    static void type(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (c == QLatin1Char('\t'))
                QTest::keyClick(focus, Qt::Key_Tab);
            else if (c == QLatin1Char('\n'))
                QTest::keyClick(focus, Qt::Key_Return);
            else
                QTest::keyClick(focus, c.toLatin1());
        }
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    // A click on the tab with the text.
    static void click_tab(QTabWidget *tabs, const char *text)
    {
        ASSERT_NE(tabs, nullptr);
        QTabBar *bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == QLatin1String(text)) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return;
            }
        }
        FAIL() << "no tab " << text;
    }
    // Runs an item of the browser's pop-up, as a right click and a choice would.
    void popup(const char *caption)
    {
        for (QAction *action : w->findChildren<QAction *>()) {
            if (action->objectName().startsWith(QLatin1String("mnu_ppop_tree"))
                && action->text() == QLatin1String(caption)) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no pop-up item " << caption;
    }

    // --- the records ---
    // Field n of a record, "<none>" without the record.
    std::string field(const QString &key, int n) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text().section(QLatin1Char(','), n, n).toStdString() : "<none>";
    }
    QString record(const QString &key) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text() : QStringLiteral("<none>");
    }
    // The records as system files keep them, one block per system in the order of their records
    // (a profile lists them in the browser's order): the system record and trunk settings, the
    // sites with their frequencies and band plans, the groups in order (by the fields a file
    // keeps: a file numbers the groups by their place) with their channels or talkgroups.
    QStringList records() const
    {
        const model::DataTree &tree = w->workspace().tv_data;
        QStringList blocks;
        for (const model::DataNode *system : tree.top_level()) {
            QStringList lines {system->text()};
            const QString number = system->key().mid(4);
            lines << model::get_node_text(QStringLiteral("TRN-") + number, tree);
            for (const model::DataNode *child : system->children()) {
                const QString key = child->key();
                if (key.startsWith(QLatin1String("SIT-"))) {
                    lines << child->text()
                          << QStringLiteral("  plan ")
                            + model::get_node_text(QStringLiteral("MCP") + key.mid(3), tree);
                } else if (key.startsWith(QLatin1String("GRP-"))) {
                    lines << QStringLiteral("group ") + child->text().section(QLatin1Char(','), 2);
                } else {
                    continue;
                }
                for (const model::DataNode *record : child->children())
                    lines << QStringLiteral("  ") + record->text();
            }
            blocks << lines.join(QLatin1Char('\n'));
        }
        blocks.sort();
        return blocks;
    }
    QString profile() const { return env.path(QStringLiteral("journey.pfl")); }
    // File > Save Profile As, the program closed without a question, started again and the profile
    // opened: the records read back are those that were saved.
    void save_close_reopen()
    {
        dialogs.file_names.push_back(profile());
        menu("mnu_profile(2)");
        ASSERT_FALSE(w->workspace().data_changed());
        const QStringList saved = records();
        const int asked = dialogs.count(test::DialogCall::Message);
        ASSERT_TRUE(w->close());
        EXPECT_EQ(dialogs.count(test::DialogCall::Message), asked) << "no question at the close";
        w.reset();
        start_program();
        dialogs.file_names.push_back(profile());
        menu("mnu_profile(0)");
        EXPECT_EQ(records().join(QLatin1Char('\n')).toStdString(),
            saved.join(QLatin1Char('\n')).toStdString());
    }
};

} // namespace

// A conventional system added and renamed, two groups added and renamed, five channels typed
// into a fresh grid from a single click on its first row, three rows pasted, one deleted.
TEST_P(Journey, ConventionalSystemFromAFreshGrid)
{
    start_program();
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
        // Talkgroup and tag, then Tab on past the last shown column to the next row.
        for (int i = 1; i <= 3; ++i)
            type(QStringLiteral("%1\tTG %1%2")
                     .arg(page * 100 + i)
                     .arg(QString(12, QLatin1Char('\t'))));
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
