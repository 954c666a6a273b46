// The choice chain of the import window and the displays it ends in.
#include "core/dialogs.h"
#include "rr/client/parsers.h"
#include "rr/client/text_helpers.h"
#include "rr/import/band_plan.h"
#include "rr/import/fetch_job.h"
#include "rr/import/import_window.h"
#include "rr/import/text_layout.h"
#include "rr/import/tree_widgets.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace rr::import {
namespace {

// getTrsTalkgroups once per category, in category order.
void add_talkgroup_steps(FetchJob &job, const QList<TalkgroupCat> &cats)
{
    for (int i = 0; i < cats.size(); ++i) {
        // Copied by value, because the step runs later and the list can be a temporary, as it is
        // in fetch_trunked. The index goes along because the talkgroups are read back from the
        // results by category index.
        const TalkgroupCat cat = cats[i];
        job.add_step(QStringLiteral("Wait retrieving data from database ") + QString::number(i),
            [i, cat](Client &c) { return c.rr_get_trs_talkgroups(i, cat.sid, cat.tgCid, 0, 0); });
    }
}

} // namespace

// Unchecks the button of one kind and, unless keep_enabled is set, disables it. Qt does not let a
// program uncheck the checked button of an exclusive group, so exclusivity is lifted around the
// change.
void ImportWindow::clear_kind(Kind kind, bool keep_enabled)
{
    QRadioButton *option = kinds_[size_t(kind)];
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
    if (!keep_enabled)
        option->setEnabled(false);
}

void ImportWindow::set_entries(QComboBox *box, const QList<Entry> &entries)
{
    box->clear();
    for (const Entry &e : entries)
        box->addItem(e.text, e.data);
}

void ImportWindow::set_kind_enabled(const std::array<bool, kind_count> &enabled)
{
    for (int k = 0; k < kind_count; ++k) {
        // NationWide is left as it stands: country_click enables it when nationwide_pending_ is
        // set.
        if (k == int(Kind::NationWide))
            continue;
        kinds_[size_t(k)]->setEnabled(enabled[size_t(k)]);
    }
}

// Selects a kind as a click would. An empty kind or a disabled button changes nothing, so
// set_kind_enabled has to run first. The button is checked before kind_click, which goes no
// further for an unchecked one.
void ImportWindow::choose_kind(std::optional<Kind> kind)
{
    if (!kind || !kinds_[size_t(*kind)]->isEnabled())
        return;
    kinds_[size_t(*kind)]->setChecked(true);
    kind_click(*kind);
}

void ImportWindow::empty_trees_while_fetching()
{
    // A large system takes about as long to take down as the next one takes to show: it goes
    // while the answers are awaited, not once they are in. A fetch over already has its display.
    if (!job_running())
        return;
    frequency_tree_order_.clear();
    frequency_tree_->clear();
    talkgroup_tree_->clear();
    recent_updates_list_->clear();
}

// Takes down what the previous choice left on screen and in the session, so that no old rows stand
// beside a new heading. The country, state, county and system boxes are left to the callers.
void ImportWindow::empty_display()
{
    frequency_tree_->clear();
    talkgroup_tree_->clear();
    frequency_tree_order_.clear();
    session_.clear_display();
    clear_lists();
    bank_name_->clear();
    progress_->setValue(0);
    label(QStringLiteral("Label3"))->setText(QStringLiteral("0 / 0"));
    dmr_one_freq_box_->hide();
}

