/*
 * Checks how a system's editor values become the comma-separated records of the data tree and come
 * back again. One path runs from a SystemValues through system_line, trunk_line and
 * quick_group_line, or through commit_system, which stores the lines under the SYS, TRN and QGL
 * keys. The other reads a stored system with read_system_panel and system_values_from. The
 * remaining tests cover lookups that need no commit: list items, type layouts, browser labels and
 * quick keys. No state is shared, as every test builds its own workspace or values.
 */
#include "editors/system_panel.h"

#include "browser/panel_values.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/records.h"

#include <gtest/gtest.h>

using namespace editors;

namespace {

QString text_of(const model::Workspace &ws, const QString &key)
{
    return model::get_node_text(key, ws.tv_data);
}

} // namespace

TEST(SystemPanel, DefaultsCommitTheDefaultLines)
{
    model::Workspace ws;
    ws.tv_data.add_top("SYS-007", "SIN,Conventional,Old,5");
    // Name, quick key, group digits and path all start out different from the defaults, so the
    // expectations below can hold only if the commit overwrites them.
    ws.tv_data.add_child("SYS-007", "QGL-007", "QGL,type,0000000000");
    ws.system_file_paths[7] = "old.rsf";
    commit_system(ws, 7, default_system_values(), CommitTarget::Loaded);
    EXPECT_EQ(text_of(ws, "SYS-007"),
        "SIN,Conventional,,None,0,0,2,0,rsv,rsv,rsv,rsv,None,All On,rsv,rsv,rsv,rsv,rsv,,0,0,400");
    // The conventional system had no trunk node: the commit creates it under the system.
    EXPECT_EQ(ws.tv_data.node("TRN-007")->parent()->key(), "SYS-007");
    EXPECT_EQ(text_of(ws, "TRN-007"),
        "TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,6,7,8,9,10,"
        "False,Off,On,,0");
    EXPECT_EQ(text_of(ws, "QGL-007"), "QGL,type,1111111111");
    EXPECT_EQ(ws.system_file_paths[7], "");
}

TEST(SystemPanel, ValuesAreWrittenAsTheRecordsHoldThem)
{
    SystemValues v;
    v.hold = "045";
    // Each block becomes one hex digit of trunk field 11, in order: 14 gives E, 0 gives 0, 10
    // gives A, and 1 to 5 stay as they are, hence E0A12345.
    v.fleet_blocks = {14, 0, 10, 1, 2, 3, 4, 5};
    v.id_search = v.afs_format = v.p25_hex_format = true;
    v.group_quick_keys.fill(false);
    // The lines come back as optionals. An absent one turns into "none", whose tag is not SIN and
    // which splits into a single field, so the expectations fail instead of reading an empty
    // optional.
    EXPECT_EQ(model::record_tag(system_line(v).value_or("none")), "SIN");
    EXPECT_EQ(system_fields(v).value(4), "45");
    const QStringList trunk = trunk_line(v).value_or("none").split(',');
    EXPECT_EQ(trunk.size(), 27);
    EXPECT_EQ(trunk.value(11), "E0A12345");
    // Fields 2, 5 and 22 are False in the default trunk line above, so True here comes from the
    // three flags set together.
    EXPECT_EQ(trunk.value(2), "True");
    EXPECT_EQ(trunk.value(5), "True");
    EXPECT_EQ(trunk.value(22), "True");
    // An on key is written as 1 and an off key as 2, never as 0, with the array index giving the
    // digit's place.
    EXPECT_EQ(quick_group_line(v), "QGL,type,2222222222");
    v.group_quick_keys[9] = true; // the box captioned "0"
    EXPECT_EQ(quick_group_line(v), "QGL,type,2222222221");

    // The hold time is written as a number held within 0 to 255: empty counts as 0, a leading zero
    // drops out, 300 stops at 255 and -4 at 0.
    for (const auto &[typed, written] : std::vector<std::pair<QString, QString>> {
             {"", "0"}, {"045", "45"}, {"300", "255"}, {"-4", "0"}}) {
        v.hold = typed;
        EXPECT_EQ(system_fields(v).value(4), written) << typed.toStdString();
    }
}

