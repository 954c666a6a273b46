/*
 * Covers how quick keys are read from the records into lists, written back and printed. A
 * QuickKeyLists value has ten lists for keys and an eleventh, index 10, for entries without one.
 * In the system view the index is the last digit and the page gives the tens, while in the group
 * view index 0 stands for key 1 and index 9 for key 0. The tests build lists from the record tree,
 * move entries between them, and check the fields and change marks that result, then compare the
 * printed overviews line by line.
 */
#include "files_fixture.h"

#include "files/qk_view.h"
#include "files/qk_view_print.h"

namespace {

using files::QuickKeyItem;
using files::QuickKeyLists;

QString conventional_line(const QString &name, const QString &key)
{
    // The key is field 3 counted from 0, after "SIN", the type and the name. This is the field
    // key_field() reads.
    return QStringLiteral("SIN,Conventional,%1,%2,0,0,2,0,r,r,r,r,.,0,r,r,r,r,r,0,0,0,400")
        .arg(name, key);
}

class QuickKeys : public test::FilesTest
{
protected:
    QuickKeys()
    {
        // Beside Metro Fire (3) and County Trunk's sites North (12) and South ("."):
        const std::pair<const char *, const char *> more[] = {{"Seven", "07"}, {"Frac", "2.5"},
            {"Thirty", "37"}, {"NoKey", "None"}, {"Lower", "none"}, {"Big", "100"}, {"Blank", ""},
            {"Abc", "5abc"}};
        // Numbers are given in the order of the table: Seven is 3, Frac 4, Thirty 5, NoKey 6,
        // Lower 7, Big 8, Blank 9 and Abc 10. Later tests use these numbers directly, so new rows
        // belong at the end.
        int system = 3;
        for (const auto &[name, key] : more)
            ws.tv_data.add_top(model::system_key(system++),
                conventional_line(QString::fromLatin1(name), QString::fromLatin1(key)));
        // Groups 3 to 6 join those the fixture already has in Metro Fire. They cover key 0, a key
        // of two digits, a key with a leading space and a group without a name.
        ws.tv_data.add_child(model::system_key(metro), model::group_key(metro, 3),
            QStringLiteral("GIN,type,Zero,0,0,00000000N,000000000W,0,1"));
        ws.tv_data.add_child(model::system_key(metro), model::group_key(metro, 4),
            QStringLiteral("GIN,type,Ten,10,0,00000000N,000000000W,0,1"));
        ws.tv_data.add_child(model::system_key(metro), model::group_key(metro, 5),
            QStringLiteral("GIN,type,Spaced, 1,0,00000000N,000000000W,0,1"));
        ws.tv_data.add_child(model::system_key(metro), model::group_key(metro, 6),
            QStringLiteral("GIN,type,,2,0,00000000N,000000000W,0,1"));
        // The records were added directly to the tree, so the tables have to be built again from
        // them.
        model::rebuild_tables(ws);
    }