// First link of the chain. Country, state and county each start a FetchJob and carry on in its
// callback, where the handler of the next box is called directly; kind_click and system_click then
// lead to a display.
void ImportWindow::country_click()
{
    session_.conv_freqs_fetched = false;
    if (startup_running_)
        return;
    const bool usa = country_box_->currentIndex() == 1;
    zip_caption_->setVisible(usa);
    zip_box_->setVisible(usa);
    kinds_[size_t(Kind::StateWide)]->setVisible(usa);
    if (country_box_->currentIndex() <= 0 || !session_.logged_in)
        return;
    state_box_->clear();
    state_box_->setEnabled(false);
    const int id = country_box_->currentData().toInt();
    auto *job = new FetchJob(*client_, this);
    job->add_step(QStringLiteral("Wait reading States for Country ") + country_box_->currentText(),
        [id](Client &c) { return c.rr_get_country_info(id); });
    // Shared by both callbacks of run_job, so the pending flag is used up whichever of them runs
    // and does not carry over to a later country.
    const auto enable_nationwide = [this] {
        if (nationwide_pending_)
            kinds_[size_t(Kind::NationWide)]->setEnabled(true);
        nationwide_pending_ = false;
    };
    run_job(
        job,
        [this, id, enable_nationwide](FetchJob &j) {
            session_.country_id = id;
            session_.country = j.results.country.value_or(CountryInfo {});
            set_status(QString());
            if (!session_.country.stateList.isEmpty()) {
                set_status(QStringLiteral("Please select State."));
                set_entries(state_box_, state_entries(session_.country));
                state_box_->setEnabled(true);
                state_box_->setCurrentIndex(0);
                state_click();
            }
            // Has to follow state_click, which disables the button of each kind, NationWide among
            // them.
            enable_nationwide();
        },
        enable_nationwide);
}

// Loads the chosen state, then picks a kind for it. The item data is an index into stateList; a
// value outside the list, such as -1, ends the handler with the kinds cleared and state_index at
// -1.
void ImportWindow::state_click()
{
    if (selection_events_off_)
        return;
    session_.state_index = -1;
    for (int k = 0; k < kind_count; ++k)
        clear_kind(Kind(k), false);
    session_.kind.reset();
    session_.conv_freqs_fetched = false;
    const int index = state_box_->currentData().toInt();
    if (index < 0 || index >= session_.country.stateList.size())
        return;
    county_box_->clear();
    county_box_->setEnabled(false);
    system_box_->clear();
    system_box_->setEnabled(false);
    empty_display();
    label(QStringLiteral("Label18(0)"))->setText(QStringLiteral("---"));
    label(QStringLiteral("Label18(1)"))->setText(QStringLiteral("---"));
    // The step gets a plain copy of the id, so it reads nothing of the window or the session while
    // it runs.
    const qint32 stid = session_.country.stateList[index].stid;
    auto *job = new FetchJob(*client_, this);
    job->add_step(QStringLiteral("Wait retrieving data from database.."),
        [stid](Client &c) { return c.rr_get_state_info(stid); });
    run_job(
        job,
        [this, index](FetchJob &j) {
            session_.choose_state(index, j.results.state.value_or(StateRecord {}));
            const StateRecord &state = *session_.state;
            if (!state.countyList.isEmpty()) {
                set_status(QStringLiteral("Please select County or Agency:"));
                set_entries(county_box_, county_entries(state));
                county_box_->setEnabled(true);
                county_box_->setCurrentIndex(0);
                county_click();
            }
            // The order matters: county_click, where it ran, has disabled the first three kinds,
            // and choose_kind ignores a disabled one, so the buttons are enabled between the two.
            set_kind_enabled(kinds_after_state(state));
            choose_kind(kind_chosen_after_state(state));
            if (zip_pending_ctid_)
                zip_state_chosen();
        },
        [this] { zip_pending_ctid_.reset(); });
}

