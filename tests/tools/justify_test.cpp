// The justify and case pass on a tree with every kind of record: each option and kind changes
// field 2 of exactly the records of that kind, marks exactly their systems, and gives once what
// it gives twice; the dialog's modes, defaults and buttons.
#include "core/fields.h"
#include "model/tree_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "tools/justify.h"
#include "tools/justify_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using tools::JustifyMode;
using tools::NameKind;

// Has two leading spaces, a double space inside and one trailing space. Alignment drops the outer
// spaces and keeps the inner pair; the case options keep them all.
const QString spaced = QStringLiteral("  fire-ems  dept ");
// Already trimmed and in capitals, so Left and Upper leave it alone and its systems must then stay
// unmarked.
const QString capitals = QStringLiteral("NEW YORK PD");
// Longer than the 16 characters that Center and Right work to, so those two cut it after the "P";
// Left keeps all twenty.
const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");

// Every kind twice over, beside records of other kinds, a short line, a trailing comma and a
// system number past 500.
const test::Lines tree_lines = {
    {"SYS-001", "SIN,Conventional,  fire-ems  dept ,5,0"},
    {"GRP-001-00", "GIN,type,ABCDEFGHIJKLMNOPQRST,3"},
    {"FRQ-001-00-0001", "FRQ:1,154.4300,  fire-ems  dept ,Off,Search"},
    {"FRQ-001-00-0002", "FRQ:2,154.2800,NEW YORK PD"},
    {"SYS-002", "SIN,Motorola,NEW YORK PD,7"},
    {"TRN-002", "TRN,type,NEW YORK PD"},
    {"SIT-002-001", "SIF,type,NEW YORK PD,1,"},
    {"SIT-002-002", "SIF,type"},
    {"GRP-002-00", "GIN,type,,None"},
    {"TID-002-00-0001", "TID:1,1234,ABCDEFGHIJKLMNOPQRST,Off"},
    {"SYS-003", "SIN,P25 Standard,ABCDEFGHIJKLMNOPQRST"},
    {"SIT-003-001", "SIF,type,  fire-ems  dept "},
    {"GRP-003-00", "GIN,type,NEW YORK PD"},
    {"TID-003-00-0001", "TID:1,77,,On"},
    {"SYS-600", "SIN,Motorola,NEW YORK PD"},
};

// One option of the pass, with the result worked out by hand for the names in the tree.
struct OptionCase
{
    const char *name;
    JustifyMode mode;
    int option;
    // Looked up with at(), which throws on a missing key, so a new name added to tree_lines needs
    // an entry here and in names().
    std::map<QString, QString> names; // each name of the tree and what it becomes
};

class JustifyCases : public ::testing::TestWithParam<OptionCase>
{
protected:
    test::TempEnvironment env;
};

// The order must match the indexes of tools::NameKinds, since the kind's number picks the prefix.
// "TRN-" isn't listed, so those records must come through unchanged.
const char *const kind_prefixes[] = {"SYS-", "SIT-", "GRP-", "FRQ-", "TID-"};

// "key=line" of every record in the order of the tree.
QStringList record_lines(const model::DataTree &tree)
{
    QStringList lines;
    for (const model::DataNode *node : tree.nodes())
        lines << node->key() + QLatin1Char('=') + node->text();
    return lines;
}

// The tree's lines after the option on the ticked kinds, from the names table.
QStringList expected_lines(
    const OptionCase &c, const tools::NameKinds &kinds, std::set<int> &systems)
{
    QStringList lines;
    for (const auto &[key, line] : tree_lines) {
        QString text = QLatin1String(line);
        const QString k = QLatin1String(key);
        // The three digits after the prefix: "SIT-002-001" gives 2.
        const int system = k.mid(4, 3).toInt();
        for (int kind = 0; kind < tools::name_kind_count; ++kind) {
            // Three cases are left alone: a kind that isn't ticked, a system record numbered above
            // 500, and a line with fewer than two commas, such as "SIF,type", which has no field
            // 2.
            if (!kinds[size_t(kind)] || !k.startsWith(QLatin1String(kind_prefixes[kind]))
                || (kind == 0 && system > 500) || text.count(QLatin1Char(',')) < 2)
                continue;
            const QString after = c.names.at(core::field_of(text, 2));
            const QString changed = *core::set_field(text, after, 2);
            // A ticked record whose name is already in the wanted form doesn't mark its system:
            // Upper on "NEW YORK PD" changes nothing.
            if (changed != text)
                systems.insert(system);
            text = changed;
        }
        lines << k + QLatin1Char('=') + text;
    }
    return lines;
}

