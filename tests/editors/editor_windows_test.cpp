/*
 * Tests the system and site editor windows over a small data tree, with hooks that record what the
 * editors tell the rest of the program. A test fills an editor from a panel read out of the
 * workspace, works its controls or methods, commits, and compares the stored records as text.
 * Several tests run one editor with its pages made at once beside one whose pages come later, and
 * compare descriptions of all their controls. A commit writes to the record the editor was filled
 * from, so the fill has to come first. The last part guards what a commit must leave alone.
 */
#include "editors/site_editor.h"
#include "editors/system_editor.h"

#include "browser/panel_values.h"
#include "editors/quick_key_picker.h"
#include "grid/grid_view.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "support/scripted_dialogs.h"
#include "support/waits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace editors;

namespace {

// Finds a control by class and object name together, so a right name with the wrong class counts
// as missing. The name goes into the failure message, since a null pointer alone would not tell
// which control was sought.
template<typename T>
T *child(QWidget &w, const QString &name)
{
    T *found = w.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Chooses an item as a user would. Qt sends activated for a user's choice but not for
// setCurrentIndex, so without the explicit signal the handlers tied to it would not run. The text
// must be in the list: findText gives -1 for an unknown one, which leaves nothing chosen.
void choose(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
    Q_EMIT box->activated(box->currentIndex());
}

// The workspace, editing state and hooks that the editors under test share. The hooks write into
// this object through its own address, so it must stay where it was made: the hooks of a copy
// would still fill the labels of the first one.
struct Windows
{
    model::Workspace ws;
    core::EditingState editing;
    QStringList labels;
    // Stays empty until an editor reports a type switch, so a test can tell "not called" from any
    // layout.
    std::optional<TypeLayout> switched;
    EditorHooks hooks;
    Windows()
    {
        // System 2 is conventional with quick key 5. System 4 is trunked and has two sites, and an
        // MCP record that belongs to site 1 and has to go when that site is deleted.
        ws.tv_data.add_top("SYS-002", "SIN,Conventional,Fire,5,0,0,2,0");
        ws.tv_data.add_top("SYS-004", "SIN,P25 Standard,Metro,None");
        ws.tv_data.add_child("SYS-004", "SIT-004-001", "SIF,type,North,None,0,0,AUTO");
        ws.tv_data.add_child("SYS-004", "SIT-004-002", "SIF,type,South,None,0,0,AUTO");
        ws.tv_data.add_child("SYS-004", "MCP-004-001", "MCP,type");
        hooks.set_browser_label = [this](const QString &key, const QString &text) {
            labels << key + "=" + text;
        };
        hooks.sort_by_type = [] { return true; };
        hooks.type_switched = [this](const TypeLayout &l) { switched = l; };
        // Gives the sites in the reverse of their key order, so that numbering by the browser's
        // order can be told from numbering by key.
        hooks.browser_site_keys = [](int) { return QStringList {"SIT-004-002", "SIT-004-001"}; };
    }
};

} // namespace

namespace {

// What an editor's controls show: texts, choices, ticks, the tabs shown, and what is hidden or
// disabled, in an order that does not depend on when each control was made.
QStringList shown_state(QWidget &w)
{
    // Gives one line for each child widget. The list is sorted because findChildren follows the
    // order of creation, which differs between pages made early and late.
    QStringList state;
    for (QWidget *c : w.findChildren<QWidget *>()) {
        QString s = QLatin1String(c->metaObject()->className()) + ' ' + c->objectName();
        if (auto *combo = qobject_cast<QComboBox *>(c))
            s += QStringLiteral(" %1 %2").arg(combo->currentIndex()).arg(combo->currentText());
        else if (auto *edit = qobject_cast<QLineEdit *>(c))
            s += ' ' + edit->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(c))
            s += QStringLiteral(" %1 %2").arg(button->text()).arg(button->isChecked());
        else if (auto *label = qobject_cast<QLabel *>(c))
            s += QStringLiteral(" %1 %2").arg(label->text(), label->toolTip());
        else if (auto *tabs = qobject_cast<QTabWidget *>(c)) {
            s += ' ' + QString::number(tabs->currentIndex());
            for (int i = 0; i < tabs->count(); ++i)
                s += tabs->isTabVisible(i) ? QStringLiteral(" shown") : QStringLiteral(" hidden");
        }
        // isHidden tells whether the control itself was hidden. isVisible would be false for every
        // control of a window that is not on screen, and most comparisons here use such windows.
        s += QStringLiteral(" hidden=%1 enabled=%2").arg(c->isHidden()).arg(c->isEnabled());
        state << s;
    }
    state.sort();
    return state;
}

// Adds records that do not fit the controls: a type name that is no real type, and a name of 26
// characters. Both editors of a pair need them, or their workspaces would differ from the start.
void add_odd_systems(model::Workspace &ws)
{
    ws.tv_data.add_top("SYS-006", "SIN,Mystery Type,Odd,1,0,0,2,0");
    ws.tv_data.add_top("SYS-008", "SIN,Conventional,A Name Longer Than Sixteen,7,1,0,2,0");
}

} // namespace

