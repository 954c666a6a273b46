// The listing and the read against the fake scanner: the data tree they leave, the ticked systems,
// the refusals before a read, the failures at every step, the pacing, the traces, the close.
#include "scanner/transfer/read_fixture.h"

#include "core/folders.h"
#include "model/node_ops.h"
#include "model/records.h"
#include "support/qt_print.h"
#include "support/tree_dump.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Saves a picture of the window when ZOR_SHOTS names a folder.
void shoot(QWidget &window, const char *name)
{
    const QString folder = qEnvironmentVariable("ZOR_SHOTS");
    if (!folder.isEmpty())
        window.grab().save(
            folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// A Motorola system's trunk settings: the EDACS ID format is blank, as the scanner answers it.
const QString trunk_e1p1 = QStringLiteral(
    "TRN,type,0,0,0,,rsv,rsv,Off,Auto,E1P1,00000000,1,2,3,4,5,6,7,8,9,10,0,Off,On,SRCH,0");
// The trunk settings of a system of another type than Motorola: the scanner answers the status
// bit, the end code and the fleet maps, which are Motorola's alone, blank, and the Motorola ID
// format of a system that is neither Motorola nor P25.
const QString trunk_p25 =
    QStringLiteral("TRN,type,0,,,,rsv,rsv,Off,Auto,,,1,2,3,4,5,6,7,8,9,10,0,Off,On,SRCH,0");
const QString trunk_conventional =
    QStringLiteral("TRN,type,0,,,,rsv,rsv,Off,Auto,,,1,2,3,4,5,6,7,8,9,10,,Off,On,SRCH,0");

QString system_line(const char *type, const char *name, const char *key)
{
    return QStringLiteral("SIN,%1,%2,%3,2,0,2,rsv,rsv,rsv,rsv,rsv,.,,rsv,rsv,rsv,rsv,rsv,NONE,0,0,"
                          "400")
        .arg(QLatin1String(type), QLatin1String(name), QLatin1String(key));
}

// A site of a system that is not EDACS: the scanner answers its EDACS type blank.
QString site_line(const char *name, const char *band)
{
    return QStringLiteral("SIF,type,%1,.,0,0,AUTO,0,0,rsv,rsv,.,00000000N,000000000W,1,0,rsv,%2,,"
                          "400,rsv")
        .arg(QLatin1String(name), QLatin1String(band));
}

// A Motorola or P25 site's frequency: the scanner answers its LCN, number tag and volume offset
// blank.
QString frequency_line(const char *frequency)
{
    return QStringLiteral("TFQ,type,%1,,0,,,,Search,Search").arg(QLatin1String(frequency));
}

QString talkgroup_line(const char *id, const char *name, const char *audio = "All")
{
    return QStringLiteral("TID,%1,%2,Off,Off,Off,On,Off,Auto,%3,NONE,0,")
        .arg(QLatin1String(id), QLatin1String(name), QLatin1String(audio));
}

QString group_line(const char *name, const char *range)
{
    return QStringLiteral("GIN,type,%1,.,0,00000000N,000000000W,%2,0")
        .arg(QLatin1String(name), QLatin1String(range));
}

QStringList node(int depth, const QString &key, const QString &text)
{
    return {QString(2 * depth, QLatin1Char(' ')) + key + QLatin1Char(' ') + text};
}

// A data-tree key of system n: key("GRP-", 2, "-00") is "GRP-002-00".
QString key(const char *kind, int n, const char *rest)
{
    return QLatin1String(kind) + QString::number(n).rightJustified(3, QLatin1Char('0'))
        + QLatin1String(rest);
}

const QString quick_groups = QStringLiteral("QGL,type,2222222222");

QStringList fire_nodes(int n)
{
    const auto k = [n](const char *kind, const char *rest = "") { return key(kind, n, rest); };
    return node(0, k("SYS-"), system_line("Conventional", "Fire", "1"))
        + node(1, k("TRN-"), trunk_conventional) + node(1, k("QGL-"), quick_groups)
        + node(1, k("GRP-", "-00"), group_line("Dispatch", "5"))
        + node(2, k("FRQ-", "-00-0001"),
            QStringLiteral("FRQ,0154.0100,Main,Off,67.0,Off,Off,AUTO,Off,Off,On,Off,Auto,All,,"
                           "NONE,0"))
        + node(2, k("FRQ-", "-00-0002"),
            QStringLiteral("FRQ,0460.0250,Tac,On,023,Off,Off,FM,On,Off,On,Off,Auto,Analog,,NONE,"
                           "0"))
        + node(1, k("GRP-", "-01"), group_line("Spare", "1"));
}

QStringList metro_nodes()
{
    QString trunk = trunk_e1p1;
    trunk.replace(QLatin1String("E1P1"), QLatin1String("E1P3"));
    return node(0, QStringLiteral("SYS-002"), system_line("Motorola", "Metro", "."))
        + node(1, QStringLiteral("TRN-002"), trunk)
        + node(1, QStringLiteral("QGL-002"), quick_groups)
        + node(1, QStringLiteral("SIT-002-001"), site_line("North", "Custom"))
        + node(2, QStringLiteral("TFQ-002-001-001"), frequency_line("0851.1250"))
        + node(2, QStringLiteral("TFQ-002-001-002"), frequency_line("0851.2500"))
        + node(1, QStringLiteral("MCP-002-001"),
            QStringLiteral("MCP,type,0851.0125,0868.9875,25.0,0")
                + QStringLiteral(",,,25.0,0").repeated(5))
        + node(1, QStringLiteral("SIT-002-002"), site_line("South", "800/900 Standard"))
        + node(2, QStringLiteral("TFQ-002-002-001"), frequency_line("0851.3750"))
        + node(1, QStringLiteral("GRP-002-00"), group_line("Police", "1"))
        + node(2, QStringLiteral("TID-002-00-0001"), talkgroup_line("1234", "PD Main"))
        + node(2, QStringLiteral("TID-002-00-0002"), talkgroup_line("2345", "PD Tac"));
}

QStringList county_nodes(int n)
{
    const auto k = [n](const char *kind, const char *rest = "") { return key(kind, n, rest); };
    return node(0, k("SYS-"), system_line("P25 Standard", "County", "."))
        + node(1, k("TRN-"), trunk_p25) + node(1, k("QGL-"), quick_groups)
        + node(1, k("SIT-", "-001"), site_line("Hill", ""))
        + node(2, k("TFQ-", "-001-001"), frequency_line("0851.5000"))
        + node(1, k("GRP-", "-00"), group_line("Fire Ops", "1"))
        + node(2, k("TID-", "-00-0001"), talkgroup_line("100", "Ops", "Digital"));
}

QStringList dump(const model::DataTree &tree)
{
    return test::dump_lines(tree, [](const model::DataNode &n, int depth) {
        return node(depth, n.key(), n.text()).constFirst();
    });
}

class ReadTest : public test::ReadWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.ok());
        fake.systems = test::three_systems();
        // Data loaded before the read: one system with unsaved changes and a file.
        ws.tv_data.add_top(QStringLiteral("SYS-001"), system_line("Conventional", "Old", "."));
        ws.system_file_paths[1] = QStringLiteral("/old.rsf");
        ws.mark_changed(1);
        ws.add_edit_listener({nullptr, [this](const model::Edit &) { ++refreshes; }});
    }

    std::unique_ptr<scanner::TransferWindow> open(scanner::ReadClock *clock = nullptr)
    {
        jobs = std::make_unique<scanner::TransferJobs>(ws, timing, clock);
        jobs->reader().after_copy = [this] { ++copies; };
        return test::open_read_window(fake, ws, *jobs, clock_ms, answer_ms);
    }
    bool listed(const scanner::TransferWindow &window)
    {
        return QTest::qWaitFor(
            [&] { return window.status_label->text() == QLatin1String("OK"); }, test::patience_ms);
    }
    // "Read All Systems", or the systems at the given rows ticked, then "Read from Scanner".
    void read(scanner::TransferWindow &window, const std::vector<int> &rows = {})
    {
        clock_ms += 1000; // past the close guard
        fake.clear_log();
        if (rows.empty()) {
            window.read_choices[0]->setChecked(true);
            window.read_choice_clicked(0);
        }
        for (int row : rows)
            window.scanner_list()->topLevelItem(row)->setCheckState(0, Qt::Checked);
        dialogs.answers.push_back(core::Answer::Yes); // the unsaved-changes question
        window.read_from_scanner();
    }
    bool closed(const scanner::TransferWindow &window)
    {
        return QTest::qWaitFor([&] { return window.closed(); }, test::patience_ms);
    }
    scanner::ReadTiming timing {0, 0, 0, test::patience_ms, test::patience_ms, 2};
    // The longest wait for one answer: ample where the scanner answers.
    int answer_ms = test::patience_ms;
    int refreshes = 0;
    int copies = 0;
};

