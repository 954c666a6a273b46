// Reading, sending and resetting against the fake scanner: the lines it receives, the gaps
// between them, the controls a read fills, and how each failure ends.
#include "core/port.h"
#include "scanner/config/config_controls.h"
#include "scanner/config/config_transfer.h"
#include "scanner/config/config_values.h"
#include "support/fake_scanner.h"
#include "support/fake_scanner_settings.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace scanner::config;

namespace {

// "TON,1-9,0" gives "TON,1" .. "TON,9", "TON,0"; other texts stand for themselves.
QStringList expand(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items) {
        const QString text = QLatin1String(item);
        // Only a text with both a comma and a dash is a range. "SSP,11" has no dash and passes
        // through, and OMS lines are left out by name.
        if (!text.contains(QLatin1Char('-')) || !text.contains(QLatin1Char(','))
            || text.startsWith(QLatin1String("OMS"))) {
            out << text;
            continue;
        }
        const QString name = text.section(QLatin1Char(','), 0, 0);
        const QString range = text.section(QLatin1Char(','), 1, 1);
        for (int i = range.section(QLatin1Char('-'), 0, 0).toInt();
             i <= range.section(QLatin1Char('-'), 1, 1).toInt(); ++i)
            out << name + QLatin1Char(',') + QString::number(i);
        // A third field is one more index after the range. The scanner's ten slots are asked as 1
        // to 9 and then 0, so "TON,1-9,0" gives ten lines and "SGP,1-5" gives five.
        if (text.count(QLatin1Char(',')) == 2)
            out << name + QLatin1Char(',') + text.section(QLatin1Char(','), 2, 2);
    }
    return out;
}

// Field 0, with the index for the indexed records: what identifies a line of the send.
QStringList heads(const QStringList &lines)
{
    static const QStringList indexed = {QStringLiteral("TON"), QStringLiteral("SGP"),
        QStringLiteral("CSP"), QStringLiteral("SSP"), QStringLiteral("BBS")};
    QStringList out;
    for (const QString &line : lines) {
        const QString name = line.section(QLatin1Char(','), 0, 0);
        // An indexed record keeps its first two fields and KEY its first three: "TON,1,FIRE,..."
        // becomes "TON,1", "CLC,1,1,..." becomes "CLC", and "KEY,H,P" stays whole.
        out << (indexed.contains(name) || name == QLatin1String("KEY")
                ? line.section(QLatin1Char(','), 0, indexed.contains(name) ? 1 : 2)
                : name);
    }
    return out;
}

QString shown(const ConfigValues &v, const QString &name)
{
    const ConfigValue *c = v.find(name);
    if (c->kind == ValueKind::List)
        return c->position < 0 ? QStringLiteral("<none>") : c->entries.at(c->position);
    if (c->kind == ValueKind::Check)
        return QString::number(c->state);
    return c->text;
}

// One "name=value" text for each control, so that a comparison of two snapshots covers every
// control and a difference names the one concerned.
QStringList snapshot(const ConfigValues &v)
{
    QStringList out;
    for (const QString &name : v.names())
        out << name + QLatin1Char('=') + shown(v, name);
    return out;
}

// Joins a ConfigTransfer to a fake scanner by the path of its port, with controls in their
// starting state. The transfer works through the event loop, so a job is started, awaited by
// running() and then judged by the lines the scanner got, the dialogs shown and the values left in
// the controls.
class TransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // scanner.
        ASSERT_TRUE(fake.ok());
        add_config_controls(values);
        port.port_path = fake.device();
        transfer.set_port(&port, &guard);
        // Takes the place of the pauses between lines: it notes the length asked for and answers
        // 0, so the tests compare the gaps as numbers and do not have to sit through them.
        transfer.set_pacer([this](int ms) {
            waits.push_back(ms);
            return 0;
        });
        // Silence and what is no answer are told when the time runs out.
        transfer.link().set_answer_timeout(test::judged_time_out_ms);
        use_model(QStringLiteral("BCD996XT"));
    }

    // Builds a new settings memory for the model. The model is set first because the settings are
    // made from the fake scanner. A reference to the former memory is no longer valid after this
    // call.
    void use_model(const QString &model)
    {
        fake.model = model;
        settings = std::make_unique<test::FakeScannerSettings>(fake);
    }

    // Runs a transfer to its end; a clean log and wait list first.
    void run(void (ConfigTransfer::*job)())
    {
        // The log and the gaps afterwards belong to this job alone. Dialogs are not cleared here,
        // so a test that counts messages over several jobs can do so, and others clear them first.
        fake.clear_log();
        waits.clear();
        (transfer.*job)();
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !transfer.running(); }, test::patience_ms));
        // Whatever the program still sent arrives in the log before the test looks.
        ASSERT_TRUE(fake.catch_up());
    }

    // The 66 lines of a full read: "KEY,H,P" and two "PRG" to connect, 62 queries, and "EPG" to
    // leave program mode. A model is asked for one backlight record, "BKL" or "BLT". Tests compute
    // other counts from this list, so a new query belongs here.
    static QStringList read_lines(bool bkl)
    {
        return expand({"KEY,H,P", "PRG", "PRG", "BSP", "GDO", "SCN", "CNT", "MDL", "VER",
                   "TON,1-9,0", "SGP,1-5", "WXS", "CSP,1-9,0", "SSP,1-9", "SSP,11", "SSP,12", "CLC",
                   "SHK", "BBS,1-9,0", "SCO", "AGV", "PRI", "OMS", "KBP", "BSV"})
            + QStringList {
                bkl ? QStringLiteral("BKL") : QStringLiteral("BLT"), QStringLiteral("EPG")};
    }

    // The order of the members matters: settings is built on fake and transfer on values, so what
    // is used comes first and is destroyed later.
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeScanner fake;
    std::unique_ptr<test::FakeScannerSettings> settings;
    ConfigValues values;
    ConfigTransfer transfer {values};
    core::PortSettings port;
    core::PortGuard guard;
    std::vector<int> waits;
};

