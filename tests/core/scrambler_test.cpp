/*
 * Checks that scrambling shifts each character by an amount that depends on its place, and that
 * unscrambling undoes it. Both return an optional text: a code that leaves the byte range gives no
 * text and shows a message, which the scripted dialogs collect.
 */
#include "core/scrambler.h"

#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

TEST(Scrambler, RoundTripKeepsLengthAndText)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("secret"),
        QStringLiteral("Los Angeles,County,34.0522,-118.2437"),
        QStringLiteral("\u00e9t\u00e9 \u00c5"),
        QString(120, QLatin1Char('A')),
        QString(QChar(0)) + QStringLiteral("x"),
    };
    for (const QString &text : texts) {
        test::ScriptedDialogs dialogs;
        const auto scrambled = core::scramble_text(text);
        ASSERT_TRUE(scrambled) << qPrintable(text);
        EXPECT_EQ(scrambled->size(), text.size());
        // An empty text has nothing to shift and scrambles to itself.
        if (!text.isEmpty()) {
            EXPECT_NE(*scrambled, text);
        }
        EXPECT_EQ(core::unscramble_text(*scrambled), text);
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

TEST(Scrambler, OneCharacterScramblesDifferentlyAtEveryPosition)
{
    const auto scrambled = core::scramble_text(QString(60, QLatin1Char('a')));
    // ASSERT, because the loop below dereferences the optional.
    ASSERT_TRUE(scrambled);
    for (qsizetype i = 1; i < scrambled->size(); ++i)
        EXPECT_NE(scrambled->at(i), scrambled->at(i - 1)) << i;
}

TEST(Scrambler, CodesLeavingTheByteRangeFailWithAMessage)
{
    // The shift grows along the text, so 300 blanks fail although a blank's own code is low, while
    // 120 letters A pass in the round trip.
    const struct
    {
        bool scramble;
        QString text;
        const char *message;
    } cases[] = {
        {true, QStringLiteral("ab\u00ff"), "error=127"},
        {true, QString(300, QLatin1Char(' ')), "error=127"},
        {true, QStringLiteral("\u20ac"), "error=127"},
        {false, QStringLiteral("\u0001"), "error=128"},
        {false, QStringLiteral("ab\u0003"), "error=128"},
        // Would shift down to 255, which no text scrambles to at that place.
        {false, QStringLiteral("\u0101"), "error=128"},
    };
    for (const auto &c : cases) {
        // New dialogs for each case, so the list holds that case's message alone.
        test::ScriptedDialogs dialogs;
        const auto result =
            c.scramble ? core::scramble_text(c.text) : core::unscramble_text(c.text);
        EXPECT_FALSE(result) << c.message;
        EXPECT_EQ(dialogs.messages(), QStringList {QString::fromLatin1(c.message)});
    }
}
