// The model check, the readings of the state answers, and the read start against the fake.
#include "scanner/link/scanner_models.h"
#include "scanner/link/scanner_queries.h"
#include "scanner/link/serial_link.h"
#include "support/fake_scanner.h"
#include "support/qt_print.h"
#include "support/waits.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks the query helpers at two levels: the functions that judge a model answer or pick a value
// out of a state answer are called with literal strings, while ReadStart runs the asynchronous
// read over an opened port. Its run() starts the read and spins the event loop until the callback
// has copied the outcome into the fixture; the tests then compare that outcome and the fake's log
// of lines. Scripts and fake contents must be set before run(). The text below ends in a space
// because a refused answer is appended straight to it.
const QString not_detected = QStringLiteral(
    "No BCD396XT/346XT/996XT/15XT/996P2/325P2 detected. Check scanner is connected and switched "
    "on. ");

TEST(ModelCheck, AcceptedModelsAndTheirP2Flag)
{
    struct Case
    {
        const char *answer;
        const char *model;
        bool p2;
    };
    const Case cases[] = {
        {"MDL,BCD396XT", "BCD396XT", false},
        {"MDL,BC346XT", "BC346XT", false},
        {"MDL,BCD996XT", "BCD996XT", false},
        {"MDL,BCT15XT", "BCT15XT", false},
        {"MDL,BCT15X", "BCT15X", false},
        {"MDL,BCD996P2", "BCD996P2", true},
        {"MDL,BCD325P2", "BCD325P2", true},
    };
    for (const Case &c : cases) {
        const scanner::ModelCheck check = scanner::check_model(QString::fromLatin1(c.answer));
        EXPECT_TRUE(check.accepted) << c.answer;
        EXPECT_EQ(check.model, QLatin1String(c.model)) << c.answer;
        EXPECT_EQ(check.p2_model, c.p2) << c.answer;
        EXPECT_TRUE(check.messages.isEmpty());
    }
}

// The lists are compared whole, so the order of messages counts. "MDL,BCT15" is refused here while
// "MDL,BCT15X" is accepted above, so matching models by prefix would break one of the two tests.
TEST(ModelCheck, RefusedAnswersGiveTheirMessagesThenNotDetected)
{
    struct Case
    {
        const char *answer;
        QStringList messages;
    };
    const Case cases[] = {
        {"", {not_detected}},
        {"MDL,BCT15",
            {QStringLiteral("This software does not support the BCT15 model, please use ZOR15 "
                            "instead!"),
                not_detected + QStringLiteral("MDL,BCT15")}},
        {"MDL,BC246T",
            {QStringLiteral("This software does not support the BC246 model, please use ZOR246 "
                            "instead!"),
                not_detected + QStringLiteral("MDL,BC246T")}},
        {"MDL,BCD396T",
            {QStringLiteral("This software does not support the BCD396T model, please use "
                            "ZOR396 instead!"),
                not_detected + QStringLiteral("MDL,BCD396T")}},
        {"MDL,UBC3500", {not_detected + QStringLiteral("MDL,UBC3500")}},
    };
    for (const Case &c : cases) {
        const scanner::ModelCheck check = scanner::check_model(QString::fromLatin1(c.answer));
        EXPECT_FALSE(check.accepted) << c.answer;
        EXPECT_EQ(check.messages, c.messages) << c.answer;
    }

    // A long answer shows as much of it as one can read.
    const scanner::ModelCheck flood =
        scanner::check_model(QStringLiteral("MDL,") + QString(100000, QLatin1Char('9')));
    // The limit counts the whole answer: "MDL," and 96 nines make 100 characters, and the dots
    // come on top.
    EXPECT_EQ(flood.messages,
        QStringList {not_detected + QStringLiteral("MDL,") + QString(96, QLatin1Char('9'))
            + QStringLiteral("...")});
    // Exactly 100 characters is still within the limit, so no dots are added.
    EXPECT_EQ(
        scanner::shown_answer(QString(100, QLatin1Char('x'))), QString(100, QLatin1Char('x')));
}

