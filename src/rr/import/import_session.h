// What the import window holds between choices: the chain of choices with the records the
// service gave for them, the reference lists of the login, the shown system or category record,
// and the import lists the import reads. No widgets.
#pragma once

#include "rr/client/name_tables.h"
#include "rr/client/records.h"
#include "rr/import/conv_display.h"
#include "rr/import/display_nodes.h"

#include <QString>
#include <array>
#include <optional>

namespace rr::import {

// The kinds of TypeOpt, by option index.
enum class Kind { TrunkSystems = 0, Conventional = 1, Agencies = 2, NationWide = 3, StateWide = 4 };
constexpr int kind_count = 5;

// Which list an entry of the system box stands for.
enum class EntryList { StateTrs, CountyTrs, StateAgencies, CountyAgencies, CountryAgencies };

// An entry of a choice box: its text and what it leads back to (none for the prompt).
struct Entry
{
    QString text;
    int data = -1; // the position in its list (counties: position + 1); -1 for the prompt
    EntryList list = EntryList::StateTrs;
};

// The reference lists read at the login.
struct ReferenceLists
{
    QList<TrsFlavorItem> flavors;
    TrsTypes types;
    QList<TrsVoiceItem> voices;
    QList<ModeItem> modes;
    QList<TagItem> tags;
    QList<MetroItem> metros;
};

// The system or record on show: a trunked system, or the categories of a county or agency with
// their frequencies by subcategory.
struct ShownSystem
{
    qint32 sid = 0;
    int type_id = 0; // the system's own type id
    QList<Site> sites;
    TrsDetails details;
    QList<TalkgroupCat> cats;
    QList<QList<Talkgroup>> talkgroups; // by category position
};

// The import lists ListView1..ListView7 (index 1..7; 0 unused).
struct ImportLists
{
    std::array<Rows, 8> list_view;
    void clear()
    {
        for (Rows &rows : list_view)
            rows.clear();
    }
};

struct ImportSession
{
    // The login and what it read.
    bool logged_in = false;
    QString user_expiry;
    ReferenceLists refs;
    SystemTypeNames names; // type names built in, flavor names from the login

    // The chain.
    qint32 country_id = 0;
    CountryInfo country;
    int state_index = -1;
    std::optional<StateRecord> state;
    int county_number = -1;
    QString county_text; // the county box's text
    std::optional<CountyRecord> county;
    std::optional<Kind> kind;
    QList<Entry> system_entries;
    int system_number = 0; // the chosen entry's data + 1; 0 for the prompt

    // What is shown.
    std::optional<ShownSystem> system;
    std::optional<AgencyRecord> agency;
    SubcatFreqs county_freqs; // of `county`, fetched once per county choice
    bool conv_freqs_fetched = false;
    SubcatFreqs agency_freqs;
    ImportLists lists;

    // Drops what was shown (a new choice, a failed or cancelled fetch).
    void clear_display();
    // A new state: its counties, systems and what was shown go.
    void choose_state(int index, const StateRecord &record);
    void choose_county(int number, const QString &text, const CountyRecord &record);
    void clear_county();
};

// The entries of the state box: the prompt, then "code / name" per state, in text order.
QList<Entry> state_entries(const CountryInfo &country);
// The entries of the county box: the prompt, then each county's name (data = position + 1).
QList<Entry> county_entries(const StateRecord &state);

// The enabled kinds after a state choice, and the kind the chain then chooses (Agencies when the
// state has agencies, else Trunk Systems when it has systems, else none).
std::array<bool, kind_count> kinds_after_state(const StateRecord &state);
std::optional<Kind> kind_chosen_after_state(const StateRecord &state);
// The enabled kinds after a county choice; "Statewide" adds the state's agencies.
std::array<bool, kind_count> kinds_after_county(
    const CountyRecord &county, const StateRecord &state, const QString &county_text);

// The entries of the system box for a kind: the prompt, then the systems or agencies; each
// entry names its own list. Type and flavor names come from `names`, the type id bounds-checked.
QList<Entry> system_entries(const ImportSession &session, Kind kind);

// The county centre labels (Label10 0..2): latitude, longitude, range ("25" for a range of 0).
std::array<QString, 3> county_centre(const CountyRecord &county);

// The counter of ticked items: "ticked / total".
QString tick_counter_text(int ticked, int total);

} // namespace rr::import
