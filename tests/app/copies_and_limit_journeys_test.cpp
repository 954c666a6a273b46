// Journeys through the main window about copies and the data tree's room: a site copied with its
// band plan, and a paste that would take the tree past its 30000 records. Each runs at 1024x768
// and ends by saving the profile, closing the program, starting it again and reopening the
// profile.
#include "window_steps.h"

#include "core/folders.h"
#include "core/settings.h"
#include "editors/group_editor.h"
#include "model/node_keys.h"
#include "rr/client/rr_fixture.h"
#include "rr/import/import_window.h"
#include "rr/import/tree_widgets.h"
#include "support/generated_files.h"
#include "support/loopback_http_server.h"
#include "support/waits.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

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
    // A profile of a large trunked system and the county's fire system (11 records, 10 when its
    // file has no trunk record), `room` records short of the limit.
    void write_profile_with_room(int room, bool fire_trunk_record = true)
    {
        const int fire_records = fire_trunk_record ? 11 : 10;
        const int large = model::DataTree::node_limit - fire_records - room;
        int talkgroups = large - 4;
        while (test::generated_system_records(talkgroups) > large)
            --talkgroups;
        ASSERT_EQ(test::generated_system_records(talkgroups), large);
        QFile big(env.path(QStringLiteral("large.rsf")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(test::generated_system_file(QStringLiteral("Large"), talkgroups));
        big.close();
        const QString fire = copy_into_folder("fire.rsf");
        if (!fire_trunk_record) {
            QFile file(fire);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QList<QByteArray> lines = file.readAll().split('\n');
            file.close();
            lines.removeIf([](const QByteArray &line) { return line.startsWith("[TRNDATA]"); });
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(lines.join('\n'));
        }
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

// The service as the import window asks it: California's Butte county holds the Type II
// Motorola system "Metro", with one site, "North", which has a control and an alternate channel
// and no band plan of its own, and the category "Fire" with two talkgroups.
void serve_metro(test::LoopbackHttpServer &server)
{
    using rrtest::answer;
    server.set_fixture_page(QStringLiteral("/soap2/?wsdl&v=15"), QStringLiteral("rr/service.wsdl"));
    core::save_rr_setting(QStringLiteral("endpoint"), server.url("/soap2/").toString());
    core::save_rr_setting(QStringLiteral("app_key"), QString::fromLatin1(rrtest::app_key));
    core::save_rr_setting(QStringLiteral("country"), QStringLiteral("1"));
    server.set_soap_answer("getUserData",
        answer(
            "getUserData", "<username>tester</username><subExpireDate>12-31-2027</subExpireDate>"));
    server.set_soap_answer("getTrsFlavor",
        answer("getTrsFlavor",
            "<item><sFlavor>2</sFlavor><sFlavorDescr>Type II</sFlavorDescr>"
            "</item>"));
    for (const char *operation : {"getTrsType", "getTrsVoice", "getTag", "getMetroArea"})
        server.set_soap_answer(operation, answer(operation, ""));
    server.set_soap_answer(
        "getMode", answer("getMode", "<item><mode>1</mode><modeName>FM</modeName></item>"));
    server.set_soap_answer("getCountryInfo",
        answer("getCountryInfo",
            "<stateList><item><stid>6</stid><stateName>California</stateName>"
            "<stateCode>CA</stateCode></item></stateList>"));
    server.set_soap_answer("getStateInfo",
        answer("getStateInfo",
            "<stid>6</stid><stateName>California</stateName><countyList><item><ctid>202</ctid>"
            "<countyName>Butte</countyName></item></countyList>"));
    server.set_soap_answer("getCountyInfo",
        answer("getCountyInfo",
            "<ctid>202</ctid><countyName>Butte</countyName><stid>6</stid><lat>39.5</lat>"
            "<lon>-121.5</lon><range>0</range><trsList><item><sid>1234</sid><sName>Metro</sName>"
            "<sType>1</sType><sFlavor>2</sFlavor></item></trsList>"));
    server.set_soap_answer("getTrsDetails",
        answer("getTrsDetails", "<sName>Metro</sName><sType>1</sType><sFlavor>2</sFlavor>"));
    server.set_soap_answer("getTrsSites",
        answer("getTrsSites",
            "<item><siteDescr>North</siteDescr><siteFreqs><item><lcn>1</lcn><freq>851.0125</freq>"
            "<use>d</use></item><item><lcn>2</lcn><freq>852.0125</freq><use>a</use></item>"
            "</siteFreqs></item>"));
    server.set_soap_answer("getTrsTalkgroupCats",
        answer("getTrsTalkgroupCats", "<item><tgCid>1</tgCid><tgCname>Fire</tgCname></item>"));
    server.set_soap_answer("getTrsTalkgroups",
        answer("getTrsTalkgroups",
            "<item><tgDec>100</tgDec><tgAlpha>FD</tgAlpha><tgMode>A</tgMode><enc>0</enc>"
            "<tgCid>1</tgCid><tgDate>2020-01-01</tgDate></item><item><tgDec>101</tgDec>"
            "<tgAlpha>FD Tac</tgAlpha><tgMode>D</tgMode><enc>0</enc><tgCid>1</tgCid>"
            "<tgDate>2020-01-01</tgDate></item>"));
}

// The import window's steps as a user takes them.
class ImportSteps
{
public:
    explicit ImportSteps(rr::import::ImportWindow *window)
        : window_(window)
    { }
    // Waits until no job runs, nor starts again on the window's timers.
    void settle()
    {
        ASSERT_TRUE(test::settle([this] { return window_->job_running(); }, 20));
    }
    void log_in()
    {
        QTest::keyClicks(box<QLineEdit>("UNameTxt"), QString::fromLatin1(rrtest::user));
        QTest::keyClicks(box<QLineEdit>("UPassTxt"), QString::fromLatin1(rrtest::password));
        box<QPushButton>("LogInBtn")->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return window_->logged_in() && !window_->job_running()
                    && box<QComboBox>("CboState")->count() > 1;
            },
            test::patience_ms));
        settle();
    }
    void choose(const char *name, int at)
    {
        auto *choice = box<QComboBox>(name);
        ASSERT_GT(choice->count(), at) << name;
        choice->setCurrentIndex(at);
        Q_EMIT choice->activated(at);
        settle();
    }
    void show_metro()
    {
        choose("CboState", 1);
        choose("CboCounty", 1);
        box<QRadioButton>("TypeOpt(0)")->click();
        settle();
        choose("CboSystem", 1);
    }
    void tick(const char *key, bool on)
    {
        for (QTreeWidgetItemIterator it(window_->talkgroup_tree()); *it; ++it) {
            if (rr::import::node_key(*it) == QLatin1String(key)) {
                (*it)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
                return;
            }
        }
        ADD_FAILURE() << "no node " << key;
    }
    void import() { box<QPushButton>("Command2")->click(); }
    // Closed with its password box emptied: the test leaves nothing in the system's keychain.
    void close()
    {
        box<QLineEdit>("UPassTxt")->clear();
        window_->close();
    }

private:
    template<class T>
    T *box(const char *name) const
    {
        T *found = window_->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    rr::import::ImportWindow *window_;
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
// take the typed frequencies that fit, ten, or nine when the fire system's file has no trunk
// record, which the commit adds; the first key of one more is refused with a message, its row
// stays empty, every row typed is written without a word, and the saved profile opens again
// whole, at the limit.
TEST_F(CopyAndRoomJourney, TypingIntoAddedRowsStopsAtTheRecordLimit)
{
    const int room = 10;
    for (const bool trunk_record : {true, false}) {
        SCOPED_TRACE(trunk_record ? "with a trunk record" : "without a trunk record");
        const int typed = trunk_record ? room : room - 1;
        write_profile_with_room(room, trunk_record);
        start_program();
        dialogs.file_names.push_back(profile());
        menu("mnu_profile(0)");
        ASSERT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit - room);

        click_node(QStringLiteral("GRP-002-00"));
        editors::GroupEditorWindow *groups = w->group_editor_window();
        core::TextGrid *grid = groups->channel_grid(0);
        ASSERT_EQ(grid->rows(), 11);
        auto *add_channel = groups->findChild<QPushButton *>(QStringLiteral("SonicClick1"));
        for (int i = 0; i <= typed; ++i)
            add_channel->click();
        ASSERT_EQ(grid->rows(), 12 + typed);
        const int asked = dialogs.count(test::DialogCall::Message);
        for (int i = 0; i < typed; ++i) {
            click_cell(groups->view_of(grid), 11 + i, "Frequency");
            const QString digit = QString::number(i);
            type(QStringLiteral("155.1") + digit + QLatin1Char('\n'));
            EXPECT_EQ(
                grid->text(11 + i, 1), QStringLiteral("155.1") + digit + QStringLiteral("00"));
        }
        EXPECT_EQ(dialogs.count(test::DialogCall::Message), asked);

        click_cell(groups->view_of(grid), 11 + typed, "Frequency");
        type(QStringLiteral("1"));
        ASSERT_EQ(dialogs.count(test::DialogCall::Message), asked + 1);
        EXPECT_EQ(dialogs.last_message(),
            "ERROR: Out of storage space\nThe data tree holds at most 30000 records and has room "
            "for 0 more; this would add 1.\nNothing was written.");
        EXPECT_TRUE(grid->text(11 + typed, 1).isEmpty());
        EXPECT_FALSE(groups->findChild<QLineEdit *>(QStringLiteral("txt_conv"))->isVisible());
        screenshot(QStringLiteral("journey-typing-refused.png"));

        // Saved and opened again, the profile holds every record typed, and nothing more.
        visit_both();
        EXPECT_EQ(dialogs.count(test::DialogCall::Message), asked + 1) << "nothing left out";
        ASSERT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit);
        const QStringList saved = all_records();
        save_close_reopen();
        EXPECT_EQ(dialogs.count(test::DialogCall::Message), asked + 1);
        EXPECT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit);
        visit_both();
        EXPECT_EQ(all_records(), saved);
        EXPECT_EQ(record(QStringLiteral("FRQ-002-00-%1").arg(10 + typed, 4, 10, QLatin1Char('0')))
                      .section(QLatin1Char(','), 1, 1),
            QStringLiteral("155.1") + QString::number(typed - 1) + QStringLiteral("00"));
        TearDown();
    }
}

