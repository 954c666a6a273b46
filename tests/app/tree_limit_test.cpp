// The data tree holds at most 30000 records: every command of the main window that adds records,
// and every value typed into an editing grid that would make a new record, refuses with its
// message what would pass that limit, and leaves the records and the grids as they were.
#include "window_steps.h"

#include "browser/browser.h"
#include "core/folders.h"
#include "editors/group_editor.h"
#include "model/node_keys.h"
#include "rr/import/import_command.h"
#include "rr/import/import_rows.h"
#include "support/generated_files.h"
#include "support/tree_dump.h"
#include "tools/bank_edit_dialog.h"
#include "tools/easy_fill_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

class TreeLimit : public WindowTest
{
public:
    // The cases of the table reach the window through the fixture.
    using WindowTest::dialogs;
    using WindowTest::env;
    using WindowTest::w;

    void open_system(const char *fixture)
    {
        const QString path = env.path(QLatin1String(fixture));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(test::fixture(QLatin1String(fixture)), path));
        dialogs.file_names.push_back(path);
        ASSERT_TRUE(w->run_command(QStringLiteral("mnu_system(0)")));
    }
    void trigger(const char *name)
    {
        QAction *action = item(*w, QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    void click(const char *key) { w->browser().node_click(QLatin1String(key)); }
    // The grid of the group page, the cursor on row..last_row of the column, as the Edit and
    // Options items find it.
    core::TextGrid *focus(core::TextGrid *grid, const char *title, int row, int last_row)
    {
        const int col = grid->column_of(QLatin1String(title));
        grid->select(row, col, last_row, col);
        w->grid_context().current_grid = grid;
        return grid;
    }
    // System 1 is the county's conventional fire system, system 2 the trunked metro system with
    // its sites; a third system of talkgroups fills the tree until `room` records are left.
    void fill_up_to(int room)
    {
        w->commit_editors();
        model::DataTree &tree = w->workspace().tv_data;
        const QString system = model::system_key(9);
        tree.add_top(system,
            QStringLiteral("SIN,Motorola,Filler,None,0,0,2,r,r,r,r,r,.,r,r,r,r,"
                           "r,r,NONE,0,0,400"));
        for (int group = 0; tree.count() < model::DataTree::node_limit - room; ++group) {
            const QString key = model::group_key(9, group);
            model::DataNode *node = tree.add_child(system, key, QStringLiteral("GIN,type,Fill"));
            for (int row = 1; row <= 9999 && tree.count() < model::DataTree::node_limit - room;
                 ++row)
                tree.add_child(node, model::make_key(model::KeyKind::Talkgroup, 9, group, row),
                    QStringLiteral("TID:%1,%1,Fill").arg(row));
        }
        w->rebuild_tables();
        w->create_browser_tree(QString());
        ASSERT_EQ(tree.count(), model::DataTree::node_limit - room);
    }
    QStringList records() const
    {
        return test::dump_lines(
            w->workspace().tv_data, [](const model::DataNode &node, int) -> QString {
                return node.key() + '=' + node.text();
            });
    }
    static QStringList rows_of(const core::TextGrid *grid)
    {
        QStringList rows;
        for (int r = 0; grid && r < grid->rows(); ++r)
            rows << grid->row_texts(r).join(QLatin1Char('|'));
        return rows;
    }
    static void put_on_clipboard(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
    }
};

const QString out_of_storage = QStringLiteral("ERROR: Out of storage space");

QString no_room(int room, int added, const char *done)
{
    return QStringLiteral("ERROR: Out of storage space\nThe data tree holds at most 30000 records "
                          "and has room for %1 more; this would add %2.\nNothing was %3.")
        .arg(room)
        .arg(added)
        .arg(QLatin1String(done));
}

} // namespace