TEST_P(JustifyCases, EachKindAloneAndAllTogether)
{
    const OptionCase &c = GetParam();
    std::vector<tools::NameKinds> choices;
    for (int kind = 0; kind < tools::name_kind_count; ++kind) {
        tools::NameKinds one {};
        one[size_t(kind)] = true;
        choices.push_back(one);
    }
    choices.push_back({true, true, true, true, true});
    for (const tools::NameKinds &kinds : choices) {
        // A fresh tree for each choice, so no mark or changed name is left from the one before.
        model::Workspace ws;
        test::add_lines(ws.tv_data, tree_lines);
        std::set<int> systems;
        const QStringList expected = expected_lines(c, kinds, systems);
        SCOPED_TRACE(testing::PrintToString(kinds));

        const std::optional<model::Edit> edit = tools::justify_names(ws, kinds, c.mode, c.option);
        EXPECT_EQ(record_lines(ws.tv_data), expected);
        std::set<int> marked;
        // 0 has no record in the tree and 600 is past the limit, so both catch a mark set on the
        // wrong system.
        for (int s : {0, 1, 2, 3, 600}) {
            if (ws.system_changed(s))
                marked.insert(s);
        }
        EXPECT_EQ(marked, systems);
        // No edit comes back when nothing changed. Left on the TID records alone is such a case,
        // as their names are the twenty letters and the empty one.
        ASSERT_EQ(edit.has_value(), !systems.empty());
        if (edit) {
            EXPECT_EQ(std::set<int>(edit->systems.begin(), edit->systems.end()), systems);
            EXPECT_EQ(edit->refresh, model::EditRefresh::Reset);
        }
        // Apply and then Ok leave what Ok alone leaves.
        tools::justify_names(ws, kinds, c.mode, c.option);
        // The second pass reads the output of the first: Center, for example, must turn its eight
        // spaces for an empty name into eight again, not sixteen.
        EXPECT_EQ(record_lines(ws.tv_data), expected);
    }
}

// The arguments follow the order spaced, capitals, twenty, empty. The null QString key also
// matches an empty field, as Qt compares the two as equal.
std::map<QString, QString> names(const char *spaced_after, const char *capitals_after,
    const char *twenty_after, const char *empty_after)
{
    return {{spaced, QLatin1String(spaced_after)}, {capitals, QLatin1String(capitals_after)},
        {twenty, QLatin1String(twenty_after)}, {QString(), QLatin1String(empty_after)}};
}

// Alignment pads to 16: the trimmed "fire-ems  dept" has 14 characters, so Center puts 1 space
// before it and Right 2; "NEW YORK PD" has 11 and gets 2 and 5. Proper leaves the letter after a
// hyphen small. Mixed goes by position, counting spaces and hyphens, so capitals fall on 0, 2, 4
// and so on.
INSTANTIATE_TEST_SUITE_P(Options, JustifyCases,
    ::testing::Values(OptionCase {"Left", JustifyMode::Align, 0,
                          names("fire-ems  dept", "NEW YORK PD", "ABCDEFGHIJKLMNOPQRST", "")},
        OptionCase {"Center", JustifyMode::Align, 1,
            names(" fire-ems  dept", "  NEW YORK PD", "ABCDEFGHIJKLMNOP", "        ")},
        OptionCase {"Right", JustifyMode::Align, 2,
            names("  fire-ems  dept", "     NEW YORK PD", "ABCDEFGHIJKLMNOP", "                ")},
        OptionCase {"Lower", JustifyMode::Case, 0,
            names("  fire-ems  dept ", "new york pd", "abcdefghijklmnopqrst", "")},
        OptionCase {"Upper", JustifyMode::Case, 1,
            names("  FIRE-EMS  DEPT ", "NEW YORK PD", "ABCDEFGHIJKLMNOPQRST", "")},
        OptionCase {"Proper", JustifyMode::Case, 2,
            names("  Fire-ems  Dept ", "New York Pd", "Abcdefghijklmnopqrst", "")},
        OptionCase {"Mixed", JustifyMode::Case, 3,
            names("  FiRe-eMs  DePt ", "NeW YoRk pD", "AbCdEfGhIjKlMnOpQrSt", "")}),
    [](const auto &info) { return std::string(info.param.name); });