TEST_F(TransferTest, ReadAsksEveryQueryInOrderAndFillsTheControls)
{
    run(&ConfigTransfer::read_from_scanner);
    EXPECT_EQ(fake.lines(), read_lines(true));
    // One gap follows each line: 65 of 200 ms, then the 0 after "EPG".
    std::vector<int> gaps(size_t(read_lines(true).size() - 1), 200);
    gaps.push_back(0); // "EPG": the port closes at once
    EXPECT_EQ(waits, gaps);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    EXPECT_FALSE(transfer.link().is_open());
    // The boxes show the fields in a readable form: the frequency 01544300 of the first tone
    // record as "0154.4300" and its tone 6009 as "600.9". For lists the text of the chosen entry
    // is compared, so a wrong position shows up here as well.
    const std::pair<const char *, const char *> filled[] = {{"Text16", "0406.0000"},
        {"Combo19(0)", "12.5"}, {"Combo19(1)", "10M"}, {"blcombo(4)", "Mode 2 (Freq/TGid)"},
        {"blcombo(5)", "On"}, {"Combo21", "-05.0"}, {"Label4", "BCD996XT"},
        {"Label5", "Version 1.02.03"}, {"Text8(0)", "FIRE"}, {"Text9(0)", "0154.4300"},
        {"Combo9(0)", "Infinite"}, {"Combo9(1)", "10"}, {"Text10(0)", "600.9"},
        {"samel1(2)", "006003"}, {"wxdelay", "-5"}, {"Text3(1)", "AIR MIL"},
        {"Text1(1)", "0225.0000"}, {"holt(1)", "7"}, {"ssholt(0)", "7"}, {"sswait(0)", "300"},
        {"ssholt(11)", "36"}, {"ccmode", "CC Priority"}, {"Combo15", "Inf."},
        {"Combo24(2)", "Bandscope"}, {"bs_high(2)", "0137.0000"}, {"Combo4", "-2"},
        {"Text4", "150"}, {"combo25(3)", "9"}, {"Text6", "25"}, {"opentext(1)", "  WORLD"},
        {"Combo7", "5"}, {"cmb_bsv", "8"}, {"blcombo(2)", "Middle"}, {"blcombo(1)", "Green"}};
    for (const auto &[name, value] : filled)
        EXPECT_EQ(shown(values, QLatin1String(name)), QLatin1String(value)) << name;
}

TEST_F(TransferTest, ReadOfAP2ModelAsksItsExtraProgramModeAndSearch15)
{
    use_model(QStringLiteral("BCD325P2"));
    // This box tells the transfer to treat the scanner as a P2 model. It is set by hand, because
    // the extra program mode line goes out before the model has been asked.
    values.set_check_state(QStringLiteral("Check5"), 1);
    run(&ConfigTransfer::read_from_scanner);
    QStringList expected = read_lines(false);
    // Index 3 is the place after "KEY,H,P" and the two usual "PRG" lines.
    expected.insert(3, QStringLiteral("PRG"));
    // Looked up by its text, so the line inserted above does not shift the place.
    expected.insert(expected.indexOf(QStringLiteral("SSP,12")) + 1, QStringLiteral("SSP,15"));
    EXPECT_EQ(fake.lines(), expected);
    // Gaps and lines share their index, so this is the gap after the extra "PRG": 100 where the
    // others have 200.
    EXPECT_EQ(waits.at(3), 100);
    EXPECT_EQ(shown(values, QStringLiteral("blcombo(0)")), QStringLiteral("Keypress"));
}

TEST_F(TransferTest, ReadThenSendLeavesTheScannerAsItWas)
{
    // The two models take different backlight records, "BKL" and "BLT", so both ways are covered.
    for (const char *model : {"BCD996XT", "BCD396XT"}) {
        SCOPED_TRACE(model);
        use_model(QLatin1String(model));
        // A copy, taken after use_model() because that call replaces the memory, and before the
        // send writes to it.
        const auto before = settings->memory;
        run(&ConfigTransfer::read_from_scanner);
        run(&ConfigTransfer::send_to_scanner);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(settings->memory.value(it.key()), it.value()) << qPrintable(it.key());
        // The loop only visits records that were there before; the equal size shows that the send
        // added none.
        EXPECT_EQ(settings->memory.size(), before.size());
        EXPECT_FALSE(transfer.link().is_open());
    }
}

