// The name rule of record lines: the name field of a system, site, group, channel and talkgroup
// record holds field characters only, and at most 16 of them; a name that does keeps every
// character it has, and a record of another kind is no name's place.
#include "model/data_tree.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/node_ops.h"

#include <gtest/gtest.h>

namespace {

const QString long_name =
    QStringLiteral("A name of forty characters, 0123456789XY").replace(',', ';');

TEST(NameRule, EveryRecordThatNamesSomethingHoldsItsNameToTheRule)
{
    const struct
    {
        const char *what;
        QString key;
        QString line;
        QString fitted; // "" when the line stays as it is
        QString place;
    } cases[] = {
        {"system name with a TAB", QStringLiteral("SYS-001"),
            QStringLiteral("SIN,Conventional,Sys\tTab,5,0"),
            QStringLiteral("SIN,Conventional,SysTab,5,0"), QStringLiteral("System 1, system name")},
        {"site name with \\x01", QStringLiteral("SIT-002-003"),
            QStringLiteral("SIF,type,No\x01rth,12,0"), QStringLiteral("SIF,type,North,12,0"),
            QStringLiteral("System 2, site 3, site name")},
        {"group name with \\x02 and \\x7f", QStringLiteral("GRP-001-04"),
            QStringLiteral("GIN,type,Ba\x02nk\x7f,1,0"), QStringLiteral("GIN,type,Bank,1,0"),
            QStringLiteral("System 1, group 4, group name")},
        {"channel name with NUL", QStringLiteral("FRQ-001-00-0003"),
            QStringLiteral("FRQ:3,154.4300,a") + QChar(0) + QStringLiteral("b,FM"),
            QStringLiteral("FRQ:3,154.4300,ab,FM"),
            QStringLiteral("System 1, group 0, row 3, Alpha Tag")},
        {"talkgroup name of long_name characters", QStringLiteral("TID-001-01-0012"),
            QStringLiteral("TID:12,1001,") + long_name + QStringLiteral(",Off"),
            QStringLiteral("TID:12,1001,") + long_name.left(16) + QStringLiteral(",Off"),
            QStringLiteral("System 1, group 1, row 12, Alpha Tag")},
        {"a name as its last field", QStringLiteral("GRP-001-00"),
            QStringLiteral("GIN,type,Tab\there"), QStringLiteral("GIN,type,Tabhere"),
            QStringLiteral("System 1, group 0, group name")},
        // What a name holds stays: sixteen characters, the ";" a file stores for a comma, and the
        // characters typing does not give but a file may hold.
        {"a name of sixteen", QStringLiteral("FRQ-001-00-0001"),
            QStringLiteral("FRQ:1,154.4300,Engine 5;Rescue1,FM"), {}, {}},
        {"a name with brackets and accents", QStringLiteral("GRP-001-00"),
            QStringLiteral("GIN,type,[Zone] \u00e9t\u00e9,1"), {}, {}},
        {"an empty name", QStringLiteral("SIT-001-001"), QStringLiteral("SIF,type,,12"), {}, {}},
        // Field 2 of other records is no name.
        {"a site frequency", QStringLiteral("TFQ-001-001-001"),
            QStringLiteral("TFQ,type,851.0125\t,1"), {}, {}},
        {"a band plan", QStringLiteral("MCP-001-001"),
            QStringLiteral("MCP,type,") + long_name + QStringLiteral(",x"), {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString line = c.line;
        model::ChangedTexts changed;
        const bool fitted = model::fit_record_name(c.key, line, changed);
        EXPECT_EQ(fitted, !c.fitted.isEmpty());
        EXPECT_EQ(line, c.fitted.isEmpty() ? c.line : c.fitted);
        ASSERT_EQ(changed.count, fitted ? 1 : 0);
        if (fitted) {
            EXPECT_EQ(changed.listed.front().place, c.place);
            EXPECT_EQ(changed.listed.front().given, c.line.section(QLatin1Char(','), 2, 2));
            EXPECT_EQ(changed.listed.front().written, c.fitted.section(QLatin1Char(','), 2, 2));
        }
    }
}

TEST(NameRule, ASystemOfTheTreeHasEveryNameHeldToTheRule)
{
    model::DataTree tree;
    tree.add_top(QStringLiteral("SYS-002"), QStringLiteral("SIN,Motorola,Metro\x01,2"));
    tree.add_child(QStringLiteral("SYS-002"), QStringLiteral("SIT-002-001"),
        QStringLiteral("SIF,type,North,12"));
    tree.add_child(QStringLiteral("SYS-002"), QStringLiteral("GRP-002-00"),
        QStringLiteral("GIN,type,Police\t,1"));
    tree.add_child(QStringLiteral("GRP-002-00"), QStringLiteral("TID-002-00-0001"),
        QStringLiteral("TID:1,1001,") + long_name);
    tree.add_top(QStringLiteral("SYS-003"), QStringLiteral("SIN,Motorola,Other\x01,2"));

    model::ChangedTexts changed;
    EXPECT_TRUE(model::fit_system_names(tree, 2, changed));
    EXPECT_EQ(changed.count, 3);
    EXPECT_EQ(model::get_node_text(QStringLiteral("SYS-002"), tree), "SIN,Motorola,Metro,2");
    EXPECT_EQ(model::get_node_text(QStringLiteral("GRP-002-00"), tree), "GIN,type,Police,1");
    EXPECT_EQ(model::get_node_text(QStringLiteral("TID-002-00-0001"), tree),
        QStringLiteral("TID:1,1001,") + long_name.left(16));
    // Another system is not this road's.
    EXPECT_EQ(model::get_node_text(QStringLiteral("SYS-003"), tree), "SIN,Motorola,Other\x01,2");
}

// The message says why each text was written otherwise: only the reasons that apply.
TEST(NameRule, TheMessageNamesOnlyWhatThePlaceDidNotTake)
{
    const struct
    {
        const char *what;
        QList<model::ChangedText> texts;
        const char *head;
    } cases[] = {
        {"a comma", {{"Row 1, Alpha Tag", "A,B", "AB"}},
            "These texts were written otherwise than given: no cell or name holds a comma, which "
            "separates the fields of a record."},
        {"a cut, no comma", {{"The name", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"}},
            "These texts were written otherwise than given: a name holds at most 16 characters."},
        {"a control character and a cut",
            {{"The name",
                "Ab\x01"
                "CDEFGHIJKLMNOPQRST",
                "AbCDEFGHIJKLMNOP"}},
            "These texts were written otherwise than given: no cell or name holds a control "
            "character (a TAB, a line break, ...); a name holds at most 16 characters."},
        {"a quote", {{"Row 1, Alpha Tag", "Say \"hi\"", "Say _hi_"}},
            "These texts were written otherwise than given: each place takes only the characters "
            "typing gives it."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(model::changed_texts_message(c.texts).section(QLatin1Char('\n'), 0, 0),
            QLatin1String(c.head));
    }
}

} // namespace