// Numbers 0 and -1 stand for no system, so a commit with either must leave the tree empty rather
// than create records for them.
TEST(SystemPanel, CommitTargetsAndTheirPathRule)
{
    model::Workspace ws;
    SystemValues v;
    v.file_path = "a.rsf";
    commit_system(ws, 0, v, CommitTarget::Current);
    EXPECT_TRUE(ws.tv_data.empty());
    // A closed file leaves -1: no node is named and no path stored.
    commit_system(ws, -1, v, CommitTarget::Loaded);
    EXPECT_TRUE(ws.tv_data.empty());
}

TEST(SystemPanel, StoredTextsReadBackAndUnknownTextsSurvive)
{
    model::Workspace ws;
    // Apart from the delay in field 6, the values are ones a commit leaves alone, such as a hold
    // of 30 in field 4. That is why the whole line can be compared for equality afterwards.
    const QString sin = "SIN,Motorola,Metro,12,30,1,Sometimes,1,rsv,rsv,rsv,rsv,3,Marked,rsv,rsv,"
                        "rsv,rsv,rsv,42,1,0,700";
    const QString trn = "TRN,type,True,1,Analog and Digital,True,RSV1,RSV2,5,12,E1P7,E0A12345,1,"
                        "2,3,4,5,6,7,8,9,10,True,Red,Fast,291,1";
    ws.tv_data.add_top("SYS-003", sin);
    ws.tv_data.add_child("SYS-003", "TRN-003", trn);
    // Alternating digits would expose a shifted or reversed key order, which a uniform row would
    // hide.
    ws.tv_data.add_child("SYS-003", "QGL-003", "QGL,type,1212121212");
    const SystemValues v = system_values_from(browser::read_system_panel(ws, 3));
    // "Sometimes" is no delay of the list: the window shows its choice, the text goes back as is.
    EXPECT_FALSE(system_list_items("cmb_delay").contains(v.delay));
    commit_system(ws, 3, v, CommitTarget::Loaded);
    EXPECT_EQ(text_of(ws, "SYS-003"), sin);
    EXPECT_EQ(text_of(ws, "TRN-003"), trn);
    EXPECT_EQ(text_of(ws, "QGL-003"), "QGL,type,1212121212");
}

TEST(SystemPanel, ListsShowTheItemAStoredTextMeans)
{
    // Each row is list, stored text, item shown; an empty item means no match. Case is ignored
    // except for the system type. A number can stand for a position, as 2 does for Fast in
    // cmb_patern, while 3 lies past that list's end. In cmb_tone 0 means Off, yet 7 is an item in
    // its own right.
    const char *const cases[][3] = {
        {"cmb_color", "Red", "Red"},
        {"cmb_color", "RED", "Red"},
        {"cmb_color", "rEd", "Red"},
        {"cmb_color", "OFF", "Off"},
        {"cmb_color", "Purple", ""},
        {"cmb_patern", "0", "On"},
        {"cmb_patern", "1", "Slow"},
        {"cmb_patern", "2", "Fast"},
        {"cmb_patern", "FAST", "Fast"},
        {"cmb_patern", "3", ""},
        {"cmb_tone", "0", "Off"},
        {"cmb_tone", "7", "7"},
        {"cmb_level", "0", "Auto"},
        {"cmb_delay", "0", "0"},
        {"cmb_record", "all on", "All On"},
        // A type is known by its exact text only, as the browser knows it.
        {"cmb_systype", "motorola", ""},
    };
    for (const auto &[list, stored, shown] : cases)
        EXPECT_EQ(shown_item(list, stored), QString::fromLatin1(shown)) << list << " " << stored;
}