TEST(StateAnswers, ValuesAreReadFromTheirAnswers)
{
    EXPECT_EQ(scanner::single_value(QStringLiteral("SIH,-1")), QStringLiteral("-1"));
    // Two values after the name are not a single value, so the result is empty rather than "4".
    EXPECT_EQ(scanner::single_value(QStringLiteral("SCT,4,2")), QString());
    EXPECT_EQ(scanner::firmware_from_answer(QStringLiteral("VER,Version 1.02.03")),
        QStringLiteral("1.02.03"));
    EXPECT_EQ(scanner::firmware_from_answer(QStringLiteral("VER,Version 1,02")), QString());
    // Only the first of the three values is taken, without its quotes.
    EXPECT_EQ(scanner::memory_from_answer(QStringLiteral("MEM,\"37\",2,0")), QStringLiteral("37"));
    EXPECT_EQ(scanner::memory_from_answer(QStringLiteral("MEM")), QString());
    EXPECT_TRUE(scanner::old_p2_firmware(QStringLiteral("1.06.01")));
    EXPECT_FALSE(scanner::old_p2_firmware(QStringLiteral("1.07.00")));
    // The minor number counts as a whole: 12 is newer than 7 although its last digit is smaller.
    EXPECT_FALSE(scanner::old_p2_firmware(QStringLiteral("1.12.00")));
}

class ReadStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.ok());
        link.set_answer_timeout(test::patience_ms);
        ASSERT_TRUE(link.open_device(fake.device(), 115200).ok());
    }
    // Clearing done first lets a test run the read twice. A failed ASSERT leaves only this
    // function, not the test that called it.
    void run()
    {
        done = false;
        scanner::read_scanner_state(
            link, [this](const scanner::ScannerState &s, const scanner::Reply &f, bool ok) {
                state = s;
                failed = f;
                // The lambda's parameter hides the member of the same name, hence the explicit
                // this.
                this->ok = ok;
                done = true;
            });
        ASSERT_TRUE(QTest::qWaitFor([this] { return done; }, test::patience_ms));
    }

    // Members are destroyed in reverse order, so the link goes before the fake whose device it has
    // open.
    test::FakeScanner fake;
    scanner::SerialLink link;
    scanner::ScannerState state;
    scanner::Reply failed;
    bool ok = false;
    bool done = false;
};

TEST_F(ReadStart, EntersProgramModeAndAsksTheStateInOrder)
{
    fake.systems = {{7, QStringLiteral("Fire"), QStringLiteral("CNV")},
        {9, QStringLiteral("Metro"), QStringLiteral("MOT")}};
    fake.memory_used = 37;
    run();
    EXPECT_TRUE(ok);
    // PRG goes out anew before SCT, SIH and MEM, while VER follows MEM without one.
    EXPECT_EQ(fake.lines(),
        (QStringList {QStringLiteral("KEY,H,P"), QStringLiteral("KEY,H,P"), QStringLiteral("PRG"),
            QStringLiteral("SCT"), QStringLiteral("PRG"), QStringLiteral("SIH"),
            QStringLiteral("PRG"), QStringLiteral("MEM"), QStringLiteral("VER")}));
    EXPECT_EQ(state.system_count, QStringLiteral("2"));
    EXPECT_EQ(state.system_head, QStringLiteral("7"));
    EXPECT_EQ(state.memory_used, QStringLiteral("37"));
    EXPECT_EQ(state.firmware, QStringLiteral("1.02.03"));
}

TEST_F(ReadStart, AnEmptyScannerHasNoHead)
{
    run();
    EXPECT_TRUE(ok);
    EXPECT_EQ(state.system_head, QStringLiteral("-1"));
}

// Every query is asked again a few times, as those of the read are; one that keeps failing ends
// the start and is named.
TEST_F(ReadStart, AFailedStepIsAskedAgainThenEndsItAndIsNamed)
{
    // A garbled answer is judged when its time runs out.
    link.set_answer_timeout(test::judged_time_out_ms);
    // One garbled answer is scripted, so the second SIH succeeds and the log holds two.
    fake.script(QStringLiteral("SIH"), test::Scripted::garbage());
    run();
    EXPECT_TRUE(ok);
    EXPECT_EQ(fake.lines().count(QStringLiteral("SIH")), 2);

    // Without this the line count below would include the first run.
    fake.clear_log();
    // The refusal must cover the first ask and every retry; one fewer and the last retry would
    // succeed.
    fake.script(QStringLiteral("PRG"), test::Scripted::reply(QStringLiteral("PRG,NG")),
        1 + scanner::query_retries);
    run();
    EXPECT_FALSE(ok);
    EXPECT_EQ(failed.command, QStringLiteral("PRG"));
    // Two KEY lines, then PRG once and once per retry; nothing is sent after the failed step.
    EXPECT_EQ(fake.lines().size(), 2 + 1 + scanner::query_retries);
    EXPECT_TRUE(scanner::failure_message(failed).contains(QStringLiteral("\"PRG\"")));
}

} // namespace