// Loads the chosen county. The item data is a one-based number: 3 stands for countyList[2], and a
// value below 1 for a row without a county. Such a row drops the stored county and fetches
// nothing, so later steps cannot use the previous one.
void ImportWindow::county_click()
{
    if (selection_events_off_)
        return;
    for (int k = 0; k < 3; ++k)
        clear_kind(Kind(k), false);
    session_.conv_freqs_fetched = false;
    label(QStringLiteral("Label19"))->hide();
    for (int i = 0; i < 3; ++i)
        label(control_name("Label10", i))->clear();
    label(QStringLiteral("Label18(2)"))->setText(QStringLiteral("---"));
    const int position = county_box_->currentIndex();
    if (position == 0 && session_.state && !session_.state->agencyList.isEmpty())
        kinds_[size_t(Kind::Agencies)]->setEnabled(true);
    const int number = county_box_->currentData().toInt();
    if (position < 0 || number < 1 || !session_.state
        || number > session_.state->countyList.size()) {
        session_.county_number = -1;
        session_.county.reset();
        return;
    }
    system_box_->clear();
    system_box_->setEnabled(false);
    empty_display();
    const qint32 ctid = session_.state->countyList[number - 1].ctid;
    const QString text = county_box_->currentText();
    auto *job = new FetchJob(*client_, this);
    job->add_step(QStringLiteral("Wait retrieving data from database..."),
        [ctid](Client &c) { return c.rr_get_county_info(ctid); });
    run_job(
        job,
        [this, number, text](FetchJob &j) {
            session_.choose_county(number, text, j.results.county.value_or(CountyRecord {}));
            const CountyRecord &county = *session_.county;
            label(QStringLiteral("Label17"))->setText(county.lastUpdated);
            system_box_->addItem(QStringLiteral(">>>  Select  <<<"), -1);
            set_kind_enabled(kinds_after_county(county, *session_.state, text));
            // Comes after set_kind_enabled so that this test decides: StateWide depends on the
            // trunked systems of the state itself, not on those of the county.
            kinds_[size_t(Kind::StateWide)]->setEnabled(
                session_.state && !session_.state->trsList.isEmpty());
            const std::array<QString, 3> centre = county_centre(county);
            for (int i = 0; i < 3; ++i)
                label(control_name("Label10", i))->setText(centre[size_t(i)]);
            set_status(QStringLiteral("Done"));
            // Raised by kind_click for the StateWide choice. It is taken back before the timer
            // starts, so that loading another county later does not start the timer again.
            if (statewide_pending_) {
                statewide_pending_ = false;
                statewide_timer_->start();
            }
        },
        [this] { statewide_pending_ = false; });
}

// Applies a kind: resets the parts of the window that depend on it, then fills the system box and
// hands over to system_click. Conventional and StateWide have no system to choose and return
// early.
void ImportWindow::kind_click(Kind kind)
{
    label(QStringLiteral("Label19"))->hide();
    talkgroup_tree_->hide();
    dmr_one_freq_box_->hide();
    for (int i : {2, 3, 6, 7, 8})
        tree_buttons_[size_t(i)]->hide();
    if (!kinds_[size_t(kind)]->isChecked())
        return;
    session_.kind = kind;
    // StateWide stands outside the panel of the other kinds: one choice shows at a time.
    if (kind != Kind::StateWide)
        clear_kind(Kind::StateWide, true);
    label(QStringLiteral("FrqChanLbl"))->setText(QStringLiteral("0"));
    trunk_frame_->setVisible(kind == Kind::TrunkSystems);
    conventional_frame_->setVisible(kind != Kind::TrunkSystems);
    system_box_->clear();
    system_box_->setEnabled(false);
    // Box rows and system_entries correspond by position, and system_click looks an entry up by
    // its row, so the two are emptied and filled together.
    session_.system_entries.clear();
    session_.system_number = 0;
    empty_display();
    switch (kind) {
    case Kind::TrunkSystems:
        talkgroup_tree_->show();
        for (int i : {2, 3, 6, 7, 8})
            tree_buttons_[size_t(i)]->show();
        for (int i = 0; i <= 9; ++i)
            label(control_name("Label2", i))->clear();
        label(QStringLiteral("Label1(6)"))->setText(QStringLiteral("Trunk Systems:"));
        break;
    case Kind::Conventional:
        label(QStringLiteral("Label1(6)"))->setText(QStringLiteral("Agency:"));
        tree_buttons_[8]->show();
        fetch_conventional();
        return;
    case Kind::Agencies:
    case Kind::NationWide:
        label(QStringLiteral("Label1(6)"))->setText(QStringLiteral("Agency:"));
        break;
    case Kind::StateWide: {
        // StateWide is reached through a county: the entry named exactly "Statewide" is selected
        // and loaded like another county. findText gives -1 when there is none, and the choice
        // ends with the message.
        const int at = county_box_->findText(QStringLiteral("Statewide"), Qt::MatchExactly);
        if (at < 0) {
            core::dialogs().message(
                QStringLiteral("Type Select: this state has no county \"Statewide\"."),
                core::Buttons::Ok, core::Icon::Critical);
            return;
        }
        county_box_->setCurrentIndex(at);
        // Raised before county_click, whose callback looks for it; a job that finished at once
        // would otherwise miss it.
        statewide_pending_ = true;
        county_click();
        return;
    }
    }
    session_.system_entries = system_entries(session_, kind);
    set_entries(system_box_, session_.system_entries);
    system_box_->setEnabled(true);
    system_box_->setCurrentIndex(0);
    system_click();
}