// An editor whose pages are made only when it is first shown shows then what one made at once
// shows after the same fills, and its making renames nothing in the browser.
TEST(EditorWindows, PagesMadeLateShowWhatPagesMadeAtOnceShow)
{
    // Each list is a run of fills made before the pages exist. {4, 6} puts the odd type on top of
    // what a trunked system left behind, and {2, 4} goes from conventional to trunked, so traces
    // of the earlier fill would show.
    const std::vector<int> fills[] = {{2}, {4}, {4, 6}, {8}, {2, 4}};
    for (const std::vector<int> &systems : fills) {
        SCOPED_TRACE(systems.back());
        // Each editor works on a workspace of its own, so a record or label written by one cannot
        // hide its absence in the other.
        Windows at_once_t;
        Windows late_t;
        add_odd_systems(at_once_t.ws);
        add_odd_systems(late_t.ws);
        SystemEditorWindow at_once(at_once_t.ws, at_once_t.editing, at_once_t.hooks);
        SystemEditorWindow late(
            late_t.ws, late_t.editing, late_t.hooks, nullptr, SystemEditorWindow::Pages::Later);
        // Makes sure the pages are really missing at this point. Otherwise the test would compare
        // two editors that were both built at once.
        EXPECT_EQ(late.findChild<QComboBox *>("cmb_systype"), nullptr);
        for (int system : systems) {
            for (Windows *t : {&at_once_t, &late_t})
                t->editing.current_system_index = t->editing.loaded_system_index = system;
            at_once.fill(browser::read_system_panel(at_once_t.ws, system));
            late.fill(browser::read_system_panel(late_t.ws, system));
        }
        late.build_pages();
        EXPECT_EQ(shown_state(late), shown_state(at_once));
        // A change handler that ran while the late pages were being filled would have added a
        // label here.
        EXPECT_EQ(late_t.labels, at_once_t.labels);
        EXPECT_EQ(late.values().name, at_once.values().name);
    }

    const std::pair<int, int> sites[] = {{4, 1}, {4, 2}};
    for (const auto &[system, site] : sites) {
        Windows at_once_t;
        Windows late_t;
        SiteEditorWindow at_once(at_once_t.ws, at_once_t.editing, at_once_t.hooks);
        SiteEditorWindow late(
            late_t.ws, late_t.editing, late_t.hooks, nullptr, SiteEditorWindow::Pages::Later);
        EXPECT_EQ(late.findChild<QComboBox *>("cmb_etype"), nullptr);
        for (SiteEditorWindow *w : {&at_once, &late}) {
            w->fill_frequencies(system, site);
            // Each editor reads its panel from its own workspace, though both hold the same
            // records at this point.
            w->fill(browser::read_site_panel(w == &late ? late_t.ws : at_once_t.ws, system, site));
            // A cell entered before the pages are made.
            w->frequency_grid().set_cursor(3, 1);
        }
        late.build_pages();
        EXPECT_EQ(shown_state(late), shown_state(at_once));
        EXPECT_EQ(late_t.labels, at_once_t.labels);
        // Checked by value too: two editors that both missed the cursor move made before the pages
        // would still agree with each other.
        EXPECT_EQ(child<QLabel>(late, "Labellen")->text(), "-");
    }
}

