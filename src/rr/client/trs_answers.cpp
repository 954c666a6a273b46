// Readers of the trunked-system operations and the reference lists.
#include "rr/client/answer.h"
#include "rr/client/parsers.h"

namespace rr {
namespace {

// Each name is handed to the shared answer parser together with response_element; the expected
// answer element is derived from it when response_element is empty.
const QString op_details = QStringLiteral("getTrsDetails");
const QString op_sites = QStringLiteral("getTrsSites");
const QString op_cats = QStringLiteral("getTrsTalkgroupCats");
const QString op_talkgroups = QStringLiteral("getTrsTalkgroups");

// Shared by the system details and the single sites, so both treat a band plan alike.
QList<BandPlanEntry> read_band_plan(const QList<Element> &items)
{
    return read_list<BandPlanEntry>(items, [](const Item &item, BandPlanEntry &e) {
        item.text(QStringLiteral("base"), e.base);
        item.text(QStringLiteral("offset"), e.offset);
        // Covers a missing offset element as well as an empty one, since e.offset starts out empty
        // in both cases. Base and spacing get no such default and stay empty.
        if (e.offset.isEmpty())
            e.offset = QStringLiteral("0");
        item.text(QStringLiteral("spacing"), e.spacing);
    });
}

// Fills one site from one entry of the answer's list; parse_trs_sites passes it on as the per-item
// reader. A nested list that is not there leaves the matching list of the site empty.
void read_site(const Item &item, Site &site)
{
    item.int16(QStringLiteral("siteId"), site.siteId);
    item.int32(QStringLiteral("sid"), site.sid);
    item.int32(QStringLiteral("siteNumber"), site.siteNumber);
    item.text(QStringLiteral("siteDescr"), site.siteDescr);
    item.text(QStringLiteral("siteNeighbors"), site.siteNeighbors);
    item.text(QStringLiteral("siteLocation"), site.siteLocation);
    // The county id is read into a local first because the service can send the word "Null" in its
    // place. That word leaves siteCtid empty, while a text such as "1234" is taken over as it
    // stands. The comparison is case-sensitive, so only this exact spelling is filtered.
    QString county;
    item.text(QStringLiteral("siteCtid"), county);
    if (county != QLatin1String("Null"))
        site.siteCtid = county;
    item.text(QStringLiteral("siteCt"), site.siteCt);
    item.text(QStringLiteral("siteModulation"), site.siteModulation);
    item.text(QStringLiteral("siteNotes"), site.siteNotes);
    item.real(QStringLiteral("lat"), site.lat);
    item.real(QStringLiteral("lon"), site.lon);
    item.real(QStringLiteral("range"), site.range);
    item.text(QStringLiteral("ran"), site.ran);
    item.text(QStringLiteral("nac"), site.nac);
    item.int32(QStringLiteral("rebanded"), site.rebanded);
    item.int32(QStringLiteral("splinter"), site.splinter);
    item.int32(QStringLiteral("tdma_cc"), site.tdma_cc);
    if (const auto licences = item.list(QStringLiteral("siteLicenses"))) {
        // Appends one text per list entry even when the entry has no license element, so
        // siteLicenses can contain empty strings and its size equals the number of entries.
        for (const Element &l : *licences) {
            QString text;
            Item(l).text(QStringLiteral("license"), text);
            site.siteLicenses << text;
        }
    }
    if (const auto plan = item.list(QStringLiteral("bandplan")))
        site.bandplan = read_band_plan(*plan);
    // Channels keep the order of the answer. Nothing is sorted or merged here, so two entries with
    // the same lcn both remain.
    if (const auto freqs = item.list(QStringLiteral("siteFreqs"))) {
        site.siteFreqs = read_list<SiteFreq>(*freqs, [](const Item &f, SiteFreq &e) {
            f.int16(QStringLiteral("lcn"), e.lcn);
            f.decimal(QStringLiteral("freq"), e.freq);
            f.text(QStringLiteral("use"), e.use);
            f.text(QStringLiteral("colorCode"), e.colorCode);
            f.text(QStringLiteral("ch_id"), e.ch_id);
        });
    }
}

// Fills one talkgroup from one list entry; parse_trs_talkgroups passes it on as the per-item
// reader.
void read_talkgroup(const Item &item, Talkgroup &tg)
{
    item.int32(QStringLiteral("tgId"), tg.tgId);
    item.int32(QStringLiteral("tgDec"), tg.tgDec);
    item.text(QStringLiteral("tgSubfleet"), tg.tgSubfleet);
    item.flag(QStringLiteral("tgLtr"), tg.tgLtr);
    item.text(QStringLiteral("tgDescr"), tg.tgDescr);
    // Commas are swapped for semicolons once the text is in the record, so "Fire, East" is kept as
    // "Fire; East". The same is done to tgAlpha below; the other texts keep their commas.
    tg.tgDescr = semicolons(tg.tgDescr);
    item.text(QStringLiteral("tgAlpha"), tg.tgAlpha);
    tg.tgAlpha = semicolons(tg.tgAlpha);
    item.text(QStringLiteral("tgMode"), tg.tgMode);
    item.text(QStringLiteral("enc"), tg.enc);
    item.text(QStringLiteral("tgSlot"), tg.tgSlot);
    if (const auto tags = item.list(QStringLiteral("tags"))) {
        // Just the id is taken from each tag, so tagDescr stays empty. Code that needs the
        // description has to look it up by tagId, for instance in the result of parse_tags.
        tg.tags = read_list<TagRef>(
            *tags, [](const Item &t, TagRef &e) { t.int32(QStringLiteral("tagId"), e.tagId); });
    }
    item.int32(QStringLiteral("tgCid"), tg.tgCid);
    item.int16(QStringLiteral("tgSort"), tg.tgSort);
    item.text(QStringLiteral("tgDate"), tg.tgDate);
}

} // namespace

// Reads a single record, not a list, so it goes through parse_answer and gets the return element
// itself, which is wrapped in an Item to reach its fields by name.
Result<TrsDetails> parse_trs_details(const QByteArray &xml, const QString &response_element)
{
    return parse_answer<TrsDetails>(
        xml, op_details, response_element, [](const Element &ret, TrsDetails &d) {
            const Item item(ret);
            item.text(QStringLiteral("sName"), d.sName);
            item.int16(QStringLiteral("sType"), d.sType);
            item.int16(QStringLiteral("sFlavor"), d.sFlavor);
            item.int16(QStringLiteral("sVoice"), d.sVoice);
            item.text(QStringLiteral("sCity"), d.sCity);
            if (const auto counties = item.list(QStringLiteral("sCounty"))) {
                // An entry without a ctid is added as 0, not dropped, so sCounty has as many ids
                // as the answer has entries. The states below follow the same rule with stid.
                for (const Element &c : *counties) {
                    qint32 id = 0;
                    Item(c).int32(QStringLiteral("ctid"), id);
                    d.sCounty << id;
                }
            }
            if (const auto states = item.list(QStringLiteral("sState"))) {
                for (const Element &s : *states) {
                    qint32 id = 0;
                    Item(s).int32(QStringLiteral("stid"), id);
                    d.sState << id;
                }
            }
            item.text(QStringLiteral("sCountry"), d.sCountry);
            item.real(QStringLiteral("lat"), d.lat);
            item.real(QStringLiteral("lon"), d.lon);
            item.real(QStringLiteral("range"), d.range);
            item.text(QStringLiteral("lastUpdated"), d.lastUpdated);
            // A system can have several ids, so each entry becomes its own SysidEntry, keeping the
            // sysid, wacn and ct that belong together.
            if (const auto ids = item.list(QStringLiteral("sysid"))) {
                d.sysid = read_list<SysidEntry>(*ids, [](const Item &i, SysidEntry &e) {
                    i.text(QStringLiteral("sysid"), e.sysid);
                    i.text(QStringLiteral("wacn"), e.wacn);
                    i.text(QStringLiteral("ct"), e.ct);
                });
            }
            if (const auto plan = item.list(QStringLiteral("bandplan")))
                d.bandplan = read_band_plan(*plan);
            const Element fleetmap = item.child(QStringLiteral("fleetmap"));
            // The fleet map may be absent altogether or present but marked nil; both leave
            // fleetmap_present false and all eight texts empty. The flag is needed because the
            // texts alone cannot tell a map with empty blocks from no map.
            if (!fleetmap.isNull() && !is_nil(fleetmap)) {
                d.fleetmap_present = true;
                const Item blocks(fleetmap);
                // The element names b0 to b7 give the array index directly, so b3 lands in
                // fleetmap[3]. The bound 8 must match the size of the array in TrsDetails.
                for (int b = 0; b < 8; ++b)
                    blocks.text(QStringLiteral("b%1").arg(b), d.fleetmap[size_t(b)]);
            }
        });
}

Result<QList<Site>> parse_trs_sites(const QByteArray &xml, const QString &response_element)
{
    return parse_list<Site>(xml, op_sites, response_element, read_site);
}

// Reads the talkgroup categories of a system. Their tgCid is the value a Talkgroup carries in its
// own tgCid, which ties the two lists together.
Result<QList<TalkgroupCat>> parse_trs_talkgroup_cats(
    const QByteArray &xml, const QString &response_element)
{
    return parse_list<TalkgroupCat>(
        xml, op_cats, response_element, [](const Item &item, TalkgroupCat &c) {
            item.int32(QStringLiteral("tgCid"), c.tgCid);
            item.int32(QStringLiteral("sid"), c.sid);
            item.text(QStringLiteral("tgCname"), c.tgCname);
            // Applies to a missing name and to an empty one, so a category in the result has a
            // name to show.
            if (c.tgCname.isEmpty())
                c.tgCname = QStringLiteral("All");
            item.int16(QStringLiteral("tgSort"), c.tgSort);
            item.int16(QStringLiteral("tgSortBy"), c.tgSortBy);
            item.real(QStringLiteral("lat"), c.lat);
            item.real(QStringLiteral("lon"), c.lon);
            item.real(QStringLiteral("range"), c.range);
            item.text(QStringLiteral("lastUpdated"), c.lastUpdated);
        });
}

Result<QList<Talkgroup>> parse_trs_talkgroups(
    const QByteArray &xml, const QString &response_element)
{
    return parse_list<Talkgroup>(xml, op_talkgroups, response_element, read_talkgroup);
}

Result<QList<TagItem>> parse_tags(const QByteArray &xml, const QString &response_element)
{
    return parse_list<TagItem>(
        xml, QStringLiteral("getTag"), response_element, [](const Item &item, TagItem &t) {
            item.int32(QStringLiteral("tagId"), t.tagId);
            item.text(QStringLiteral("tagDescr"), t.tagDescr);
        });
}

Result<QList<ModeItem>> parse_modes(const QByteArray &xml, const QString &response_element)
{
    return parse_list<ModeItem>(
        xml, QStringLiteral("getMode"), response_element, [](const Item &item, ModeItem &m) {
            item.int16(QStringLiteral("mode"), m.mode);
            item.text(QStringLiteral("modeName"), m.modeName);
        });
}

// Uses parse_answer instead of parse_list because the result must carry more than the items:
// whether a list came at all.
Result<TrsTypes> parse_trs_types(const QByteArray &xml, const QString &response_element)
{
    return parse_answer<TrsTypes>(xml, QStringLiteral("getTrsType"), response_element,
        [](const Element &ret, TrsTypes &types) {
            // Set before the items are read and whatever their number, so an empty list gives
            // rr_type_count() 0, while a record this reader never touched gives -1.
            types.arrived = true;
            // The return element is itself the list here, so its items are taken straight from it
            // and not from a named child.
            types.items =
                read_list<TrsTypeItem>(list_items(ret), [](const Item &item, TrsTypeItem &t) {
                    item.int16(QStringLiteral("sType"), t.sType);
                    item.text(QStringLiteral("sTypeDescr"), t.sTypeDescr);
                });
        });
}

// Entries are kept with the flavor ids they carry and no range check is made here.
// set_flavor_names, which uses the id as an array index, leaves out those outside 0..99.
Result<QList<TrsFlavorItem>> parse_trs_flavors(
    const QByteArray &xml, const QString &response_element)
{
    return parse_list<TrsFlavorItem>(xml, QStringLiteral("getTrsFlavor"), response_element,
        [](const Item &item, TrsFlavorItem &f) {
            item.int16(QStringLiteral("sType"), f.sType);
            item.int16(QStringLiteral("sFlavor"), f.sFlavor);
            item.text(QStringLiteral("sFlavorDescr"), f.sFlavorDescr);
        });
}

// Each voice entry carries its system type next to its voice number, so sVoice is to be read
// together with sType.
Result<QList<TrsVoiceItem>> parse_trs_voices(const QByteArray &xml, const QString &response_element)
{
    return parse_list<TrsVoiceItem>(xml, QStringLiteral("getTrsVoice"), response_element,
        [](const Item &item, TrsVoiceItem &v) {
            item.int16(QStringLiteral("sType"), v.sType);
            item.int16(QStringLiteral("sVoice"), v.sVoice);
            item.text(QStringLiteral("sVoiceDescr"), v.sVoiceDescr);
        });
}

} // namespace rr