TEST_F(TreeLimit, CommandsThatAddRecordsRefuseWhatWouldPassTheLimit)
{
    const QString five_channels = QStringLiteral(
        "155.1000\tA\r\n155.2000\tB\r\n155.3000\tC\r\n155.4000\tD\r\n155.5000\tE\r\n");
    struct Case
    {
        const char *name;
        int room; // one record fewer than the command adds
        std::function<void(TreeLimit &)> prepare; // selections and copies: no record changes
        std::function<core::TextGrid *(TreeLimit &)> grid; // the grid that must stay as it was
        std::function<void(TreeLimit &)> run;
        QString message;
    };
    const auto fire_grid = [](TreeLimit &t) {
        t.click("GRP-001-00");
        return t.focus(t.w->group_editor_window()->channel_grid(0), "Frequency", 10, 10);
    };
    const auto no_grid = [](TreeLimit &) -> core::TextGrid * { return nullptr; };
    const auto nothing = [](TreeLimit &) {};
    const Case cases[] = {
        {"New Conventional System", 5, nothing, no_grid,
            [](TreeLimit &t) { t.trigger("mnu_add1(0)"); }, out_of_storage},
        {"New Trunk System", 6, nothing, no_grid, [](TreeLimit &t) { t.trigger("mnu_add1(1)"); },
            out_of_storage},
        {"New Site", 1, [](TreeLimit &t) { t.click("SYS-002"); }, no_grid,
            [](TreeLimit &t) { t.trigger("mnu_add1(16)"); }, out_of_storage},
        {"New Group", 0, [](TreeLimit &t) { t.click("SYS-001"); }, no_grid,
            [](TreeLimit &t) { t.trigger("mnu_add1(17)"); }, out_of_storage},
        {"Paste System", 10,
            [](TreeLimit &t) {
                t.click("SYS-001");
                t.trigger("mnu_ppop_tree(11)");
            },
            no_grid, [](TreeLimit &t) { t.trigger("mnu_ppop_tree(12)"); }, out_of_storage},
        {"Paste Group", 4,
            [](TreeLimit &t) {
                t.click("GRP-001-00");
                t.trigger("mnu_ppop_tree(0)");
                t.click("SYS-001");
            },
            no_grid, [](TreeLimit &t) { t.trigger("mnu_ppop_tree(1)"); }, out_of_storage},
        // The site, its three frequencies and its band plan.
        {"Paste Site", 4,
            [](TreeLimit &t) {
                t.click("SIT-002-001");
                t.trigger("mnu_ppop_tree(6)");
                t.click("SYS-002");
            },
            no_grid, [](TreeLimit &t) { t.trigger("mnu_ppop_tree(7)"); }, out_of_storage},
        {"Paste", 4, [&](TreeLimit &) { put_on_clipboard(five_channels); }, fire_grid,
            [](TreeLimit &t) { t.trigger("mnu_edit(4)"); }, no_room(4, 5, "pasted")},
        {"Paste Line", 4, [&](TreeLimit &) { put_on_clipboard(five_channels); }, fire_grid,
            [](TreeLimit &t) { t.trigger("mnu_edit(12)"); }, no_room(4, 5, "pasted")},
        {"Paste Frequencies", 2,
            [](TreeLimit &) { put_on_clipboard(QStringLiteral("155.1 155.2 155.3")); }, fire_grid,
            [](TreeLimit &t) { t.trigger("mnu_edit(6)"); }, no_room(2, 3, "pasted")},
        // Rows 5 and 9 hold channels, rows 6 to 8 and 10 are empty.
        {"Fill Down", 3, nothing,
            [](TreeLimit &t) {
                t.click("GRP-001-00");
                return t.focus(t.w->group_editor_window()->channel_grid(0), "Frequency", 5, 10);
            },
            [](TreeLimit &t) { t.trigger("mnu_options1(13)"); }, no_room(3, 4, "filled")},
        // Talkgroups 1001 to 1003 stand in rows 1 to 3.
        {"Fill Series", 4, nothing,
            [](TreeLimit &t) {
                t.click("GRP-002-00");
                return t.focus(t.w->group_editor_window()->talkgroup_grid(0), "Talkgroup", 3, 8);
            },
            [](TreeLimit &t) { t.trigger("mnu_options1(14)"); }, no_room(4, 5, "filled")},
        {"Easy Fill", 4, nothing, fire_grid,
            [](TreeLimit &t) {
                t.trigger("mnu_options1(10)");
                auto *fill = t.w->findChild<tools::EasyFillWindow *>();
                ASSERT_NE(fill, nullptr);
                fill->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText("20");
                fill->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText("24");
                fill->findChild<QCheckBox *>(QStringLiteral("ef(1)"))->setChecked(true);
                fill->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
                fill->close();
            },
            no_room(4, 5, "filled")},
        // A frequency typed on the empty row 10, as the first key of a new value.
        {"Typing", 0, nothing, fire_grid,
            [](TreeLimit &t) {
                core::TextGrid *grid = t.w->group_editor_window()->channel_grid(0);
                QTest::keyClick(t.w->group_editor_window()->view_of(grid), Qt::Key_1);
                EXPECT_FALSE(t.w->group_editor_window()
                                 ->findChild<QLineEdit *>(QStringLiteral("txt_conv"))
                                 ->isVisible());
            },
            no_room(0, 1, "written")},
        // One frequency for the empty rows 6 to 8, from the edit bar.
        {"Edit bar", 2, nothing,
            [](TreeLimit &t) {
                t.click("GRP-001-00");
                core::TextGrid *grid = t.w->group_editor_window()->channel_grid(0);
                grid::GridView *view = t.w->group_editor_window()->view_of(grid);
                click_cell(view, 6, "Frequency");
                shift_click_cell(view, 8, view->grid()->column_of(QStringLiteral("Frequency")));
                return grid;
            },
            [](TreeLimit &t) {
                auto *edit_text = t.w->findChild<QLineEdit *>(QStringLiteral("edit_text"));
                edit_text->setText(QStringLiteral("155.5"));
                QTest::keyClick(edit_text, Qt::Key_Return);
                // What was typed stays, for fewer rows.
                EXPECT_EQ(edit_text->text(), "155.5");
            },
            no_room(2, 3, "written")},
        // Bank 0 holds four channels, bank 2 none.
        {"Copy/Move/Swap Banks", 3, [](TreeLimit &t) { t.click("GRP-001-00"); }, fire_grid,
            [](TreeLimit &t) {
                t.trigger("mnu_edit(17)");
                auto *banks = t.w->findChild<tools::BankEditDialog *>();
                ASSERT_NE(banks, nullptr);
                banks->findChild<QComboBox *>(QStringLiteral("Combo1(0)"))->setCurrentIndex(0);
                banks->findChild<QComboBox *>(QStringLiteral("Combo1(1)"))->setCurrentIndex(2);
                banks->findChild<QCheckBox *>(QStringLiteral("check3d2(0)"))->setChecked(true);
                banks->apply();
                banks->close();
            },
            no_room(3, 4, "copied")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w = restart();
        open_system("fire.rsf");
        open_system("metro.rsf");
        c.prepare(*this);
        core::TextGrid *grid = c.grid(*this);
        fill_up_to(c.room);
        const QStringList before = records();
        const QStringList rows = rows_of(grid);
        dialogs.clear();

        c.run(*this);
        EXPECT_EQ(dialogs.messages(), QStringList {c.message});
        w->commit_editors();
        EXPECT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit - c.room);
        EXPECT_EQ(records(), before);
        EXPECT_EQ(rows_of(grid), rows);
        TearDown();
    }
}

