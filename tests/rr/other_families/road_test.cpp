// The road by model code: for each code and import kind the messages, stops and converter calls
// in order, against recording converters.
#include "family_fixture.h"
#include "recording_converters.h"
#include "rr/import/other_families/road.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

using namespace rr::import::other;
using rr::import::Kind;

namespace {

// Every box shown, in one log with the converter calls.
class LoggingDialogs : public test::ScriptedDialogs
{
public:
    explicit LoggingDialogs(QStringList &log)
        : log_(log)
    { }
    // Writes the box as one line, with a title in square brackets and "yes/no" for a question, and
    // then lets the base class give the scripted answer. Logging first keeps the box ahead of
    // whatever the answer sets off.
    core::Answer message(const QString &text, core::Buttons buttons, core::Icon icon,
        const QString &title, std::optional<core::Answer> default_button) override
    {
        QString line = QStringLiteral("box ") + text;
        if (!title.isEmpty())
            line += QStringLiteral(" [") + title + ']';
        if (buttons == core::Buttons::YesNo)
            line += QStringLiteral(" yes/no");
        log_ << line;
        return ScriptedDialogs::message(text, buttons, icon, title, default_button);
    }

private:
    QStringList &log_;
};

// One run of the road for a model code and import kind. The log is declared before dialogs and
// converters because both keep a reference to it.
struct Road
{
    QStringList log;
    LoggingDialogs dialogs {log};
    test::RecordingConverters converters {log};
    test::FamilyFixture fx;
    // Well below the storage limit of 30000, so only the cases that raise it meet that check.
    int node_count = 100;

    // Sets up a run that passes the bank, type and storage checks; a case then changes just what
    // it is about.
    Road(int code, bool trunked)
    {
        fx.model.model_code = code;
        fx.selection.kind = trunked ? Kind::TrunkSystems : Kind::Conventional;
        fx.selection.trunk.type_name = QStringLiteral("Motorola");
        // Sites: row text, description, ..., rebanded, splinter.
        fx.add_row(4, {"0", "North", "0", "k1", "1", "0"});
        fx.add_row(4, {"1", "South", "1", "k2", "0", "1"});
        // Not ticked, though both of its flags are set: if the road took unticked rows, West would
        // turn up in the log.
        fx.add_row(4, {"2", "West", "2", "k3", "1", "1"}, false);
        // A chosen bank, because several codes refuse to import without one.
        fx.inputs.bank_index = 2;
        // Values the road must set before the converters that read them.
        fx.state.new_system_index = 7;
        fx.state.site_freq_count = 5;
        fx.state.cc_last_index = 9;
    }

    // The log, then "stopped" or "data_changed", then what the target received.
    QStringList run()
    {
        // The plan is made here and not in the constructor, so changes a test makes to the fixture
        // or the node count in between still count.
        const bool went_on = run_road(road_plan(fx.import, node_count), fx.import, converters);
        if (!went_on)
            log << QStringLiteral("stopped");
        if (fx.state.data_changed)
            log << QStringLiteral("data_changed");
        // The target keeps a log of its own that is added at the end, so "Timer1(0)=true" standing
        // last says nothing about when it was set.
        return log + fx.target.log;
    }
};

// Puts the model code into the lines that name it, so one expected list can serve many codes;
// lines without the mark stay as they are.
QStringList with_code(const QStringList &lines, int code)
{
    QStringList out;
    // replace() changes the string in place, so it works on a copy of the constant line.
    for (const QString &line : lines)
        out << QString(line).replace(QLatin1String("%code"), QString::number(code));
    return out;
}

} // namespace

