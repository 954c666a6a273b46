// The activity log on a scripted reception: the records and their hit counts, the rows that move
// to the top, the Quick Log's keys, pausing, the 500-row limit; and its files: the history file,
// the CSV log and the "Save Log" export against fixture files, byte for byte.
#include "heard.h"
#include "scanner/vc/activity_log.h"
#include "scanner/vc/log_files.h"
#include "support/fake_audio_capture.h"
#include "support/non_regular_files.h"
#include "support/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace scanner::vc;
using test::file_bytes;
using test::Heard;

namespace {

class Reception
{
public:
    Reception()
        : log(state, clock)
    {
        log.locale = QLocale(QLocale::English, QLocale::UnitedKingdom); // "HH:mm", "dd/MM/yyyy"
        log.options.to_file = true;
        log.append_line = [this](const QString &line) { lines << line; };
        log.press_panel_key = [this](int key) { keys << key; };
        log.arm_quick_log_delay = [this] { ++delays; };
    }

    void hear(const Heard &h)
    {
        test::put_reception(state, h);
        state.set_busy(true);
        log.tick();
        log.tick(); // the same transmission logs once
    }
    void end()
    {
        state.set_busy(false);
        log.transmission_ended();
        clock.advance_ms(60'000);
        log.tick();
    }
    QStringList row(int r) const { return log.rows().row_texts(r).mid(0, log_field_count); }
    QString row_line(int r) const { return row(r).join(QLatin1Char(',')); }

    test::FakeClock clock;
    ReceptionState state;
    ActivityLog log;
    QStringList lines;
    QList<int> keys;
    int delays = 0;
};

const Heard metro {"1234", "", "Metro", "Police", "Dispatch", "0", "FM", "NONE", 12};
const Heard fire {"", "154.4150", "County", "Fire", "Tac 1", "64", "NFM", "NONE", 30};

} // namespace

TEST(ActivityLog, ScriptedReceptionGivesRecordsCountsAndKeys)
{
    Reception rx;
    rx.log.options.subtones = true;
    rx.log.options.quick_log = QuickLog::Resume;
    rx.log.display.frequency_line = "855.1250";
    rx.log.display.p25 = true;

    rx.hear(metro);
    EXPECT_EQ(
        rx.state.call_field(CallField::Frequency), "855.1250"); // the display's frequency, kept
    rx.end();
    rx.log.display.p25 = false;
    rx.hear(metro); // once more: the same row counts on
    rx.end();
    rx.hear(fire);
    rx.end();
    Heard other = metro;
    other.group = "Fire"; // the same talkgroup in another group counts apart
    rx.hear(other);
    rx.state.set_call_field(CallField::UnitId, "4711"); // a unit shown while idle
    rx.end();
    rx.log.display.mode_label = "Tone-Out Hold";
    rx.state.set_call_field(CallField::ToneA, " A :   0.0Hz");
    rx.state.set_call_field(CallField::ToneB, " B : 1200.0Hz");
    rx.log.tick(); // a silent A tone logs nothing
    rx.state.set_call_field(CallField::ToneA, " A : 1000.0Hz ");
    rx.log.tick();
    rx.log.tick();

    const QStringList expected_lines = {
        "LOG,Metro/Police,855.1250,1234,,,NONE,1,Dispatch,P25,12,09:26,14/03/2026",
        "LOG,Metro/Police,855.1250,1234,,,NONE,2,Dispatch,FM,12,09:27,14/03/2026",
        "LOG,County/Fire,154.4150,,,C67.0,NONE,1,Tac 1,NFM,30,09:28,14/03/2026",
        "SUB,County/Fire,154.4150,,,C67.0,,2,Tac 1,NFM,30,09:28,14/03/2026",
        "LOG,Metro/Fire,855.1250,1234,,,NONE,1,Dispatch,FM,12,09:29,14/03/2026",
        "UID,Metro/Fire,,1234,4711,,,1,,,,09:30,14/03/2026",
        "T-OUT,A : 1000.0Hz / B : 1200.0Hz,,,,,,,,TONE-OUT,,09:30,14/03/2026",
    };
    EXPECT_EQ(rx.lines, expected_lines);
    // Newest on top; the repeated talkgroup is one row with its count and latest time.
    const QStringList expected_rows = {expected_lines[6], expected_lines[5], expected_lines[4],
        expected_lines[3], expected_lines[2],
        "LOG,Metro/Police,855.1250,1234,,,NONE,2,Dispatch,P25,12,09:27,14/03/2026"};
    for (int r = 0; r < expected_rows.size(); ++r)
        EXPECT_EQ(rx.row_line(r + 1), expected_rows[r]) << r + 1;
    EXPECT_TRUE(rx.log.rows().text(7, 0).isEmpty());
    EXPECT_EQ(rx.keys, QList<int>({6, 6, 6, 6})); // "Log And Resume" at every start
}

TEST(ActivityLog, HitCountsByOptionAndKind)
{
    struct Case
    {
        bool every_event;
        QStringList counts; // rows 1.. after three hits of the talkgroup
    };
    for (const Case &c : {Case {false, {"3"}}, Case {true, {"3", "2", "1"}}}) {
        Reception rx;
        rx.log.options.every_event = c.every_event;
        for (int i = 0; i < 3; ++i) {
            rx.hear(metro);
            rx.end();
        }
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(rx.log.rows().text(r + 1, LogCount), c.counts.value(r)) << c.every_event;
    }

    Reception rx;
    rx.hear(fire);
    rx.end();
    Heard renamed = fire;
    renamed.channel = "Tac 2"; // the same frequency under another name counts apart
    rx.hear(renamed);
    rx.end();
    rx.hear(fire);
    rx.end();
    EXPECT_EQ(rx.row(1).mid(0, 9).join(','), "LOG,County/Fire,154.4150,,,C67.0,NONE,2,Tac 1");
    EXPECT_EQ(rx.log.rows().text(2, LogCount), "1");
    EXPECT_EQ(rx.log.hit_count_by_uid("99"), "1");
    EXPECT_EQ(rx.log.hit_row(), 501);
    EXPECT_EQ(rx.log.hit_count("1234", "Metro/Police"), "");
    // A reception with neither frequency nor talkgroup is a new row counting 1.
    rx.hear({"", "", "Sys", "Grp", "", "0", "AM", "NONE", 0});
    EXPECT_EQ(rx.log.rows().text(1, LogCount), "1");
    EXPECT_EQ(rx.log.rows().text(1, LogSystem), "Sys/Grp");
}

TEST(ActivityLog, PausedLogsToFileAndActsButLeavesTheTable)
{
    Reception rx;
    rx.log.options.quick_log = QuickLog::Lockout;
    rx.log.options.subtone_delay = true;
    rx.log.paused = true;
    rx.hear(metro);
    rx.state.set_call_field(CallField::UnitId, "77");
    rx.log.tick();
    rx.log.tick();
    EXPECT_EQ(rx.lines.size(), 2); // LOG, and the unit once
    EXPECT_TRUE(rx.log.rows().text(1, 0).isEmpty());
    EXPECT_EQ(rx.delays, 1); // the delayed Quick Log, armed
    EXPECT_TRUE(rx.keys.isEmpty());
    rx.log.quick_log_action();
    EXPECT_EQ(rx.keys, QList<int>({23}));

    // "Clear Log" keeps what was last logged: a unit still shown is not logged again.
    rx.log.paused = false;
    rx.log.clear_log_rows();
    rx.log.tick();
    EXPECT_EQ(rx.lines.size(), 2);
    // Once the talkgroup is gone the unit is forgotten and logs again when it returns.
    rx.log.forget_unit();
    rx.log.tick();
    EXPECT_EQ(rx.lines.size(), 3);
    // "CloseCall" stands alone; a menu on the display logs nothing.
    rx.end();
    rx.state.set_menu_display(true);
    rx.hear({"", "162.4000", "CloseCall", "Hits", "", "0", "FM", "NONE", 0});
    EXPECT_EQ(rx.lines.size(), 3);
    rx.state.set_menu_display(false);
    rx.log.tick();
    EXPECT_EQ(rx.log.rows().text(1, LogSystem), "CloseCall");
}

TEST(ActivityLog, FiveHundredRowsKeepTheNewest)
{
    Reception rx;
    for (int i = 1; i <= 501; ++i)
        rx.log.add_log_record(QStringLiteral("UID,S/G,,,%1,,,1,,,,t,d").arg(i));
    EXPECT_EQ(rx.log.rows().text(1, LogUid), "501");
    EXPECT_EQ(rx.log.rows().text(500, LogUid), "2");
    EXPECT_EQ(rx.log.hit_count_by_uid("1"), "1"); // pushed out: unknown again
    EXPECT_EQ(rx.log.hit_count_by_uid("2"), "2");
    EXPECT_EQ(rx.log.hit_row(), 500);
    rx.log.move_log_row_to_top();
    EXPECT_EQ(rx.log.rows().text(1, LogUid), "2");
    EXPECT_EQ(rx.log.rows().text(2, LogUid), "501");
}

TEST(ActivityLog, SubtoneTexts)
{
    const std::pair<const char *, const char *> cases[] = {
        {"0", ""}, {"", ""}, {"64", "C67.0"}, {"128", "D023"}, {"9000", "D9000"}, {"20", "D"}};
    for (const auto &[code, text] : cases)
        EXPECT_EQ(log_subtone_text(code), QLatin1String(text)) << code;
}

// --- the files ---

namespace {

QByteArray fixture_bytes(const char *name)
{
    const QByteArray bytes = file_bytes(test::fixture(QStringLiteral("vc_log/") + name));
    EXPECT_FALSE(bytes.isEmpty()) << name;
    return bytes;
}

} // namespace

TEST(ActivityLogFiles, HistoryCsvAndSavedLogEqualTheirFixtures)
{
    test::TempEnvironment env;
    Reception rx;
    rx.hear(metro);
    rx.end();
    rx.hear(fire);
    rx.end();
    rx.hear(metro);
    rx.end();
    rx.log.add_log_record(R"(UID,Say "hi",,,9,,,1,,,,t,d)");
    EXPECT_EQ(history_file_bytes(rx.log.rows()), fixture_bytes("loggrid.ini"));
    EXPECT_EQ(saved_log_bytes(rx.log.rows()), fixture_bytes("saved_log.csv"));

    LogFileWriter writer;
    const QString csv = env.path("log.csv");
    for (int on = 0; on < 2; ++on) { // switched on twice: two head pairs
        writer.append_line(csv, log_file_title);
        writer.append_line(csv, log_header);
    }
    for (const QString &line : rx.lines)
        writer.append_line(csv, line);
    EXPECT_EQ(file_bytes(csv), fixture_bytes("log.csv"));

    // The history reads back as it was, quotes included; an older file without doubled quotes
    // and a short one read too.
    ActivityLog again(rx.state, rx.clock);
    read_history_bytes(fixture_bytes("loggrid.ini"), again.rows());
    again.reindex();
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(again.rows().row_texts(r), rx.log.rows().row_texts(r)) << r;
    EXPECT_EQ(again.hit_count("1234", "Metro/Police"), "3");
    read_history_bytes("\"LOG\",\"a\"\r\n\"UID\"", again.rows());
    EXPECT_EQ(again.rows().text(1, 1), "a");
    EXPECT_EQ(again.rows().text(1, 2), "UID");
    EXPECT_EQ(again.rows().text(1, 3), "");
    EXPECT_EQ(again.rows().text(2, 0), "");
}

TEST(ActivityLogFiles, AnEmptyHistoryAndColumnWidths)
{
    Reception rx;
    const QByteArray saved = saved_log_bytes(rx.log.rows());
    const QList<QByteArray> lines = saved.split('\n');
    EXPECT_EQ(lines.size(), 503); // two head lines, 500 rows, nothing after the last CR LF
    EXPECT_EQ(lines[2], ",,,,,,,,,,,,,\r");
    const QByteArray history = history_file_bytes(rx.log.rows());
    EXPECT_TRUE(history.startsWith(R"("","","","","","","","","","","","","")"
                                   "\r\n"));
    EXPECT_EQ(history.count('\n'), 500);

    struct Case
    {
        int col;
        const char *stored;
        int twips;
    };
    for (const Case &c :
        {Case {0, "50", 100}, Case {0, "5000", 1000}, Case {0, "500", 500}, Case {3, "50", 1000},
            Case {3, "20000", 10000}, Case {3, "900", 900}, Case {1, "abc", 1000}})
        EXPECT_EQ(history_column_width(c.col, c.stored), c.twips) << c.col << c.stored;
}

TEST(ActivityLogFiles, AFileThatCannotBeWrittenIsReportedOnceByName)
{
    test::TempEnvironment env;
    LogFileWriter writer;
    QStringList reports;
    writer.report = [&](const QString &m) { reports << m; };
    const QString bad = env.path("missing/folder/log.csv");
    EXPECT_FALSE(writer.append_line(bad, "a"));
    EXPECT_FALSE(writer.append_line(bad, "b"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("log.csv")) << reports[0].toStdString();
    EXPECT_FALSE(writer.write_file(env.path("missing/x.csv"), "x"));
    EXPECT_EQ(reports.size(), 2);

    // Neither the history file nor the running log goes into a device, a pipe or a folder.
    for (const test::NonRegularFile &special :
        test::make_non_regular_files(env.root(), QStringLiteral("log"), QStringLiteral(".csv"))) {
        reports.clear();
        EXPECT_FALSE(writer.write_file(special.path, "x")) << special.kind.toStdString();
        EXPECT_FALSE(writer.append_line(special.path, "a")) << special.kind.toStdString();
        EXPECT_EQ(reports.size(), 1) << special.kind.toStdString();
        EXPECT_TRUE(test::still_not_regular(special)) << special.kind.toStdString();
    }
}
