// The lamps, the memory figure, the reply time-out setting and the upload list's rows.
#include "model/workspace.h"
#include "scanner/transfer/transfer_display.h"

#include "support/qt_print.h"
#include <gtest/gtest.h>

namespace {

// Checks the pure functions behind the transfer display with fixed inputs, so no window, scanner
// or clock is needed. Lamp colours, memory text and the time-out come from plain values. The
// upload rows are built from a small workspace, whose change marks reach the function through a
// callback.
TEST(Lamps, EachLampIsGreenOnMultiplesOfItsDivisor)
{
    const QColor green(0, 255, 0);
    const QColor own[4] = {
        QColor(192, 255, 255), QColor(128, 255, 255), QColor(0, 255, 255), QColor(0, 192, 192)};
    struct Case
    {
        long long n;
        std::array<bool, 4> green;
    };
    // The rows imply divisors 10, 2, 4 and 5 in lamp order: 10 leaves only the third lamp in its
    // own colour, while 0 and 20 are multiples of all four.
    const Case cases[] = {
        {0, {true, true, true, true}},
        {1, {false, false, false, false}},
        {2, {false, true, false, false}},
        {4, {false, true, true, false}},
        {5, {false, false, false, true}},
        {10, {true, true, false, true}},
        {20, {true, true, true, true}},
    };
    for (const Case &c : cases) {
        const auto colours = scanner::lamp_colors(c.n);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(colours[i], c.green[i] ? green : own[i]) << "n " << c.n << " lamp " << i;
    }
}

TEST(MemoryFigure, CappedAtOneHundredAndBlinkingFromNinetyFive)
{
    EXPECT_EQ(scanner::capped_memory_text(QStringLiteral("120")), QStringLiteral("100"));
    EXPECT_EQ(scanner::capped_memory_text(QStringLiteral("37")), QStringLiteral("37"));
    const QColor green(0, 255, 0), red(255, 0, 0), black(0, 0, 0);
    // Below 95 the previous colour does not matter. From 95 on it decides the next one: red turns
    // black, anything else here turns red, which makes the blink.
    EXPECT_EQ(scanner::next_memory_color(94, red), green);
    EXPECT_EQ(scanner::next_memory_color(95, green), red);
    EXPECT_EQ(scanner::next_memory_color(95, red), black);
    EXPECT_EQ(scanner::next_memory_color(100, black), red);
}

TEST(ReplyTimeout, TakenOnlyStrictlyBetweenTwoAndTwenty)
{
    // Values outside the range, the limits themselves and unreadable text give 10. Fractions are
    // judged before rounding: 2.5 is accepted and becomes 3, yet 19.6 gives 19, so the result
    // never reaches 20.
    const std::pair<const char *, int> cases[] = {{"25", 10}, {"2", 10}, {"20", 10}, {"15", 15},
        {"3", 3}, {"19", 19}, {"2.5", 3}, {"3.5", 4}, {"19.6", 19}, {"", 10}, {"abc", 10}};
    for (const auto &[text, seconds] : cases)
        EXPECT_EQ(scanner::reply_timeout_from_setting(QString::fromLatin1(text)), seconds) << text;
}

TEST(UploadRows, BrowserOrderChangeMarksAndQuickKeySortTexts)
{
    model::Workspace ws;
    ws.tv_data.add_top(QStringLiteral("SYS-000"), QStringLiteral("SIN,Conventional,Zero,5,"));
    ws.tv_data.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,Motorola,Metro,10,"));
    ws.tv_data.add_top(QStringLiteral("SYS-002"), QStringLiteral("SIN,Conventional,Fire,.,"));
    // System 0 is marked too, so its empty status below shows the mark being suppressed, not
    // absent.
    ws.mark_changed(0);
    ws.mark_changed(2);
    // The key list differs from the order of adding, so the rows must follow the list.
    const auto rows = scanner::upload_rows(ws.tv_data,
        {QStringLiteral("SYS-002"), QStringLiteral("SYS-000"), QStringLiteral("SYS-001")},
        [&](int system) { return ws.system_changed(system); });
    // Stops the test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, QStringLiteral("SYS-002"));
    EXPECT_EQ(rows[0].status, QStringLiteral("Changed"));
    EXPECT_EQ(rows[0].name, QStringLiteral("Fire"));
    EXPECT_EQ(rows[0].quick_key_sort, QStringLiteral("."));
    EXPECT_EQ(rows[1].status, QString()); // system 0 is never shown as changed
    // Padding to three digits makes text order match number order: 005 sorts before 010, whereas 5
    // would sort after 10.
    EXPECT_EQ(rows[1].quick_key_sort, QStringLiteral("005"));
    EXPECT_EQ(rows[2].type, QStringLiteral("Motorola"));
    EXPECT_EQ(rows[2].quick_key, QStringLiteral("10"));
    EXPECT_EQ(rows[2].quick_key_sort, QStringLiteral("010"));
}

} // namespace