// A number tag of "NONE" (no tag) goes back to the scanner as "NONE"; a tag of 0 stays 0.
TEST_F(TransferTest, NoneTagsComeBackAsNoneAndZeroStaysZero)
{
    // A reference into the fake scanner's memory: later reads and sends work on the same records.
    // It holds because this test does not change the model.
    auto &m = settings->memory;
    m[QStringLiteral("CLC")][10] = QStringLiteral("NONE");
    m[QStringLiteral("CSP,1")][16] = QStringLiteral("NONE");
    m[QStringLiteral("CSP,2")][16] = QStringLiteral("0");
    // Index 10 is left out, as the read does not ask for it. One search gets 0 among the others
    // with "NONE", so that mixing up the two would be seen.
    for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12})
        m[QStringLiteral("SSP,%1").arg(index)][8] =
            index == 5 ? QStringLiteral("0") : QStringLiteral("NONE");
    // This is a copy, unlike m, so it still holds the state before the send.
    const auto before = m;
    run(&ConfigTransfer::read_from_scanner);
    // The indices differ by group: cstag(1) belongs to "CSP,1", while sstag counts from 0, so
    // sstag(4) is "SSP,5" and sstag(11) is "SSP,12".
    const std::pair<const char *, const char *> tags[] = {{"Text15", "NONE"}, {"cstag(1)", "NONE"},
        {"cstag(2)", "0"}, {"sstag(0)", "NONE"}, {"sstag(4)", "0"}, {"sstag(11)", "NONE"}};
    for (const auto &[name, tag] : tags)
        EXPECT_EQ(shown(values, QLatin1String(name)), QLatin1String(tag)) << name;
    run(&ConfigTransfer::send_to_scanner);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(m.value(it.key()), it.value()) << qPrintable(it.key());
    // Read again, the tags are what they were.
    run(&ConfigTransfer::read_from_scanner);
    for (const auto &[name, tag] : tags)
        EXPECT_EQ(shown(values, QLatin1String(name)), QLatin1String(tag)) << name;
}

TEST_F(TransferTest, SendWritesTheTableInOrderWithItsGaps)
{
    // The send writes what the controls hold, so a read fills them with the fake scanner's known
    // values first.
    run(&ConfigTransfer::read_from_scanner);
    run(&ConfigTransfer::send_to_scanner);
    // The read asks for ten CSP, BBS and TON records each, but the send writes only two of each
    // kind here. "OMS" goes out three times, a second "PRG" step follows "CLC", and both backlight
    // records are sent whatever the model is.
    const QStringList expected =
        expand({"KEY,H,P", "PRG", "PRG", "CLC", "PRG", "OMS", "OMS", "OMS", "BSP", "SCN", "GDO",
            "CNT", "BKL", "BSV", "SGP,1-5", "CSP,1-2", "SSP,1-9", "SSP,11", "SSP,12", "SCO",
            "BBS,1", "BBS,3", "WXS", "TON,1-2", "SHK", "AGV", "BLT", "KBP", "PRI", "EPG", "EPG"});
    const QStringList sent = fake.lines();
    EXPECT_EQ(heads(sent), expected);
    EXPECT_EQ(sent.at(3), QStringLiteral("CLC,1,1,,3,7,INF,1010101,1,9,.,5,RED,2"));
    // The first tone record in full: the frequency box's 0154.4300 goes back to eight digits
    // without a point and the tone 600.9 to 6009.
    EXPECT_EQ(sent.at(expected.indexOf(QStringLiteral("TON,1"))),
        QStringLiteral("TON,1,FIRE,01544300,NFM,1,INF,3,7,6009,,15000,rsv,rsv,1,RED,2,1,,"));
    // Gaps for the 45 lines in order. These eight belong to "KEY" up to the third "OMS", which is
    // followed by the long one of 500. The next six are "BSP" to "BSV". Of the five SGP lines the
    // last has no gap. The sum counts two CSP, eleven SSP, one SCO, two BBS, one WXS and two TON
    // lines. The final seven run from "SHK" to the second "EPG".
    std::vector<int> gaps = {200, 200, 200, 100, 200, 200, 200, 500};
    for (int i = 0; i < 6; ++i)
        gaps.push_back(100);
    gaps.insert(gaps.end(), {100, 100, 100, 100, 0});
    gaps.insert(gaps.end(), 2 + 11 + 1 + 2 + 1 + 2, 200);
    gaps.insert(gaps.end(), {100, 100, 100, 500, 500, 500, 100});
    EXPECT_EQ(waits, gaps);
}

TEST_F(TransferTest, AFailedReadChangesNoControl)
{
    struct Case
    {
        const char *at;
        test::Scripted answer;
        const char *says;
    };
    // Covers no answer, both forms of refusal, an unreadable answer and a late one, at different
    // points of the read. "BKL" is the last query before "EPG": even there, with all other records
    // received, no control may have changed, so values are kept back until the read is complete.
    const Case cases[] = {
        {"BSP", test::Scripted::silence(), "did not answer \"BSP\""},
        {"SSP", test::Scripted::reply(QStringLiteral("ERR")), "refused \"SSP,1\""},
        {"CLC", test::Scripted::reply(QStringLiteral("CLC,NG")), "refused \"CLC\""},
        {"TON", test::Scripted::garbage(), "answer to \"TON,1\" was not"},
        {"BKL", test::Scripted::held(), "did not answer \"BKL\""}, // an answer after the time-out
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        const QStringList before = snapshot(values);
        dialogs.clear();
        // The script is tied to the command's name, so it meets the first query of that kind:
        // "SSP,1" and "TON,1" in the messages.
        fake.script(QLatin1String(c.at), c.answer);
        run(&ConfigTransfer::read_from_scanner);
        EXPECT_EQ(snapshot(values), before);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.last_message().contains(QLatin1String(c.says)))
            << qPrintable(dialogs.last_message());
        EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("no setting was changed")));
        // A read that fails still sends "EPG", so the scanner does not stay in program mode.
        EXPECT_EQ(fake.lines().constLast(), QStringLiteral("EPG"));
        EXPECT_FALSE(transfer.link().is_open());
        // Otherwise a script could act on the next case as well.
        fake.clear_scripts();
    }
    // The window works on: the next read runs through.
    dialogs.clear();
    run(&ConfigTransfer::read_from_scanner);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(shown(values, QStringLiteral("Label4")), QStringLiteral("BCD996XT"));
}