TEST_F(ReadTest, ReadingAllGivesTheDataTreeOfEverySystemAndMarksOnlyThem)
{
    auto window = open();
    ASSERT_TRUE(listed(*window));
    EXPECT_EQ(window->scanner_list()->topLevelItemCount(), 3);
    EXPECT_EQ(window->scanner_list()->topLevelItem(1)->text(2), QStringLiteral("Motorola"));
    read(*window);
    ASSERT_TRUE(closed(*window));

    EXPECT_EQ(dump(ws.tv_data), fire_nodes(1) + metro_nodes() + county_nodes(3));
    EXPECT_EQ(dialogs.messages(),
        QStringList {QStringLiteral("This will delete all System.\n"
                                    "(The systems in ZOR-XT, replaced by those read from the "
                                    "scanner; the scanner's memory is not changed.)\n"
                                    "If not saved, data is lost!\nContinue?")});
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(copies, 1);
    for (int n : {1, 2, 3})
        EXPECT_TRUE(ws.system_changed(n)) << n;
    EXPECT_FALSE(ws.system_changed(0));
    EXPECT_TRUE(ws.system_file_paths[1].isEmpty());
    EXPECT_EQ(ws.system_table.at(2, model::SystemTable::type_col), QStringLiteral("1"));
    EXPECT_EQ(ws.system_table.at(3, model::SystemTable::name_col), QStringLiteral("County"));
    // Sites before groups, each site's frequencies after all sites, band plans at the end.
    const QStringList lines = fake.lines();
    EXPECT_EQ(lines.mid(0, 14),
        QStringList({"GIN,11", "CIN,12", "CIN,13", "GIN,14", "SIF,21", "SIF,24", "TFQ,22", "TFQ,23",
            "TFQ,25", "GIN,26", "TIN,27", "TIN,28", "SIF,31", "TFQ,32"}));
    EXPECT_EQ(lines.mid(14, 4), QStringList({"GIN,33", "TIN,34", "MCP,21", "ABP,31"}));
}

