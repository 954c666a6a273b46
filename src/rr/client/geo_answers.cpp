// Readers of the geographic operations, the name lookups over their results and the caption of
// the last update.
#include "rr/client/answer.h"
#include "rr/client/parsers.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace rr {
namespace {

// A named function and not a lambda, because the state and the county readers both hand it to
// optional_list().
void read_trs_item(const Item &item, TrsItem &t)
{
    item.int32(QStringLiteral("sid"), t.sid);
    item.text(QStringLiteral("sName"), t.sName);
    item.int16(QStringLiteral("sType"), t.sType);
    item.int16(QStringLiteral("sFlavor"), t.sFlavor);
    item.int16(QStringLiteral("sVoice"), t.sVoice);
    item.text(QStringLiteral("sCity"), t.sCity);
    item.text(QStringLiteral("lastUpdated"), t.lastUpdated);
}

// Used for the agencies of a state and of a county. The country reader has its own shorter version
// that leaves aType at its default.
void read_agency_item(const Item &item, AgencyItem &a)
{
    item.int32(QStringLiteral("aid"), a.aid);
    item.text(QStringLiteral("aName"), a.aName);
    item.int16(QStringLiteral("aType"), a.aType);
}

void read_county_item(const Item &item, CountyItem &c)
{
    item.int32(QStringLiteral("ctid"), c.ctid);
    item.text(QStringLiteral("countyName"), c.countyName);
    item.text(QStringLiteral("countyHeader"), c.countyHeader);
}

// Categories with their subcategories; an agency's subcategory names keep ";" for ",".
QList<Category> read_categories(const Item &parent, bool semicolon_names)
{
    // A parent without a "cats" element yields an empty list and is not treated as a failure.
    const auto cats = parent.list(QStringLiteral("cats"));
    if (!cats)
        return {};
    // Reads two levels: the outer lambda fills a category, the inner one its subcategories. The
    // flag is captured by value at both levels because the inner lambda needs it too.
    return read_list<Category>(*cats, [semicolon_names](const Item &item, Category &c) {
        item.int32(QStringLiteral("cid"), c.cid);
        item.text(QStringLiteral("cName"), c.cName);
        // A category without a "subcats" element is still kept, with an empty list of
        // subcategories.
        if (const auto subcats = item.list(QStringLiteral("subcats"))) {
            c.subcats =
                read_list<Subcategory>(*subcats, [semicolon_names](const Item &s, Subcategory &sc) {
                    s.int32(QStringLiteral("scid"), sc.scid);
                    s.text(QStringLiteral("scName"), sc.scName);
                    // The replacement applies to the subcategory name; cName above stays as
                    // received, whatever the flag says.
                    if (semicolon_names)
                        sc.scName = semicolons(sc.scName);
                    s.real(QStringLiteral("lat"), sc.lat);
                    s.real(QStringLiteral("lon"), sc.lon);
                    s.real(QStringLiteral("range"), sc.range);
                });
        }
    });
}

// The plain fields shared by the full and the brief county reader. A field added here appears in
// both records.
void read_county_fields(const Item &item, CountyRecord &c)
{
    item.int32(QStringLiteral("ctid"), c.ctid);
    item.text(QStringLiteral("countyName"), c.countyName);
    item.text(QStringLiteral("countyHeader"), c.countyHeader);
    item.int32(QStringLiteral("stid"), c.stid);
    item.real(QStringLiteral("lat"), c.lat);
    item.real(QStringLiteral("lon"), c.lon);
    item.real(QStringLiteral("range"), c.range);
    item.text(QStringLiteral("lastUpdated"), c.lastUpdated);
}

// T has to be named by the caller, since it appears in no argument; Read is deduced. A missing
// element and an empty one give the same empty list, so callers cannot tell them apart.
template<class T, class Read>
QList<T> optional_list(const Item &item, const QString &name, Read read)
{
    const auto items = item.list(name);
    return items ? read_list<T>(*items, read) : QList<T>();
}

} // namespace

Result<CountryInfo> parse_country_info(const QByteArray &xml, const QString &response_element)
{
    // The result is held in a variable and not returned at once, because one kind of failure is
    // changed below.
    Result<CountryInfo> result = parse_answer<CountryInfo>(xml, QStringLiteral("getCountryInfo"),
        response_element, [](const Element &ret, CountryInfo &info) {
            const Item item(ret);
            info.stateList = optional_list<StateItem>(
                item, QStringLiteral("stateList"), [](const Item &s, StateItem &e) {
                    s.int32(QStringLiteral("stid"), e.stid);
                    s.text(QStringLiteral("stateCode"), e.stateCode);
                    s.text(QStringLiteral("stateName"), e.stateName);
                });
            info.agencyList = optional_list<AgencyItem>(
                item, QStringLiteral("agencyList"), [](const Item &a, AgencyItem &e) {
                    a.int32(QStringLiteral("aid"), e.aid);
                    a.text(QStringLiteral("aName"), e.aName);
                });
        });
    // The answer of another operation is passed on as a quiet failure, so the user is not told.
    // Other kinds, such as a fault or unreadable XML, keep their flag as it was.
    if (!result.ok() && result.failure().kind == Failure::Kind::UnexpectedAnswer) {
        // failure() returns a const reference, so the flag is set on a copy, which then becomes a
        // new Result through the converting constructor.
        Failure quiet = result.failure();
        quiet.quiet = true;
        return quiet;
    }
    return result;
}

