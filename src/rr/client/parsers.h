// One reader per web-service operation: the answer's bytes become the operation's record, or a
// failure (fault, another operation's answer, unreadable XML) and no data. `response_element` is
// the answer element the service description names; empty means the operation's name followed
// by "Response".
#pragma once

#include "rr/client/failure.h"
#include "rr/client/records.h"

#include <QByteArray>

namespace rr {

Result<TrsDetails> parse_trs_details(const QByteArray &xml, const QString &response_element = {});
Result<QList<Site>> parse_trs_sites(const QByteArray &xml, const QString &response_element = {});
Result<QList<TalkgroupCat>> parse_trs_talkgroup_cats(
    const QByteArray &xml, const QString &response_element = {});
Result<QList<Talkgroup>> parse_trs_talkgroups(
    const QByteArray &xml, const QString &response_element = {});

Result<QList<TagItem>> parse_tags(const QByteArray &xml, const QString &response_element = {});
Result<QList<ModeItem>> parse_modes(const QByteArray &xml, const QString &response_element = {});
Result<TrsTypes> parse_trs_types(const QByteArray &xml, const QString &response_element = {});
Result<QList<TrsFlavorItem>> parse_trs_flavors(
    const QByteArray &xml, const QString &response_element = {});
Result<QList<TrsVoiceItem>> parse_trs_voices(
    const QByteArray &xml, const QString &response_element = {});

// Another operation's answer to getCountryInfo fails quietly: the keep-alive asks it often.
Result<CountryInfo> parse_country_info(const QByteArray &xml, const QString &response_element = {});
Result<StateRecord> parse_state_info(const QByteArray &xml, const QString &response_element = {});
Result<CountyRecord> parse_county_info(const QByteArray &xml, const QString &response_element = {});
// The county's own fields only; its lists stay empty.
Result<CountyRecord> parse_county_info_brief(
    const QByteArray &xml, const QString &response_element = {});
Result<AgencyRecord> parse_agency_info(const QByteArray &xml, const QString &response_element = {});

Result<QList<FreqItem>> parse_subcat_freqs(
    const QByteArray &xml, const QString &response_element = {});
Result<QList<FreqItem>> parse_county_freqs_by_tag(
    const QByteArray &xml, const QString &response_element = {});
Result<QList<FreqSearchItem>> parse_search_state_freq(
    const QByteArray &xml, const QString &response_element = {});
Result<QList<FreqSearchItem>> parse_search_county_freq(
    const QByteArray &xml, const QString &response_element = {});

Result<QList<MetroItem>> parse_metro_area(
    const QByteArray &xml, const QString &response_element = {});
Result<ZipcodeRecord> parse_zipcode_info(
    const QByteArray &xml, const QString &response_element = {});
Result<UserData> parse_user_data(const QByteArray &xml, const QString &response_element = {});

// rr_state_name: the state's name in the country's list, "Unknown" when it is not there.
QString rr_state_name(const QList<StateItem> &states, qint32 stid);
// rr_county_name: the county's name in the state's county list, "Unknown" when it is not there.
QString rr_county_name(const StateRecord &state, qint32 ctid);

// "Last Update: " and the service's date as "Mar/05/2012"; a text that is no date unchanged.
QString last_update_caption(const QString &lastUpdated);

} // namespace rr