TEST_F(ReadTest, OnlyTheTickedSystemsAreReadAndNumberedFromOne)
{
    auto window = open();
    ASSERT_TRUE(listed(*window));
    read(*window, {0, 2});
    ASSERT_TRUE(closed(*window));
    EXPECT_EQ(dump(ws.tv_data), fire_nodes(1) + county_nodes(2));
    for (const QString &line : fake.lines())
        EXPECT_FALSE(line.startsWith(QLatin1String("SIF,2"))) << qPrintable(line);
    EXPECT_FALSE(ws.system_changed(3));
}

TEST_F(ReadTest, AReadIsRefusedWithNothingTickedOrWhenTheUserKeepsUnsavedData)
{
    auto window = open();
    ASSERT_TRUE(listed(*window));
    const QStringList before = dump(ws.tv_data);
    fake.clear_log();
    window->read_choices[1]->setChecked(true);
    window->read_from_scanner();
    EXPECT_EQ(dialogs.last_message(), QStringLiteral("Tick the systems to read first."));

    window->scanner_list()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    dialogs.answers.push_back(core::Answer::No);
    window->read_from_scanner();
    ASSERT_TRUE(fake.catch_up());
    EXPECT_TRUE(fake.lines().isEmpty());
    EXPECT_EQ(dump(ws.tv_data), before);
    EXPECT_TRUE(ws.system_changed(1));
    EXPECT_TRUE(window->read_button->isEnabled());
}

// Each kind of failure at each step, always: the read ends with a message naming the command and
// leaves the data, its marks and the views alone; the window can be used again.
class ReadFailure : public ReadTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(ReadFailure, EndsTheReadAndChangesNothing)
{
    // A failure is judged when the watchdog runs out; every other answer comes within it.
    timing = {0, 0, 0, test::judged_time_out_ms, test::judged_time_out_ms, 1};
    const QStringList before = dump(ws.tv_data);
    const QString name = QString::fromLatin1(GetParam());
    const bool listing = name == QLatin1String("SIN") || name == QLatin1String("TRN")
        || name == QLatin1String("QGL");
    const std::pair<const char *, test::Scripted> kinds[] = {{"silence", test::Scripted::silence()},
        {"ERR", test::Scripted::reply(QStringLiteral("ERR"))},
        {"NG", test::Scripted::reply(name + QStringLiteral(",NG"))},
        {"garbage", test::Scripted::garbage()}, {"late", test::Scripted::held()}};
    for (const auto &[kind, script] : kinds) {
        SCOPED_TRACE(QString(name + QLatin1Char(' ') + QLatin1String(kind)).toStdString());
        dialogs.clear();
        fake.clear_scripts();
        fake.script_always(name, script);
        auto window = open();
        if (listing) {
            ASSERT_TRUE(message_shown());
            EXPECT_TRUE(window->connect_button->isEnabled());
        } else {
            ASSERT_TRUE(listed(*window));
            read(*window);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return dialogs.messages().size() == 2; }, test::patience_ms));
            EXPECT_TRUE(window->read_button->isEnabled());
            EXPECT_TRUE(window->read_frame->isEnabled());
            EXPECT_TRUE(window->scanner_list()->isEnabled());
        }
        EXPECT_TRUE(dialogs.last_message().contains(QLatin1Char('"') + name))
            << qPrintable(dialogs.last_message());
        ASSERT_TRUE(fake.catch_up());
        const qsizetype sent = fake.lines().size();
        // The late answers land: nothing more is asked.
        fake.release_held();
        if (script.kind == test::Scripted::Kind::Held && window->link().is_open()) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return window->link().input_waiting() > 0; }, test::patience_ms));
        }
        ASSERT_TRUE(fake.catch_up());
        EXPECT_EQ(fake.lines().size(), sent);
        EXPECT_EQ(dump(ws.tv_data), before);
        EXPECT_TRUE(ws.system_changed(1));
        EXPECT_EQ(refreshes, 0);
        EXPECT_FALSE(window->closed());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, ReadFailure,
    ::testing::Values("SIN", "TRN", "QGL", "SIF", "TFQ", "MCP", "GIN", "CIN", "TIN"));