// A system opened while the group editor holds a new row leaves that row its room: the file is
// refused, and the row becomes a record at the next commit.
TEST_F(TreeLimit, OpeningASystemLeavesRoomForTheRowsTheEditorsHold)
{
    w = restart();
    open_system("fire.rsf");
    const int file_records = test::generated_system_records(2);
    fill_up_to(file_records);
    click("GRP-001-00");
    core::TextGrid *grid = focus(w->group_editor_window()->channel_grid(0), "Frequency", 10, 10);
    QTest::keyClick(w->group_editor_window()->view_of(grid), Qt::Key_4);
    ASSERT_FALSE(grid->text(10, 1).isEmpty());
    const QString path = env.path(QStringLiteral("small.rsf"));
    QFile small(path);
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(test::generated_system_file(QStringLiteral("Small"), 2));
    small.close();
    dialogs.clear();

    dialogs.file_names.push_back(path);
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_system(0)")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains(
        QStringLiteral("holds %1 records, more than the data tree has room for: %2 of its 30000 "
                       "are free.")
            .arg(file_records)
            .arg(file_records - 1)))
        << dialogs.last_message().toStdString();
    w->commit_editors();
    EXPECT_TRUE(w->workspace().tv_data.contains(QStringLiteral("FRQ-001-00-0010")));
    EXPECT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit - file_records + 1);
}