TEST_F(TransferTest, ReadAndSendShowTheirProgressLineByLine)
{
    for (auto job : {&ConfigTransfer::read_from_scanner, &ConfigTransfer::send_to_scanner}) {
        QSignalSpy progress(&transfer, &ConfigTransfer::progress);
        QSignalSpy steps(&transfer, &ConfigTransfer::step_shown);
        run(job);
        // A read ends with one "EPG" and a send with two, and these have no step text. For the
        // read's 66 lines that makes 65 steps and the closing text, 66 in all.
        const bool read = job == &ConfigTransfer::read_from_scanner;
        // One step text for every line up to "EPG", then what was done.
        ASSERT_EQ(steps.size(), fake.lines().size() - (read ? 1 : 2) + 1);
        const QString first = steps.first().first().toString();
        EXPECT_TRUE(first.startsWith(
            read ? QLatin1String("Reading 1 of ") : QLatin1String("Sending 1 of ")))
            << qPrintable(first);
        EXPECT_TRUE(first.endsWith(QLatin1String(": KEY"))) << qPrintable(first);
        // The last entry is the closing text, so the step of the last line is the one before it.
        // For a read it must say 65 of 65, which shows that the total announced was right.
        const QString last = steps.at(steps.size() - 2).first().toString();
        const QString total = QString::number(steps.size() - 1);
        EXPECT_TRUE(last.contains(total + QLatin1String(" of ") + total)) << qPrintable(last);
        EXPECT_TRUE(steps.last().first().toString().startsWith(
            read ? QLatin1String("Read ") : QLatin1String("Sent ")));
        // The bar climbs from 0 towards 100 and goes at the end.
        std::vector<int> values;
        for (const QList<QVariant> &signal : progress)
            values.push_back(signal.first().toInt());
        EXPECT_EQ(values.front(), 0);
        // The final -1 is left out of the order check, since it is the signal that takes the bar
        // away and no amount of progress.
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end() - 1));
        EXPECT_GE(values[values.size() - 2], 95);
        EXPECT_EQ(values.back(), -1);
    }
}

TEST_F(TransferTest, AReadOrSendThatWentThroughSaysWhatItDid)
{
    // The last step text of a job: what the window shows once it has ended.
    const auto said = [this](void (ConfigTransfer::*job)()) {
        // The spy is made anew for each job, so the last text is this job's own. "<nothing>" would
        // mean that no step was shown at all, which differs from an empty text.
        QSignalSpy steps(&transfer, &ConfigTransfer::step_shown);
        run(job);
        return steps.isEmpty() ? QStringLiteral("<nothing>") : steps.last().first().toString();
    };
    // Every query but the connect lines and "EPG" brings a record.
    const int records = int(read_lines(true).size()) - 4;
    // The 66 lines less "KEY,H,P", two "PRG" and "EPG" leave 62 records. The first read changes
    // the fresh controls. The second finds the same values and has to say that nothing changed, so
    // the count is one of differences and not of values written.
    const QString first = said(&ConfigTransfer::read_from_scanner);
    EXPECT_TRUE(first.startsWith(
        QStringLiteral("Read %1 settings records from the BCD996XT; ").arg(records)))
        << qPrintable(first);
    EXPECT_TRUE(first.endsWith(QLatin1String(" settings changed."))) << qPrintable(first);
    EXPECT_EQ(said(&ConfigTransfer::read_from_scanner).toStdString(),
        QStringLiteral("Read %1 settings records from the BCD996XT; no setting changed.")
            .arg(records)
            .toStdString());
    // The connect lines and the two "EPG" are no settings lines. The BCD996XT knows no "BLT":
    // its refusal is named, with the reason.
    const QString sent = said(&ConfigTransfer::send_to_scanner);
    // Five lines are taken off: "KEY,H,P", two "PRG" and two "EPG". The "PRG" after "CLC" still
    // counts as a settings line, and so does the refused one.
    EXPECT_EQ(sent,
        QStringLiteral("Sent %1 settings lines to the scanner; it refused %2, the backlight line "
                       "of other models.")
            .arg(fake.lines().size() - 5)
            .arg(fake.lines().filter(QRegularExpression(QStringLiteral("^BLT,"))).value(0)));
    // A scripted answer serves one line: "CSP,1" is refused and "CSP,2" is taken. With the "BLT"
    // refusal that makes 2.
    fake.script(QStringLiteral("CSP"), test::Scripted::reply(QStringLiteral("CSP,NG")));
    EXPECT_TRUE(said(&ConfigTransfer::send_to_scanner)
                    .endsWith(QLatin1String(" to the scanner; it refused 2 of them.")));
    // A failure says so in its box; the window keeps no word of success.
    for (auto job : {&ConfigTransfer::send_to_scanner, &ConfigTransfer::read_from_scanner}) {
        fake.script(QStringLiteral("SSP"), test::Scripted::silence());
        // The text has to be cleared and not merely left out, or the window would still show the
        // step at which the job broke off.
        EXPECT_EQ(said(job), QString());
    }
    // One box lists the refused CSP line and two report the failures. The send before them, with
    // nothing but the expected "BLT" refusal, brought none.
    EXPECT_EQ(dialogs.messages().size(), 3);
}