// Shows the entry chosen in the system box. system_number is the entry's data plus one: data 4
// gives 5 and reads list[4], while data -1 gives 0, which means no system, so the display is
// emptied and nothing is fetched.
void ImportWindow::system_click()
{
    const int position = system_box_->currentIndex();
    if (position < 0 || !session_.kind)
        return;
    // A row without an entry gives a default Entry here instead of a read past the end of the
    // list.
    const Entry entry = session_.system_entries.value(position);
    session_.system_number = entry.data + 1;
    empty_display();
    label(QStringLiteral("Label18(2)"))->setText(QStringLiteral("---"));
    if (session_.system_number == 0) {
        set_status(QStringLiteral("Done"));
        return;
    }
    switch (*session_.kind) {
    case Kind::TrunkSystems: {
        // The county's list if the entry comes from it and a county is loaded, else the state's,
        // else an empty one. The empty fallback makes the whole expression a temporary, which the
        // reference keeps alive to the end of the block.
        const QList<TrsItem> &list = entry.list == EntryList::CountyTrs && session_.county
            ? session_.county->trsList
            : (session_.state ? session_.state->trsList : QList<TrsItem>());
        if (entry.data < list.size())
            fetch_trunked(list[entry.data].sid);
        return;
    }
    case Kind::Agencies:
    case Kind::NationWide: {
        const QList<AgencyItem> *list = nullptr;
        if (entry.list == EntryList::CountyAgencies && session_.county)
            list = &session_.county->agencyList;
        else if (entry.list == EntryList::StateAgencies && session_.state)
            list = &session_.state->agencyList;
        else if (entry.list == EntryList::CountryAgencies)
            list = &session_.country.agencyList;
        if (list && entry.data < list->size())
            fetch_agency(list->at(entry.data).aid);
        return;
    }
    case Kind::Conventional:
    case Kind::StateWide:
        set_status(QStringLiteral("Done"));
        return;
    }
}

// Fetches a trunked system in steps: sites, details, categories, then the talkgroups of each
// category. The callback gathers the answers in a ShownSystem and stores it before the displays
// read it from the session.
void ImportWindow::fetch_trunked(qint32 sid)
{
    for (const char *name : {"SiteChnLbl", "GrpIdLbl"})
        label(QLatin1String(name))->setText(QStringLiteral("0"));
    const QString status = QStringLiteral("Wait retrieving data from database.....");
    auto *job = new FetchJob(*client_, this);
    job->add_step(status, [sid](Client &c) { return c.rr_get_trs_sites(sid); });
    job->add_step(status, [sid](Client &c) { return c.rr_get_trs_details(sid); });
    // The number of talkgroup steps is known only from the categories, so the hook adds them once
    // that answer is in: 3 categories give steps 0, 1 and 2, and a missing answer gives none.
    job->add_step(status, [sid](Client &c) { return c.rr_get_trs_talkgroup_cats(sid); }).after =
        [](FetchJob &j) { add_talkgroup_steps(j, j.results.cats.value_or(QList<TalkgroupCat>())); };
    run_job(job, [this, sid](FetchJob &j) {
        ShownSystem system;
        system.sid = sid;
        system.sites = j.results.sites.value_or(QList<Site>());
        system.details = j.results.details.value_or(TrsDetails {});
        system.type_id = system.details.sType;
        system.cats = j.results.cats.value_or(QList<TalkgroupCat>());
        // One list per category, empty where an answer is absent, so talkgroups is as long as
        // cats. fetch_talkgroups_again relies on this when it assigns by index.
        for (int i = 0; i < system.cats.size(); ++i)
            system.talkgroups << j.results.talkgroups.value(i);
        session_.system = std::move(system);

        const BandPlanDisplay plan =
            show_band_plan(session_.system->details, session_.names, session_.refs.voices);
        // The key is the index of the Label2 caption that gets the text. show_trunked runs later
        // and sets 6 and 7 itself.
        for (auto it = plan.value_texts.cbegin(); it != plan.value_texts.cend(); ++it)
            label(control_name("Label2", it.key()))->setText(it.value());
        label(QStringLiteral("Label2(1)"))->setToolTip(plan.flavor_tooltip);
        for (int k = 0; k < 8; ++k)
            label(control_name("Label24", k))->setText(plan.fleet_map_sizes[size_t(k)]);
        for (int i = 0; i < 3; ++i) {
            label(control_name("Label21", i))->setText(plan.plan_bases[size_t(i)]);
            label(control_name("Label22", i))->setText(plan.plan_offsets[size_t(i)]);
            label(control_name("Label23", i))->setText(plan.plan_spacings[size_t(i)]);
        }
        label(QStringLiteral("Label20"))->setText(plan.band_name);
        fill_list(*band_plan_list_, plan.plan_rows);
        label(QStringLiteral("Label18(0)"))
            ->setText(last_update_caption(session_.system->details.lastUpdated));
        show_trunked();
    });
    // Comes after run_job because it acts only while a job runs; with none started yet it would
    // return without emptying the trees.
    empty_trees_while_fetching();
}

