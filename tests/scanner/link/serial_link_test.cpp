// The link against the fake scanner on a pseudo-terminal: framing, judging answers, time-outs,
// late and cut answers, and the errors of opening a port.
#include "scanner/link/paced_exchange.h"
#include "scanner/link/scanner_queries.h"
#include "scanner/link/serial_link.h"
#include "support/fake_scanner.h"
#include "support/qt_print.h"
#include "support/waits.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using scanner::Reply;
using scanner::SerialLink;

namespace {

class LinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.ok());
        link.set_answer_timeout(test::patience_ms);
        ASSERT_TRUE(link.open_device(fake.device(), 57600).ok());
    }

    // One exchange run to its end.
    Reply ask(const QString &command, int timeout_ms = -1)
    {
        std::optional<Reply> got;
        EXPECT_TRUE(link.exchange(
            command, [&](const Reply &r) { got = r; }, timeout_ms));
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, test::patience_ms));
        return got.value_or(Reply {});
    }

    test::FakeScanner fake;
    SerialLink link;
};

TEST_F(LinkTest, CommandsGoOutWithCrAndTheSpeedOfThePort)
{
    ASSERT_TRUE(link.open_device(fake.device(), 38400).ok());
    EXPECT_EQ(fake.port_speed(), 38400);
    const Reply reply = ask(QStringLiteral("MDL"));
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.line, QStringLiteral("MDL,BCD396XT"));
    EXPECT_EQ(reply.field(1), QStringLiteral("BCD396XT"));
    EXPECT_EQ(fake.lines(), QStringList {QStringLiteral("MDL")});
}

TEST_F(LinkTest, AnswersAreJudgedByTheCommandAsked)
{
    struct Case
    {
        const char *what;
        test::Scripted answer;
        Reply::Status status;
    };
    const Case cases[] = {
        {"own answer", test::Scripted::reply(QStringLiteral("SCT,3")), Reply::Status::Answered},
        {"cut in two", test::Scripted::split(40), Reply::Status::Answered},
        {"bare ERR", test::Scripted::reply(QStringLiteral("ERR")), Reply::Status::Refused},
        {"bare NG", test::Scripted::reply(QStringLiteral("NG")), Reply::Status::Refused},
        {"command and NG", test::Scripted::reply(QStringLiteral("SCT,NG")), Reply::Status::Refused},
        {"command and ERR", test::Scripted::reply(QStringLiteral("SCT,ERR")),
            Reply::Status::Refused},
        {"refusal with more fields", test::Scripted::reply(QStringLiteral("SCT,NG,5")),
            Reply::Status::Refused},
        {"refusal word in a later field", test::Scripted::reply(QStringLiteral("SCT,5,ERR")),
            Reply::Status::Answered},
        {"refusal word begins field 1", test::Scripted::reply(QStringLiteral("SCT,ERRX")),
            Reply::Status::Answered},
        {"silence", test::Scripted::silence(), Reply::Status::NoAnswer},
        {"garbage", test::Scripted::garbage(), Reply::Status::Garbled},
        {"another command's answer", test::Scripted::reply(QStringLiteral("SIH,4")),
            Reply::Status::Garbled},
        {"name without comma", test::Scripted::reply(QStringLiteral("SCTX")),
            Reply::Status::Garbled},
    };
    fake.program_mode = true;
    for (const Case &c : cases) {
        fake.script(QStringLiteral("SCT"), c.answer);
        // Silence and what is no answer are told when the time runs out.
        const int timeout = c.status == Reply::Status::NoAnswer ? 50
            : c.status == Reply::Status::Garbled                ? test::judged_time_out_ms
                                                                : -1;
        EXPECT_EQ(ask(QStringLiteral("SCT"), timeout).status, c.status) << c.what;
    }
}

TEST_F(LinkTest, NoiseLongerThanAnyAnswerIsDroppedAndNotKept)
{
    // A line far longer than any answer, then the answer: the answer is taken, the noise kept
    // no longer than a long answer.
    fake.script(QStringLiteral("MDL"),
        test::Scripted::reply(QString(10000, QLatin1Char('x')) + QStringLiteral("\rMDL,BCD396XT")));
    Reply reply = ask(QStringLiteral("MDL"), 2000);
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.line, QStringLiteral("MDL,BCD396XT"));
    EXPECT_LE(reply.received.size(), scanner::LineBuffer::default_longest_line);

    // Noise that never ends a line: no answer, and what is kept stays bounded.
    fake.script(QStringLiteral("MDL"), test::Scripted::reply(QString(10000, QLatin1Char('y'))));
    reply = ask(QStringLiteral("MDL"), 300);
    EXPECT_EQ(reply.status, Reply::Status::Garbled);
    EXPECT_LE(reply.received.size(), scanner::LineBuffer::default_longest_line);
}