    static QStringList texts(const std::vector<QuickKeyItem> &items)
    {
        QStringList out;
        for (const QuickKeyItem &item : items)
            out << item.text;
        return out;
    }
    QString key_field(const QString &key) const
    {
        // System, site and group records all keep their key in field 3. The record must exist, as
        // the node is used unchecked.
        return core::field_of(ws.tv_data.node(key)->text(), 3);
    }
};

TEST_F(QuickKeys, SystemViewPlacesSystemsAndSitesByKeyOnTheirPage)
{
    // Page 0 holds keys 0 to 9. "07" counts as 7 and "5abc" as 5, while lower-case "none" lands on
    // 0; "None", "." and an empty field count as no key.
    const QuickKeyLists first = files::system_view_lists(ws.tv_data, 0);
    EXPECT_EQ(texts(first[0]), QStringList {QStringLiteral("Lower")});
    EXPECT_EQ(texts(first[3]), QStringList {QStringLiteral("Metro Fire")});
    EXPECT_EQ(texts(first[5]), QStringList {QStringLiteral("Abc")});
    EXPECT_EQ(texts(first[7]), QStringList {QStringLiteral("Seven")});
    // A trunked system is not listed itself; its sites stand for it, shown as "S:site/system".
    EXPECT_EQ(texts(first[10]),
        (QStringList {QStringLiteral("S:South/County Trunk"), QStringLiteral("NoKey"),
            QStringLiteral("Blank")}));
    EXPECT_EQ(first[10][0].key, model::site_key(county, 2));
    for (int k : {1, 2, 4, 6, 8, 9})
        EXPECT_TRUE(first[size_t(k)].empty()) << k; // 2.5 and 100 stand on no page

    // Key 12 is page 1, list 2. Entries without a key do not belong to a page, so list 10 is the
    // same here as on page 0.
    const QuickKeyLists second = files::system_view_lists(ws.tv_data, 1);
    EXPECT_EQ(texts(second[2]), QStringList {QStringLiteral("S:North/County Trunk")});
    EXPECT_EQ(texts(second[10]), texts(first[10]));
    EXPECT_EQ(
        texts(files::system_view_lists(ws.tv_data, 3)[7]), QStringList {QStringLiteral("Thirty")});
    // Page 3 and list 7 give 3 * 10 + 7 = 37.
    EXPECT_EQ(files::quick_key_caption(7, false, 3), QStringLiteral("QuickKey:37"));
}

TEST_F(QuickKeys, GroupViewReadsTheGroupRecordsAndTheSelectorNamesSystems)
{
    // A change of a record after the tables were built shows at once.
    model::set_node_field(ws.tv_data, model::group_key(metro, 2), QStringLiteral("9"), 3);
    const QuickKeyLists groups = files::group_view_lists(ws.tv_data, metro);
    EXPECT_EQ(texts(groups[0]), QStringList {QStringLiteral("Dispatch")});
    EXPECT_EQ(texts(groups[8]), QStringList {QStringLiteral("Long")});
    EXPECT_EQ(texts(groups[9]), QStringList {QStringLiteral("Zero")});
    EXPECT_EQ(texts(groups[10]), QStringList {QStringLiteral("Empty")});
    EXPECT_EQ(groups[9][0].key, model::group_key(metro, 3));
    size_t listed = 0;
    for (const auto &list : groups)
        listed += list.size();
    EXPECT_EQ(listed, 4u); // "10", " 1" and the nameless group stand nowhere
    // Groups have a single page of keys, so the page number 4 leaves these captions unchanged.
    EXPECT_EQ(files::quick_key_caption(9, true, 4), QStringLiteral("Group QuickKey: 0"));
    EXPECT_EQ(files::quick_key_caption(0, true, 4), QStringLiteral("Group QuickKey:1"));
    EXPECT_EQ(files::quick_key_caption(10, true, 4), QStringLiteral("No Key Assigned:"));

    model::remove_node(ws.tv_data, model::system_key(3));
    model::rebuild_tables(ws);
    // Row 0 stands for all systems and the systems follow. Each row carries its system number,
    // which need not match its position: once system 3 is gone, row 3 belongs to system 4.
    const auto entries = files::quick_key_selector(ws);
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, QStringLiteral("All Systems QuickKeys"));
    EXPECT_EQ(entries[1].text, QStringLiteral("Group Qkeys for System: Metro Fire"));
    EXPECT_EQ(entries[2].system, county);
    EXPECT_EQ(entries[3].system, 4); // system 3 removed
}