TEST_F(ReadTest, AFailureThatPassesIsAskedAgainAndTheReadGoesOn)
{
    fake.script(QStringLiteral("GIN"), test::Scripted::reply(QStringLiteral("ERR")));
    fake.script(QStringLiteral("TFQ"), test::Scripted::silence());
    timing.site_watchdog = test::judged_time_out_ms;
    auto window = open();
    ASSERT_TRUE(listed(*window));
    read(*window);
    ASSERT_TRUE(closed(*window));
    EXPECT_EQ(fake.lines().mid(0, 3), QStringList({"GIN,11", "GIN,11", "CIN,12"}));
    EXPECT_EQ(fake.lines().count(QStringLiteral("TFQ,22")), 2);
    EXPECT_EQ(dump(ws.tv_data), fire_nodes(1) + metro_nodes() + county_nodes(3));
}

// A range the scanner cannot have (below 0, infinite, not a number) is no answer to store: the
// read tells it and keeps the data as it was, never writing a halved or zero range.
TEST_F(ReadTest, AnAnswerWithARangeOutOfItsLimitsIsToldAndNothingIsStored)
{
    const QStringList before = dump(ws.tv_data);
    const std::pair<const char *, bool> cases[] = {
        {"-4", true}, {"inf", true}, {"nan", false}, {"251", false}, {"-4", false}};
    for (const auto &[range, group] : cases) {
        SCOPED_TRACE(std::string(range) + (group ? " group" : " site"));
        dialogs.clear();
        std::vector<test::FakeSystem> systems = test::three_systems();
        if (group)
            systems[0].groups[0].range = QLatin1String(range);
        else
            systems[1].sites[1].range = QLatin1String(range);
        fake.systems = systems;
        auto window = open();
        ASSERT_TRUE(listed(*window));
        read(*window);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return dialogs.messages().size() == 2; }, test::patience_ms));
        EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("could not be read")))
            << qPrintable(dialogs.last_message());
        EXPECT_TRUE(dialogs.last_message().contains(QLatin1String(range)))
            << qPrintable(dialogs.last_message());
        EXPECT_EQ(dump(ws.tv_data), before);
    }
}

// A line that garbles every seventh answer: every query, those of the start of the listing as
// well, is asked again, and the read comes through whole.
TEST_F(ReadTest, AGarblingScannerIsAskedAgainAtEveryStep)
{
    fake.garble_every = 7;
    // A garbled answer is judged when its time runs out.
    answer_ms = test::judged_time_out_ms;
    timing.watchdog = timing.site_watchdog = test::judged_time_out_ms;
    auto window = open();
    ASSERT_TRUE(listed(*window));
    read(*window);
    ASSERT_TRUE(closed(*window));
    EXPECT_EQ(dump(ws.tv_data), fire_nodes(1) + metro_nodes() + county_nodes(3));
    EXPECT_EQ(dialogs.messages().size(), 1); // the unsaved-changes question only
}

// A clock whose tick fires only when the test lets it: the read waits between two queries.
class HeldClock : public scanner::ReadClock
{
public:
    void start(int, std::function<void()> fire) override { fire_ = std::move(fire); }
    void stop() override { fire_ = nullptr; }
    bool waiting() const { return bool(fire_); }
    void release()
    {
        auto fire = std::move(fire_);
        fire_ = nullptr;
        if (fire)
            fire();
    }

private:
    std::function<void()> fire_;
};

