// Journeys through the main window about copies and the data tree's room: a site copied with its
// band plan, and a paste that would take the tree past its 30000 records. Each runs at 1024x768
// and ends by saving the profile, closing the program, starting it again and reopening the
// profile.
#include "window_steps.h"

#include "editors/group_editor.h"
#include "model/node_keys.h"
#include "support/generated_files.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

class CopyAndRoomJourney : public WindowTest
{
protected:
    void start_program() { open_program(QSize(1024, 768)); }

    QString record(const QString &key) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text() : QStringLiteral("<none>");
    }
    QStringList all_records() const
    {
        QStringList lines;
        for (const model::DataNode *node : w->workspace().tv_data.nodes())
            lines << node->key() + QLatin1Char('=') + node->text();
        lines.sort();
        return lines;
    }
    QString copy_into_folder(const char *fixture)
    {
        const QString path = env.path(QLatin1String(fixture));
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(test::fixture(QLatin1String(fixture)), path));
        return path;
    }
    void screenshot(const QString &name)
    {
        if (const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS"); !folder.isEmpty())
            w->grab().save(QDir(folder).filePath(name));
    }
    QString profile() const { return env.path(QStringLiteral("journey.pfl")); }
    // A profile of a large trunked system and the county's fire system (11 records), `room`
    // records short of the limit.
    void write_profile_with_room(int room)
    {
        const int fire_records = 11;
        const int large = model::DataTree::node_limit - fire_records - room;
        int talkgroups = large - 4;
        while (test::generated_system_records(talkgroups) > large)
            --talkgroups;
        ASSERT_EQ(test::generated_system_records(talkgroups), large);
        QFile big(env.path(QStringLiteral("large.rsf")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(test::generated_system_file(QStringLiteral("Large"), talkgroups));
        big.close();
        copy_into_folder("fire.rsf");
        QFile together(profile());
        ASSERT_TRUE(together.open(QIODevice::WriteOnly));
        together.write("ZEDOZ PRF V1.00\r\nlarge.rsf\r\nfire.rsf\r\n");
        together.close();
    }
    // The records as the editors write them back once they held each system.
    void visit_both()
    {
        for (const char *key : {"GRP-002-00", "SYS-001", "GRP-002-00"})
            click_node(QLatin1String(key));
    }
    // File > Save Profile As, the program closed and started again, the profile opened.
    void save_close_reopen()
    {
        dialogs.file_names.push_back(profile());
        menu("mnu_profile(2)");
        ASSERT_FALSE(w->workspace().data_changed());
        ASSERT_TRUE(w->close());
        w.reset();
        start_program();
        dialogs.file_names.push_back(profile());
        menu("mnu_profile(0)");
    }
};

} // namespace

// A site of a trunked system with a custom band plan copied and pasted into its system: the
// pasted site has the plan of its source, and keeps it once the profile is opened again.
TEST_F(CopyAndRoomJourney, PastedSiteKeepsTheBandPlanOfItsSource)
{
    start_program();
    dialogs.file_names.push_back(copy_into_folder("metro.rsf"));
    menu("mnu_system(0)");

    click_node(QStringLiteral("SIT-001-001"));
    popup("Copy Site");
    click_node(QStringLiteral("SYS-001"));
    popup("Paste Site");
    EXPECT_EQ(browser::BrowserView::key_of(tree()->currentIndex()), "SIT-001-003");
    screenshot(QStringLiteral("journey-pasted-site.png"));
    // The editor on show is that of the pasted site; going on to another node commits it.
    click_node(QStringLiteral("GRP-001-00"));
    const QString plan = record(QStringLiteral("MCP-001-001"));
    EXPECT_TRUE(plan.startsWith(QStringLiteral("MCP,type,806.0000,809.9875,12.5,380,")))
        << plan.toStdString();
    EXPECT_EQ(record(QStringLiteral("MCP-001-003")), plan);

    save_close_reopen();
    EXPECT_EQ(record(QStringLiteral("SIT-001-003")), record(QStringLiteral("SIT-001-001")));
    EXPECT_EQ(record(QStringLiteral("MCP-001-003")), plan);
}

// A profile of a large trunked system and the county's fire system, 9 records short of the
// limit: 500 channels pasted into a fire group are refused with a message, the grid and the
// records stay as they were, and the saved profile opens again whole.
TEST_F(CopyAndRoomJourney, PasteBeyondTheRecordLimitIsRefused)
{
    const int room = 9;
    write_profile_with_room(room);

    start_program();
    dialogs.file_names.push_back(profile());
    menu("mnu_profile(0)");
    ASSERT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit - room);
    visit_both();
    const QStringList before = all_records();

    core::TextGrid *grid = w->group_editor_window()->channel_grid(0);
    click_cell(w->group_editor_window()->view_of(grid), 10, "Frequency");
    QStringList lines;
    for (int i = 0; i < 500; ++i)
        lines << QStringLiteral("%1\tPasted %2").arg(150 + i * 0.0125, 0, 'f', 4).arg(i);
    QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
    const int rows = grid->rows();
    const QStringList last_row = grid->row_texts(rows - 1);
    const int asked = dialogs.count(test::DialogCall::Message);
    menu("mnu_edit(4)"); // Paste

    ASSERT_EQ(dialogs.count(test::DialogCall::Message), asked + 1);
    EXPECT_EQ(dialogs.last_message(),
        "ERROR: Out of storage space\nThe data tree holds at most 30000 records and has room for "
        "9 more; this would add 500.\nNothing was pasted.");
    EXPECT_EQ(grid->rows(), rows);
    EXPECT_EQ(grid->row_texts(rows - 1), last_row);
    EXPECT_TRUE(grid->text(10, 1).isEmpty());
    screenshot(QStringLiteral("journey-paste-refused.png"));
    click_node(QStringLiteral("SYS-001"));
    EXPECT_EQ(all_records(), before);

    // Saved and opened again, every record is there and nothing is left out.
    save_close_reopen();
    EXPECT_EQ(dialogs.count(test::DialogCall::Message), asked + 1);
    visit_both();
    EXPECT_EQ(all_records(), before);
}

