// Group setup: the row tools as a table, filling and Ok against fake pages, and the dialog with the
// real group editor, whose commit after Ok gives the group records.
#include "bulk/group_setup_dialog.h"
#include "bulk_fixture.h"
#include "core/settings.h"
#include "editors/group_editor_fixture.h"
#include "gps/gps_window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

using bulk::GroupRow;
using bulk::GroupRows;

// Takes the names of all rows, including those a case never touched; the caller cuts the list to
// the length it wants.
QStringList names(const GroupRows &rows)
{
    QStringList out;
    for (const GroupRow &r : rows)
        out << r.name;
    return out;
}

// Gives 20 names, one for each row, so a series case also checks that the filling reaches the last
// row.
QStringList numbered(const QString &prefix, int first)
{
    QStringList out;
    for (int k = 0; k < 20; ++k)
        out << prefix + QString::number(first + k);
    return out;
}

// Fills from the first row and leaves the rest at their defaults. At most 20 names may be given,
// as the index isn't checked here.
GroupRows named(std::initializer_list<const char *> given)
{
    GroupRows rows;
    size_t k = 0;
    for (const char *name : given)
        rows[k++].name = QString::fromLatin1(name);
    return rows;
}

struct ToolCase
{
    const char *name;
    GroupRows before;
    std::function<void(GroupRows &)> tool;
    // Its length decides how far the check reaches: a case listing two names says nothing about
    // the rows after them.
    QStringList names_after; // the first names, or all 20
};

class GroupToolTest : public ::testing::TestWithParam<ToolCase>
{
};

TEST_P(GroupToolTest, Names)
{
    const ToolCase &c = GetParam();
    // The case is const and the tools change the rows in place, so each run works on a copy.
    GroupRows rows = c.before;
    c.tool(rows);
    EXPECT_EQ(names(rows).mid(0, c.names_after.size()), c.names_after);
}

// Makes a tool that fills a numbered series from the given text; the final true asks for the
// series, and false would put the one name in every row. The pointer is kept in the returned
// function, so pass only string literals.
const auto series = [](const char *text) {
    return [text](GroupRows &r) { bulk::easy_fill(r, QString::fromLatin1(text), true); };
};