TEST_F(ReadTest, NoResetOrProgramModeChangeBetweenTwoQueriesOfTheListing)
{
    HeldClock clock;
    auto window = open(&clock);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.waiting(); }, test::patience_ms));
    ASSERT_EQ(fake.lines().constLast(), QStringLiteral("SIN,10"));
    shoot(*window, "listing-running");
    EXPECT_FALSE(window->reset_button->isEnabled()); // "Reset Scanner"
    EXPECT_FALSE(window->exit_program_mode_button->isEnabled()); // "Exit Program Mode"
    dialogs.answers.push_back(core::Answer::Yes);
    window->reset_scanner();
    window->exit_program_mode();
    ASSERT_TRUE(fake.catch_up());
    EXPECT_EQ(fake.lines().constLast(), QStringLiteral("SIN,10"));
    EXPECT_TRUE(dialogs.calls.empty());

    const auto listed_now = [&] { return window->status_label->text() == QLatin1String("OK"); };
    while (!listed_now()) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return clock.waiting() || listed_now(); }, test::patience_ms));
        clock.release();
    }
    const QStringList lines = fake.lines();
    EXPECT_FALSE(lines.contains(QStringLiteral("CLR")));
    EXPECT_EQ(lines.count(QStringLiteral("PRG")), 3); // those of the read start only
    EXPECT_EQ(window->scanner_list()->topLevelItemCount(), 3);
    EXPECT_TRUE(window->reset_button->isEnabled());
    EXPECT_TRUE(window->exit_program_mode_button->isEnabled());
}

TEST_F(ReadTest, AConventionalSystemWithoutTrunkSettingsTakesTheDefaultOnes)
{
    fake.commands.insert(QStringLiteral("TRN"), [this](const QStringList &fields) {
        return fields.value(1) == QLatin1String("10") ? QStringLiteral("TRN,ERR")
                                                      : fake.trn_answer(fields.value(1).toInt());
    });
    auto window = open();
    ASSERT_TRUE(listed(*window));
    read(*window, {0, 1});
    ASSERT_TRUE(closed(*window));
    EXPECT_EQ(
        model::get_node_text(QStringLiteral("TRN-001"), ws.tv_data), model::default_trunk_line());
    EXPECT_EQ(model::get_node_text(QStringLiteral("TRN-002"), ws.tv_data),
        QString(trunk_e1p1).replace(QLatin1String("E1P1"), QLatin1String("E1P3")));
}

// A P25 site's plan is kept as the scanner's hexadecimal pairs. A protected system answers every
// field blank but its links (and its type and name, its groups' names), its plan too: the read
// takes it whole, each blank a blank of its records, goes on to the next system, and names it.
TEST_F(ReadTest, AP25PlanIsKeptAsGivenAndAProtectedSystemIsReadWithItsBlanks)
{
    const QString plan = QStringLiteral("A2510A2,32") + QString(",0,0").repeated(14)
        + QStringLiteral(",F7F4900,400");
    for (const bool protect : {false, true}) {
        SCOPED_TRACE(protect ? "protected" : "open");
        std::vector<test::FakeSystem> systems = test::three_systems();
        systems[2].protect = protect ? QStringLiteral("1") : QStringLiteral("0");
        systems[2].sites[0].p25_plan[0] = {QStringLiteral("A2510A2"), QStringLiteral("32")};
        systems[2].sites[0].p25_plan[15] = {QStringLiteral("F7F4900"), QStringLiteral("400")};
        fake.systems = systems;
        auto window = open();
        ASSERT_TRUE(listed(*window));
        read(*window);
        ASSERT_TRUE(closed(*window));
        QStringList county = county_nodes(3);
        if (protect) {
            const QString rsv5 = QStringLiteral("rsv,rsv,rsv,rsv,rsv");
            county = node(0, QStringLiteral("SYS-003"),
                         QStringLiteral("SIN,P25 Standard,County,,,,,") + rsv5
                             + QStringLiteral(",,,") + rsv5 + QStringLiteral(",,,,"))
                + node(1, QStringLiteral("TRN-003"),
                    QStringLiteral("TRN,type,,,,,rsv,rsv,,,,,1,2,3,4,5,6,7,8,9,10,,,,,"))
                + node(1, QStringLiteral("QGL-003"), quick_groups)
                + node(1, QStringLiteral("SIT-003-001"),
                    QStringLiteral("SIF,type,,,,,,,,rsv,rsv,,,,,,rsv,,,,rsv"))
                + node(2, QStringLiteral("TFQ-003-001-001"),
                    QStringLiteral("TFQ,type,,,,,,,Search,Search"))
                + node(1, QStringLiteral("GRP-003-00"), QStringLiteral("GIN,type,Fire Ops,,,,,,"))
                + node(2, QStringLiteral("TID-003-00-0001"), QStringLiteral("TID,,,,,,,,,,,,"));
            EXPECT_EQ(dialogs.last_message(),
                QStringLiteral("The scanner keeps the settings, frequencies and IDs of the "
                               "protected system(s) \"County\" to itself: it answered them "
                               "blank, and the read took them so. They are still in the "
                               "scanner."));
            EXPECT_TRUE(ws.read_left_out.value(3).protected_settings);
        } else {
            county.insert(5,
                node(1, QStringLiteral("MCP-003-001"),
                    model::with_p25_band_plan(
                        model::default_band_plan_line(), plan.split(QLatin1Char(','))))
                    .constFirst());
            EXPECT_FALSE(ws.read_left_out.value(3).protected_settings);
        }
        EXPECT_EQ(dump(ws.tv_data), fire_nodes(1) + metro_nodes() + county);
    }
}

