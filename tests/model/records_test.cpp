/*
 * Checks the text lines that new records start from, the nodes a new system is built of, and the
 * small readers that interpret single fields of such lines. The default line makers are compared
 * with literal text, and the system kind test then reuses those same makers to build its expected
 * nodes, so a wrong default shows up first in the field by field test. The remaining tests feed
 * short strings to the readers and cover the old spellings that are still accepted as well as the
 * values that count as unset. No state passes between the tests.
 */
#include "model/records.h"
#include "tree_fixture.h"

#include <gtest/gtest.h>

using test::list;

namespace {

// Three commas inside one string: a default line that takes this value gains four fields at once,
// and the field counts below rely on that.
const QString gps = QStringLiteral("4012345N,0741234W,2.5,1");

// Empty parts are kept by the split, so trailing commas count: "ABP,type," gives 3. A line without
// a comma gives 1, even when it is empty.
int field_count(const QString &line)
{
    return int(line.split(QLatin1Char(',')).size());
}

} // namespace

TEST(Records, DefaultLinesFieldByField)
{
    struct Case
    {
        QString line;
        const char *expected;
        const char *tag;
    } cases[] = {
        {model::default_system_line("Conventional", 7),
            "SIN,Conventional,New System: 7,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400", "SIN"},
        {model::default_trunk_line(),
            "TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,6,7,8,9,10,"
            "False,Off,On,,0",
            "TRN"},
        {model::default_quick_group_line(), "QGL,type,1111111111", "QGL"},
        {model::default_abp_line(), "ABP,type,", "ABP"},
        {model::default_site_line(gps),
            "SIF,type,Site,.,0,0,AUTO,0,1,rsv,rsv,None,4012345N,0741234W,2.5,1,rsv,800/900 "
            "Standard,"
            "Wide(standard),400,",
            "SIF"},
        {model::default_site_line(gps, true),
            "SIF,type,Rebanded Site,.,0,0,AUTO,0,1,rsv,rsv,None,4012345N,0741234W,2.5,1,rsv,Custom,"
            "Wide(standard),400,",
            "SIF"},
        {model::default_band_plan_line(),
            "MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,,,,,,", "MCP"},
        {model::default_group_line(0, gps), "GIN,type,Group: 0,.,0,4012345N,0741234W,2.5,1", "GIN"},
        {model::default_group_line(13, gps), "GIN,type,Group: 13,.,0,4012345N,0741234W,2.5,1",
            "GIN"},
    };
    for (const Case &c : cases) {
        // Both sides are split first, so the comparison is one of fields, including the empty ones
        // at the end.
        EXPECT_EQ(c.line.split(QLatin1Char(',')),
            QString::fromLatin1(c.expected).split(QLatin1Char(',')));
        const auto &types = model::record_types();
        // Looks up the record type by the tag the case names. Both sides are wrapped because
        // comparing plain char pointers would compare addresses.
        const auto type = std::find_if(types.begin(), types.end(),
            [&c](const auto &t) { return QLatin1String(t.tag) == QLatin1String(c.tag); });
        // Must be an ASSERT: the next check dereferences the iterator, which is not allowed at the
        // end of the table.
        ASSERT_NE(type, types.end());
        EXPECT_EQ(field_count(c.line), type->field_count) << c.expected;
    }
}

TEST(Records, EveryNewSystemKindGetsItsRecords)
{
    struct Case
    {
        const char *caption;
        const char *type;
        const char *site; // "" for none
    } cases[] = {
        {"New Conventional System", "Conventional", ""},
        {"New Trunk System", "Motorola", "Site"},
        {"New Rebanded Trunk System", "Motorola", "Rebanded Site"},
        {"New Motorola Trunk System", "Motorola", "Site"},
        {"New Edacs Trunk System", "Edacs Narrow/Wide", "Site"},
        {"New LT Trunk System", "LTR", "Site"},
        {"New P25 Trunk System", "P25 Standard", "Site"},
        {"New MotoTRBO System", "Mototrbo", "Site"},
        {"New DMR System", "Mototrbo", "Site"},
        {"New DMR One Frequency System", "DMR One Freq Trunk", "Site"},
        {"New NXDN System", "NXDN", "Site"},
        {"New NXDN One Frequency System", "NXDN One Freq Trunk", "Site"},
    };
    // Ties the table to the model: a kind added there without a row here fails at once instead of
    // going untested.
    EXPECT_EQ(model::new_system_kinds().size(), std::size(cases));
    for (const Case &c : cases) {
        const model::NewSystemKind *kind = model::find_new_system_kind(c.caption);
        ASSERT_TRUE(kind) << c.caption;
        QStringList nodes;
        // Each node is flattened to "parent>key=text", so one list comparison covers parent, key,
        // text and the order of creation. System number 12 shows the zero padding, as in SYS-012.
        for (const model::NodeLine &node : model::new_system_nodes(*kind, 12, gps))
            nodes.append(node.parent + QLatin1Char('>') + node.key + QLatin1Char('=') + node.text);
        QStringList expected = {
            ">SYS-012=SIN," + QString::fromLatin1(c.type)
                + ",New System: 12,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400",
            "SYS-012>GRP-012-00=" + model::default_group_line(0, gps),
            "SYS-012>TRN-012=" + model::default_trunk_line(),
            "SYS-012>QGL-012=QGL,type,1111111111",
        };
        // An empty site text ends at its first character, so the conventional kind expects no SIT
        // node. The band plan below is expected either way.
        if (*c.site)
            expected.append("SYS-012>SIT-012-001="
                + model::default_site_line(gps, QLatin1String(c.site) != "Site"));
        expected.append("SYS-012>MCP-012-001=" + model::default_band_plan_line());
        expected.append("SYS-012>ABP-012=ABP,type,");
        EXPECT_EQ(nodes, expected) << c.caption;
        // A kind whose type text were not among the known types would give -1 here.
        EXPECT_GE(model::system_type_code(kind->type_text), 0);
    }
    EXPECT_EQ(model::find_new_system_kind("New Channel"), nullptr);
}