TEST_F(QuickKeys, WriteBackGivesEveryListItsKeyAndMarksTheChangedSystems)
{
    // Page 4 covers keys 40 to 49, and none is in use. The lists therefore start with just the
    // entries that have no key.
    QuickKeyLists lists = files::system_view_lists(ws.tv_data, 4);
    // The key is built from page and list: list 2 gives Metro Fire 42, and list 0 gives site North
    // 40.
    lists[2].push_back(QuickKeyItem {model::system_key(metro), QStringLiteral("Metro Fire")});
    lists[0].push_back(QuickKeyItem {model::site_key(county, 1), QStringLiteral("S:North")});
    EXPECT_TRUE(files::write_system_keys(ws, lists, 4));
    EXPECT_EQ(key_field(model::system_key(metro)), QStringLiteral("42"));
    EXPECT_EQ(key_field(model::site_key(county, 1)), QStringLiteral("40"));
    // Entries without a key get ".", the trunked system keeps its own field.
    EXPECT_EQ(key_field(model::system_key(9)), QStringLiteral(".")); // was empty
    EXPECT_EQ(key_field(model::system_key(6)), QStringLiteral(".")); // was "None"
    EXPECT_EQ(key_field(model::site_key(county, 2)), QStringLiteral("."));
    EXPECT_EQ(key_field(model::system_key(county)), QStringLiteral("."));
    // Records that are not in the lists keep their key, so saving one page leaves the others
    // alone.
    EXPECT_EQ(key_field(model::system_key(5)), QStringLiteral("37")); // another page
    EXPECT_TRUE(ws.system_changed(metro));
    // County Trunk's own record did not change; the new key of its site North marks the whole
    // system.
    EXPECT_TRUE(ws.system_changed(county));
    EXPECT_TRUE(ws.system_changed(9));
    EXPECT_FALSE(ws.system_changed(5));
    // Key 100 fits no page, so system 8 was in none of the lists and is not marked.
    EXPECT_FALSE(ws.system_changed(8));
    // Written again unchanged: nothing more to mark.
    ws.clear_all_changes();
    // The lists give the same keys as before, and writing an equal value neither marks a system
    // nor returns true.
    EXPECT_FALSE(files::write_system_keys(ws, lists, 4));
    EXPECT_FALSE(ws.data_changed());

    QuickKeyLists groups;
    // List 0 writes key 1, list 9 writes key 0 and list 10 writes ".". The texts can stay empty,
    // since the result depends on the record keys alone.
    groups[0].push_back(QuickKeyItem {model::group_key(metro, 1), {}});
    groups[9].push_back(QuickKeyItem {model::group_key(metro, 0), {}});
    groups[10].push_back(QuickKeyItem {model::group_key(metro, 3), {}});
    // An entry whose record does not exist is passed over, and the remaining entries are still
    // written.
    groups[4].push_back(QuickKeyItem {QStringLiteral("GRP-009-00"), {}}); // no such record
    EXPECT_TRUE(files::write_group_keys(ws, groups));
    EXPECT_EQ(key_field(model::group_key(metro, 1)), QStringLiteral("1"));
    EXPECT_EQ(key_field(model::group_key(metro, 0)), QStringLiteral("0"));
    EXPECT_EQ(key_field(model::group_key(metro, 3)), QStringLiteral("."));
    EXPECT_TRUE(ws.system_changed(metro));
}

TEST_F(QuickKeys, SystemOverviewListsKeysInUseWithTheirSystemsAndSites)
{
    files::PrintLayout out(11905.5, 16837.8);
    files::print_system_key_overview(out, ws, today);
    ASSERT_EQ(out.pages().size(), 1u);
    // Keys come in numeric order with an empty line between them, and "07" prints as 7. Stricter
    // than the system view, the overview leaves out "5abc" and "none" as well as 2.5 and 100.
    EXPECT_EQ(files::page_lines(out.pages()[0], 8.25),
        (QStringList {QStringLiteral("Zorvane for Dizizu  - 7/31/26"), QString(),
            QStringLiteral("Quickkey Overview:"), QString(100, QLatin1Char('-')),
            QStringLiteral("Quickkey: 3"), QStringLiteral("Metro Fire"), QString(),
            QStringLiteral("Quickkey: 7"), QStringLiteral("Seven"), QString(),
            QStringLiteral("Quickkey: 12"), QStringLiteral("Site: North"), QString(),
            QStringLiteral("Quickkey: 37"), QStringLiteral("Thirty")}));
}

TEST_F(QuickKeys, SystemOverviewBreaksPagesByItsLineCount)
{
    struct Case
    {
        int on_five, on_six;
        int first_page_last_line;
        QStringList second_page_head;
    };
    const Case cases[] = {
        // The 26th system of key 6 brings the count to 71: the key repeats on the next page.
        {40, 40, 72,
            {QStringLiteral("Quickkey Overview:"), QString(100, QLatin1Char('-')),
                QStringLiteral("Quickkey: 6"), QStringLiteral("K6-27")}},
        // The empty line after key 5 brings it to 71: the next page opens with title and rule.
        {67, 2, 71,
            {QStringLiteral("Quickkey Overview:"), QString(100, QLatin1Char('-')),
                QStringLiteral("Quickkey: 6"), QStringLiteral("K6-1")}},
    };
    for (const Case &c : cases) {
        model::Workspace big;
        // The number runs on from key 5 to key 6, so no two systems share a record key.
        int system = 1;
        for (int n = 1; n <= c.on_five; ++n)
            big.tv_data.add_top(model::system_key(system++),
                conventional_line(QStringLiteral("K5-%1").arg(n), QStringLiteral("5")));
        for (int n = 1; n <= c.on_six; ++n)
            big.tv_data.add_top(model::system_key(system++),
                conventional_line(QStringLiteral("K6-%1").arg(n), QStringLiteral("6")));
        files::PrintLayout out(11905.5, 16837.8);
        files::print_system_key_overview(out, big, today);
        ASSERT_EQ(out.pages().size(), 2u) << c.on_five;
        const QStringList first = files::page_lines(out.pages()[0], 8.25);
        const QStringList second = files::page_lines(out.pages()[1], 8.25);
        EXPECT_EQ(first.size() - 1, c.first_page_last_line) << c.on_five;
        EXPECT_EQ(second.mid(0, 4), c.second_page_head) << c.on_five;
        // The heading of a key is not repeated within a page.
        EXPECT_EQ(first.count(QStringLiteral("Quickkey: 5")), 1);
    }
}