TEST_F(LinkTest, ALateAnswerIsNeverTakenForTheNextCommand)
{
    fake.script(QStringLiteral("VER"), test::Scripted::held());
    EXPECT_EQ(ask(QStringLiteral("VER"), 40).status, Reply::Status::NoAnswer);
    // The late "VER" answer arrives while "MDL" waits for its own.
    fake.script(QStringLiteral("MDL"), test::Scripted::held());
    std::optional<Reply> got;
    ASSERT_TRUE(link.exchange(QStringLiteral("MDL"), [&](const Reply &r) { got = r; }));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fake.lines().contains(QStringLiteral("MDL")); }, test::patience_ms));
    fake.release_held();
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, test::patience_ms));
    const Reply reply = *got;
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.line, QStringLiteral("MDL,BCD396XT"));
    EXPECT_TRUE(reply.received.contains(QStringLiteral("VER,")));
}

TEST_F(LinkTest, InputLeftFromEarlierIsDroppedBeforeAnExchange)
{
    ASSERT_TRUE(link.send(QStringLiteral("EPG")));
    // "EPG,OK" waits in the input.
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.input_waiting() > 0; }, test::patience_ms));
    const Reply reply = ask(QStringLiteral("MDL"));
    EXPECT_EQ(reply.line, QStringLiteral("MDL,BCD396XT"));
    EXPECT_FALSE(reply.received.contains(QStringLiteral("EPG")));
}

TEST_F(LinkTest, WhatKeepsComingWhileNoExchangeRunsIsHeldWithinABound)
{
    // A far end that sends on its own without end, while nothing is asked of it.
    QByteArray chunk;
    while (chunk.size() < 16384)
        chunk += "STS,011000,        ,,Unasked,,\r";
    const qint64 flood = 64 * SerialLink::read_buffer_limit;
    int held_up = 0; // sends in a row that got nothing through
    while (fake.bytes_written() < flood && held_up < 100) {
        const qint64 before = fake.bytes_written();
        fake.send_unasked(chunk);
        QCoreApplication::processEvents();
        held_up = fake.bytes_written() == before ? held_up + 1 : 0;
    }
    // The far end is held up once the port holds its limit; the program does not grow.
    EXPECT_LT(fake.bytes_written(), flood);
    EXPECT_LE(link.input_waiting(), SerialLink::read_buffer_limit);

    // What waited is no answer to anything: once it is gone, the link answers as before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.take_input().isEmpty(); }, test::patience_ms));
    const Reply reply = ask(QStringLiteral("MDL"));
    EXPECT_TRUE(reply.ok()) << qPrintable(reply.received.left(80));
}

TEST_F(LinkTest, AChainStopsAtTheFirstFailureButPassesARefusedKey)
{
    fake.script(QStringLiteral("KEY"), test::Scripted::reply(QStringLiteral("KEY,NG")));
    fake.script(QStringLiteral("SCT"), test::Scripted::reply(QStringLiteral("ERR")));
    std::optional<std::pair<std::vector<Reply>, bool>> got;
    link.exchange_all({QStringLiteral("KEY,H,P"), QStringLiteral("PRG"), QStringLiteral("SCT"),
                          QStringLiteral("SIH")},
        [&](const std::vector<Reply> &replies, bool ok) { got.emplace(replies, ok); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, test::patience_ms));
    EXPECT_FALSE(got->second);
    EXPECT_EQ(got->first.size(), 3u);
    EXPECT_EQ(got->first.back().command, QStringLiteral("SCT"));
    EXPECT_EQ(fake.lines(),
        (QStringList {QStringLiteral("KEY,H,P"), QStringLiteral("PRG"), QStringLiteral("SCT")}));
}

