/*
 * Chooses and runs the import road for another scanner family in two passes. A builder reads the
 * model code, the inputs and the selection and lists the messages, state settings and converter
 * calls as steps, with no other effect; a runner then carries them out in order. The list is fixed
 * beforehand, so a converter cannot change which steps are listed after it. The number of model-0
 * copies is the part left open: it comes from cc_last_index at run time. A road that ends early
 * has no closing step, so this code does not set data_changed for it.
 */
#include "rr/import/other_families/road.h"

#include "core/dialogs.h"
#include "core/model_constants.h"
#include "model/data_tree.h"

#include <initializer_list>

namespace rr::import::other {

namespace {

using Op = Step::Op;

bool one_of(int code, std::initializer_list<int> codes)
{
    for (int c : codes) {
        if (c == code)
            return true;
    }
    return false;
}

// Codes whose bank editor takes conventional channels only.
bool bank_only_code(int code)
{
    return one_of(code, {75, 100, 135, 137, 200, 370, 1020, 1500, 2300, 5001, 8200})
        || (code >= 1005 && code <= 1006);
}

// Codes that need a bank for both kinds of import: choose() asks for it before it looks at the
// kind.
bool frequency_only_code(int code)
{
    return one_of(code, {101, 125, 260, 705}) || (code >= 1030 && code <= 1031);
}

// The converter field keeps its default here, as in set() and op(); run_road reads it for Op::Call
// alone.
Step message(const QString &text, const QString &title = {})
{
    Step s;
    s.op = Op::Message;
    s.text = text;
    s.title = title;
    return s;
}

Step set(Op op, int value)
{
    Step s;
    s.op = op;
    s.value = value;
    return s;
}

Step call(Converter c)
{
    Step s;
    s.op = Op::Call;
    s.converter = c;
    return s;
}

Step op(Op o)
{
    Step s;
    s.op = o;
    return s;
}

// Builds one plan for one import. It keeps references into the FamilyImport, sites_ among them, so
// that object must outlive the builder. build() moves the plan out, so a builder serves one call.
class PlanBuilder
{
public:
    // The type name is upper-cased once here, so a comparison with label_ needs an upper-case
    // literal: "Motorola" is matched as "MOTOROLA".
    PlanBuilder(const FamilyImport &f, int node_count)
        : f_(f)
        , node_count_(node_count)
        , code_(f.model.model_code)
        , trunked_(f.selection.kind == Kind::TrunkSystems)
        , label_(f.selection.trunk.type_name.toUpper())
        , sites_(f.selection.lists.list_view[4])
    { }

    Plan build()
    {
        // An empty plan is not a refusal: run_road finds no step, returns true and leaves
        // data_changed alone.
        if (code_ == core::xt_model_code)
            return {};
        // Planned first, so the user sees the warning ahead of a refusal or the work of a
        // converter. It does not end the road.
        lcn_warning();
        if (choose())
            plan_.push_back(op(Op::Closing));
        // plan_ is a member, which a plain return would copy. The move takes the steps out of the
        // builder.
        return std::move(plan_);
    }

private:
    const FamilyImport &f_;
    const int node_count_;
    const int code_;
    const bool trunked_;
    const QString label_;
    const Rows &sites_;
    Plan plan_;

    // The message and the end of the command; false, so a road returns it.
    bool stop(const QString &text)
    {
        // Both steps are needed: after a Message alone run_road would go on with the next step.
        plan_.push_back(message(text));
        plan_.push_back(op(Op::Stop));
        return false;
    }

    bool motorola() const { return label_ == QLatin1String("MOTOROLA"); }
    bool bank_chosen() const { return f_.inputs.bank_index != -1; }

    void lcn_warning()
    {
        if (label_ != QLatin1String("LTR") && label_ != QLatin1String("EDACS"))
            return;
        // With two ticked sites the warning is planned, with one or none it is not. Either of the
        // two flags also suppresses it.
        if (count_checked(sites_) <= 1 || f_.inputs.frequency_only_import
            || f_.model.dynamic_memory)
            return;
        plan_.push_back(message(QStringLiteral("Warning: You selected more than one site, your "
                                               "scanner may not trunk this system properly.\r"
                                               "Please select only one site."),
            QStringLiteral("Edacs/LTR LCN warning")));
    }