namespace {

// What one state shows and the other does not, line by line ("" when they are alike).
std::string unlike(const QStringList &late, const QStringList &at_once)
{
    // Both directions are searched, since a control may exist on one side alone. A control that
    // differs gives two lines, one from each side. The lines are compared by content, so their
    // order does not matter.
    QStringList lines;
    for (const QString &line : late)
        if (!at_once.contains(line))
            lines << QStringLiteral("late:    ") + line;
    for (const QString &line : at_once)
        if (!late.contains(line))
            lines << QStringLiteral("at once: ") + line;
    return lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The display puts "Load Defaults" in before it fills an editor, at every show: a record shows
// the same at the first show after the start, when the editor's pages are made, as at every later
// show, and a list whose field holds none of its items keeps the default's item.
TEST(EditorWindows, ARecordShowsTheSameAtTheFirstShowAsLater)
{
    // The odd values are chosen so that each has a visible default to fall back on. In system 6
    // the quick key "Q" leads to "None", the delay 7 to "2" and the wait 450 to "400", as the
    // cases below expect.
    const auto add_odd_records = [](model::Workspace &ws) {
        // Lists' fields that hold none of their items: quick key, delay, start-up key, record
        // output, P25 wait; in the trunk settings the end code, tone, level, fleet map, colour
        // and pattern; in the site the quick key, modulation, start-up key, plans and wait.
        ws.tv_data.add_top("SYS-006",
            "SIN,Conventional,Odd,Q,0,0,7,0,rsv,rsv,rsv,rsv,x,Sometimes,rsv,rsv,rsv,rsv,rsv,,0,0,"
            "450");
        ws.tv_data.add_top("SYS-007",
            "SIN,Motorola,Odd Trunk,,0,0,7,0,rsv,rsv,rsv,rsv,x,Sometimes,rsv,rsv,rsv,rsv,rsv,,0,"
            "0,450");
        ws.tv_data.add_child("SYS-007", "TRN-007",
            "TRN,type,False,0,Sideways,False,RSV1,RSV2,Loud,Max,E1P99,00000000,1,2,3,4,5,6,7,8,9,"
            "10,False,Purple,Blink,,0");
        ws.tv_data.add_child("SYS-007", "SIT-007-001",
            "SIF,type,Odd Site,Q,0,0,AM,0,0,rsv,rsv,x,,,,1,rsv,Round,Medium,450");
    };
    // Names the record to show and the lists whose items are checked by value. Comparing the two
    // shows alone would not notice a list that is wrong in the same way both times.
    const struct
    {
        int system;
        int site; // 0: the system editor
        std::vector<std::pair<const char *, const char *>> lists; // shown both times
    } cases[] = {
        {2, 0, {{"cmb_startkey", "None"}, {"cmb_record", "All On"}, {"cmb_qkey", "5"}}},
        {6, 0,
            {{"cmb_qkey", "None"}, {"cmb_delay", "2"}, {"cmb_startkey", "None"},
                {"cmb_record", "All On"}, {"cmb_wait", "400"}}},
        {7, 0,
            {{"cmb_endcode", "Ignore"}, {"cmb_tone", "Off"}, {"cmb_level", "Auto"},
                {"cmb_fleet", "Custom"}, {"cmb_color", "Off"}, {"cmb_patern", "On"}}},
        {4, 1, {{"cmb_startkey", "None"}, {"cmb_mode", "AUTO"}, {"cmb_wait", "400"}}},
        {7, 1,
            {{"cmb_qkey", "None"}, {"cmb_mode", "AUTO"}, {"cmb_startkey", "None"},
                {"cmb_mtype", "800/900 Standard"}, {"cmb_etype", "Wide(standard)"},
                {"cmb_wait", "400"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "system " << c.system << " site " << c.site);
        Windows t;
        add_odd_records(t.ws);
        t.editing.current_system_index = t.editing.loaded_system_index = c.system;
        SystemEditorWindow system_editor(
            t.ws, t.editing, t.hooks, nullptr, SystemEditorWindow::Pages::Later);
        SiteEditorWindow site_editor(
            t.ws, t.editing, t.hooks, nullptr, SiteEditorWindow::Pages::Later);
        // The two editors are different classes, so one side is cast to the shared base to give
        // the conditional a common type; the other then converts by itself.
        PanelEditor &editor = c.site ? static_cast<PanelEditor &>(site_editor) : system_editor;
        // The display: "Load Defaults", then the record; the pages are made as the editor first
        // shows.
        const auto show = [&] {
            // clear() has to come before fill(): a field that matches no item leaves its list
            // alone, so the list shows whatever was there before, which must be the default and
            // not the last record's item.
            if (c.site) {
                site_editor.clear();
                site_editor.fill(browser::read_site_panel(t.ws, c.system, c.site));
            } else {
                system_editor.clear();
                system_editor.fill(browser::read_system_panel(t.ws, c.system));
            }
            editor.build_pages();
        };
        show();
        // Taken before the second show, which goes through the same controls and would overwrite
        // what is to be compared.
        const QStringList first = shown_state(editor);
        for (const auto &[list, item] : c.lists)
            EXPECT_EQ(child<QComboBox>(editor, list)->currentText().toStdString(), item) << list;
        show();
        // In the message of a failure, "late" marks the second show here and "at once" the first.
        EXPECT_EQ(unlike(shown_state(editor), first), "");
    }
}

// Every public method of an editor whose pages are not made yet runs without them, and the
// pages made afterwards show what an editor made at once shows after the same calls.
TEST(EditorWindows, PublicMethodsRunBeforeThePagesAreMade)
{
    // Takes the questions that calls such as delete_site_command ask. A real message box would
    // hold up the test until somebody clicked it.
    test::ScriptedDialogs dialogs;
    using SystemCall = std::pair<const char *, std::function<void(SystemEditorWindow &)>>;
    // The name is for the trace, the function is the call made on both editors. The list is kept
    // by hand, so a new public method is tested here once it gets a row of its own.
    const SystemCall system_calls[] = {
        {"find_next_free_quick_key", [](SystemEditorWindow &w) { w.find_next_free_quick_key(); }},
        {"load_defaults", [](SystemEditorWindow &w) { w.load_defaults(); }},
        {"switch_type", [](SystemEditorWindow &w) { w.switch_type(3); }},
        {"show_file_path", [](SystemEditorWindow &w) { w.show_file_path(2, "/data/fire.hpd"); }},
        {"refresh_browser", [](SystemEditorWindow &w) { w.refresh_browser(); }},
        {"show_quick_key_status", [](SystemEditorWindow &w) { w.show_quick_key_status(); }},
        {"refresh_quick_keys", [](SystemEditorWindow &w) { w.refresh_quick_keys(); }},
        {"commit_current", [](SystemEditorWindow &w) { w.commit_current(); }},
        {"commit", [](SystemEditorWindow &w) { w.commit(2); }},
        {"clear", [](SystemEditorWindow &w) { w.clear(); }},
    };
    for (const auto &[name, call] : system_calls) {
        SCOPED_TRACE(name);
        Windows at_once_t;
        Windows late_t;
        for (Windows *t : {&at_once_t, &late_t})
            t->editing.current_system_index = t->editing.loaded_system_index = 2;
        SystemEditorWindow at_once(at_once_t.ws, at_once_t.editing, at_once_t.hooks);
        SystemEditorWindow late(
            late_t.ws, late_t.editing, late_t.hooks, nullptr, SystemEditorWindow::Pages::Later);
        for (SystemEditorWindow *w : {&at_once, &late}) {
            // Both editors are filled first, so that the call works on a held record, and each
            // then gets exactly the same call.
            w->fill(browser::read_system_panel(w == &late ? late_t.ws : at_once_t.ws, 2));
            call(*w);
        }
        // Checked after the call as well: a method that quietly made the pages would pass the
        // comparisons below without having run without them.
        EXPECT_EQ(late.findChild<QComboBox *>("cmb_systype"), nullptr);
        // Compared before build_pages(), so it shows what the editor keeps track of while it has
        // no controls.
        EXPECT_EQ(late.uncommitted_records(), at_once.uncommitted_records());
        late.build_pages();
        EXPECT_EQ(unlike(shown_state(late), shown_state(at_once)), "");
        EXPECT_EQ(late_t.labels, at_once_t.labels);
        EXPECT_EQ(late.values().quick_key, at_once.values().quick_key);
        // The stored record must match too, since commit and commit_current have to write from the
        // values held in the editor when there are no controls to read.
        EXPECT_EQ(model::get_node_text("SYS-002", late_t.ws.tv_data),
            model::get_node_text("SYS-002", at_once_t.ws.tv_data));
    }

    using SiteCall = std::pair<const char *, std::function<void(SiteEditorWindow &)>>;
    // The same check for the site editor. The position and band plan rows pass in values that are
    // not in the record, so the late pages must pick up what was set by a call and not just what
    // was filled.
    const SiteCall site_calls[] = {
        {"find_next_free_quick_key", [](SiteEditorWindow &w) { w.find_next_free_quick_key(); }},
        {"set_position",
            [](SiteEditorWindow &w) {
                w.set_position({"12.5", "-3.25", "4", true});
            }},
        {"set_band_plan_row",
            [](SiteEditorWindow &w) {
                w.set_band_plan_row(2, {"851", "869", "25.0", "380"});
            }},
        {"show_values", [](SiteEditorWindow &w) { w.show_values(); }},
        {"show_type_columns", [](SiteEditorWindow &w) { w.show_type_columns(type_layout(8)); }},
        {"quick_assign", [](SiteEditorWindow &w) { w.quick_assign(); }},
        {"delete_site_command", [](SiteEditorWindow &w) { w.delete_site_command(); }},
        {"hide_edit_boxes", [](SiteEditorWindow &w) { w.hide_edit_boxes(); }},
        {"refresh_quick_keys", [](SiteEditorWindow &w) { w.refresh_quick_keys(); }},
        {"commit_current", [](SiteEditorWindow &w) { w.commit_current(); }},
        {"commit", [](SiteEditorWindow &w) { w.commit(4, 1); }},
        {"clear", [](SiteEditorWindow &w) { w.clear(); }},
        {"release_main_window", [](SiteEditorWindow &w) { w.release_main_window(); }},
    };
    for (const auto &[name, call] : site_calls) {
        SCOPED_TRACE(name);
        Windows at_once_t;
        Windows late_t;
        for (Windows *t : {&at_once_t, &late_t}) {
            t->editing.current_system_index = t->editing.loaded_system_index = 4;
        }
        SiteEditorWindow at_once(at_once_t.ws, at_once_t.editing, at_once_t.hooks);
        SiteEditorWindow late(
            late_t.ws, late_t.editing, late_t.hooks, nullptr, SiteEditorWindow::Pages::Later);
        for (SiteEditorWindow *w : {&at_once, &late}) {
            model::Workspace &ws = w == &late ? late_t.ws : at_once_t.ws;
            // The site editor is filled in two steps, the frequency grid and then the panel, and
            // both have to name the same site.
            w->fill_frequencies(4, 1);
            w->fill(browser::read_site_panel(ws, 4, 1));
            call(*w);
        }
        EXPECT_EQ(late.findChild<QComboBox *>("cmb_etype"), nullptr);
        EXPECT_EQ(late.uncommitted_records(), at_once.uncommitted_records());
        // Calls that commit, clear or let go of the site may change whether the editor still holds
        // one, and they must do so alike with and without pages.
        EXPECT_EQ(late.holds_site(), at_once.holds_site());
        late.build_pages();
        EXPECT_EQ(unlike(shown_state(late), shown_state(at_once)), "");
        EXPECT_EQ(late_t.labels, at_once_t.labels);
        EXPECT_EQ(late.values().quick_key, at_once.values().quick_key);
        EXPECT_EQ(late.position().latitude, at_once.position().latitude);
    }
}

// Switches a conventional system to a trunked type and back, checking the controls, the hook, the
// type table and the stored record on the way.
TEST(SystemEditorWindow, TypeChoiceReshapesTheWindowAndIsWritten)
{
    Windows t;
    t.editing.current_system_index = t.editing.loaded_system_index = 2;
    SystemEditorWindow w(t.ws, t.editing, t.hooks);
    w.clear();
    w.fill(browser::read_system_panel(t.ws, 2));
    auto *tabs = child<QTabWidget>(w, "systab1");
    EXPECT_FALSE(tabs->isTabVisible(1));
    // Filling sets the same controls a user would change, yet it must not mark the system as
    // changed.
    EXPECT_FALSE(t.ws.system_changed(2));

    choose(child<QComboBox>(w, "cmb_systype"), "DMR One Freq Trunk");
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_FALSE(child<QLabel>(w, "Label5")->isHidden());
    EXPECT_TRUE(child<QComboBox>(w, "cmb_qkey")->isHidden());
    EXPECT_TRUE(child<QLineEdit>(w, "txt_hold")->isHidden());
    EXPECT_TRUE(child<QCheckBox>(w, "chk_lo")->isHidden());
    // The hook has to have run before the layout is read below; an empty optional ends the test
    // here.
    ASSERT_TRUE(t.switched);
    EXPECT_EQ(t.switched->page_kind, browser::PageKind::Talkgroup);
    // The type table holds the type's code, while the record written by the commit further down
    // holds its name.
    EXPECT_EQ(t.ws.system_table.at(2, model::SystemTable::type_col), "8");
    EXPECT_TRUE(t.ws.system_changed(2));
    // The browser label follows the name with the new tag.
    auto *name = child<QLineEdit>(w, "txt_sysname");
    name->clear();
    // Records are split at commas, so one inside the name would push every later field along by
    // one place.
    QTest::keyClicks(name, "Met,ro"); // the comma is refused
    EXPECT_EQ(t.labels.last(), "SYS-002=[D] Metro [Q5]");

    // The choice reached the type table at once, and the commit now puts the type and the typed
    // name into the record.
    w.commit(2);
    EXPECT_TRUE(
        model::get_node_text("SYS-002", t.ws.tv_data).startsWith("SIN,DMR One Freq Trunk,Metro"));

    // Going back must undo the switch: the second tab and the label disappear again, and the hook
    // reports the channel layout.
    choose(child<QComboBox>(w, "cmb_systype"), "Conventional");
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_TRUE(child<QLabel>(w, "Label5")->isHidden());
    EXPECT_EQ(t.switched->page_kind, browser::PageKind::Channel);
}

// A read of the scanner stores the alert colour in capitals and the pattern as a code: the lists
// show what they mean, and the stored texts go back unchanged until the user chooses.
TEST(SystemEditorWindow, ListsShowWhatReadCodesMeanAndKeepThemUntilChosen)
{
    // The record holds "RED" in field 23 and "2" in field 24, counted from 0. The lists show these
    // as "Red" and "Fast", and the zeros for tone and level as "Off" and "Auto".
    Windows t;
    const QString trn = "TRN,type,False,0,Ignore,False,RSV1,RSV2,0,0,Custom,00000000,1,2,3,4,5,6,"
                        "7,8,9,10,False,RED,2,,0";
    t.ws.tv_data.add_child("SYS-004", "TRN-004", trn);
    t.editing.current_system_index = t.editing.loaded_system_index = 4;
    SystemEditorWindow w(t.ws, t.editing, t.hooks);
    w.clear();
    w.fill(browser::read_system_panel(t.ws, 4));
    auto *colour = child<QComboBox>(w, "cmb_color");
    auto *pattern = child<QComboBox>(w, "cmb_patern");
    EXPECT_EQ(colour->currentText(), "Red");
    EXPECT_EQ(pattern->currentText(), "Fast");
    EXPECT_EQ(child<QComboBox>(w, "cmb_tone")->currentText(), "Off");
    EXPECT_EQ(child<QComboBox>(w, "cmb_level")->currentText(), "Auto");
    w.commit(4);
    // The whole record is compared, so writing any shown text back, such as "Red" for "RED", would
    // fail here.
    EXPECT_EQ(model::get_node_text("TRN-004", t.ws.tv_data), trn);

    choose(pattern, "Slow");
    w.commit(4);
    // Choosing a pattern releases that one stored text: field 24 takes the new item, while the
    // colour next to it keeps its capitals.
    const QStringList fields = model::get_node_text("TRN-004", t.ws.tv_data).split(',');
    EXPECT_EQ(fields.value(23), "RED");
    EXPECT_EQ(fields.value(24), "Slow");
}

TEST(SystemEditorWindow, PickedKeyIsCommittedAndFramed)
{
    Windows t;
    t.editing.current_system_index = t.editing.loaded_system_index = 2;
    SystemEditorWindow w(t.ws, t.editing, t.hooks);
    // With no delay, the refresh that follows a pick runs as soon as events are handled, which
    // keeps the wait below short.
    w.set_refresh_interval(0);
    w.show();
    w.fill(browser::read_system_panel(t.ws, 2));
    w.picker()->show_panel();
    QLabel *key = w.picker()->key_label(42);
    QTest::mouseDClick(key, Qt::LeftButton);
    EXPECT_EQ(child<QComboBox>(w, "cmb_qkey")->currentText(), "42");
    // The frame is set by a later refresh and not within the double click, so the test handles
    // events until it appears or the time runs out.
    EXPECT_TRUE(
        QTest::qWaitFor([key] { return key->property("framed").toBool(); }, test::patience_ms));
    // The test calls no commit itself: picking the key is enough to store it in field 3 and mark
    // the system.
    EXPECT_EQ(model::get_node_text("SYS-002", t.ws.tv_data).split(',').value(3), "42");
    EXPECT_TRUE(t.ws.system_changed(2));
}

TEST(SiteEditorWindow, DeleteSiteAsksAndQuickAssignNumbersInBrowserOrder)
{
    Windows t;
    t.editing.current_system_index = 4;
    test::ScriptedDialogs dialogs;
    SiteEditorWindow w(t.ws, t.editing, t.hooks);
    w.fill_frequencies(4, 1);
    w.clear();
    w.fill(browser::read_site_panel(t.ws, 4, 1));

    // Both go through the workspace's edit path: the system is marked and the views refresh.
    QList<model::EditRefresh> refreshes;
    // Edits that ask for no refresh are left out, so the list holds just the refreshes the views
    // would have to carry out.
    t.ws.add_edit_listener({{}, [&refreshes](const model::Edit &e) {
                                if (e.refresh != model::EditRefresh::None)
                                    refreshes << e.refresh;
                            }});
    // Numbers the sites in the order given by the browser hook, which lists site 2 first:
    // "SIT-004-002" gets quick key 1 and "SIT-004-001" gets 2. Numbering by key would give the
    // opposite.
    child<QPushButton>(w, "Command3_2")->click();
    EXPECT_EQ(model::get_node_text("SIT-004-002", t.ws.tv_data).split(',').value(3), "1");
    EXPECT_EQ(model::get_node_text("SIT-004-001", t.ws.tv_data).split(',').value(3), "2");
    EXPECT_TRUE(t.ws.system_changed(4));
    EXPECT_EQ(refreshes, QList<model::EditRefresh> {model::EditRefresh::Browser});

    // The marks and refreshes of the numbering are wiped, so whatever is seen from here on comes
    // from the delete command.
    t.ws.clear_all_changes();
    refreshes.clear();
    // One answer is used for each question, in order: the first click is refused and the second
    // accepted. After the refusal the site, the change marks and the views must all be as before.
    dialogs.answers = {core::Answer::No, core::Answer::Yes};
    child<QPushButton>(w, "Command4_3")->click();
    EXPECT_TRUE(t.ws.tv_data.contains("SIT-004-001"));
    EXPECT_FALSE(t.ws.data_changed());
    EXPECT_TRUE(refreshes.isEmpty());
    child<QPushButton>(w, "Command4_3")->click();
    EXPECT_FALSE(t.ws.tv_data.contains("SIT-004-001"));
    // The record kept under the site's number goes with it. Left behind, it would attach itself to
    // the next site given that number.
    EXPECT_FALSE(t.ws.tv_data.contains("MCP-004-001"));
    EXPECT_TRUE(t.ws.system_changed(4));
    // The browser is rebuilt and the editors hidden with nothing loaded.
    EXPECT_EQ(refreshes, QList<model::EditRefresh> {model::EditRefresh::Reset});
    // One question for each click, whatever the answer was.
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(
        dialogs.calls[0].text, "This will delete the current site, data will be lost! Continue?");
    // Commands of the windows not built yet are disabled.
    EXPECT_FALSE(child<QPushButton>(w, "Command4_0")->isEnabled());
}

TEST(SiteEditorWindow, BandPlanButtonFollowsThePlanType)
{
    Windows t;
    SiteEditorWindow w(t.ws, t.editing, t.hooks);
    auto *button = child<QPushButton>(w, "Command4_1");
    EXPECT_TRUE(button->isHidden());
    choose(child<QComboBox>(w, "cmb_mtype"), "Custom");
    EXPECT_FALSE(button->isHidden());
    // A second choice shows that the button follows the current plan type and does not stay once
    // "Custom" has been picked.
    choose(child<QComboBox>(w, "cmb_mtype"), "800 Splinter");
    EXPECT_TRUE(button->isHidden());
}

TEST(SiteEditorWindow, FrequencyViewComesWithItsPageAndTheGridIsFollowedBefore)
{
    Windows t;
    SiteEditorWindow w(t.ws, t.editing, t.hooks);
    w.resize(900, 620);
    w.show();
    // The grid's data exists from the start, but its view is made when the tab is first opened, so
    // code that uses the view has to open the tab first.
    EXPECT_EQ(w.findChild<grid::GridView *>("convgrid_0"), nullptr);
    // A cell entered while no view shows the grid is entered all the same.
    w.frequency_grid().set_cursor(3, 1);
    EXPECT_EQ(child<QLabel>(w, "Labellen")->text(), "-");
    child<QTabWidget>(w, "systab1")->setCurrentIndex(1);
    auto *view = w.findChild<grid::GridView *>("convgrid_0");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // The new view takes over the cursor set before it existed. Grid row 3, column 1 is model row
    // 2, column 0, because the model leaves out the grid's row 0 and column 0.
    EXPECT_EQ(view->cursor_index(), view->model()->index(2, 0));
    EXPECT_EQ(w.frequency_view(), view);
}

// Saves pictures of both editors for three system types when ZOR_SCREENSHOTS names a folder.
TEST(EditorScreenshots, ConventionalMotorolaP25)
{
    const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP();
    Windows t;
    SiteEditorWindow site(t.ws, t.editing, t.hooks);
    // Set before the system editor is made, as the hooks are handed over in its constructor. The
    // site editor is declared first and so outlives the system editor, whose hook refers to it.
    t.hooks.type_switched = [&site](const TypeLayout &l) { site.show_type_columns(l); };
    SystemEditorWindow system(t.ws, t.editing, t.hooks);
    site.frequency_grid().set_text(1, 1, "851.0125");
    site.frequency_grid().set_text(1, 2, "1");
    for (const QString type : {"Conventional", "Motorola", "P25 Standard"}) {
        choose(system.findChild<QComboBox *>("cmb_systype"), type);
        for (QWidget *w : std::initializer_list<QWidget *> {&system, &site}) {
            w->resize(900, 620);
            w->show();
            // Lets Qt handle layout and paint events, so that the picture shows the finished
            // window.
            QTest::qWait(20);
            w->grab().save(QDir(folder).filePath(
                w->objectName() + "-" + QString(type).replace(' ', '_') + ".png"));
        }
        system.picker()->show_panel();
        QTest::qWait(20);
        system.grab().save(
            QDir(folder).filePath("system-picker-" + QString(type).replace(' ', '_') + ".png"));
        system.picker()->hide_panel();
        system.findChild<QTabWidget *>("systab1")->setCurrentIndex(1);
        site.findChild<QTabWidget *>("systab1")->setCurrentIndex(1);
        QTest::qWait(20);
        // A cell editor open over the frequency cell.
        site.frequency_view()->setFocus();
        // Going to row 2 first makes the second call a real cursor move, whichever cell the cursor
        // was on before.
        site.frequency_grid().set_cursor(2, 1);
        site.frequency_grid().set_cursor(1, 1);
        QTest::keyClick(site.frequency_view(), Qt::Key_F2);
        QTest::qWait(20);
        system.grab().save(
            QDir(folder).filePath("system-trunk-" + QString(type).replace(' ', '_') + ".png"));
        site.grab().save(
            QDir(folder).filePath("site-freq-" + QString(type).replace(' ', '_') + ".png"));
        // Both windows return to their first tab, because the next type's first pictures are taken
        // there.
        system.findChild<QTabWidget *>("systab1")->setCurrentIndex(0);
        site.findChild<QTabWidget *>("systab1")->setCurrentIndex(0);
    }
}

TEST(EditorWindows, CommitsWriteOnlyWhatTheEditorHolds)
{
    // Editors that were never filled, or hold another site, write nothing: no defaults or stale
    // values over a system's records or file path.
    Windows t;
    t.ws.system_file_paths[2] = "/data/fire.rsf";
    SystemEditorWindow system(t.ws, t.editing, t.hooks);
    // clear() fills the panel with defaults but gives the editor no system, so the commit has
    // values at hand and still must not write them.
    system.clear();
    system.commit(2);
    EXPECT_EQ(model::get_node_text("SYS-002", t.ws.tv_data), "SIN,Conventional,Fire,5,0,0,2,0");
    EXPECT_EQ(t.ws.system_file_paths[2], "/data/fire.rsf");

    SiteEditorWindow site(t.ws, t.editing, t.hooks);
    site.fill_frequencies(4, 2);
    site.clear();
    site.fill(browser::read_site_panel(t.ws, 4, 2));
    // The editor holds site 2, so a commit for site 1 must be dropped; otherwise "South" would
    // replace "North".
    site.commit(4, 1);
    EXPECT_EQ(model::get_node_text("SIT-004-001", t.ws.tv_data), "SIF,type,North,None,0,0,AUTO");
}

// "Load Defaults" resets the panel of the system the editor holds: the next commit writes the
// defaults with what was typed after them, and so does every later one. The system keeps its
// type, so a trunked system keeps its talkgroups.
TEST(SystemEditorWindow, LoadDefaultsThenEditsAreCommitted)
{
    Windows t;
    struct Case
    {
        int system;
        const char *type;
        const char *type_code;
    };
    // A conventional and a trunked system, each with the code its type has in the type table.
    for (const Case c : {Case {2, "Conventional", "0"}, Case {4, "P25 Standard", "5"}}) {
        SCOPED_TRACE(c.system);
        // Ten 2s, so the reset to ten 1s can be seen in the stored record.
        t.ws.tv_data.add_child(model::system_key(c.system),
            model::make_key(model::KeyKind::QuickGroup, c.system), "QGL,type,2222222222");
        t.editing.current_system_index = t.editing.loaded_system_index = c.system;
        SystemEditorWindow w(t.ws, t.editing, t.hooks);
        w.clear();
        w.fill(browser::read_system_panel(t.ws, c.system));
        child<QPushButton>(w, "cmd_default")->click();
        auto *name = child<QLineEdit>(w, "txt_sysname");
        // No text is selected or cleared first: the defaults emptied the name, so the result is
        // "Beta" and not the old name with "Beta" added.
        QTest::keyClicks(name, "Beta");
        EXPECT_EQ(t.ws.system_table.at(c.system, model::SystemTable::type_col), c.type_code);
        w.commit(c.system);
        const QString key = model::system_key(c.system);
        EXPECT_EQ(model::get_node_text(key, t.ws.tv_data),
            QStringLiteral("SIN,%1,Beta,None,0,0,2,0,rsv,rsv,rsv,rsv,None,All On,rsv,rsv,rsv,rsv,"
                           "rsv,,0,0,400")
                .arg(c.type));
        // Neither system starts with this record, so the expected text consists of defaults alone
        // and shows that it is written even where none was stored.
        EXPECT_EQ(
            model::get_node_text(model::make_key(model::KeyKind::Trunk, c.system), t.ws.tv_data),
            "TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,6,7,8,9,"
            "10,False,Off,On,,0");
        EXPECT_EQ(model::get_node_text(
                      model::make_key(model::KeyKind::QuickGroup, c.system), t.ws.tv_data),
            "QGL,type,1111111111");
        // A second edit after a commit shows that the editor still holds the system: the name
        // grows to "Beta 2" and is written again.
        QTest::keyClicks(name, " 2");
        w.commit(c.system);
        EXPECT_TRUE(model::get_node_text(key, t.ws.tv_data)
                        .startsWith(QStringLiteral("SIN,%1,Beta 2,").arg(c.type)));
    }
}

// The commit step writes the panel: a refresh still waiting must not write it again later, over
// what another window (a bulk editor) changed in between.
TEST(EditorWindows, ACommitStepLeavesNoWaitingRefreshToWriteStaleValues)
{
    Windows t;
    t.editing.current_system_index = t.editing.loaded_system_index = 4;
    SiteEditorWindow site(t.ws, t.editing, t.hooks);
    site.set_refresh_interval(0);
    site.show();
    site.fill_frequencies(4, 1);
    site.fill(browser::read_site_panel(t.ws, 4, 1));
    // Leaves a refresh waiting, which the commit on the next line has to take care of.
    site.refresh_later();
    site.commit(4, 1);
    const QString elsewhere = QStringLiteral(
        "SIF,type,North,None,0,0,AUTO,0,1,rsv,rsv,None,33520768S,000000000W,10,1,rsv,Custom");
    // Changes the record directly in the tree, behind the editor's back, so the panel now holds
    // older values than the record does.
    t.ws.tv_data.set_text(t.ws.tv_data.node("SIT-004-001"), elsewhere);
    QCoreApplication::processEvents(); // a waiting refresh would run now
    EXPECT_EQ(
        model::get_node_text("SIT-004-001", t.ws.tv_data).toStdString(), elsewhere.toStdString());
}
