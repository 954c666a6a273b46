// The wrappers of the client: each operation's parameters, reader and signal.
#include "rr/client/client.h"
#include "rr/client/parsers.h"

namespace rr {
namespace {

// The value is held as an int variant, which tells it apart from the string variant made by
// text(). Names are read as Latin-1, so the literals passed in have to stay within that character
// set.
Parameter number(const char *name, qint32 value)
{
    return Parameter {QString::fromLatin1(name), QVariant(int(value))};
}

// Used where the request carries a string, even if its content looks numeric, such as the
// frequency of the state search.
Parameter text(const char *name, const QString &value)
{
    return Parameter {QString::fromLatin1(name), QVariant(value)};
}

} // namespace

// The shared path of the wrappers with a one-argument signal. T ties the reader to the signal: a
// reader that yields one record type cannot be paired with a signal that takes another, because
// the call would not compile. The return value is start_call()'s own.
template<class T>
bool Client::run(Operation op, const QList<Parameter> &parameters,
    Result<T> (*parse)(const QByteArray &, const QString &), void (Client::*arrived)(const T &),
    bool namespace_slash)
{
    // The lambda copies this and the two pointers and holds no reference to run()'s arguments, so
    // it can be called after run() has returned.
    return start_call(
        op, parameters,
        [this, parse, arrived](const QByteArray &body, const QString &response) {
            const Result<T> result = parse(body, response);
            // The failure branch has to return before value() is used: on a Result that holds a
            // Failure, value() throws std::bad_variant_access. The raw body goes along to fail(),
            // and no arrival signal is emitted.
            if (!result.ok())
                return fail(result.failure(), body);
            Q_EMIT(this->*arrived)(result.value());
        },
        namespace_slash);
}

bool Client::rr_get_trs_details(qint32 sid)
{
    return run(Operation::getTrsDetails, {number("sid", sid)}, &parse_trs_details,
        &Client::trs_details_arrived);
}

bool Client::rr_get_trs_sites(qint32 sid)
{
    return run(
        Operation::getTrsSites, {number("sid", sid)}, &parse_trs_sites, &Client::trs_sites_arrived);
}

bool Client::rr_get_trs_talkgroup_cats(qint32 sid)
{
    return run(Operation::getTrsTalkgroupCats, {number("sid", sid)}, &parse_trs_talkgroup_cats,
        &Client::trs_talkgroup_cats_arrived);
}

// Calls start_call() directly because its signal takes the position in front of the list, which
// the one-argument signal type of run() cannot express. The position is not sent to the service;
// it is captured and handed back with the answer, so the receiver can tell which request the list
// belongs to.
bool Client::rr_get_trs_talkgroups(
    int position, qint32 sid, qint32 tgCid, qint32 tgTag, qint32 tgDec)
{
    return start_call(
        Operation::getTrsTalkgroups,
        {number("sid", sid), number("tgCid", tgCid), number("tgTag", tgTag),
            number("tgDec", tgDec)},
        [this, position](const QByteArray &body, const QString &response) {
            const Result<QList<Talkgroup>> result = parse_trs_talkgroups(body, response);
            if (!result.ok())
                return fail(result.failure(), body);
            Q_EMIT trs_talkgroups_arrived(position, result.value());
        },
        false);
}

bool Client::rr_get_tags(qint32 id)
{
    return run(Operation::getTag, {number("id", id)}, &parse_tags, &Client::tags_arrived);
}

bool Client::rr_get_modes(qint32 mode)
{
    return run(Operation::getMode, {number("mode", mode)}, &parse_modes, &Client::modes_arrived);
}

bool Client::rr_get_trs_types(qint32 id)
{
    return run(
        Operation::getTrsType, {number("id", id)}, &parse_trs_types, &Client::trs_types_arrived);
}

bool Client::rr_get_trs_flavors(qint32 id)
{
    return run(Operation::getTrsFlavor, {number("id", id)}, &parse_trs_flavors,
        &Client::trs_flavors_arrived);
}

bool Client::rr_get_trs_voices(qint32 id)
{
    return run(
        Operation::getTrsVoice, {number("id", id)}, &parse_trs_voices, &Client::trs_voices_arrived);
}

// parse_country_info() marks the answer of another operation as quiet, so that failure reaches
// fail() with the flag set.
bool Client::rr_get_country_info(qint32 coid)
{
    return run(Operation::getCountryInfo, {number("coid", coid)}, &parse_country_info,
        &Client::country_info_arrived);
}

bool Client::rr_get_state_info(qint32 stid)
{
    return run(Operation::getStateInfo, {number("stid", stid)}, &parse_state_info,
        &Client::state_info_arrived);
}

// The service expects getCountyInfo's method in the target namespace followed by "/".
bool Client::rr_get_county_info(qint32 ctid)
{
    // The final true is namespace_slash. Both county wrappers need it, since they call the same
    // operation.
    return run(Operation::getCountyInfo, {number("ctid", ctid)}, &parse_county_info,
        &Client::county_info_arrived, true);
}

// Sends the same request as rr_get_county_info(). The difference lies in the reader, which skips
// the categories, systems and agencies, and in the signal that reports the record.
bool Client::rr_get_county_info_brief(qint32 ctid)
{
    return run(Operation::getCountyInfo, {number("ctid", ctid)}, &parse_county_info_brief,
        &Client::county_info_brief_arrived, true);
}

bool Client::rr_get_agency_info(qint32 aid)
{
    return run(Operation::getAgencyInfo, {number("aid", aid)}, &parse_agency_info,
        &Client::agency_info_arrived);
}

bool Client::rr_get_subcat_freqs(qint32 scid)
{
    return run(Operation::getSubcatFreqs, {number("scid", scid)}, &parse_subcat_freqs,
        &Client::subcat_freqs_arrived);
}

// The frequency travels as an int variant here, but as text in rr_search_state_freq(), so the two
// wrappers are not interchangeable.
bool Client::rr_search_county_freq(qint32 ctid, qint32 freq, const QString &tone)
{
    return run(Operation::searchCountyFreq,
        {number("ctid", ctid), number("freq", freq), text("tone", tone)}, &parse_search_county_freq,
        &Client::county_freq_search_arrived);
}

bool Client::rr_search_state_freq(qint32 stid, const QString &freq, const QString &tone)
{
    return run(Operation::searchStateFreq,
        {number("stid", stid), text("freq", freq), text("tone", tone)}, &parse_search_state_freq,
        &Client::state_freq_search_arrived);
}

bool Client::rr_get_county_freqs_by_tag(qint32 ctid, qint32 tag)
{
    return run(Operation::getCountyFreqsByTag, {number("ctid", ctid), number("tag", tag)},
        &parse_county_freqs_by_tag, &Client::county_freqs_by_tag_arrived);
}

bool Client::rr_get_metro_area(qint32 mid)
{
    return run(Operation::getMetroArea, {number("mid", mid)}, &parse_metro_area,
        &Client::metro_area_arrived);
}

// As an integer the code loses its leading zeros: 02134 is sent as 2134.
bool Client::rr_get_zipcode_info(qint32 zipcode)
{
    return run(Operation::getZipcodeInfo, {number("zipcode", zipcode)}, &parse_zipcode_info,
        &Client::zipcode_info_arrived);
}

// Passes no parameters of its own, hence the empty list.
bool Client::rr_get_user_data()
{
    return run(Operation::getUserData, {}, &parse_user_data, &Client::user_data_arrived);
}

} // namespace rr
