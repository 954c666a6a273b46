/*
 * Checks core::TextParts against QStringTokenizer as the reference: both split the same texts at
 * tabs, and the lists of parts must agree, empty parts included.
 */
#include "core/text_parts.h"

#include <QStringList>
#include <QStringTokenizer>
#include <gtest/gtest.h>

TEST(TextParts, GivesThePartsQStringTokenizerGivesWithEmptyPartsKept)
{
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("a"),
        QStringLiteral("\t"), QStringLiteral("\t\t"), QStringLiteral("a\t\tbc\t"),
        QStringLiteral("\tfirst empty"), QStringLiteral("one\ttwo\tthree")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        QStringList expected;
        for (const QStringView part : QStringTokenizer(text, QLatin1Char('\t')))
            expected << part.toString();
        QStringList parts;
        core::TextParts split(text, QLatin1Char('\t'));
        for (QStringView part; split.next(part);)
            parts << part.toString();
        EXPECT_EQ(parts, expected);
        QStringView after;
        // A splitter that has run out stays that way: one more call returns false again instead of
        // starting over.
        EXPECT_FALSE(split.next(after));
    }
}
