/*
 * Keeps the choices of an import session consistent and builds the entries of its choice boxes.
 * Clearing cascades downwards: a new state clears the county, and clearing the county also drops
 * the kind, the system entries and the displayed records. The entry builders put a prompt first,
 * add each item with its position in the service's list, and then sort by text, so the stored
 * position, not the row in the box, leads back to the record.
 */
#include "rr/import/import_session.h"

#include "rr/import/band_plan.h"
#include "rr/import/text_layout.h"

#include <algorithm>

namespace rr::import {
namespace {

// A sorted box keeps its prompt first and the rest in text order.
void sort_entries(QList<Entry> &entries)
{
    // The size test keeps begin() + 1 valid for an empty list. Equal texts stay in the service's
    // order because the sort is stable.
    if (entries.size() > 1)
        std::stable_sort(entries.begin() + 1, entries.end(),
            [](const Entry &a, const Entry &b) { return a.text < b.text; });
}

// Gives an empty text when the date can't be read, so the entry then ends after "/Updated: ".
QString updated_text(const QString &last_updated)
{
    const std::optional<QDate> date = service_date(last_updated);
    return date ? month_day_year(*date) : QString();
}

} // namespace

// Drops only what was fetched for display; the chosen state, county and kind stay.
void ImportSession::clear_display()
{
    system.reset();
    agency.reset();
    agency_freqs.clear();
    lists.clear();
}

void ImportSession::choose_state(int index, const StateRecord &record)
{
    state_index = index;
    state = record;
    clear_county();
}

void ImportSession::clear_county()
{
    // -1 stands for no county; system_entries accepts numbers from 1 up.
    county_number = -1;
    county_text.clear();
    county.reset();
    county_freqs.clear();
    conv_freqs_fetched = false;
    kind.reset();
    system_entries.clear();
    system_number = 0;
    clear_display();
}

void ImportSession::choose_county(int number, const QString &text, const CountyRecord &record)
{
    // Runs before the arguments are stored and empties county and county_text, so `text` and
    // `record` must not refer to this session's own members.
    clear_county();
    county_number = number;
    county_text = text;
    county = record;
}

QList<Entry> state_entries(const CountryInfo &country)
{
    QList<Entry> entries {Entry {QStringLiteral(">>>  Select State <<<")}};
    for (int i = 0; i < country.stateList.size(); ++i) {
        const StateItem &s = country.stateList[i];
        entries << Entry {s.stateCode + QStringLiteral(" / ") + s.stateName, i};
    }
    sort_entries(entries);
    return entries;
}

QList<Entry> county_entries(const StateRecord &state)
{
    QList<Entry> entries {Entry {QStringLiteral(">>>  Select  <<<")}};
    // Counties are numbered from 1, unlike the states above, which start at 0.
    for (int i = 0; i < state.countyList.size(); ++i)
        entries << Entry {state.countyList[i].countyName, i + 1};
    sort_entries(entries);
    return entries;
}

std::array<bool, kind_count> kinds_after_state(const StateRecord &state)
{
    std::array<bool, kind_count> on {};
    on[size_t(Kind::TrunkSystems)] = !state.trsList.isEmpty();
    on[size_t(Kind::Agencies)] = !state.agencyList.isEmpty();
    on[size_t(Kind::StateWide)] = !state.trsList.isEmpty();
    return on;
}

// Agencies win when the state has both lists; with neither, no kind is chosen.
std::optional<Kind> kind_chosen_after_state(const StateRecord &state)
{
    if (!state.agencyList.isEmpty())
        return Kind::Agencies;
    if (!state.trsList.isEmpty())
        return Kind::TrunkSystems;
    return std::nullopt;
}

std::array<bool, kind_count> kinds_after_county(
    const CountyRecord &county, const StateRecord &state, const QString &county_text)
{
    std::array<bool, kind_count> on {};
    on[size_t(Kind::TrunkSystems)] = !county.trsList.isEmpty();
    on[size_t(Kind::Conventional)] = !county.cats.isEmpty();
    on[size_t(Kind::Agencies)] = !county.agencyList.isEmpty();
    // The "Statewide" county also offers the state's own agencies, which system_entries adds to
    // the box under the same condition on the name.
    if (county_text == QLatin1String("Statewide") && !state.agencyList.isEmpty())
        on[size_t(Kind::Agencies)] = true;
    return on;
}

QList<Entry> system_entries(const ImportSession &s, Kind kind)
{
    QList<Entry> entries {Entry {QStringLiteral("   >>> Select <<<")}};
    // Both parts are needed, as the county record is dereferenced below whenever this is true.
    const bool county_chosen = s.county_number >= 1 && s.county;
    switch (kind) {
    case Kind::TrunkSystems: {
        // The conditional yields a temporary list; binding it to a const reference keeps it alive
        // through the loop.
        const QList<TrsItem> &list =
            county_chosen ? s.county->trsList : (s.state ? s.state->trsList : QList<TrsItem>());
        for (int i = 0; i < list.size(); ++i) {
            const TrsItem &t = list[i];
            QString text = t.sName + QStringLiteral(" / ") + system_type_name(s.names, t.sType);
            if (county_chosen)
                text += QStringLiteral(" / ") + system_flavor_name(s.names, t.sFlavor);
            text += QStringLiteral(" /Updated: ") + updated_text(t.lastUpdated);
            entries << Entry {text, i, county_chosen ? EntryList::CountyTrs : EntryList::StateTrs};
        }
        break;
    }
    case Kind::Agencies:
        if (county_chosen) {
            for (int i = 0; i < s.county->agencyList.size(); ++i)
                entries << Entry {s.county->agencyList[i].aName, i, EntryList::CountyAgencies};
        }
        // "Statewide" mixes two sources in one box. Two county agencies and three state agencies
        // get positions 0, 1 and 0, 1, 2, so a position means something only together with its
        // EntryList value.
        if ((!county_chosen || s.county_text == QLatin1String("Statewide")) && s.state) {
            for (int i = 0; i < s.state->agencyList.size(); ++i)
                entries << Entry {s.state->agencyList[i].aName, i, EntryList::StateAgencies};
        }
        break;
    case Kind::NationWide:
        for (int i = 0; i < s.country.agencyList.size(); ++i)
            entries << Entry {s.country.agencyList[i].aName, i, EntryList::CountryAgencies};
        break;
    case Kind::Conventional:
    case Kind::StateWide:
        // These kinds get a wholly empty list, without even the prompt.
        return {};
    }
    sort_entries(entries);
    return entries;
}

std::array<QString, 3> county_centre(const CountyRecord &county)
{
    std::array<QString, 3> labels {
        decimal_text(county.lat), decimal_text(county.lon), decimal_text(county.range)};
    // A zero range becomes 25 only when both coordinates have text; otherwise the label stays as
    // decimal_text gave it.
    if (county.range == 0 && !labels[0].isEmpty() && !labels[1].isEmpty())
        labels[2] = QStringLiteral("25");
    return labels;
}

QString tick_counter_text(int ticked, int total)
{
    return QString::number(ticked) + QStringLiteral(" / ") + QString::number(total);
}

} // namespace rr::import