TEST(ConverterRoad, EachCodeAndKindTakesItsRoad)
{
    struct Case
    {
        std::initializer_list<int> codes;
        QStringList trunked;
        QStringList conventional;
    };
    // This refusal ends the run before anything is marked as changed, so no "data_changed"
    // follows.
    const QStringList not_supported {"box Not supported by this scanner model", "stopped"};
    // An unknown code shows its message but doesn't stop: the run goes on to its end and marks the
    // data as changed.
    const QStringList not_defined {"box not defined %code", "data_changed"};
    // The last row holds neighbours of known codes, such as 249 and 251 around 250, to catch a
    // comparison that takes in too much. Code 396 expects an empty log: no box, no converter, no
    // stop and no change mark. For 245 the sites show their description and the two flags, so
    // North with 1 and 0 gives "create_site245(1,North,1,0)".
    const Case cases[] = {
        {{0},
            {"count_cc_500 cc=0", "create_data500(1) sfc=-1", "create_site500(0,0,0)",
                "create_site500(0,0,1)", "count_objects", "data_changed"},
            {"build_groupienumbers250", "maak_detemp500", "data_changed"}},
        {{75, 100, 135, 137, 200, 370, 1005, 1006, 1020, 1500, 2300, 5001, 8200}, not_supported,
            {"maak_detemp", "data_changed"}},
        {{83}, not_supported, {"maak_detemp83", "data_changed"}},
        {{95}, not_supported, {"maak_detemp433", "data_changed"}},
        {{96, 160, 300}, {"create_site96 sfc=0", "create_data96", "data_changed"},
            {"maak_detemp", "data_changed"}},
        {{101, 125, 260, 705, 1030, 1031}, {"create_site1030 sfc=0", "data_changed"},
            {"maak_detemp", "data_changed"}},
        {{230, 330}, {"create_data330(0) nsi=-1", "create_site330s(4)", "data_changed"},
            {"build_groupienumbers250", "maak_detemp330", "data_changed"}},
        {{245},
            {"create_data245(0) nsi=-1", "create_site245(1,North,1,0)",
                "create_site245(2,South,0,1)", "create_browser_tree", "data_changed"},
            {"maak_detemp245", "data_changed"}},
        {{250, 433}, {"create_site250 sfc=0", "create_data250", "data_changed", "Timer1(0)=true"},
            {"build_groupienumbers250", "maak_detemp250", "data_changed"}},
        {{996},
            {"create_data330(0) nsi=-1", "create_site330(4,North)", "create_site330(5,South)",
                "data_changed"},
            {"build_groupienumbers250", "maak_detemp330", "data_changed"}},
        {{396}, {}, {}},
        {{1, 74, 76, 82, 84, 94, 97, 99, 102, 229, 231, 244, 246, 249, 251, 329, 395, 397, 432, 434,
             500, 995, 997, 1004, 1007, 1029, 1032, 8201},
            not_defined, not_defined},
    };
    for (const Case &c : cases) {
        for (const int code : c.codes) {
            for (const bool trunked : {true, false}) {
                // All combinations share one check, so the trace is what tells which code and kind
                // failed.
                SCOPED_TRACE(QStringLiteral("code %1 %2")
                                 .arg(code)
                                 .arg(trunked ? "trunked" : "conventional")
                                 .toStdString());
                // Made anew for each combination, because a run changes the log and the state.
                Road road(code, trunked);
                EXPECT_EQ(road.run(), with_code(trunked ? c.trunked : c.conventional, code));
            }
        }
    }
}