TEST_F(TransferTest, ACancelEndsInProgramModeLeftAndSaysWhatWasDone)
{
    // Starts the job, cancels it once the scanner has had some lines, waits for its end.
    const auto cancel_after = [this](void (ConfigTransfer::*job)(), int lines) {
        dialogs.clear();
        // The job is started directly, since run() would wait for its end and leave no time for a
        // cancel.
        fake.clear_log();
        (transfer.*job)();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return fake.lines().size() >= lines; }, test::patience_ms));
        // By now the scanner may have had more lines than asked for, so the checks below use
        // limits and beginnings of texts instead of exact counts.
        transfer.cancel();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !transfer.running(); }, test::patience_ms));
        ASSERT_TRUE(fake.catch_up());
        EXPECT_EQ(fake.lines().constLast(), QStringLiteral("EPG"));
    };
    const QStringList before = snapshot(values);
    // Twelve lines lie well inside the 66 of a read, so some records have been received by then,
    // and a cancel must still discard them.
    cancel_after(&ConfigTransfer::read_from_scanner, 12);
    EXPECT_EQ(snapshot(values), before);
    EXPECT_LT(fake.lines().size(), read_lines(true).size());
    EXPECT_EQ(dialogs.messages(),
        QStringList {"Read From Scanner was cancelled; no setting was changed."});

    cancel_after(&ConfigTransfer::send_to_scanner, 20);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(
        dialogs.last_message().startsWith(QLatin1String("Send To Scanner was cancelled after ")))
        << qPrintable(dialogs.last_message());
    EXPECT_FALSE(transfer.link().is_open());
}

// A scanner that sets its backlight by "BLT" refuses the "BKL" line: the word of success names
// it rather than counting it among the lines taken; a refusal of the record the model knows
// comes in the box with the rest.
TEST_F(TransferTest, TheSendNamesEachRefusedLine)
{
    // This model takes "BLT", the reverse of the default model, so here "BKL" is the line that is
    // refused.
    use_model(QStringLiteral("BCD396XT"));
    QSignalSpy steps(&transfer, &ConfigTransfer::step_shown);
    run(&ConfigTransfer::send_to_scanner);
    const QStringList bkl = fake.lines().filter(QRegularExpression(QStringLiteral("^BKL,")));
    ASSERT_EQ(bkl.size(), 1);
    EXPECT_EQ(steps.last().first().toString(),
        QStringLiteral("Sent %1 settings lines to the scanner; it refused %2, the backlight line "
                       "of other models.")
            .arg(fake.lines().size() - 5)
            .arg(bkl.first()));
    // A refusal that was to be expected from the model brings no box; the closing text is enough.
    EXPECT_EQ(dialogs.messages(), QStringList {});

    fake.script(QStringLiteral("BLT"), test::Scripted::reply(QStringLiteral("ERR")));
    run(&ConfigTransfer::send_to_scanner);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // With both backlight records refused neither refusal can be put down to the model, so both
    // lines are listed with their plain answer and without a reason.
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("The scanner refused 2 of the lines sent; it keeps its own settings for "
                       "them:\n%1 (ERR)\n%2 (ERR)")
            .arg(bkl.first(),
                fake.lines().filter(QRegularExpression(QStringLiteral("^BLT,"))).value(0)));
    EXPECT_TRUE(steps.last().first().toString().endsWith(QLatin1String("; it refused 2 of them.")));
}

TEST_F(TransferTest, SendListsRefusalsAndStopsAtALineWithoutAnswer)
{
    run(&ConfigTransfer::read_from_scanner);
    // Each refused line is listed with its answer; the expected refusal of the backlight record
    // the model does not know says so.
    fake.script(QStringLiteral("CSP"), test::Scripted::reply(QStringLiteral("CSP,NG")));
    run(&ConfigTransfer::send_to_scanner);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The two are "CSP,1" and "BLT": the script was used up by the first CSP line. Since this
    // model took "BKL", the refused "BLT" is given that as its reason.
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("refused 2 of the lines")));
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("\nCSP,1,AIR MIL,")));
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String(" (CSP,NG)\n")));
    EXPECT_TRUE(dialogs.last_message().contains(
        QLatin1String(" (ERR), as it takes its backlight by \"BKL\"")))
        << qPrintable(dialogs.last_message());
    // Both backlight records refused: both are counted.
    dialogs.clear();
    // The earlier script is spent, so the two refusals counted now are "BKL" and "BLT".
    fake.script(QStringLiteral("BKL"), test::Scripted::reply(QStringLiteral("ERR")));
    run(&ConfigTransfer::send_to_scanner);
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("refused 2 of the lines")));
    // Silence ends the send where it was, with "EPG" twice.
    for (const test::Scripted &answer : {test::Scripted::silence(), test::Scripted::garbage()}) {
        dialogs.clear();
        fake.script(QStringLiteral("SSP"), answer);
        run(&ConfigTransfer::send_to_scanner);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("\"SSP,1,")))
            << qPrintable(dialogs.last_message());
        // Eighteen lines come before "SSP,1" once the three connect lines are left out: "CLC",
        // "PRG", three OMS, "BSP", "SCN", "GDO", "CNT", "BKL", "BSV", five SGP and two CSP. A
        // change to the order or number of the sent lines changes this figure.
        EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("stopped after 18 of")))
            << qPrintable(dialogs.last_message());
        EXPECT_EQ(fake.lines().mid(fake.lines().size() - 2),
            QStringList({QStringLiteral("EPG"), QStringLiteral("EPG")}));
        EXPECT_FALSE(transfer.link().is_open());
    }
}