class JustifyWindowTest : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    model::Workspace ws;
    int refreshes = 0;

    void SetUp() override
    {
        test::add_lines(ws.tv_data, tree_lines);
        // The first callback fails the test if the dialog asks the editors to commit; the second
        // counts the edits announced.
        ws.add_edit_listener({[] { FAIL() << "the editors were committed before opening"; },
            [this](const model::Edit &) { ++refreshes; }});
    }
    // Reports a missing child by name, as the null it then returns would say nothing about which
    // one was wanted.
    template<typename T>
    static T *child(QWidget &w, const QString &name)
    {
        T *found = w.findChild<T *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
};

TEST_F(JustifyWindowTest, ModesShowTheirCaptionAndOptions)
{
    struct
    {
        JustifyMode mode;
        const char *caption, *checked;
        bool alignment_shown;
    } cases[] = {{JustifyMode::Align, "Justify Alpha Tags:", "Option1(0)", true},
        {JustifyMode::Case, "Convert Alpha Tags:", "Option2(1)", false}};
    for (const auto &c : cases) {
        tools::JustifyWindow w(ws, c.mode);
        w.show();
        EXPECT_EQ(w.windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(child<QGroupBox>(w, "Frame2")->isVisible(), c.alignment_shown);
        EXPECT_EQ(child<QGroupBox>(w, "Frame3")->isVisible(), !c.alignment_shown);
        EXPECT_TRUE(child<QRadioButton>(w, QLatin1String(c.checked))->isChecked());
        // No kind is ticked at the start, so a pass changes nothing until the user picks one.
        for (QCheckBox *kind : w.findChildren<QCheckBox *>())
            EXPECT_FALSE(kind->isChecked());
        EXPECT_EQ(w.findChildren<QCheckBox *>().size(), 5);
    }
}

TEST_F(JustifyWindowTest, ApplyOkAndCancel)
{
    const QStringList before = record_lines(ws.tv_data);
    tools::JustifyWindow w(ws, JustifyMode::Case);
    w.show();
    // The pass runs with no kinds, so it must neither announce an edit nor mark the data as
    // changed.
    child<QPushButton>(w, "Command3")->click(); // nothing ticked
    EXPECT_EQ(record_lines(ws.tv_data), before);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(ws.data_changed());

    // Index 1 is the SIT kind and option 0 is Lower, the same numbering as in the cases above.
    child<QCheckBox>(w, "Check2(1)")->setChecked(true);
    child<QRadioButton>(w, "Option2(0)")->setChecked(true);
    child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(ws.tv_data.node("SIT-002-001")->text(), QStringLiteral("SIF,type,new york pd,1,"));
    EXPECT_EQ(ws.tv_data.node("SYS-002")->text(), QStringLiteral("SIN,Motorola,NEW YORK PD,7"));
    EXPECT_EQ(refreshes, 1);
    // The count covers both clicks so far: the one with nothing ticked and the Ok.
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());

    tools::JustifyWindow cancelled(ws, JustifyMode::Align);
    cancelled.show();
    // With Left as the default, this tick would change SYS-001 if the pass ran, so an unchanged
    // refresh count shows that Cancel doesn't run it.
    child<QCheckBox>(cancelled, "Check2(0)")->setChecked(true);
    child<QPushButton>(cancelled, "Command2")->click();
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_EQ(refreshes, 1);
}

} // namespace