    // The road of the code; false when it ends before the closing steps.
    bool choose()
    {
        const QString not_supported = QStringLiteral("Not supported by this scanner model");
        const QString bank_a = QStringLiteral("Please select a bank for import");
        const QString bank_b = QStringLiteral("Please first select a bank for import");
        // Code 0 needs no bank. For conventional channels the category table is built before the
        // converter runs, and building it clears rows 0 to 20 first, so older counts do not add up
        // with the new ones.
        if (code_ == 0)
            return trunked_
                ? model0_trunked()
                : calls({Converter::build_group_numbers_250, Converter::import_conventional_500});
        if (bank_only_code(code_)) {
            // The kind is tested before the bank, so a trunked import gets this refusal even when
            // no bank is chosen either.
            if (trunked_)
                return stop(not_supported);
            return bank_chosen() ? calls({Converter::import_conventional_into_banks})
                                 : stop(bank_a);
        }
        if (code_ == 83 || code_ == 95) {
            if (trunked_)
                return stop(not_supported);
            if (!bank_chosen())
                return stop(bank_b);
            return calls({code_ == 83 ? Converter::import_conventional_83
                                      : Converter::import_conventional_433});
        }
        if (one_of(code_, {96, 160, 300})) {
            if (code_ == 96 && label_ == QLatin1String("LTR"))
                return stop(
                    QStringLiteral("trunk system type not supported by this scanner model"));
            if (!trunked_)
                return calls({Converter::import_conventional_into_banks});
            // The count is set before the site converter, which on this road runs ahead of the
            // data converter; the 245 and 330 roads call them the other way round.
            plan_.push_back(set(Op::SetSiteFreqCount, 0));
            return calls({Converter::create_site96, Converter::create_data96});
        }
        if (frequency_only_code(code_)) {
            if (!bank_chosen())
                return stop(bank_b);
            if (!trunked_)
                return calls({Converter::import_conventional_into_banks});
            plan_.push_back(set(Op::SetSiteFreqCount, 0));
            return calls({Converter::create_site1030});
        }
        if (one_of(code_, {230, 330, 996})) {
            if (!trunked_)
                return calls(
                    {Converter::build_group_numbers_250, Converter::import_conventional_330});
            plan_.push_back(set(Op::SetNewSystemIndex, -1));
            // The system converter must come before the site converters: it receives system_index
            // by reference, and run_road hands them the value it left there.
            plan_.push_back(call(Converter::create_data330));
            // Codes 230 and 330 make a single create_site330s call. Code 996 gets one
            // create_site330 step for each ticked site, so three ticked rows give three steps and
            // no ticked row gives none.
            if (code_ != 996)
                return calls({Converter::create_site330s});
            for_ticked_sites([this](int row, const Row &site) {
                Step s = call(Converter::create_site330);
                s.site_row = row;
                s.site_name = site.cell(1);
                plan_.push_back(s);
            });
            return true;
        }
        if (code_ == 245) {
            // Applies to both kinds of import. The count is the one passed in when the plan is
            // made, and a count equal to the limit still passes.
            if (node_count_ > model::DataTree::node_limit)
                return stop(
                    QStringLiteral("Out of storage space, reached storage limit (30000 objects)."));
            return trunked_ ? model245_trunked() : calls({Converter::import_conventional_245});
        }
        if (code_ == 250 || code_ == 433) {
            if (!trunked_)
                return calls(
                    {Converter::build_group_numbers_250, Converter::import_conventional_250});
            plan_.push_back(set(Op::SetSiteFreqCount, 0));
            // The result of calls() is dropped because the timer step has to follow the
            // converters; returning it here would leave Timer1 out.
            calls({Converter::create_site250, Converter::create_data250});
            plan_.push_back(op(Op::EnableTimer));
            return true;
        }
        plan_.push_back(message(QStringLiteral("not defined ") + QString::number(code_)));
        return true;
    }