// Fetches just the talkgroups of the shown system again, for apply_tags. Sites, details and
// categories stay in the copy, which is stored back whole, so show_trunked finds a system even if
// the session's was cleared in the meantime.
void ImportWindow::fetch_talkgroups_again()
{
    if (!session_.system)
        return;
    ShownSystem kept = *session_.system;
    auto *job = new FetchJob(*client_, this);
    add_talkgroup_steps(*job, kept.cats);
    run_job(job, [this, kept](FetchJob &j) mutable {
        for (int i = 0; i < kept.cats.size(); ++i)
            kept.talkgroups[i] = j.results.talkgroups.value(i);
        session_.system = kept;
        show_trunked();
    });
    empty_trees_while_fetching();
}

// Writes the 40 tag counts and colours those above zero differently from the rest. With types
// null, as for conventional displays, the six type counters keep what they showed.
void ImportWindow::show_counters(const std::array<int, 40> &svc, const std::array<int, 6> *types)
{
    for (int n = 0; n < 40; ++n) {
        QLabel *l = tag_counters_[size_t(n)];
        l->setText(QString::number(svc[size_t(n)]));
        QPalette p = l->palette();
        p.setColor(
            QPalette::WindowText, qcolor(svc[size_t(n)] > 0 ? colour_counted : colour_not_counted));
        l->setPalette(p);
    }
    if (types) {
        for (int i = 0; i < 6; ++i)
            type_counters_[size_t(i)]->setText(QString::number((*types)[size_t(i)]));
    }
}

// Draws session_.system, which the caller must have set. The filters are read here and not when
// the fetch starts, so ticks changed during the fetch still count.
void ImportWindow::show_trunked()
{
    ShownSystem &system = *session_.system;
    const TrsDisplay d = show_county_trs(system.sites, system.cats, system.talkgroups,
        system.type_id, tag_names_, talkgroup_filters(), today_());
    frequency_tree_order_ = fill_tree(*frequency_tree_, d.frequency_tree);
    fill_tree(*talkgroup_tree_, d.talkgroup_tree);
    // The views are shared with show_conventional, which fills 3, 6 and 7; clearing first keeps
    // its rows from staying beside these.
    session_.lists.clear();
    session_.lists.list_view[1] = d.talkgroup_rows;
    session_.lists.list_view[2] = d.site_frequency_rows;
    session_.lists.list_view[4] = d.site_rows;
    session_.lists.list_view[5] = d.category_rows;
    session_.lists.list_view[6] = d.recent_rows;
    fill_list(*recent_updates_list_, d.recent_rows);
    show_counters(d.tag_counts, &d.type_counts);
    label(QStringLiteral("Label11"))->setText(QString::number(d.tag_total));
    label(QStringLiteral("Label2(6)"))->setText(QString::number(d.site_count));
    label(QStringLiteral("Label2(7)"))->setText(QString::number(d.talkgroup_total));
    if (expand_sites_box_->isChecked())
        expand_all(*frequency_tree_);
    if (expand_talkgroups_box_->isChecked())
        expand_all(*talkgroup_tree_);
    // Starting a QTimer that already runs restarts it, so changes in quick succession can share
    // one recount.
    recount_timer_->start();
    core::dialogs().beep();
    set_status(QStringLiteral("Done..."));
}

