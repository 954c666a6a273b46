/*
 * Checks reading and replacing single fields of a comma-separated line, counted from 0. The get
 * functions strip CR and LF from the caller's own line as they read, while the field_of pair must
 * give the same fields and leave the line alone. Tests therefore pass the get functions a named
 * copy, made anew wherever the raw line is needed again. A missing field reads as empty, but
 * setting one fails.
 */
#include "core/fields.h"

#include <gtest/gtest.h>

using core::get_field;
using core::get_field_unquoted;
using core::set_field;

TEST(GetField, SplitsAtEveryCommaWithoutTrimming)
{
    // Quotes do not protect a comma: "x,y" in quotes is split in two, and field 1 is y with the
    // closing quote. A field number outside the line gives the same empty text as an empty field,
    // so the result can't tell the two apart.
    struct Case
    {
        const char *line;
        int n;
        const char *expected;
    } cases[] = {
        {"SIN,Conv,Name", 1, "Conv"},
        {"SIN,Conv,Name", 3, ""},
        {"SIN,Conv,Name", -1, ""},
        {"a,,b,", 1, ""},
        {"a,,b,", 2, "b"},
        {"a,,b,", 3, ""},
        {"", 0, ""},
        {"", 4, ""},
        {" a , b", 1, " b"},
        {"\"x,y\",z", 1, "y\""},
        {"one", 0, "one"},
    };
    for (const Case &c : cases) {
        QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(get_field(line, c.n), QString::fromLatin1(c.expected)) << c.line << " " << c.n;
    }
}

TEST(GetField, RemovesLineEndsFromTheCallersLine)
{
    QString line = QStringLiteral("FRQ,146.5200,Sim\r\n");
    EXPECT_EQ(get_field(line, 2), QStringLiteral("Sim"));
    EXPECT_EQ(line, QStringLiteral("FRQ,146.5200,Sim"));

    // A CR in the middle of a field goes as well, and the parts around it close up.
    QString split = QStringLiteral("GIN,Fi\rre,1");
    EXPECT_EQ(get_field(split, 1), QStringLiteral("Fire"));

    // Only the returned field loses its quotes; the line keeps them and loses just its line end.
    QString unquoted = QStringLiteral("X,\"abc\"\r\n");
    EXPECT_EQ(get_field_unquoted(unquoted, 1, 0), QStringLiteral("abc"));
    EXPECT_EQ(unquoted, QStringLiteral("X,\"abc\""));
}

TEST(FieldOf, ReadsAsGetFieldWithoutTouchingTheLine)
{
    // The fields of a line are those of the line without its CR and LF, wherever they stand.
    const char *lines[] = {"FRQ,146.5200,Sim\r\n", "GIN,Fi\rre,1", "\r\nA,\"b\"\n,c", "X,\r,\n",
        "a,,b,", "\"x,y\",z", "", "\r\n", "one"};
    for (const char *text : lines) {
        const QString line = QString::fromLatin1(text);
        // The longest of these lines has four fields, 0 to 3, so -1 and 4 lie outside all of them.
        for (int n = -1; n <= 4; ++n) {
            QString stripped = line;
            EXPECT_EQ(core::field_of(line, n), get_field(stripped, n)) << text << " " << n;
            // The call above has already taken the line ends out of the copy, so it is set back to
            // give the second comparison the raw line too.
            stripped = line;
            EXPECT_EQ(core::unquoted_field_of(line, n), get_field_unquoted(stripped, n, 0))
                << text << " " << n;
        }
        EXPECT_EQ(line, QString::fromLatin1(text));
    }
}

TEST(FirstFields, KeepsOnlyTheFieldsAskedFor)
{
    // The line has five fields, two of them empty. A limit of 5 or more gives them all, 3 keeps
    // the empty third one, and a null line still counts as one empty field.
    const QString line = QStringLiteral("QSL,a,,b,");
    EXPECT_EQ(core::first_fields(line, 9), line.split(','));
    EXPECT_EQ(core::first_fields(line, 5), line.split(','));
    EXPECT_EQ(core::first_fields(line, 3), QStringList({"QSL", "a", ""}));
    EXPECT_EQ(core::first_fields(line, 0), QStringList());
    EXPECT_EQ(core::first_fields(QString(), 2), QStringList({""}));
    // A line of a million commas gives what was asked for, and no more.
    EXPECT_EQ(core::first_fields(QString(1000000, ','), 4), QStringList(4, QString()));
}

TEST(GetFieldUnquoted, ChecksTheFieldCountOnlyWhenAsked)
{
    // expected_last is the number of the last field the line should have: 2 fits the three fields
    // of the first line, and 3 turns the answer into "0". With 0 or -1 nothing is checked. A field
    // that is missing reads as empty even when the count is wrong too, as with field 3 and 9.
    struct Case
    {
        const char *line;
        int n;
        int expected_last;
        const char *expected;
    } cases[] = {
        {"X,\"abc\",1", 1, 2, "abc"},
        {"X,\"abc\",1", 1, 3, "0"},
        {"X,\"abc\",1", 1, 0, "abc"},
        {"X,\"abc\",1", 3, 2, ""},
        {"X,\"abc\",1", 3, 9, ""},
        {"X,\"abc,1", 1, 0, "abc"},
        {"X,\",1", 1, 0, ""},
        {"", 0, 0, ""},
        {"X,abc\",1", 1, -1, "abc"},
    };
    for (const Case &c : cases) {
        QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(get_field_unquoted(line, c.n, c.expected_last), QString::fromLatin1(c.expected))
            << c.line << " " << c.n << " " << c.expected_last;
    }
}

TEST(SetField, ReplacesOneFieldOrFails)
{
    EXPECT_EQ(set_field(QStringLiteral("A,B,C"), QStringLiteral("x"), 1), QStringLiteral("A,x,C"));
    EXPECT_EQ(
        set_field(QStringLiteral("A,B,C"), QStringLiteral("x;y"), 2), QStringLiteral("A,B,x;y"));
    // A comma in the new value is neither refused nor quoted, so the line gains a field and any
    // later fields would move up by one.
    const auto widened = set_field(QStringLiteral("A,B,C"), QStringLiteral("x,y"), 2);
    ASSERT_TRUE(widened);
    EXPECT_EQ(widened->split(QLatin1Char(',')).size(), 4);
    EXPECT_FALSE(set_field(QStringLiteral("A,B,C"), QStringLiteral("x"), 5));
    EXPECT_FALSE(set_field(QStringLiteral("A,B,C"), QStringLiteral("x"), -1));
    // A null line has no field to replace, not even field 0, although reading field 0 of an empty
    // line works.
    EXPECT_FALSE(set_field(QString(), QStringLiteral("x"), 0));
    EXPECT_EQ(set_field(QStringLiteral("A,B,"), QStringLiteral("z"), 2), QStringLiteral("A,B,z"));
}