Result<StateRecord> parse_state_info(const QByteArray &xml, const QString &response_element)
{
    return parse_answer<StateRecord>(xml, QStringLiteral("getStateInfo"), response_element,
        [](const Element &ret, StateRecord &s) {
            const Item item(ret);
            item.int32(QStringLiteral("stid"), s.stid);
            item.text(QStringLiteral("stateName"), s.stateName);
            item.text(QStringLiteral("stateEntityType"), s.stateEntityType);
            // The three lists are optional: a state without one of them still gives a complete
            // record with that list empty.
            s.trsList = optional_list<TrsItem>(item, QStringLiteral("trsList"), read_trs_item);
            s.agencyList =
                optional_list<AgencyItem>(item, QStringLiteral("agencyList"), read_agency_item);
            s.countyList =
                optional_list<CountyItem>(item, QStringLiteral("countyList"), read_county_item);
        });
}

Result<CountyRecord> parse_county_info(const QByteArray &xml, const QString &response_element)
{
    return parse_answer<CountyRecord>(xml, QStringLiteral("getCountyInfo"), response_element,
        [](const Element &ret, CountyRecord &c) {
            const Item item(ret);
            read_county_fields(item, c);
            // False keeps the commas in the subcategory names of a county; the agency reader
            // passes true.
            c.cats = read_categories(item, false);
            c.trsList = optional_list<TrsItem>(item, QStringLiteral("trsList"), read_trs_item);
            c.agencyList =
                optional_list<AgencyItem>(item, QStringLiteral("agencyList"), read_agency_item);
        });
}

// Reads the answer of the same operation as parse_county_info() but stops at the plain fields. In
// this record, empty cats, trsList and agencyList do not mean that the county has none.
Result<CountyRecord> parse_county_info_brief(const QByteArray &xml, const QString &response_element)
{
    return parse_answer<CountyRecord>(xml, QStringLiteral("getCountyInfo"), response_element,
        [](const Element &ret, CountyRecord &c) { read_county_fields(Item(ret), c); });
}

Result<AgencyRecord> parse_agency_info(const QByteArray &xml, const QString &response_element)
{
    return parse_answer<AgencyRecord>(xml, QStringLiteral("getAgencyInfo"), response_element,
        [](const Element &ret, AgencyRecord &a) {
            const Item item(ret);
            item.int32(QStringLiteral("aid"), a.aid);
            item.text(QStringLiteral("agencyName"), a.agencyName);
            // The name is changed in place, so it has to be read first.
            a.agencyName = semicolons(a.agencyName);
            item.text(QStringLiteral("agencyType"), a.agencyType);
            item.int32(QStringLiteral("ctid"), a.ctid);
            item.int32(QStringLiteral("stid"), a.stid);
            item.real(QStringLiteral("lat"), a.lat);
            item.real(QStringLiteral("lon"), a.lon);
            item.real(QStringLiteral("range"), a.range);
            item.text(QStringLiteral("lastUpdated"), a.lastUpdated);
            a.cats = read_categories(item, true);
        });
}

// Returns the name of the first entry with the identifier. Without a match, 0 gives an empty text
// and another identifier gives "Unknown", so a caller can show the result without a check of its
// own.
QString rr_state_name(const QList<StateItem> &states, qint32 stid)
{
    for (const StateItem &s : states) {
        if (s.stid == stid)
            return s.stateName;
    }
    // Identifier 0 names the list's empty spare entry.
    return stid == 0 ? QString() : QStringLiteral("Unknown");
}

// The same rule as rr_state_name(), applied to the counties of one state: if 12 is not in the list
// the result is "Unknown", and for a missing 0 it is empty.
QString rr_county_name(const StateRecord &state, qint32 ctid)
{
    for (const CountyItem &c : state.countyList) {
        if (c.ctid == ctid)
            return c.countyName;
    }
    return ctid == 0 ? QString() : QStringLiteral("Unknown");
}

// Tries three readings in turn and stops at the first valid date. For example,
// "2024-03-05T10:20:30" becomes "Last Update: Mar/05/2024". The time of day is dropped, and the
// date is not converted to local time.
QString last_update_caption(const QString &lastUpdated)
{
    QDate date = QDateTime::fromString(lastUpdated, Qt::ISODate).date();
    // The first ten characters cover a date followed by something the full reading rejects:
    // "2024-03-05 morning" still yields 2024-03-05.
    if (!date.isValid())
        date = QDate::fromString(lastUpdated.left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDateTime::fromString(lastUpdated, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    // A text that fits none of the forms is shown as received; an empty one leaves just the label.
    if (!date.isValid())
        return QStringLiteral("Last Update: ") + lastUpdated;
    // The fixed locale keeps the month name in English whatever language the system uses.
    const QLocale english(QLocale::English);
    return QStringLiteral("Last Update: ") + english.toString(date, QStringLiteral("MMM/dd/yyyy"));
}

} // namespace rr