    // The counterpart of stop(): it returns true, so a road can end with it and still get the
    // closing steps.
    bool calls(std::initializer_list<Converter> converters)
    {
        for (Converter c : converters)
            plan_.push_back(call(c));
        return true;
    }

    // Hands over the 1-based list row, not a running number: with the first and third rows ticked,
    // visit gets 1 and 3.
    template<typename Visit>
    void for_ticked_sites(Visit visit) const
    {
        for (int i = 0; i < sites_.size(); ++i) {
            if (sites_[i].ticked)
                visit(i + 1, sites_[i]);
        }
    }

    // The column counts as a flag for Motorola systems alone; for another type a "1" in it still
    // gives false.
    bool flag(const Row &site, int column) const
    {
        return motorola() && site.cell(column) == QLatin1String("1");
    }

    bool model245_trunked()
    {
        plan_.push_back(set(Op::SetNewSystemIndex, -1));
        plan_.push_back(call(Converter::create_data245));
        for_ticked_sites([this](int row, const Row &site) {
            Step s = call(Converter::create_site245);
            s.site_row = row;
            s.site_name = site.cell(1);
            s.rebanded = flag(site, 4);
            s.splinter = flag(site, 5);
            plan_.push_back(s);
        });
        // Comes last, so that the browser tree is rebuilt after the system and site converters
        // have run.
        return calls({Converter::create_browser_tree});
    }