// A site of a VHF/UHF band plan keeps its plan's word; no document gives a command that answers
// the plan, so none is asked.
TEST_F(ReadTest, AVhfUhfPlanIsNotAskedByAnUndocumentedCommand)
{
    std::vector<test::FakeSystem> systems = test::three_systems();
    systems[1].sites[1].band_type = QStringLiteral("MV2");
    fake.systems = systems;
    auto window = open();
    ASSERT_TRUE(listed(*window));
    read(*window);
    ASSERT_TRUE(closed(*window));
    EXPECT_TRUE(fake.lines().filter(QStringLiteral("MBP")).isEmpty())
        << qPrintable(fake.lines().join(QLatin1Char('|')));
    QStringList metro = metro_nodes();
    metro.replaceInStrings(QStringLiteral(",800/900 Standard,"), QStringLiteral(",MV2,"));
    EXPECT_EQ(dump(ws.tv_data), fire_nodes(1) + metro + county_nodes(3));
}

// A system of a type code the program does not take (the documents name "X2" and "EDN" among
// others; a newer firmware may answer more) cannot be kept as a record: the listing passes it over
// wherever it stands in the scanner's list, reads every other system, and the read names it.
TEST_F(ReadTest, ASystemOfATypeTheProgramDoesNotTakeIsPassedOverAndNamed)
{
    struct Case
    {
        const char *name;
        size_t at; // its place in the scanner's list
        const char *code;
    };
    const Case cases[] = {{"first", 0, "X2"}, {"between two", 1, "EDN"}, {"last", 3, "X2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<test::FakeSystem> systems = test::three_systems();
        test::FakeSystem other {40, QStringLiteral("Other"), QLatin1String(c.code)};
        test::FakeSite site;
        site.index = 41;
        site.name = QStringLiteral("Its site");
        other.sites = {site};
        systems.insert(systems.begin() + std::ptrdiff_t(c.at), other);
        fake.systems = systems;
        dialogs.clear();
        auto window = open();
        ASSERT_TRUE(listed(*window));
        EXPECT_EQ(window->scanner_list()->topLevelItemCount(), 3);
        read(*window);
        ASSERT_TRUE(closed(*window));
        EXPECT_EQ(dump(ws.tv_data), fire_nodes(1) + metro_nodes() + county_nodes(3));
        EXPECT_EQ(dialogs.last_message(),
            QStringLiteral("The scanner holds 1 system(s) of a type this program does not take: "
                           "\"Other\" (type code \"%1\"). The read passed over them; they are "
                           "still in the scanner.")
                .arg(QLatin1String(c.code)));
    }
    // A scanner of such systems alone lists none, and the listing ends as for an empty one.
    fake.systems = {test::FakeSystem {40, QStringLiteral("Other"), QStringLiteral("X2")}};
    auto window = open();
    ASSERT_TRUE(listed(*window));
    EXPECT_EQ(window->scanner_list()->topLevelItemCount(), 0);
}

// The groups of a system past those a system keeps are named, with their channels, and the
// groups before them are read whole.
TEST_F(ReadTest, GroupsPastThoseASystemKeepsAreNamed)
{
    std::vector<test::FakeSystem> systems = test::three_systems();
    for (int g = 3; g <= 25; ++g) {
        test::FakeGroup group;
        group.index = 1000 + 10 * g;
        group.name = QStringLiteral("G%1").arg(g);
        for (int c = 1; c <= 2; ++c) {
            test::FakeChannel channel;
            channel.index = group.index + c;
            channel.name = QStringLiteral("G%1 Ch %2").arg(g).arg(c);
            group.channels.push_back(channel);
        }
        systems[0].groups.push_back(group);
    }
    fake.systems = systems;
    auto window = open();
    ASSERT_TRUE(listed(*window));
    read(*window, {0});
    ASSERT_TRUE(closed(*window));

    QStringList groups;
    int channels = 0;
    for (const model::DataNode *node : ws.tv_data.nodes()) {
        if (node->key().startsWith(QLatin1String("GRP-")))
            groups << node->key();
        channels += node->key().startsWith(QLatin1String("FRQ-")) ? 1 : 0;
    }
    EXPECT_EQ(groups.size(), 20);
    EXPECT_EQ(groups.constLast(), QStringLiteral("GRP-001-19"));
    EXPECT_EQ(channels, 2 + 2 * 18);
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("The system \"Fire\" holds 25 groups, and a system here keeps 20: the read "
                       "left out the group(s) \"G21\", \"G22\", \"G23\", \"G24\" and \"G25\", "
                       "with their 10 channel(s). They are still in the scanner."));
}