TEST(Records, ReadsFlagsInBothForms)
{
    for (const char *set : {"True", "1"})
        EXPECT_TRUE(model::flag_is_set(set)) << set;
    // The match is exact: lower case "true" and any number other than "1" count as clear.
    for (const char *clear : {"False", "0", "", "true", "2"})
        EXPECT_FALSE(model::flag_is_set(clear)) << clear;

    EXPECT_EQ(model::motorola_end_code("1"), QStringLiteral("Analog"));
    EXPECT_EQ(model::motorola_end_code("2"), QStringLiteral("Analog and Digital"));
    EXPECT_EQ(model::motorola_end_code("Ignore"), QStringLiteral("Ignore"));

    // A text such as "12" or an empty one falls back to eight zeros, while the eight characters of
    // "0E1A0000" come back unchanged.
    EXPECT_EQ(model::custom_fleet_map("12"), QStringLiteral("00000000"));
    EXPECT_EQ(model::custom_fleet_map(""), QStringLiteral("00000000"));
    EXPECT_EQ(model::custom_fleet_map("0E1A0000"), QStringLiteral("0E1A0000"));

    // Characters are keys 1..9 then 0: "1", "0", seven "2", "1" enables keys 1 and 0 only.
    const QString line = QStringLiteral("QGL,type,1022222221");
    for (int key = 0; key <= 9; ++key)
        EXPECT_EQ(model::group_quick_key_enabled(line, key), key == 0 || key == 1) << key;
    // Only keys 1 and 2 have a character in "11". Key 5 lies past the end and must read as
    // disabled.
    EXPECT_FALSE(model::group_quick_key_enabled("QGL,type,11", 5));
}

TEST(Records, BringsOlderSystemLinesToTheCurrentForm)
{
    // Two old traits are brought up to date: the type "DMR" gets its longer name, and a 24th field
    // is cut so that 23 remain. The last case is already current and must come back unchanged.
    struct Case
    {
        const char *in, *out;
    } cases[] = {
        {"SIN,DMR,Net,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400,1",
            "SIN,DMR One Freq Trunk,Net,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400"},
        {"SIN,Motorola,A,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400,0",
            "SIN,Motorola,A,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400"},
        {"SIN,LTR,B,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,200",
            "SIN,LTR,B,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,200"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(model::upgrade_system_line(c.in), QString::fromLatin1(c.out));
}

TEST(Records, TypeCodesTagsAndQuickKeys)
{
    const QStringList types = model::system_type_texts();
    ASSERT_EQ(types.size(), 11);
    // A type's code is its position in the list, so reordering the list would change the codes.
    for (int code = 0; code < 11; ++code)
        EXPECT_EQ(model::system_type_code(types.at(code)), code);
    // The old name shares code 8 with "DMR One Freq Trunk", the name that the upgrade puts in its
    // place.
    EXPECT_EQ(model::system_type_code("DMR"), 8);
    EXPECT_EQ(model::system_type_code("P25 X2"), -1);

    // The tag ends at a colon or a comma, whichever form the record uses.
    EXPECT_EQ(model::record_tag("FRQ:12,146.5200,Sim"), QStringLiteral("FRQ"));
    EXPECT_EQ(model::record_tag("TID,100"), QStringLiteral("TID"));

    EXPECT_EQ(model::quick_key_value("07"), 7);
    // Everything that is not a key number gives -1, so that 0 stays free to mean quick key 0.
    for (const char *none : {"", ".", "None", "x7", "-1"})
        EXPECT_EQ(model::quick_key_value(none), -1) << none;
}
