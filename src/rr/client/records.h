// The records the web service's answers are read into. Field names are the service's element
// names; a field whose element is missing stays empty (0 or ""). Lists hold exactly the items of
// the answer, in answer order.
#pragma once

#include <QList>
#include <QString>
#include <array>

namespace rr {

// ---- trunked systems

struct SysidEntry
{
    QString sysid;
    QString ct;
    QString wacn;
};

struct BandPlanEntry
{
    QString base;
    QString spacing;
    QString offset; // "0" when the answer gives none
};

struct TagRef
{
    qint32 tagId = 0;
    QString tagDescr;
};

struct Talkgroup
{
    qint32 tgId = 0;
    qint32 tgDec = 0;
    QString tgSubfleet;
    bool tgLtr = false;
    QString tgSlot;
    QString tgDescr; // "," kept as ";"
    QString tgAlpha; // "," kept as ";"
    QString tgMode;
    QString enc;
    QList<TagRef> tags; // tagId only
    qint32 tgCid = 0;
    qint16 tgSort = 0;
    QString tgDate;
};

struct TalkgroupCat
{
    qint32 tgCid = 0;
    qint32 sid = 0;
    QString tgCname; // "All" when the answer's is empty
    qint16 tgSort = 0;
    qint16 tgSortBy = 0;
    double lat = 0;
    double lon = 0;
    double range = 0;
    QString lastUpdated;
};

struct SiteFreq
{
    qint16 lcn = 0;
    double freq = 0; // MHz
    QString use;
    QString colorCode;
    QString ch_id;
};

struct Site
{
    qint16 siteId = 0;
    qint32 sid = 0;
    qint32 siteNumber = 0;
    QString siteDescr;
    QString siteNeighbors;
    QString siteLocation;
    QString siteCtid; // empty for a null county
    QString siteCt;
    QString siteModulation;
    QString siteNotes;
    double lat = 0;
    double lon = 0;
    double range = 0;
    qint32 splinter = 0;
    qint32 rebanded = 0;
    qint32 tdma_cc = 0;
    QStringList siteLicenses;
    QList<SiteFreq> siteFreqs;
    QList<BandPlanEntry> bandplan;
    QString ran;
    QString nac;
};

struct TrsDetails
{
    QString sName;
    qint16 sType = 0;
    qint16 sFlavor = 0;
    qint16 sVoice = 0;
    QString sCity;
    QList<qint32> sCounty; // ctid
    QList<qint32> sState; // stid
    QString sCountry;
    double lat = 0;
    double lon = 0;
    double range = 0;
    QString lastUpdated;
    QList<SysidEntry> sysid;
    QList<BandPlanEntry> bandplan;
    std::array<QString, 8> fleetmap; // b0..b7
    bool fleetmap_present = false;
};

// ---- reference lists

struct TagItem
{
    qint32 tagId = 0;
    QString tagDescr;
};

struct ModeItem
{
    qint16 mode = 0;
    QString modeName;
};

struct TrsTypeItem
{
    qint16 sType = 0;
    QString sTypeDescr;
};

struct TrsFlavorItem
{
    qint16 sType = 0;
    qint16 sFlavor = 0;
    QString sFlavorDescr;
};

struct TrsVoiceItem
{
    qint16 sType = 0;
    qint16 sVoice = 0;
    QString sVoiceDescr;
};

// The type list; `arrived` is false when the answer's list was nil. rr_type_count is then -1.
struct TrsTypes
{
    QList<TrsTypeItem> items;
    bool arrived = false;
    int rr_type_count() const { return arrived ? int(items.size()) : -1; }
};

// ---- geography

struct StateItem
{
    qint32 stid = 0;
    QString stateName;
    QString stateCode;
};

struct AgencyItem
{
    qint32 aid = 0;
    QString aName;
    qint16 aType = 0;
};

struct TrsItem
{
    qint32 sid = 0;
    QString sName;
    qint16 sType = 0;
    qint16 sFlavor = 0;
    qint16 sVoice = 0;
    QString sCity;
    QString lastUpdated;
};

struct CountyItem
{
    qint32 ctid = 0;
    QString countyName;
    QString countyHeader;
};

struct Subcategory
{
    qint32 scid = 0;
    QString scName;
    double lat = 0;
    double lon = 0;
    double range = 0;
};

struct Category
{
    qint32 cid = 0;
    QString cName;
    QList<Subcategory> subcats;
};

struct CountryInfo
{
    QList<StateItem> stateList;
    QList<AgencyItem> agencyList; // aType stays 0
};

struct StateRecord
{
    qint32 stid = 0;
    QString stateName;
    QString stateEntityType;
    QList<TrsItem> trsList;
    QList<AgencyItem> agencyList;
    QList<CountyItem> countyList;
};

struct CountyRecord
{
    qint32 ctid = 0;
    QString countyName;
    QString countyHeader;
    qint32 stid = 0;
    double lat = 0;
    double lon = 0;
    double range = 0;
    QString lastUpdated;
    QList<Category> cats;
    QList<TrsItem> trsList;
    QList<AgencyItem> agencyList;
};

struct AgencyRecord
{
    qint32 aid = 0;
    QString agencyName; // "," kept as ";"
    QString agencyType;
    qint32 ctid = 0;
    qint32 stid = 0;
    double lat = 0;
    double lon = 0;
    double range = 0;
    QString lastUpdated;
    QList<Category> cats;
};

// ---- frequencies

struct FreqItem
{
    qint32 fid = 0;
    double out = 0;
    double in = 0;
    QString callsign;
    QString descr;
    QString alpha;
    QString colorCode;
    QString tg;
    QString slot;
    QString tone;
    QString mode;
    QString klass; // the service's "class"
    QList<TagRef> tags;
    qint16 sort = 0;
    QString lastUpdated;
    qint16 enc = 0;
};

struct FreqSearchItem
{
    double out = 0;
    double in = 0;
    QString callsign;
    QString descr;
    QString alpha;
    QString tone;
    QString mode;
    QString klass;
    QList<TagRef> tags;
    qint32 scid = 0;
    qint32 sid = 0;
    qint32 aid = 0;
    qint32 ctid = 0;
};

// ---- small lookups

struct MetroItem
{
    qint32 mid = 0;
    QString metroName;
};

struct ZipcodeRecord
{
    qint32 zipCode = 0;
    QString lat;
    QString lon;
    QString city;
    qint32 stid = 0;
    qint32 ctid = 0;
    bool found = false; // false when the answer carried no fields
};

struct UserData
{
    QString username;
    QString subExpireDate; // empty when the answer carried none
};

} // namespace rr