// On a BCD325P2, a channel without a tone keeps its NAC only where the record can carry it (audio
// type Digital); the read names each channel whose NAC it left out, and keeps the audio type.
TEST_F(ReadTest, ChannelsWhoseNacTheirRecordsCannotKeepAreNamed)
{
    fake.model = QStringLiteral("BCD325P2");
    fake.version = QStringLiteral("Version 1.07.02");
    std::vector<test::FakeSystem> systems = test::three_systems();
    test::FakeGroup &dispatch = systems[0].groups[0];
    int index = 40;
    for (const char *audio : {"0", "1", "2"}) {
        test::FakeChannel channel;
        channel.index = ++index;
        channel.name = QStringLiteral("NAC %1").arg(QLatin1String(audio));
        channel.frequency = QStringLiteral("0155") + QLatin1String(audio) + QStringLiteral("000");
        channel.audio_type = QLatin1String(audio);
        channel.p25nac = QStringLiteral("293");
        dispatch.channels.push_back(channel);
    }
    fake.systems = systems;
    auto window = open();
    ASSERT_TRUE(listed(*window));
    read(*window, {0});
    ASSERT_TRUE(closed(*window));

    const auto cells = [this](const char *key) -> QString {
        const model::DataNode *channel = ws.tv_data.node(QLatin1String(key));
        const QStringList f =
            channel ? channel->text().split(QLatin1Char(',')) : QStringList(17, QString());
        return f[13] + QLatin1Char('|') + f[14];
    };
    EXPECT_EQ(cells("FRQ-001-00-0003"), QStringLiteral("All|"));
    EXPECT_EQ(cells("FRQ-001-00-0004"), QStringLiteral("Analog|"));
    EXPECT_EQ(cells("FRQ-001-00-0005"), QStringLiteral("Digital|293"));
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral(
            "The scanner holds a NAC for these 2 channel(s) that their records cannot keep "
            "without changing what an upload sends (a NAC on a channel without a tone sends it as "
            "digital); the read left it out: \"Fire\" / \"Dispatch\" / \"NAC 0\" (0155.0000, "
            "NAC 293); \"Fire\" / \"Dispatch\" / \"NAC 1\" (0155.1000, NAC 293)."));
}

TEST_F(ReadTest, AListThatComesBackOnItselfStopsTheRead)
{
    // The last group of the conventional system points back to its first.
    fake.commands.insert(QStringLiteral("GIN"), [this](const QStringList &fields) {
        QStringList answer = fake.gin_answer(fields.value(1).toInt()).split(QLatin1Char(','));
        if (fields.value(1) == QLatin1String("14"))
            answer[6] = QStringLiteral("11");
        return answer.join(QLatin1Char(','));
    });
    auto window = open();
    ASSERT_TRUE(listed(*window));
    read(*window, {0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.messages().size() == 2; }, test::patience_ms));
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("a second time")));
    EXPECT_EQ(fake.lines().constLast(), QStringLiteral("GIN,11"));
    EXPECT_EQ(refreshes, 0);
}