// Adds one step per subcategory. The status counts categories, not steps, in whole percent: 3
// categories read 0, 33 and 66 %. With no categories the loop body does not run, so nothing is
// divided by zero.
void ImportWindow::add_subcat_steps(FetchJob &job, const QList<Category> &cats)
{
    const int n = int(cats.size());
    for (int i = 0; i < n; ++i) {
        const QString status = QStringLiteral("Wait retrieving data from database..... ")
            + QString::number(100 * i / n) + QStringLiteral(" %");
        for (int j = 0; j < cats[i].subcats.size(); ++j) {
            const qint32 scid = cats[i].subcats[j].scid;
            // The key is how collect_freqs finds the answer again: subcategory 0 of category 2
            // goes under "2,0". Both places must build it alike.
            job.add_step(status, [scid](Client &c) { return c.rr_get_subcat_freqs(scid); }).key =
                QString::number(i) + QLatin1Char(',') + QString::number(j);
        }
    }
}

namespace {
// Rebuilds the nested shape of cats from the flat, keyed answers, so that freqs[i][j] belongs to
// cats[i].subcats[j]. A missing answer gives an empty list, which keeps the later positions from
// shifting.
SubcatFreqs collect_freqs(const QList<Category> &cats, const FetchResults &results)
{
    SubcatFreqs freqs;
    for (int i = 0; i < cats.size(); ++i) {
        QList<QList<FreqItem>> subs;
        for (int j = 0; j < cats[i].subcats.size(); ++j)
            subs << results.subcat_freqs.value(
                QString::number(i) + QLatin1Char(',') + QString::number(j));
        freqs << subs;
    }
    return freqs;
}
} // namespace

// Shows the frequencies of the loaded county. While conv_freqs_fetched holds, a further call, such
// as one after a filter change, draws the kept answers again without fetching. The country, state
// and county handlers drop the flag.
void ImportWindow::fetch_conventional()
{
    if (!session_.county)
        return;
    if (session_.conv_freqs_fetched) {
        show_conventional(ConvSource::County);
        return;
    }
    auto *job = new FetchJob(*client_, this);
    add_subcat_steps(*job, session_.county->cats);
    run_job(job, [this](FetchJob &j) {
        session_.county_freqs = collect_freqs(session_.county->cats, j.results);
        session_.conv_freqs_fetched = true;
        show_conventional(ConvSource::County);
    });
}

// Fetches an agency, then its frequencies. The subcategories are known only from the first answer,
// so the hook adds their steps, and the callback walks the same categories to collect the results.
void ImportWindow::fetch_agency(qint32 aid)
{
    auto *job = new FetchJob(*client_, this);
    job->add_step(QStringLiteral("Wait retrieving data from database....."),
           [aid](Client &c) { return c.rr_get_agency_info(aid); })
        .after = [this](FetchJob &j) {
        add_subcat_steps(j, j.results.agency.value_or(AgencyRecord {}).cats);
    };
    run_job(job, [this](FetchJob &j) {
        session_.agency = j.results.agency.value_or(AgencyRecord {});
        session_.agency_freqs = collect_freqs(session_.agency->cats, j.results);
        label(QStringLiteral("Label18(2)"))
            ->setText(last_update_caption(session_.agency->lastUpdated));
        show_conventional(ConvSource::Agency);
    });
}

// Draws the county's or the agency's frequencies with the filters as they are now. The matching
// record must already be in the session.
void ImportWindow::show_conventional(ConvSource source)
{
    const bool county = source == ConvSource::County;
    const ConvDisplay d = county
        ? show_conv(source, session_.county->cats, session_.county_freqs, session_.refs.modes,
            tag_names_, frequency_filters(), today_())
        : show_conv(source, session_.agency->cats, session_.agency_freqs, session_.refs.modes,
            tag_names_, frequency_filters(), today_());
    frequency_tree_order_ = fill_tree(*frequency_tree_, d.frequency_tree);
    talkgroup_tree_->clear();
    session_.lists.clear();
    session_.lists.list_view[3] = d.frequency_rows;
    session_.lists.list_view[6] = d.recent_rows;
    session_.lists.list_view[7] = d.dmr_rows;
    fill_list(*recent_updates_list_, d.recent_rows);
    show_counters(d.tag_counts, nullptr);
    dmr_one_freq_box_->setVisible(!d.dmr_rows.isEmpty());
    if (expand_frequencies_box_->isChecked())
        expand_all(*frequency_tree_);
    core::dialogs().beep();
    recount_timer_->start();
    set_status(county ? QStringLiteral("Done.") : QStringLiteral("Done...."));
}