// A series takes at most the last six digits as its number, so "A1234567" splits into "A1" and
// 234567. "Fire 01" counts from 1 and loses its zero. Text without a number leaves the rows as
// they were. Justifying trims again after the cut: "ABCDEFGHIJKLMNO QRST" cut to 16 would end in a
// blank, and 15 characters remain.
INSTANTIATE_TEST_SUITE_P(Tools, GroupToolTest,
    ::testing::Values(ToolCase {"SeriesDropsLeadingZeros", named({"x"}), series("Fire 01"),
                          numbered(QStringLiteral("Fire "), 1)},
        ToolCase {"SeriesIgnoresTrailingBlanks", {}, series("Unit 5  "),
            numbered(QStringLiteral("Unit "), 5)},
        ToolCase {
            "SeriesTakesSixDigits", {}, series("A1234567"), numbered(QStringLiteral("A1"), 234567)},
        ToolCase {"SeriesWholeName", {}, series("TAC9"), numbered(QStringLiteral("TAC"), 9)},
        ToolCase {"SeriesWithoutNumber", named({"a", "b"}), series("Fire"), test::list({"a", "b"})},
        ToolCase {"OneNameAsTyped", {},
            [](GroupRows &r) { bulk::easy_fill(r, QStringLiteral(" Ops "), false); },
            QStringList(20, QStringLiteral(" Ops "))},
        ToolCase {"Center",
            named(
                {"FIRE", "ABCDE", "ABCDEFGHIJKLMNOP", "   ", "  ABCDE  ", "ABCDEFGHIJKLMNOPQRST"}),
            [](GroupRows &r) {
                // Run twice because a second click must not push the names further right. Blanks
                // are dropped before centring, half of the free width goes in front, rounded down,
                // and none behind: FIRE gets (16 - 4) / 2 = 6, ABCDE gets 11 / 2 = 5.
                bulk::center_names(r, 16);
                bulk::center_names(r, 16);
            },
            test::list({"      FIRE", "     ABCDE", "ABCDEFGHIJKLMNOP", "", "     ABCDE",
                "ABCDEFGHIJKLMNOP"})},
        ToolCase {"JustifyLeft", named({"  Fire  ", "ABCDEFGHIJKLMNO QRST"}),
            [](GroupRows &r) { bulk::justify_names_left(r, 16); },
            test::list({"Fire", "ABCDEFGHIJKLMNO"})},
        ToolCase {"CopyInNameTwice",
            [] {
                // The rows are built in a function because the helper sets names only. "3x"
                // already begins with its key 3 and must stay unchanged, and Police has no key
                // set.
                GroupRows r = named({"Fire", "Police", "3x"});
                r[0].quick_key = QStringLiteral("3");
                r[2].quick_key = QStringLiteral("3");
                return r;
            }(),
            [](GroupRows &r) {
                // The second call finds the key in front already; without that test the name would
                // grow to "33Fire".
                bulk::copy_quick_key_into_name(r);
                bulk::copy_quick_key_into_name(r);
            },
            test::list({"3Fire", "Police", "3x"})},
        ToolCase {
            "Default", named({"a"}), bulk::default_names, numbered(QStringLiteral("Group: "), 0)},
        ToolCase {"Clear", named({"a", "b"}), bulk::clear_names, QStringList(20, QString())}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GroupColumns, TicksKeysAndFirstPosition)
{
    GroupRows rows;
    // The source row for the copy: its position is filled in and its GPS tick is off, so copying
    // must overwrite the tick set on row 3 below.
    rows[0] = {true, QStringLiteral("A"), QStringLiteral("4"), false, false, QStringLiteral("40.5"),
        QStringLiteral("-75"), QStringLiteral("9")};
    rows[3].gps = true;
    rows[3].quick_key = QStringLiteral("7");
    // Row 0 is the source for every other row. Checking row 19 as well as row 3 shows that the
    // copy reaches the end.
    bulk::copy_first_position(rows);
    EXPECT_EQ(rows[3].latitude, QStringLiteral("40.5"));
    EXPECT_EQ(rows[19].longitude, QStringLiteral("-75"));
    EXPECT_EQ(rows[19].range, QStringLiteral("9"));
    EXPECT_FALSE(rows[3].gps); // a cleared GPS tick is copied too
    bulk::clear_quick_keys(rows);
    // A cleared key is the word None, not an empty text.
    EXPECT_EQ(rows[0].quick_key, QStringLiteral("None"));
    EXPECT_EQ(rows[3].quick_key, QStringLiteral("None"));
    // Row 0 starts with its Active tick set and must still have it at the end, so ticking a column
    // sets the ticks and doesn't toggle them.
    for (auto column :
        {bulk::GroupColumn::Active, bulk::GroupColumn::Gps, bulk::GroupColumn::Lockout})
        bulk::tick_column(rows, column);
    for (const GroupRow &r : rows)
        EXPECT_TRUE(r.active && r.gps && r.lockout);
}

// Every page hidden at first.
class FakePages : public gpstest::FakePages
{
public:
    // Runs after the base class has set up its pages, so this state wins; a test then shows just
    // the pages it needs.
    FakePages() { visible.fill(false); }
};

TEST(GroupSetup, FillsFromThePagesAndOkWritesThemBack)
{
    // Created before the dialog so that it is in place when ok() raises its message, which is read
    // back further down.
    test::ScriptedDialogs dialogs;
    FakePages pages;
    pages.visible[0] = true;
    // Positions on the pages are packed as degrees, minutes, seconds and hundredths with a letter.
    // 40123456N is 40 + 12/60 + 34.56/3600 = 40.2096, and W makes the longitude negative.
    pages.panels[0] = {QStringLiteral("Fire"), QStringLiteral("3"), 1, QStringLiteral("40123456N"),
        QStringLiteral("074123456W"), QStringLiteral("5"), 0};
    // This page is hidden but named, so its row keeps the name and is only inactive. Its empty
    // positions must read 0 in the row.
    pages.panels[1] = {
        QStringLiteral("Old"), QStringLiteral("None"), 0, {}, {}, QStringLiteral("0"), 1};
    bulk::GroupSetupDialog dialog(pages, 16);

    GroupRows rows = dialog.rows();
    EXPECT_EQ(rows[0],
        (GroupRow {true, QStringLiteral("Fire"), QStringLiteral("3"), true, false,
            QStringLiteral("40.209600"), QStringLiteral("-74.209600"), QStringLiteral("5")}));
    EXPECT_EQ(rows[1],
        (GroupRow {false, QStringLiteral("Old"), QStringLiteral("None"), false, true,
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(rows[2].name, QStringLiteral("Group: 2")); // hidden and unnamed
    EXPECT_FALSE(rows[2].active);

    // Nothing active: the message, then row 1 goes on as the one group.
    for (GroupRow &r : rows)
        r.active = false;
    // Each value breaks a limit that Ok has to enforce: the name is cut to 16 characters, latitude
    // 95 becomes 90, the empty longitude becomes zero and range 200 becomes 150.
    rows[0].name = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    rows[0].latitude = QStringLiteral("95");
    rows[0].longitude = QString();
    rows[0].range = QStringLiteral("200");
    rows[0].quick_key = QStringLiteral("0");
    // Ok works from what the dialog displays, so the changed copy has to be put back first.
    dialog.show_rows(rows);
    dialog.ok();
    EXPECT_EQ(
        dialogs.messages(), QStringList {QStringLiteral("At least one group must be selected")});
    // The message doesn't stop the dialog: it still closes as accepted, with the first page alone
    // visible.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(pages.visible[0]);
    EXPECT_FALSE(pages.visible[1]);
    EXPECT_EQ(pages.panels[0],
        (core::GroupPanel {QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("0"), 1,
            QStringLiteral("90000000N"), QStringLiteral("000000000W"), QStringLiteral("150"), 0}));
    // The caption follows the shortened name, not the typed one. Hidden pages get theirs too, as
    // page 2 shows.
    EXPECT_EQ(pages.captions[0], QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(pages.captions[2], QStringLiteral("Group: 2"));
}

TEST(GroupSetup, ActiveRowWithoutNameGetsThreeBlanks)
{
    test::ScriptedDialogs dialogs;
    FakePages pages;
    bulk::GroupSetupDialog dialog(pages, 16);
    GroupRows rows = dialog.rows();
    // With one row active there is no message and no falling back to row 1, so page 0 must stay
    // hidden.
    rows[4].active = true;
    rows[4].name.clear();
    dialog.show_rows(rows);
    dialog.ok();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The name written back is three blanks and not an empty text, although the row's name was
    // cleared.
    EXPECT_EQ(pages.panels[4].name, QStringLiteral("   "));
    EXPECT_TRUE(pages.visible[4]);
    EXPECT_FALSE(pages.visible[0]);
}

TEST(GroupSetup, SaveCurrentAsDefaultSkipsEmptyNames)
{
    test::TempEnvironment env;
    FakePages pages;
    // Stored before the save so that a skipped row can be told from one written as empty: the old
    // value has to survive.
    core::save_setting(
        QStringLiteral("defgroups5"), QStringLiteral("Kept"), QStringLiteral("groupnames"));
    bulk::GroupSetupDialog dialog(pages, 16);
    GroupRows rows = dialog.rows();
    // Two rows are emptied: 5 has a stored name that must remain, 6 has none and must not gain
    // one.
    rows[5].name.clear();
    rows[6].name.clear();
    rows[7].name = QStringLiteral(" Ops ");
    dialog.show_rows(rows);
    dialog.findChild<QPushButton *>(QStringLiteral("Command3"))->click();
    const auto stored = [](int k) {
        return core::get_setting(QStringLiteral("defgroups") + QString::number(k),
            QStringLiteral("?x"), QStringLiteral("groupnames"));
    };
    EXPECT_EQ(stored(0), QStringLiteral("Group: 0"));
    EXPECT_EQ(stored(5), QStringLiteral("Kept"));
    EXPECT_EQ(stored(6), QStringLiteral("?"));
    EXPECT_EQ(stored(7), QStringLiteral("Ops ")); // the store keeps no leading blanks
    EXPECT_EQ(stored(19), QStringLiteral("Group: 19"));
}

class GroupSetupEditorTest : public test::GroupEditorTest
{
protected:
    // Plays the person at the dialog. Each test has to set it before opening the group setup,
    // since calling an empty function throws.
    std::function<void(bulk::GroupSetupDialog &)> user;

    void SetUp() override
    {
        // Comes first because the editor used at the end of this method belongs to the base
        // fixture.
        test::GroupEditorTest::SetUp();
        editors::GroupEditorHooks hooks;
        // Replaces the modal run: the dialog is built on the editor's own pages, the test's
        // function acts on it, and the result tells the editor whether to commit. The function
        // must therefore end in ok() or reject().
        hooks.group_setup = [this](core::GroupPages &pages) {
            bulk::GroupSetupDialog dialog(pages, 16);
            user(dialog);
            return dialog.result() == QDialog::Accepted;
        };
        editor->set_hooks(hooks);
    }
};

TEST_F(GroupSetupEditorTest, OkWritesTheGroupsAndDropsTheHiddenOnes)
{
    user = [](bulk::GroupSetupDialog &d) {
        // One edit of each kind in a single Ok: group 0 is renamed, group 2 is dropped and group 5
        // is new.
        GroupRows rows = d.rows();
        rows[0].name = QStringLiteral("Fire Main");
        rows[2].active = false;
        rows[5].active = true;
        rows[5].name = QStringLiteral("Tac");
        rows[5].latitude = QStringLiteral("40.2096");
        rows[5].longitude = QStringLiteral("-74.2096");
        d.show_rows(rows);
        d.ok();
    };
    editor->edit_group_names();

    // Only the group's own line takes the new name; the frequency lines under it must come through
    // untouched, short ones included.
    EXPECT_EQ(group_lines("GRP-001-00"),
        test::list({"GIN,type,Fire Main,3,1,00000000N,000000000W,5,0",
            "FRQ-001-00-0001=FRQ:1,154.4300,Engine "
            "1,Off,Search,Off,Off,FM,On,Off,Off,Off,Auto,All,,1,0,Off",
            "FRQ-001-00-0002=FRQ:2,154.2800,Dispatch,,,,,,,,,,,,,,,",
            "FRQ-001-00-0025=FRQ:25,460.5000,Far Row,On,,,,,,,,,,,,,,"}));
    // Hiding a group removes its node together with the frequencies below it, so none are left
    // without a parent.
    EXPECT_FALSE(ws.tv_data.contains(QStringLiteral("GRP-001-02")));
    EXPECT_FALSE(ws.tv_data.contains(QStringLiteral("FRQ-001-02-0001")));
    // The decimal position typed into the row is stored packed again: 0.2096 degrees is 12 minutes
    // 34.56 seconds, giving 40123456N.
    EXPECT_EQ(
        group_lines("GRP-001-05"), test::list({"GIN,type,Tac,None,0,40123456N,074123456W,0,1"}));
    EXPECT_EQ(editor->page_caption(5), QStringLiteral("Tac"));
    // The change is marked on the edited system alone.
    EXPECT_TRUE(ws.system_changed(1));
    EXPECT_FALSE(ws.system_changed(2));
}

TEST_F(GroupSetupEditorTest, CancelChangesNothing)
{
    // Taken before the dialog opens. Comparing the whole dump also catches changes outside the
    // edited group.
    const QStringList before = test::dump(ws.tv_data);
    const core::GroupPanel first_panel = editor->panel(0);
    user = [](bulk::GroupSetupDialog &d) {
        bulk::GroupRows rows = d.rows();
        rows[0].name = QStringLiteral("Changed");
        rows[2].active = false;
        d.show_rows(rows);
        // The edits were put on display before cancelling, so this shows that nothing reaches the
        // pages until Ok.
        d.reject();
    };
    editor->edit_group_names();
    // The stored records, the editor's panel, the page's visibility and the change mark are
    // checked separately, as each could be altered without the others.
    EXPECT_EQ(test::dump(ws.tv_data), before);
    EXPECT_EQ(editor->panel(0), first_panel);
    EXPECT_TRUE(editor->page_visible(2));
    EXPECT_FALSE(ws.data_changed());
}

} // namespace