TEST_F(LinkTest, NothingIsReportedAfterCancelOrClose)
{
    fake.script(QStringLiteral("MDL"), test::Scripted::held(), 2);
    int calls = 0;
    link.exchange(
        QStringLiteral("MDL"), [&](const Reply &) { ++calls; }, 50);
    link.cancel();
    EXPECT_FALSE(link.busy());
    // The cancelled exchange's answer comes: to nobody.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.lines().size() == 1; }, test::patience_ms));
    fake.release_held();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.input_waiting() > 0; }, test::patience_ms));
    link.exchange(
        QStringLiteral("MDL"), [&](const Reply &) { ++calls; }, 50);
    link.close();
    fake.release_held();
    test::pass_time(200); // past both time-outs
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(link.exchange(QStringLiteral("MDL"), [&](const Reply &) { ++calls; }));
}

TEST(LinkOpen, MissingBusyAndNonSerialDevicesGiveTheirNumbers)
{
    SerialLink link;
    EXPECT_EQ(link.open_device(QStringLiteral("/dev/zor-no-such-port"), 57600).error, 8002);

    test::FakeScanner fake;
    SerialLink holder;
    ASSERT_TRUE(holder.open_device(fake.device(), 57600).ok());
    EXPECT_EQ(link.open_device(fake.device(), 57600).error, 8005);

    QTemporaryFile plain;
    ASSERT_TRUE(plain.open());
    const int error = link.open_device(plain.fileName(), 57600).error;
    EXPECT_GT(error, 8000);
    EXPECT_NE(error, 8002);
    EXPECT_FALSE(link.is_open());
}

TEST(LineBuffer, LinesComeTheSameHoweverTheStreamIsCut)
{
    const QByteArray stream =
        "STS,011000\r\nGLG,,,\r\r" + QByteArray(5000, 'x') + "\rMDL,X\r" + "VO";
    const QStringList expected {"STS,011000", "GLG,,,", "", "MDL,X"};
    for (const int cut : {1, 2, 7, 100, 4096, 10000}) {
        scanner::LineBuffer buffer(4096);
        QStringList lines;
        for (qsizetype at = 0; at < stream.size(); at += cut) {
            buffer.add(
                QByteArrayView(stream).sliced(at, std::min<qsizetype>(cut, stream.size() - at)));
            while (const auto line = buffer.next_line())
                lines << *line;
        }
        EXPECT_EQ(lines, expected) << cut;
        EXPECT_TRUE(buffer.dropped_long_line()) << cut;
        EXPECT_EQ(buffer.rest(), QByteArray("VO")) << cut;
    }
}

TEST(LinkNames, PortNameAndSettingsText)
{
    core::PortSettings settings;
    settings.com_port = 3;
#ifdef Q_OS_WIN
    EXPECT_EQ(scanner::port_name(settings), QStringLiteral("COM3"));
#else
    EXPECT_EQ(scanner::port_name(settings), QStringLiteral("/dev/ttyS2"));
#endif
    settings.port_path = QStringLiteral("/dev/ttyUSB0");
    EXPECT_EQ(scanner::port_name(settings), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(scanner::link_settings_text(9600), QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(scanner::link_settings_text(4800), QStringLiteral("115200,n,8,1"));
}

// A paced line hands on its reply once both its answer and its gap are in, whichever comes last;
// a cancel drops the line on its way.
TEST_F(LinkTest, APacedLineHandsOnItsReplyAfterBothItsAnswerAndItsGap)
{
    scanner::PacedExchange paced(link);
    std::vector<Reply> replies;
    const auto keep = [&replies](const Reply &r) { replies.push_back(r); };

    // The gap passed, the answer held back: nothing yet.
    fake.script(QStringLiteral("MDL"), test::Scripted::held());
    paced.set_pacer([](int) { return 0; });
    paced.send(QStringLiteral("MDL"), 200, keep);
    ASSERT_TRUE(fake.catch_up());
    test::pass_time(50);
    EXPECT_TRUE(replies.empty());
    fake.release_held();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !replies.empty(); }, test::patience_ms));
    EXPECT_EQ(replies.front().line, QStringLiteral("MDL,BCD396XT"));

    // The answer in, the gap still to pass: nothing until it has; a cancel ends the wait.
    std::vector<int> gaps;
    paced.set_pacer([&gaps](int ms) {
        gaps.push_back(ms);
        return test::patience_ms;
    });
    paced.send(QStringLiteral("VER"), 200, keep);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.busy(); }, test::patience_ms));
    EXPECT_TRUE(paced.busy());
    paced.cancel();
    test::pass_time(50);
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_FALSE(paced.busy());
    EXPECT_EQ(gaps, std::vector<int> {200});
}

} // namespace