// Each query follows its own documented tick (25 ms for systems, trunk settings, groups, entries
// and band plans, 50 ms for quick keys, sites and site frequencies, 250 ms before each system);
// the first query of a chain goes out at once, and the read waits for nothing else.
TEST_F(ReadTest, EachQueryHasOneDocumentedTickAndTheReadNoWaitOfItsOwn)
{
    timing = {25, 50, 250, test::patience_ms, test::patience_ms, 2};
    QStringList log;
    test::LoggedClock clock(log);
    auto window = open(&clock);
    QObject::connect(&window->link(), &scanner::SerialLink::command_sent,
        [&log](const QString &command) { log << command; });
    ASSERT_TRUE(listed(*window));
    EXPECT_EQ(log.mid(log.indexOf(QStringLiteral("SIN,10"))),
        QStringList({"SIN,10", "tick 25", "SIN,20", "tick 25", "SIN,30", "tick 25", "TRN,10",
            "tick 25", "TRN,20", "tick 25", "TRN,30", "tick 50", "QGL,10", "tick 50", "QGL,20",
            "tick 50", "QGL,30", "QSL"}));
    log.clear();
    read(*window);
    ASSERT_TRUE(closed(*window));
    EXPECT_EQ(log.mid(0, log.indexOf(QStringLiteral("EPG"))),
        QStringList({"tick 250", "GIN,11", "tick 25", "CIN,12", "tick 25", "CIN,13", "tick 25",
            "GIN,14", "tick 250", "SIF,21", "tick 50", "SIF,24", "tick 50", "TFQ,22", "tick 50",
            "TFQ,23", "tick 50", "TFQ,25", "GIN,26", "tick 25", "TIN,27", "tick 25", "TIN,28",
            "tick 250", "SIF,31", "tick 50", "TFQ,32", "GIN,33", "tick 25", "TIN,34", "tick 250",
            "tick 25", "MCP,21", "tick 25", "ABP,31", "tick 25"}));
}

TEST_F(ReadTest, DebugModeTracesTheReadAndEveryReadKeepsItsEmptyGroups)
{
    auto window = open();
    ASSERT_TRUE(listed(*window));
    window->debug_box->setChecked(true);
    read(*window, {0});
    ASSERT_TRUE(closed(*window));
    QFile trace(core::app_data_folder() + QStringLiteral("/readdata.txt"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(trace.readAll()).split(QStringLiteral("\r\n"));
    const QStringList expected = {"readtimer readpointer:1", "readdat gindex:1",
        "readdat tfreqreadindex:1", "cmd3 readpointer1", "readgroup conv not empty sending GIN 11",
        "GROUPGIN,type,Dispatch,.,0,00000000N,000000000W,5,0", "INDUX:1", "comm gsystemindex: 14",
        "comm csystemindex: 12", "com-st1 rmode:1", "in gtimer", "gtimer CIN zenden12",
        "com in rmode1", "com-st2 rmode leeg/einde:0", "gtimer GIN zenden14",
        "comm group is leeg, enkele lijn schrijven1 2", "com einde lezen, temp maken",
        "readtimer readpointer:3", "readtimer ending read4"};
    int at = 0;
    for (const QString &line : expected) {
        const int found = int(lines.indexOf(line, at));
        EXPECT_GE(found, at) << qPrintable(line);
        at = std::max(at, found);
    }
    QFile groups(core::app_data_folder() + QStringLiteral("/tread.txt"));
    ASSERT_TRUE(groups.open(QIODevice::ReadOnly));
    EXPECT_EQ(groups.readAll(), QByteArray("CHN,,,,,,,,,,,,,,\r\n"));
}

TEST_F(ReadTest, ClosingTheWindowDuringTheReadStopsItAndKeepsTheData)
{
    fake.script(QStringLiteral("TFQ"), test::Scripted::held());
    auto window = open();
    ASSERT_TRUE(listed(*window));
    const QStringList before = dump(ws.tv_data);
    read(*window);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fake.lines().contains(QStringLiteral("TFQ,22")); }, test::patience_ms));
    window->request_close();
    ASSERT_TRUE(closed(*window));
    ASSERT_TRUE(fake.catch_up());
    const QStringList lines = fake.lines();
    EXPECT_EQ(lines.mid(lines.indexOf(QStringLiteral("EPG"))), QStringList({"EPG", "KEY,S,P"}));
    EXPECT_EQ(dump(ws.tv_data), before);
    EXPECT_EQ(refreshes, 0);
}

} // namespace

namespace {

TEST_F(ReadTest, TheWindowShowsTheReadAndIsLockedWhileItRuns)
{
    fake.script(QStringLiteral("TIN"), test::Scripted::held());
    auto window = open();
    window->show();
    ASSERT_TRUE(listed(*window));
    shoot(*window, "read-listed");
    read(*window);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fake.lines().contains(QStringLiteral("TIN,27")); }, test::patience_ms));
    shoot(*window, "read-running");
    EXPECT_FALSE(window->read_frame->isEnabled());
    EXPECT_FALSE(window->connect_frame->isEnabled());
    EXPECT_FALSE(window->scanner_list()->isEnabled());
    EXPECT_FALSE(window->delete_all_button->isEnabled()); // "Delete All"
    EXPECT_EQ(window->read_mode(), 4);
    fake.release_held();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->status_label->text() == QLatin1String("OK"); }, test::patience_ms));
    shoot(*window, "read-done");
    EXPECT_EQ(copies, 1);
    ASSERT_TRUE(closed(*window));
}

} // namespace