TalkgroupFilters ImportWindow::talkgroup_filters() const
{
    TalkgroupFilters f;
    f.tag_filter = tag_filter_box_->isChecked();
    for (int n = 0; n < 40; ++n)
        f.tags[size_t(n)] = tag_boxes_[size_t(n)]->isChecked();
    for (int i = 0; i < 6; ++i)
        f.types[size_t(i)] = type_filter_boxes_[size_t(i)]->isChecked();
    return f;
}

FrequencyFilters ImportWindow::frequency_filters() const
{
    FrequencyFilters f;
    f.tag_filter = tag_filter_box_->isChecked();
    for (int n = 0; n < 40; ++n)
        f.tags[size_t(n)] = tag_boxes_[size_t(n)]->isChecked();
    f.no_encrypted = skip_encrypted_box_->isChecked();
    f.no_telemetry = skip_telemetry_box_->isChecked();
    return f;
}

// Applies changed tags to what is shown; it does nothing while the tag filter is off, no kind is
// chosen or a job runs. A trunked system fetches just its talkgroups again, where apply_filter
// loads it whole through system_click.
void ImportWindow::apply_tags()
{
    if (!tag_filter_box_->isChecked() || !session_.kind || job_running())
        return;
    switch (*session_.kind) {
    case Kind::TrunkSystems:
        fetch_talkgroups_again();
        break;
    case Kind::Conventional:
        fetch_conventional();
        break;
    case Kind::Agencies:
    case Kind::NationWide:
        system_click();
        break;
    case Kind::StateWide:
        break;
    }
}

// Checks the tag choice, then shows the chosen kind again. A tag filter with no tag ticked is
// refused with a message before a fetch starts; check_service_filter has updated the indicator by
// then.
void ImportWindow::apply_filter()
{
    if (job_running())
        return;
    bool any = false;
    for (QCheckBox *box : tag_boxes_)
        any = any || box->isChecked();
    check_service_filter();
    if (tag_filter_box_->isChecked() && !any) {
        core::dialogs().message(QStringLiteral("Please select at least one service tag."));
        return;
    }
    if (!session_.kind)
        return;
    if (*session_.kind == Kind::Conventional)
        fetch_conventional();
    else if (*session_.kind != Kind::StateWide)
        system_click();
}

// Runs one tree command. setting_ticks_ is held throughout, so node_checked ignores the ticks
// changed here, and one recount is started at the end.
void ImportWindow::tree_command(int index)
{
    setting_ticks_ = true;
    switch (index) {
    case 0:
    case 1:
        check_all_nodes(*frequency_tree_, index == 0);
        break;
    case 2:
    case 3:
        check_all_nodes(*talkgroup_tree_, index == 2);
        break;
    case 4:
        expand_all(*frequency_tree_);
        break;
    case 5:
        collapse_all(*frequency_tree_);
        break;
    case 6:
        expand_all(*talkgroup_tree_);
        break;
    case 7:
        collapse_all(*talkgroup_tree_);
        break;
    case 8:
        tag_filter_box_->setChecked(false);
        all_on_off(0);
        // The kind is an optional: with none chosen it equals none of these, and nothing is
        // fetched. The filter boxes are set first because the display reads them.
        if (session_.kind == Kind::TrunkSystems || session_.kind == Kind::NationWide
            || session_.kind == Kind::Agencies)
            system_click();
        break;
    case 9:
        // No display gives a node the marker colour, so every node ends ticked.
        check_all_nodes(*frequency_tree_, true);
        break;
    default:
        break;
    }
    setting_ticks_ = false;
    recount_timer_->start();
}

// Passes the tick of a node on to its children. Changing those makes the tree report them in turn,
// and setting_ticks_ stops such reports from starting the work over.
void ImportWindow::node_checked(QTreeWidgetItem *item, bool in_talkgroup_tree)
{
    if (setting_ticks_)
        return;
    setting_ticks_ = true;
    check_child_nodes(item, item->checkState(0) == Qt::Checked, true);
    setting_ticks_ = false;
    // A tick in the frequency tree of a trunked system starts no recount; one in the talkgroup
    // tree or under another kind does.
    if (in_talkgroup_tree || session_.kind != Kind::TrunkSystems)
        recount_timer_->start();
    import_button_->setEnabled(!job_running());
}

} // namespace rr::import