// The profile ten records short of the limit, and a row typed into a fire group and not yet
// committed: the import of a system of ten records (system, trunk, quick keys, the site with its
// band plan and its two channels, the group and two talkgroups) is refused, as the row takes one
// of the ten; with one talkgroup fewer it fits beside the row and fills the tree. The imported
// system is saved to a file with a name, and the profile opens again whole.
TEST_F(CopyAndRoomJourney, ImportLeavesRoomForTheRowsTheEditorsHold)
{
    const int import_records = 10;
    test::LoopbackHttpServer server;
    serve_metro(server);
    write_profile_with_room(import_records);
    start_program();
    dialogs.file_names.push_back(profile());
    menu("mnu_profile(0)");
    ASSERT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit - import_records);

    click_node(QStringLiteral("GRP-002-00"));
    editors::GroupEditorWindow *groups = w->group_editor_window();
    core::TextGrid *grid = groups->channel_grid(0);
    click_cell(groups->view_of(grid), 10, "Frequency");
    type(QStringLiteral("155.5\n"));
    ASSERT_EQ(grid->text(10, 1), "155.5000");

    menu("mnu_rrc");
    auto *window = w->findChild<rr::import::ImportWindow *>(QStringLiteral("FrmImportRR"));
    ASSERT_NE(window, nullptr);
    ImportSteps steps(window);
    steps.log_in();
    steps.show_metro();
    steps.tick("c2s1", true);
    const QStringList before = all_records();
    const int asked = dialogs.count(test::DialogCall::Message);
    steps.import();
    ASSERT_EQ(dialogs.count(test::DialogCall::Message), asked + 1);
    EXPECT_EQ(
        dialogs.last_message(), "Out of storage space, reached storage limit (30000 objects).");
    EXPECT_EQ(all_records(), before);
    EXPECT_EQ(grid->text(10, 1), "155.5000");

    steps.tick("tgr-c2s1d1", false);
    steps.import();
    EXPECT_EQ(dialogs.count(test::DialogCall::Message), asked + 1);
    EXPECT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit);
    EXPECT_EQ(
        record(QStringLiteral("FRQ-002-00-0010")).section(QLatin1Char(','), 1, 1), "155.5000");
    steps.close();

    // The records as the editors write them back once they held each system.
    const auto visit_all = [this] {
        visit_both();
        click_node(QStringLiteral("GRP-003-00"));
        click_node(QStringLiteral("SYS-001"));
    };
    visit_all();
    const QStringList saved = all_records();
    save_close_reopen();
    EXPECT_EQ(dialogs.count(test::DialogCall::Message), asked + 1);
    EXPECT_EQ(w->workspace().tv_data.count(), model::DataTree::node_limit);
    EXPECT_EQ(QFileInfo(w->workspace().system_file_paths[3]).fileName(), "New System 3.rsf");
    visit_all();
    EXPECT_EQ(all_records(), saved);
}