    bool model0_trunked()
    {
        plan_.push_back(set(Op::SetCcLastIndex, 0));
        // Other types get no counting step, so cc_last_index is still 0 when the copies are worked
        // out, which gives one copy and no question.
        if (motorola() || label_ == QLatin1String("PROJECT 25"))
            plan_.push_back(call(Converter::count_cc_500));
        // The sites travel inside one step instead of as Call steps, because the number of copies
        // is unknown until the count has run and every copy repeats all of them. With no site
        // ticked the step is still planned, with an empty list.
        Step copies = op(Op::Model0Copies);
        bool first = true;
        for_ticked_sites([&](int, const Row &site) {
            // Only the first ticked site says whether the system is rebanded.
            if (first)
                copies.rebanded = flag(site, 4);
            first = false;
            copies.site_texts << site.cell(0);
        });
        plan_.push_back(copies);
        return calls({Converter::count_objects});
    }
};

// Every enumerator has its case and there is no default, so a converter added to the enum needs a
// case here or its step does nothing. create_site500 has no enumerator, as model0_copies calls it
// directly.
void call_converter(const Step &s, FamilyImport &f, Converters &c, int &system_index)
{
    switch (s.converter) {
    case Converter::create_data245:
        c.create_data245(f, 0);
        break;
    case Converter::create_site245:
        c.create_site245(f, s.site_row, s.site_name, s.rebanded, s.splinter);
        break;
    case Converter::import_conventional_245:
        c.import_conventional_245(f);
        break;
    case Converter::create_data330:
        c.create_data330(f, system_index);
        break;
    case Converter::import_conventional_330:
        c.import_conventional_330(f);
        break;
    // Takes system_index by reference, so a call for one site can change it for the next;
    // create_site330s below gets the value alone.
    case Converter::create_site330:
        c.create_site330(f, system_index, s.site_name);
        break;
    case Converter::create_site330s:
        c.create_site330s(f, system_index);
        break;
    case Converter::create_site1030:
        c.create_site1030(f);
        break;
    case Converter::create_data500:
        c.create_data500(f, s.rebanded);
        break;
    case Converter::count_cc_500:
        c.count_cc_500(f);
        break;
    case Converter::import_conventional_500:
        c.import_conventional_500(f);
        break;
    case Converter::build_group_numbers_250:
        c.build_group_numbers_250(f);
        break;
    case Converter::create_site250:
        c.create_site250(f);
        break;
    case Converter::create_data250:
        c.create_data250(f);
        break;
    case Converter::import_conventional_250:
        c.import_conventional_250(f);
        break;
    case Converter::import_conventional_433:
        c.import_conventional_433(f);
        break;
    case Converter::create_data96:
        c.create_data96(f);
        break;
    case Converter::create_site96:
        c.create_site96(f);
        break;
    case Converter::import_conventional_into_banks:
        c.import_conventional_into_banks(f);
        break;
    case Converter::import_conventional_83:
        c.import_conventional_83(f);
        break;
    case Converter::create_browser_tree:
        c.create_browser_tree();
        break;
    case Converter::count_objects:
        c.count_objects();
        break;
    }
}

// The copies of a model-0 system: one per 32 control-channel frequencies, each a system with
// every ticked site again. False when the user declines more than one.
bool model0_copies(const Step &s, FamilyImport &f, Converters &c)
{
    // Rounds up to whole blocks of 32: 32 gives 31 / 32 + 1 = 1, 33 and 64 give 2, 65 gives 3.
    // Counts below 32, 0 included, stay at one copy.
    const int cc = f.state.cc_last_index;
    const int copies = cc >= 32 ? (cc - 1) / 32 + 1 : 1;
    if (copies > 1) {
        const core::Answer answer = core::dialogs().message(
            QStringLiteral("Warning: You selected more then 32 trunk frequencies.\rDo you want "
                           "to create multiple copies of this trunk system with duplicate "
                           "talkgroups?"),
            core::Buttons::YesNo);
        // Any answer but Yes ends the road before the first create_data500, so no copy is left
        // half made. run_road then returns false and skips the object count and the closing.
        if (answer != core::Answer::Yes) {
            core::dialogs().message(
                QStringLiteral("Please decrease the number of sites and try again."));
            return false;
        }
    }
    // Set once and not for each copy, so whatever the converters leave in it during one copy is
    // still there for the next.
    f.state.site_freq_count = -1;
    // Each pass makes the system and then its sites. Two copies with sites A and B run as system,
    // A, B, system, A, B.
    for (int copy = 0; copy < copies; ++copy) {
        c.create_data500(f, s.rebanded);
        for (const QString &site : s.site_texts)
            c.create_site500(f, 0, 0, site);
    }
    return true;
}

} // namespace

// The builder lives for this one call, so its references into f do not outlast it.
Plan road_plan(const FamilyImport &f, int node_count)
{
    return PlanBuilder(f, node_count).build();
}

bool run_road(const Plan &plan, FamilyImport &f, Converters &converters)
{
    // The system index of the 330 roads: the system converter sets it, the site converters read
    // it.
    int system_index = 0;
    // Nothing is rolled back when a road ends early: after a declined model-0 question,
    // cc_last_index keeps its count.
    for (const Step &s : plan) {
        switch (s.op) {
        case Op::Message:
            core::dialogs().message(s.text, core::Buttons::Ok, core::Icon::None, s.title);
            break;
        case Op::Stop:
            return false;
        case Op::SetNewSystemIndex:
            f.state.new_system_index = s.value;
            break;
        case Op::SetSiteFreqCount:
            f.state.site_freq_count = s.value;
            break;
        case Op::SetCcLastIndex:
            f.state.cc_last_index = s.value;
            break;
        case Op::Call:
            call_converter(s, f, converters, system_index);
            break;
        case Op::Model0Copies:
            if (!model0_copies(s, f, converters))
                return false;
            break;
        case Op::EnableTimer:
            // The result is not looked at: a target without this member returns false and the
            // import still goes on to its closing.
            f.target.set_member(QStringLiteral("Timer1"), 0, true);
            break;
        case Op::Closing:
            f.state.data_changed = true;
            if (f.model.model_code == 101 && f.inputs.bank_index == -1)
                core::dialogs().message(QStringLiteral("Please select a bank for import!"));
            break;
        }
    }
    return true;
}

} // namespace rr::import::other
