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
    const int fire_records = 11;
    const int room = 9;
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

    start_program();
    dialogs.file_names.push_back(profile());
    menu("mnu_profile(0)");
    ASSERT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit - room);
    // The records as the editors write them back once they held each system.
    const auto visit_both = [this] {
        for (const char *key : {"GRP-002-00", "SYS-001", "GRP-002-00"})
            click_node(QLatin1String(key));
    };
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