TEST_F(TransferTest, RefusalsBeforeTheScannerIsReached)
{
    // Silent scanner: nothing more than the first connect line, no "EPG".
    fake.script(QStringLiteral("KEY"), test::Scripted::silence());
    // Program mode was not entered, so there is nothing to leave and the port is simply closed.
    run(&ConfigTransfer::read_from_scanner);
    EXPECT_EQ(dialogs.last_message(), QStringLiteral("Scanner not connected."));
    EXPECT_EQ(fake.lines(), QStringList {QStringLiteral("KEY,H,P")});
    EXPECT_FALSE(transfer.link().is_open());

    // The virtual control holds the port: nothing is written, by either driver.
    ASSERT_TRUE(guard.acquire(core::PortOwner::VirtualControl));
    dialogs.clear();
    run(&ConfigTransfer::read_from_scanner);
    run(&ConfigTransfer::send_to_scanner);
    EXPECT_EQ(dialogs.messages(),
        QStringList(2, QStringLiteral("Close Virtual Control before reading data to scanner")));
    EXPECT_TRUE(fake.lines().isEmpty());
    // Given back, or the next case would be stopped by the guard and not by the missing port.
    guard.release(core::PortOwner::VirtualControl);

    dialogs.clear();
    // The transfer was given the address of these settings, so a changed path takes effect with
    // the next job.
    port.port_path = env.path(QStringLiteral("no-such-port"));
    run(&ConfigTransfer::send_to_scanner);
    EXPECT_EQ(dialogs.messages(), QStringList {QStringLiteral("Error, comport not available")});
}

// Values the send cannot carry as their boxes show them are refused before the port opens: the
// scanner gets no line, no box changes, and the message names each box and its value. Corrected,
// they go out.
TEST_F(TransferTest, SendRefusesValuesItCannotSendBeforeAnythingIsSent)
{
    run(&ConfigTransfer::read_from_scanner);
    // Two kinds of bad value: a number outside 25 to 1300 MHz and a text that is no number. Both
    // are found in one pass, so the user can correct them together.
    values.set_text(QStringLiteral("Text1(2)"), QStringLiteral("99999"));
    values.set_text(QStringLiteral("Text10(0)"), QStringLiteral("12a"));
    const QStringList before = snapshot(values);
    QSignalSpy refused(&transfer, &ConfigTransfer::value_refused);
    dialogs.clear();
    run(&ConfigTransfer::send_to_scanner);
    EXPECT_TRUE(fake.lines().isEmpty()) << qPrintable(fake.lines().join(QLatin1Char(' ')));
    EXPECT_EQ(snapshot(values), before);
    EXPECT_FALSE(transfer.link().is_open());
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString said = dialogs.last_message();
    EXPECT_TRUE(said.startsWith(QLatin1String("Send To Scanner sent nothing: 2 values cannot be "
                                              "sent. Correct them and send again.\n")))
        << qPrintable(said);
    EXPECT_TRUE(said.contains(QLatin1String("\n- Custom Search, search 2, \"Start:\" holds "
                                            "\"99999\", which is no frequency the scanner takes "
                                            "(25 to 1300 MHz).")))
        << qPrintable(said);
    EXPECT_TRUE(said.contains(QLatin1String("\n- Tone Out, row 1, \"Tone A (Hz)\" holds \"12a\", "
                                            "which is no number of Hz.")))
        << qPrintable(said);
    // Only the first bad box is signalled although the message names two: the signal points to one
    // place to start.
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.first().first().toString(), QStringLiteral("Text1(2)"));

    values.set_text(QStringLiteral("Text1(2)"), QStringLiteral("161"));
    values.set_text(QStringLiteral("Text10(0)"), QStringLiteral("600.9"));
    dialogs.clear();
    run(&ConfigTransfer::send_to_scanner);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    // The corrected 161 goes out as 01610000, that is 161 times 10000 filled up to eight digits.
    // The box accepts the short form, while the scanner gets the fixed one.
    EXPECT_TRUE(fake.lines().filter(QStringLiteral("CSP,2,RAIL,01610000,01620000,")).size() == 1)
        << qPrintable(fake.lines().join(QLatin1Char('\n')));
    EXPECT_EQ(settings->memory.value(QStringLiteral("CSP,2")).mid(0, 3),
        QStringList(
            {QStringLiteral("RAIL"), QStringLiteral("01610000"), QStringLiteral("01620000")}));
}