// The same profile 10 records short of the limit: rows added with "+ Add Channel" to a fire group
// take ten typed frequencies; the first key of an eleventh is refused with a message, its row
// stays empty, and the saved profile opens again whole, at the limit.
TEST_F(CopyAndRoomJourney, TypingIntoAddedRowsStopsAtTheRecordLimit)
{
    const int room = 10;
    write_profile_with_room(room);
    start_program();
    dialogs.file_names.push_back(profile());
    menu("mnu_profile(0)");
    ASSERT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit - room);

    click_node(QStringLiteral("GRP-002-00"));
    editors::GroupEditorWindow *groups = w->group_editor_window();
    core::TextGrid *grid = groups->channel_grid(0);
    ASSERT_EQ(grid->rows(), 11);
    auto *add_channel = groups->findChild<QPushButton *>(QStringLiteral("SonicClick1"));
    for (int i = 0; i <= room; ++i)
        add_channel->click();
    ASSERT_EQ(grid->rows(), 12 + room);
    const int asked = dialogs.count(test::DialogCall::Message);
    for (int i = 0; i < room; ++i) {
        click_cell(groups->view_of(grid), 11 + i, "Frequency");
        const QString digit = QString::number(i);
        type(QStringLiteral("155.1") + digit + QLatin1Char('\n'));
        EXPECT_EQ(grid->text(11 + i, 1), QStringLiteral("155.1") + digit + QStringLiteral("00"));
    }
    EXPECT_EQ(dialogs.count(test::DialogCall::Message), asked);

    click_cell(groups->view_of(grid), 11 + room, "Frequency");
    type(QStringLiteral("1"));
    ASSERT_EQ(dialogs.count(test::DialogCall::Message), asked + 1);
    EXPECT_EQ(dialogs.last_message(),
        "ERROR: Out of storage space\nThe data tree holds at most 30000 records and has room for "
        "0 more; this would add 1.\nNothing was written.");
    EXPECT_TRUE(grid->text(11 + room, 1).isEmpty());
    EXPECT_FALSE(groups->findChild<QLineEdit *>(QStringLiteral("txt_conv"))->isVisible());
    screenshot(QStringLiteral("journey-typing-refused.png"));

    // Saved and opened again, the profile holds every record typed, and nothing more.
    visit_both();
    ASSERT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit);
    const QStringList saved = all_records();
    save_close_reopen();
    EXPECT_EQ(dialogs.count(test::DialogCall::Message), asked + 1);
    EXPECT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit);
    visit_both();
    EXPECT_EQ(all_records(), saved);
    EXPECT_EQ(
        record(QStringLiteral("FRQ-002-00-0020")).section(QLatin1Char(','), 1, 1), "155.1900");
}