// Every road that makes records counts one room: the data tree's free records less what the
// editors will write at their next commit, here a channel typed into the fire group and the trunk
// record that the fire system's file lacks and the system editor adds. Each road adds one record
// more than that room and is refused; the commit then writes what the editors hold, and nothing
// is left out.
TEST_F(TreeLimit, EveryRoadCountsWhatTheEditorsWillWrite)
{
    const int held = 2;
    struct Case
    {
        const char *name;
        int added;
        std::function<void(TreeLimit &)> run;
        QString message;
    };
    const Case cases[] = {
        {"Typing", 1,
            [](TreeLimit &t) {
                core::TextGrid *grid =
                    t.focus(t.w->group_editor_window()->channel_grid(0), "Frequency", 6, 6);
                QTest::keyClick(t.w->group_editor_window()->view_of(grid), Qt::Key_1);
            },
            no_room(0, 1, "written")},
        {"Paste", 2,
            [](TreeLimit &t) {
                t.focus(t.w->group_editor_window()->channel_grid(0), "Frequency", 6, 6);
                put_on_clipboard(QStringLiteral("155.1000\tA\r\n155.2000\tB\r\n"));
                t.trigger("mnu_edit(4)");
            },
            no_room(1, 2, "pasted")},
        {"Open System", test::generated_system_records(2),
            [](TreeLimit &t) {
                const QString path = t.env.path(QStringLiteral("small.rsf"));
                QFile small(path);
                ASSERT_TRUE(small.open(QIODevice::WriteOnly));
                small.write(test::generated_system_file(QStringLiteral("Small"), 2));
                small.close();
                t.dialogs.file_names.push_back(path);
                ASSERT_TRUE(t.w->run_command(QStringLiteral("mnu_system(0)")));
            },
            QStringLiteral("holds %1 records, more than the data tree has room for: %2 of its "
                           "30000 are free.")
                .arg(test::generated_system_records(2))
                .arg(test::generated_system_records(2) - 1)},
        // System, trunk, quick keys, group, talkgroup, site, its band plan and its frequency.
        {"RadioReference Import", 8,
            [](TreeLimit &t) {
                using namespace rrimport_test;
                rr::import::ImportSelection s;
                s.kind = rr::import::Kind::TrunkSystems;
                s.system_box_text = QStringLiteral("Metro");
                s.county_box_text = QStringLiteral(">>>  Select  <<<");
                s.trunk.type_id = rr::import::rr_type::motorola;
                s.trunk.type_name = QStringLiteral("Motorola");
                s.lists.list_view[4] = {site_row(0, QStringLiteral("North"))};
                s.lists.list_view[2] = {freq_row(0, QStringLiteral("North"),
                    QStringLiteral("851.0125"), QStringLiteral("1"), QStringLiteral("d"))};
                s.lists.list_view[1] = {tg_row(QStringLiteral("100"), QStringLiteral("Fire"),
                    QString(), QStringLiteral("Fire"))};
                EXPECT_EQ(rr::import::run_import(s, t.w->workspace()).result,
                    rr::import::ImportResult::Refused);
            },
            QStringLiteral("Out of storage space, reached storage limit (30000 objects).")},
    };
    QByteArray fire;
    {
        QFile file(test::fixture(QStringLiteral("fire.rsf")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.startsWith("[TRNDATA]"))
                fire += line + '\n';
        }
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w = restart();
        const int room = c.added - 1 + held;
        // The tree filled first, so that no commit writes the trunk record before the road.
        const int fire_records = 10;
        fill_up_to(room + fire_records);
        const QString path = env.path(QStringLiteral("fire.rsf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fire);
        file.close();
        dialogs.file_names.push_back(path);
        ASSERT_TRUE(w->run_command(QStringLiteral("mnu_system(0)")));
        ASSERT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit - room);
        ASSERT_FALSE(w->workspace().tv_data.contains(QStringLiteral("TRN-001")));
        click("GRP-001-00");
        w->group_editor_window()->channel_grid(0)->set_text(10, 1, QStringLiteral("155.5000"));
        ASSERT_EQ(w->workspace().record_room(), room - held);
        dialogs.clear();

        c.run(*this);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.last_message().contains(c.message))
            << dialogs.last_message().toStdString();
        w->commit_editors();
        EXPECT_EQ(dialogs.messages().size(), 1) << "nothing left out";
        EXPECT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit - room + held);
        EXPECT_TRUE(w->workspace().tv_data.contains(QStringLiteral("TRN-001")));
        EXPECT_TRUE(w->workspace().tv_data.contains(QStringLiteral("FRQ-001-00-0010")));
        TearDown();
    }
}

// A data tree past the limit, which no command of the window makes, is saved in no file: a
// profile of it would not open whole.
TEST_F(TreeLimit, ATreePastTheLimitIsNotSaved)
{
    w = restart();
    open_system("fire.rsf");
    const auto bytes_of = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray fire = bytes_of(env.path(QStringLiteral("fire.rsf")));
    ASSERT_FALSE(fire.isEmpty());
    fill_up_to(-1);
    dialogs.clear();

    dialogs.file_names.push_back(env.path(QStringLiteral("past.pfl")));
    trigger("mnu_profile(2)"); // Save Profile As
    EXPECT_EQ(dialogs.messages(),
        QStringList {"ERROR: Out of storage space\nThe data tree holds 30001 records, 1 more than "
                     "the 30000 a profile opens again.\nNothing was saved."});
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("past.pfl"))));
    EXPECT_EQ(bytes_of(env.path(QStringLiteral("fire.rsf"))), fire);
    EXPECT_TRUE(QDir(core::data_folder()).entryList(QDir::Files).isEmpty());
}