// A scanner unplugged while it is asked (the far end of its line closed): the exchange ends at
// once with the line's failure, the port is closed and told lost once, and every exchange after
// it, a chain with retries too, gets the same at once until the port is opened again.
TEST_F(LinkTest, ALineThatFailsEndsTheExchangeAtOnceAndEveryOneAfterIt)
{
    const int never = 4 * test::patience_ms; // a time-out no wait of this test reaches
    QSignalSpy lost(&link, &SerialLink::port_lost);
    fake.script(QStringLiteral("MDL"), test::Scripted::held());
    QObject::connect(&fake, &test::FakeScanner::line_received, &fake, [&] { fake.hang_up(); });
    std::optional<Reply> got;
    ASSERT_TRUE(link.exchange(
        QStringLiteral("MDL"), [&](const Reply &r) { got = r; }, never));
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, test::patience_ms));
    EXPECT_EQ(got->status, Reply::Status::LineLost);
    EXPECT_FALSE(got->line_error.isEmpty());
    EXPECT_EQ(scanner::failure_message(*got),
        QStringLiteral("The line to the scanner failed (%1) before \"MDL\" was answered. Check "
                       "scanner is connected and switched on.")
            .arg(got->line_error));
    EXPECT_FALSE(link.is_open());
    EXPECT_EQ(link.line_error(), got->line_error);
    EXPECT_EQ(lost.size(), 1);

    std::optional<std::pair<std::vector<Reply>, bool>> chain;
    ASSERT_TRUE(link.exchange_all(
        {QStringLiteral("KEY,H,P"), QStringLiteral("PRG")},
        [&](const std::vector<Reply> &replies, bool ok) { chain.emplace(replies, ok); }, never,
        scanner::query_retries));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chain.has_value(); }, test::patience_ms));
    EXPECT_FALSE(chain->second);
    ASSERT_EQ(chain->first.size(), 1u);
    EXPECT_EQ(chain->first.front().status, Reply::Status::LineLost);
    EXPECT_EQ(scanner::answer_fault(QStringLiteral("KEY,H,P"), chain->first.front()),
        QStringLiteral("The line to the scanner failed (%1) before \"KEY,H,P\" was answered.")
            .arg(got->line_error));
    EXPECT_EQ(lost.size(), 1);
    // Closed by the program, the port is simply not open.
    link.close();
    EXPECT_TRUE(link.line_error().isEmpty());
    EXPECT_FALSE(link.exchange(QStringLiteral("MDL"), [](const Reply &) {}));
}

// A scanner that stops answering: a chain asks each command again while an answer is merely
// lost, but a scanner that left two commands in a row without a word is not asked a third time.
TEST_F(LinkTest, AChainGivesUpOnASilentScannerAfterTwoTimeOuts)
{
    fake.script_always(QStringLiteral("KEY"), test::Scripted::silence());
    std::optional<std::vector<Reply>> replies;
    ASSERT_TRUE(link.exchange_all(
        {QStringLiteral("KEY,H,P"), QStringLiteral("PRG")},
        [&](const std::vector<Reply> &r, bool) { replies = r; }, test::judged_time_out_ms,
        scanner::query_retries));
    ASSERT_TRUE(QTest::qWaitFor([&] { return replies.has_value(); }, test::patience_ms));
    ASSERT_EQ(replies->size(), 1u);
    EXPECT_EQ(replies->back().status, Reply::Status::NoAnswer);
    EXPECT_EQ(link.unanswered(), 2);
    ASSERT_TRUE(fake.catch_up());
    EXPECT_EQ(fake.lines(), QStringList(2, QStringLiteral("KEY,H,P")));
    // One answer and the count starts again; a lost answer is asked again.
    fake.clear_scripts();
    fake.script(QStringLiteral("SCT"), test::Scripted::garbage(), 2);
    replies.reset();
    ASSERT_TRUE(link.exchange_all(
        {QStringLiteral("PRG"), QStringLiteral("SCT")},
        [&](const std::vector<Reply> &r, bool) { replies = r; }, test::judged_time_out_ms,
        scanner::query_retries));
    ASSERT_TRUE(QTest::qWaitFor([&] { return replies.has_value(); }, test::patience_ms));
    EXPECT_TRUE(replies->back().ok());
    EXPECT_EQ(link.unanswered(), 0);
}