// Each case changes one thing in the standard setup and compares the whole log, so a check that
// comes too late shows up as a converter call before "stopped".
TEST(ConverterRoad, ChecksStopBeforeAnyConverterAndTheWarningStopsNothing)
{
    const QString lcn = QStringLiteral(
        "box Warning: You selected more than one site, your scanner may not trunk this system "
        "properly.\rPlease select only one site. [Edacs/LTR LCN warning]");
    struct Case
    {
        const char *name;
        int code;
        bool trunked;
        std::function<void(Road &)> set_up;
        QStringList log;
    };
    // The wording of the bank message depends on the code: 1500 uses the first text below, while
    // 83, 95, 125 and 1031 use the second. Code 96 imports without a bank.
    const auto no_bank = [](Road &r) { r.fx.inputs.bank_index = -1; };
    // The mixed case shows that the type name is compared without regard to case. LTR stops code
    // 96 for both kinds but not code 160.
    const auto ltr = [](Road &r) { r.fx.selection.trunk.type_name = QStringLiteral("lTr"); };
    // The two ticked sites come from the constructor; this adds the other two conditions for the
    // warning, the type and a model without dynamic memory.
    const auto edacs_two_sites = [](Road &r) {
        r.fx.selection.trunk.type_name = QStringLiteral("Edacs");
        r.fx.model.dynamic_memory = false;
    };
    const QStringList bank_a {"box Please select a bank for import", "stopped"};
    const QStringList bank_b {"box Please first select a bank for import", "stopped"};
    const QStringList ltr_stop {
        "box trunk system type not supported by this scanner model", "stopped"};
    // The limit itself is still allowed: 30000 nodes import, 30001 stop.
    const QStringList storage {
        "box Out of storage space, reached storage limit (30000 objects).", "stopped"};
    // The warning about several sites never ends a run: code 160 goes on to its converters, and
    // code 83 shows the warning first and is then stopped by its own refusal.
    const Case cases[] = {
        {"bank A", 1500, false, no_bank, bank_a},
        {"bank B, 83", 83, false, no_bank, bank_b},
        {"bank B, 95", 95, false, no_bank, bank_b},
        {"bank B, 1031 trunked", 1031, true, no_bank, bank_b},
        {"bank B, 125 conventional", 125, false, no_bank, bank_b},
        {"no bank is no check for 96", 96, false, no_bank, {"maak_detemp", "data_changed"}},
        {"LTR on 96 trunked", 96, true, ltr, ltr_stop},
        {"LTR on 96 conventional", 96, false, ltr, ltr_stop},
        {"LTR on 160", 160, true, ltr, {"create_site96 sfc=0", "create_data96", "data_changed"}},
        {"storage at its limit", 245, false, [](Road &r) { r.node_count = 30000; },
            {"maak_detemp245", "data_changed"}},
        {"storage past its limit", 245, true, [](Road &r) { r.node_count = 30001; }, storage},
        {"245 without a ticked site", 245, true,
            [](Road &r) {
                // With no site ticked the system data is still created and the tree still built;
                // only the site calls drop out.
                for (auto &row : r.fx.selection.lists.list_view[4])
                    row.ticked = false;
            },
            {"create_data245(0) nsi=-1", "create_browser_tree", "data_changed"}},
        {"LCN warning", 160, true, edacs_two_sites,
            {lcn, "create_site96 sfc=0", "create_data96", "data_changed"}},
        {"LCN warning before a stop", 83, true, edacs_two_sites,
            {lcn, "box Not supported by this scanner model", "stopped"}},
        {"no warning with dynamic memory", 230, false,
            [&](Road &r) {
                edacs_two_sites(r);
                // Must come after edacs_two_sites, which turns dynamic memory off.
                r.fx.model.dynamic_memory = true;
            },
            {"build_groupienumbers250", "maak_detemp330", "data_changed"}},
        {"no warning for one site", 160, false,
            [&](Road &r) {
                edacs_two_sites(r);
                // Leaves North as the one ticked site, which is too few for the warning.
                r.fx.selection.lists.list_view[4][1].ticked = false;
            },
            {"maak_detemp", "data_changed"}},
        {"no warning on a frequency-only import", 1030, false,
            [&](Road &r) {
                edacs_two_sites(r);
                r.fx.inputs.frequency_only_import = true;
            },
            {"maak_detemp", "data_changed"}},
        {"no warning for Motorola", 160, false, [](Road &r) { r.fx.model.dynamic_memory = false; },
            {"maak_detemp", "data_changed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Road road(c.code, c.trunked);
        // Has to run between construction and run(), since the constructor would overwrite these
        // changes and run() reads them.
        c.set_up(road);
        EXPECT_EQ(road.run(), c.log);
    }
}

// The system is created once for every 32 control channels begun: 32 give one copy, 33 give two
// and 65 give three. Above 32 the user is asked first, and No ends the import before any data is
// created.
TEST(ConverterRoad, Model0CopiesFollowTheControlChannelCount)
{
    const QString question = QStringLiteral(
        "box Warning: You selected more then 32 trunk frequencies.\rDo you want to create "
        "multiple copies of this trunk system with duplicate talkgroups? yes/no");
    // One data call and then one call for each ticked site, with the row's column 0 text as the
    // name. The 1 is North's rebanded flag, which counts for Motorola; the EDACS and Project 25
    // cases expect 0 from the same rows.
    const QStringList one_copy {
        "create_data500(1) sfc=-1", "create_site500(0,0,0)", "create_site500(0,0,1)"};
    struct Case
    {
        const char *name;
        QString type;
        int control_channels;
        core::Answer answer;
        QStringList log;
    };
    // EDACS skips the count altogether, so its 99 never reaches the road and no question is asked.
    // In the other cases count_cc_500 appears once, however many copies follow.
    const Case cases[] = {
        {"EDACS counts nothing", "EDACS", 99, core::Answer::Yes,
            QStringList {"create_data500(0) sfc=-1", "create_site500(0,0,0)",
                "create_site500(0,0,1)", "count_objects", "data_changed"}},
        {"32 is one copy", "Motorola", 32, core::Answer::Yes,
            QStringList {"count_cc_500 cc=0"} + one_copy
                + QStringList {"count_objects", "data_changed"}},
        {"33 asks, Yes makes two", "Project 25", 33, core::Answer::Yes,
            QStringList {"count_cc_500 cc=0", question}
                + QStringList {"create_data500(0) sfc=-1", "create_site500(0,0,0)",
                    "create_site500(0,0,1)", "create_data500(0) sfc=-1", "create_site500(0,0,0)",
                    "create_site500(0,0,1)", "count_objects", "data_changed"}},
        {"65 makes three", "Motorola", 65, core::Answer::Yes,
            QStringList {"count_cc_500 cc=0", question} + one_copy + one_copy + one_copy
                + QStringList {"count_objects", "data_changed"}},
        {"No stops", "Motorola", 64, core::Answer::No,
            {"count_cc_500 cc=0", question,
                "box Please decrease the number of sites and try again.", "stopped"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Road road(0, true);
        road.fx.selection.trunk.type_name = c.type;
        // The recording converter writes this number into the state when the road asks for the
        // count.
        road.converters.control_channels = c.control_channels;
        road.dialogs.answers = {c.answer};
        EXPECT_EQ(road.run(), c.log);
    }

    // Only the first ticked site says whether the system is rebanded.
    Road later(0, true);
    later.fx.selection.lists.list_view[4][0].ticked = false;
    // Leaves South, with flag 0, ahead of West, with flag 1. The expected create_data500(0)
    // follows South, although West is rebanded too.
    later.fx.selection.lists.list_view[4][2].ticked = true;
    EXPECT_EQ(later.run(),
        QStringList({"count_cc_500 cc=0", "create_data500(0) sfc=-1", "create_site500(0,0,1)",
            "create_site500(0,0,2)", "count_objects", "data_changed"}));
}

// The bank is chosen when the run starts, so the check at the front passes; the reminder comes
// from a second look after the converter. It doesn't stop the run, and the data still counts as
// changed.
TEST(ConverterRoad, Code101RemindsOfTheBankWhenAConverterClearedIt)
{
    Road road(101, false);
    road.converters.on_call = [](FamilyImport &f) { f.inputs.bank_index = -1; };
    EXPECT_EQ(road.run(),
        QStringList({"maak_detemp", "box Please select a bank for import!", "data_changed"}));
    // Code 1030 shares its converters with 101 in the table above, yet gives no reminder when the
    // bank is cleared in the same way.
    Road other(1030, false);
    other.converters.on_call = [](FamilyImport &f) { f.inputs.bank_index = -1; };
    EXPECT_EQ(other.run(), QStringList({"maak_detemp", "data_changed"}));
}