TEST(SystemPanel, EachTypeSwitchesPagesColumnsAndTags)
{
    using browser::PageKind;
    struct Case
    {
        QString type;
        QString tag;
        PageKind kind;
        QStringList columns;
        bool slot;
        bool warning;
    };
    // A row's position is its type code, the same index that type_layout and the cmb_systype list
    // use, so the order here must follow the list.
    const std::vector<Case> cases {
        {"Conventional", "[C] ", PageKind::Channel, {}, false, false},
        {"Motorola", "[M] ", PageKind::Talkgroup, {}, false, false},
        {"Edacs Narrow/Wide", "[E] ", PageKind::Talkgroup, {"LCN"}, false, false},
        {"Edacs Scat", "[E] ", PageKind::Talkgroup, {"LCN", "NumberTag", "Volume Offset"}, false,
            false},
        {"LTR", "[L] ", PageKind::Talkgroup, {"LCN"}, false, false},
        {"P25 Standard", "[P] ", PageKind::Talkgroup, {}, false, false},
        {"P25 One Freq Trunk", "[P] ", PageKind::Talkgroup, {}, false, false},
        {"Mototrbo", "[T] ", PageKind::Talkgroup, {"LCN", "ColorCode"}, false, true},
        {"DMR One Freq Trunk", "[D] ", PageKind::Talkgroup, {"ColorCode"}, true, true},
        {"NXDN", "[N] ", PageKind::Talkgroup, {"LCN", "RAN"}, false, true},
        {"NXDN One Freq Trunk", "[N] ", PageKind::Talkgroup, {"RAN"}, false, true},
    };
    // Stops the test before the loop if the list changes length. The table is indexed without a
    // bounds check, so a new type needs a row here and both counts raised.
    ASSERT_EQ(system_list_items("cmb_systype").size(), 11);
    for (int code = 0; code < 11; ++code) {
        const Case &c = cases[size_t(code)];
        const TypeLayout &l = type_layout(code);
        SCOPED_TRACE(c.type.toStdString());
        EXPECT_EQ(system_list_items("cmb_systype").value(code), c.type);
        EXPECT_EQ(l.type, c.type);
        EXPECT_EQ(l.tag, c.tag);
        EXPECT_EQ(l.page_kind, c.kind);
        EXPECT_EQ(l.site_columns, c.columns);
        EXPECT_EQ(l.dmr_slot, c.slot);
        EXPECT_EQ(l.warning, c.warning);
        // Code 0, Conventional, is the one type without a trunk page.
        EXPECT_EQ(l.trunk_page, code != 0);
    }
}

// The quick key appears as [Q5] but is left out for "None", the third argument adds " /L", and the
// type tag is put in front only when the last argument is true.
TEST(SystemPanel, BrowserLabels)
{
    EXPECT_EQ(system_label("County Fire", "5", true, "[C] ", true), "[C] County Fire [Q5] /L");
    EXPECT_EQ(system_label("Metro", "None", false, "[L] ", false), "Metro");
    EXPECT_EQ(system_label("Metro", "None", false, "[L] ", true), "[L] Metro");
}

TEST(SystemPanel, NextFreeQuickKeyAndColours)
{
    model::Workspace ws;
    // Systems 1 to 5 take quick keys 0 to 4 in field 3, which leaves 5 as the lowest free one.
    for (int k = 0; k < 5; ++k)
        ws.tv_data.add_top(
            model::system_key(k + 1), QStringLiteral("SIN,Conventional,S,%1,0,0,2,0").arg(k));
    EXPECT_EQ(next_free_quick_key(ws), 5);
    EXPECT_EQ(quick_key_color(0), QColor(0, 255, 0));
    EXPECT_EQ(quick_key_color(1), QColor(255, 192, 128));
    EXPECT_EQ(quick_key_color(2), QColor(255, 128, 128));
    // Key 11 shares its colour with key 2, so a colour alone does not identify a key.
    EXPECT_EQ(quick_key_color(11), QColor(255, 128, 128));
}