TEST_F(QuickKeys, GroupOverviewAndLayoutPage)
{
    // The lists are made by hand with empty record keys, because printing uses just the texts.
    // Lengths of 3 and 12 show what happens beside a shorter list and past ten entries.
    QuickKeyLists lists;
    for (const char *name : {"A", "B", "C"})
        lists[0].push_back(QuickKeyItem {{}, QString::fromLatin1(name)});
    for (int n = 1; n <= 12; ++n)
        lists[1].push_back(QuickKeyItem {{}, QStringLiteral("G%1").arg(n)});
    lists[9].push_back(QuickKeyItem {{}, QStringLiteral(" Zero ")});
    lists[10].push_back(QuickKeyItem {{}, QStringLiteral("Unkeyed")});

    files::PrintLayout overview(11905.5, 16837.8);
    files::print_group_key_overview(overview, lists, today);
    ASSERT_EQ(overview.pages().size(), 1u);
    const QStringList lines = files::page_lines(overview.pages()[0], 8.25);
    EXPECT_EQ(lines.mid(2, 5),
        (QStringList {QStringLiteral("Group Quickkey: 1"), QStringLiteral("A"), QStringLiteral("B"),
            QStringLiteral("C"), QStringLiteral("Group Quickkey: 2")}));
    // Key 0 comes last although it is the lowest digit, because the lists are printed in index
    // order. The leading space of the name is kept.
    EXPECT_EQ(lines.mid(lines.size() - 2),
        (QStringList {QStringLiteral("Group Quickkey: 0"), QStringLiteral(" Zero")}));
    EXPECT_FALSE(lines.contains(QStringLiteral("Unkeyed")));

    files::PrintLayout page(11905.5, 16837.8);
    files::print_key_lists_page(page, lists, QStringLiteral("All Systems QuickKeys"), today);
    ASSERT_EQ(page.pages().size(), 1u);
    const QStringList q = files::page_lines(page.pages()[0], 8.25);
    EXPECT_EQ(q.at(2), QStringLiteral("QuickKeys for: All Systems QuickKeys"));
    using test::at;
    // Five lists stand side by side, 25 columns apart; the other five follow in a second block
    // below.
    EXPECT_EQ(q.at(5),
        at({{2, "QuicKey 1:"}, {27, "QuicKey 2:"}, {52, "QuicKey 3:"}, {77, "QuicKey 4:"},
            {102, "QuicKey 5:"}}));
    // Row 0 and the empty line after it; the first entries three lines below the rule.
    EXPECT_EQ(q.at(7), QString(100, QLatin1Char('-')));
    EXPECT_EQ(q.mid(8, 2), (QStringList {QString(), QString()}));
    EXPECT_EQ(q.at(10), at({{2, "A"}, {27, "G1"}}));
    EXPECT_EQ(q.at(13), at({{27, "G4"}})); // past the end of the first list
    EXPECT_EQ(q.at(19), at({{27, "G10"}}));
    EXPECT_EQ(q.at(20), QString());
    EXPECT_EQ(q.at(22), at({{27, "G12"}}));
    // List 9 is the fifth column of the second block, hence column 102. Its single entry is the
    // last line before the closing rule.
    EXPECT_EQ(q.at(q.size() - 2), at({{102, " Zero"}}));
    EXPECT_EQ(q.last(), QString(100, QLatin1Char('-')));
    EXPECT_FALSE(q.join(QString()).contains(QStringLiteral("Unkeyed")));
}

} // namespace