// A line of the opening message read empty is sent empty, so the scanner keeps it as it was; a
// line the user emptied goes as "_", and the word of success says so.
TEST_F(TransferTest, OpeningLinesReadEmptyStayAsTheScannerHasThem)
{
    // Anchored at the start of the line, so a text inside another record that holds these letters
    // is not picked up.
    const auto oms = [this] {
        return fake.lines().filter(QRegularExpression(QStringLiteral("^OMS,")));
    };
    auto &m = settings->memory;
    // Two lines with text and two empty ones, so that one send shows both what is kept and what is
    // left alone.
    m[QStringLiteral("OMS")] = QStringList({"DIZIZU", "SCANNER", "", ""});
    const auto before = m;
    run(&ConfigTransfer::read_from_scanner);
    run(&ConfigTransfer::send_to_scanner);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    // The record goes out three times in a send, so the three copies have to be equal.
    EXPECT_EQ(oms(), QStringList(3, QStringLiteral("OMS,DIZIZU,SCANNER,,")));
    EXPECT_EQ(m, before);

    values.set_text(QStringLiteral("opentext(1)"), QString());
    QSignalSpy steps(&transfer, &ConfigTransfer::step_shown);
    run(&ConfigTransfer::send_to_scanner);
    EXPECT_EQ(oms(), QStringList(3, QStringLiteral("OMS,DIZIZU,_,,")));
    EXPECT_EQ(m.value(QStringLiteral("OMS")), QStringList({"DIZIZU", "_", "", ""}));
    // The box takes over the "_" as well, so the window shows what the scanner now holds.
    EXPECT_EQ(values.text(QStringLiteral("opentext(1)")), QStringLiteral("_"));
    ASSERT_FALSE(steps.isEmpty());
    const QString said = steps.last().first().toString();
    EXPECT_TRUE(said.startsWith(QLatin1String("Sent "))) << qPrintable(said);
    EXPECT_TRUE(said.endsWith(QLatin1String(
        ", the backlight line of other models. Line 2 of the opening message was emptied and "
        "went as \"_\", for the scanner keeps its own text where a line is sent empty.")))
        << qPrintable(said);
}

// A number tag the scanner does not take is refused before anything is sent, naming the box; the
// scanner itself refuses a set line that carries one.
TEST_F(TransferTest, NumberTagsTheScannerRefusesAreRefusedBeforeTheSend)
{
    run(&ConfigTransfer::read_from_scanner);
    // One value is below the range, the other has more digits than an integer type can hold. It
    // must be refused and neither wrapped round nor cut to something that looks valid.
    for (const char *tag : {"-1", "9999999999999999999999999"}) {
        SCOPED_TRACE(tag);
        values.set_text(QStringLiteral("sstag(2)"), QLatin1String(tag));
        dialogs.clear();
        run(&ConfigTransfer::send_to_scanner);
        EXPECT_TRUE(fake.lines().isEmpty()) << qPrintable(fake.lines().join(QLatin1Char(' ')));
        EXPECT_EQ(dialogs.messages(),
            QStringList {QStringLiteral("Send To Scanner sent nothing: Service Search, \"HAM "
                                        "Radio:\", \"Tag\" holds \"%1\", which is no number tag "
                                        "the scanner takes (0 to 999, or NONE). Correct it and "
                                        "send again.")
                             .arg(QLatin1String(tag))});
    }
    // These lines go straight to the fake scanner's own handlers, to show that it draws the same
    // limits as the check before the send: 999 and "NONE" pass, while 1000 and the negative tags
    // do not. Otherwise the tests of the send would prove little about it.
    const struct
    {
        const char *line;
        const char *answer;
    } lines[] = {
        {"SSP,3,2,0,2,0,.,.,0,-1,0,0,", "ERR"},
        {"SSP,3,2,0,2,0,.,.,0,9999999999999999999999999,0,0,", "ERR"},
        {"SSP,3,2,0,2,0,.,.,0,999,0,0,", "SSP,OK"},
        {"SSP,3,2,0,2,0,.,.,0,NONE,0,0,", "SSP,OK"},
        {"CLC,1,1,,3,7,INF,1010101,1,9,.,1000,RED,2", "ERR"},
        {"CSP,2,RAIL,01600000,01620000,AUTO,FM,0,-2,0,0,0,1,,,.,.,0,12.5,0,1,0", "ERR"},
    };
    // Set by hand, because no connect step has run before these calls.
    fake.program_mode = true;
    for (const auto &l : lines) {
        const QStringList fields = QString::fromLatin1(l.line).split(QLatin1Char(','));
        EXPECT_EQ(fake.commands.value(fields.front())(fields), QLatin1String(l.answer)) << l.line;
    }
}

// A scanner that stands in a menu refuses program mode: every job stops at the connect step, says
// so naming "PRG" and sends no settings line; a read or a reset changes no control (a send has
// tidied its boxes first).
TEST_F(TransferTest, AScannerInAMenuStopsEveryJobAtProgramMode)
{
    fake.in_menu = true;
    const auto read = [this] { transfer.read_from_scanner(); };
    const auto read_stopped = " Read From Scanner stopped; no setting was changed.";
    // Each job has its own number of "PRG" lines before it gives up: two for a read or a send, one
    // for a reset, three for a P2 read. Starting through a function lets the reset pass its word.
    const struct
    {
        const char *job;
        bool p2;
        bool tidies;
        std::function<void()> start;
        QStringList lines;
        const char *says;
    } cases[] = {
        {"read", false, false, read, {"KEY,H,P", "PRG", "PRG"}, read_stopped},
        {"send", false, true, [this] { transfer.send_to_scanner(); }, {"KEY,H,P", "PRG", "PRG"},
            " Send To Scanner stopped; nothing was sent."},
        {"reset", false, false, [this] { transfer.reset_scanner(QStringLiteral("RESET")); },
            {"KEY,H,P", "PRG"}, " The scanner was not reset."},
        // "P2 models" ask once more; the last answer counts.
        {"P2 read", true, false, read, {"KEY,H,P", "PRG", "PRG", "PRG"}, read_stopped},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.job);
        values.set_check_state(QStringLiteral("Check5"), c.p2 ? 1 : 0);
        const QStringList before = snapshot(values);
        dialogs.clear();
        // The Yes is for the reset's question, which comes before the port is used; the other jobs
        // do not ask.
        dialogs.answers = {core::Answer::Yes};
        fake.clear_log();
        c.start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !transfer.running(); }, test::patience_ms));
        ASSERT_TRUE(fake.catch_up());
        EXPECT_EQ(fake.lines(), c.lines);
        ASSERT_FALSE(dialogs.messages().isEmpty());
        // The reset's question is a message too, so the refusal is the last one and need not be
        // the only one.
        const QString said = dialogs.last_message();
        EXPECT_TRUE(said.startsWith(QLatin1String("The scanner refused \"PRG\" (PRG,NG).")))
            << qPrintable(said);
        EXPECT_TRUE(said.endsWith(QLatin1String(c.says))) << qPrintable(said);
        if (!c.tidies)
            EXPECT_EQ(snapshot(values), before);
        EXPECT_FALSE(transfer.link().is_open());
    }
    // Out of the menu, the next read runs through.
    fake.in_menu = false;
    // The last case left the P2 box checked, which would add lines to this read.
    values.set_check_state(QStringLiteral("Check5"), 0);
    dialogs.clear();
    run(&ConfigTransfer::read_from_scanner);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    EXPECT_EQ(fake.lines(), read_lines(true));

    // Taken into a menu while a send runs, the scanner refuses the send's own "PRG": the send
    // stops there, naming it, and leaves program mode.
    const QMetaObject::Connection into_menu =
        QObject::connect(&fake, &test::FakeScanner::line_received, [this](const QString &line) {
            // "CLC" is the first settings line. The connect step has passed by then, so the
            // refusal falls on the "PRG" that follows it.
            if (line.startsWith(QLatin1String("CLC,")))
                fake.in_menu = true;
        });
    dialogs.clear();
    run(&ConfigTransfer::send_to_scanner);
    // Ends the link to this test's handler, which would otherwise put the scanner back into a menu
    // with a later "CLC" line.
    QObject::disconnect(into_menu);
    EXPECT_EQ(
        heads(fake.lines()), QStringList({"KEY,H,P", "PRG", "PRG", "CLC", "PRG", "EPG", "EPG"}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(
        dialogs.last_message().startsWith(QLatin1String("The scanner refused \"PRG\" (PRG,NG).")))
        << qPrintable(dialogs.last_message());
    // The one line done is "CLC"; the refused "PRG" is not counted.
    EXPECT_TRUE(
        dialogs.last_message().contains(QLatin1String("Send To Scanner stopped after 1 of ")))
        << qPrintable(dialogs.last_message());
}

TEST_F(TransferTest, ResetWritesOneClearAfterTheWordAndYes)
{
    struct Case
    {
        const char *typed;
        core::Answer answer;
        bool asked;
        bool cleared;
    };
    // The word must match exactly, in capitals and without a blank after it; otherwise the user is
    // not even asked and no line goes out. With the right word a No still sends nothing, so it
    // takes both the word and the answer.
    const Case cases[] = {
        {"RESET", core::Answer::Yes, true, true},
        {"RESET", core::Answer::No, true, false},
        {"reset", core::Answer::Yes, false, false},
        {"RESET ", core::Answer::Yes, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        // Replaces the whole list, so an answer that a case did not use is not left for the next
        // one.
        dialogs.answers = {c.answer};
        fake.clear_log();
        transfer.reset_scanner(QLatin1String(c.typed));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !transfer.running(); }, test::patience_ms));
        ASSERT_TRUE(fake.catch_up());
        EXPECT_EQ(dialogs.count(test::DialogCall::Message), c.asked ? 1 : 0);
        if (c.asked) {
            // The question must be the first dialog, before the port is touched, since the erasing
            // cannot be taken back.
            EXPECT_EQ(dialogs.calls.front().text,
                QStringLiteral(
                    "This will erase all data in your scanner, Select YES to continue."));
            EXPECT_EQ(dialogs.calls.front().title, QStringLiteral("Warning"));
            EXPECT_EQ(dialogs.calls.front().buttons, core::Buttons::YesNo);
        }
        // The reset uses one "PRG" where a read uses two, and "CLR" is its last line: no "EPG"
        // follows it.
        EXPECT_EQ(fake.lines(),
            c.cleared ? QStringList(
                {QStringLiteral("KEY,H,P"), QStringLiteral("PRG"), QStringLiteral("CLR")})
                      : QStringList());
    }
}

} // namespace
