// Readers of the frequency operations and the small lookups.
#include "rr/client/answer.h"
#include "rr/client/parsers.h"

namespace rr {
namespace {

// An item without a "tags" element gives an empty list, the same as one whose list is empty. When
// with_descr is false the description is not read, and tagDescr keeps its default.
QList<TagRef> read_tags(const Item &item, bool with_descr)
{
    const auto tags = item.list(QStringLiteral("tags"));
    if (!tags)
        return {};
    return read_list<TagRef>(*tags, [with_descr](const Item &t, TagRef &e) {
        t.int32(QStringLiteral("tagId"), e.tagId);
        if (with_descr)
            t.text(QStringLiteral("tagDescr"), e.tagDescr);
    });
}

// getSubcatFreqs reads its frequencies as decimal texts, keeps ";" for "," and reads the DMR
// fields; getCountyFreqsByTag does none of these.
Result<QList<FreqItem>> parse_freqs(const QByteArray &xml, const QString &operation,
    const QString &response_element, bool subcategory)
{
    // The lambda fills one FreqItem from one list item. The subcategory flag is captured by value
    // and selects between the two ways of reading.
    return parse_list<FreqItem>(
        xml, operation, response_element, [subcategory](const Item &item, FreqItem &f) {
            // An item without children keeps the defaults in all its fields.
            if (!item.has_children())
                return;
            item.int32(QStringLiteral("fid"), f.fid);
            // Both branches fill the same two fields, so later code cannot tell from the record
            // which conversion was used.
            if (subcategory) {
                item.decimal(QStringLiteral("out"), f.out);
                item.decimal(QStringLiteral("in"), f.in);
            } else {
                item.real(QStringLiteral("out"), f.out);
                item.real(QStringLiteral("in"), f.in);
            }
            item.text(QStringLiteral("callsign"), f.callsign);
            item.int16(QStringLiteral("enc"), f.enc);
            item.text(QStringLiteral("descr"), f.descr);
            item.text(QStringLiteral("alpha"), f.alpha);
            // This has to come after the two texts are read, since semicolons() works on what the
            // fields already hold. The callsign, tone and other texts stay as received.
            if (subcategory) {
                f.descr = semicolons(f.descr);
                f.alpha = semicolons(f.alpha);
            }
            item.text(QStringLiteral("tone"), f.tone);
            item.text(QStringLiteral("mode"), f.mode);
            // The field is called klass because class is a reserved word in C++.
            item.text(QStringLiteral("class"), f.klass);
            // For getCountyFreqsByTag these two fields keep their defaults, even if the answer
            // contains such elements.
            if (subcategory) {
                item.text(QStringLiteral("colorCode"), f.colorCode);
                item.text(QStringLiteral("slot"), f.slot);
            }
            item.text(QStringLiteral("tg"), f.tg);
            // The same flag also decides whether tag descriptions are read, so a county list by
            // tag carries tag numbers without their descriptions.
            f.tags = read_tags(item, subcategory);
            item.int16(QStringLiteral("sort"), f.sort);
            item.text(QStringLiteral("lastUpdated"), f.lastUpdated);
        });
}

// Shared by the state and county searches, whose items are read alike. Compared with
// parse_freqs(), the frequencies are read as real numbers in both cases, commas are left alone,
// and the scid, sid, aid and ctid identifiers are read while fid, enc, tg, sort and lastUpdated
// are not.
Result<QList<FreqSearchItem>> parse_search(
    const QByteArray &xml, const QString &operation, const QString &response_element)
{
    return parse_list<FreqSearchItem>(
        xml, operation, response_element, [](const Item &item, FreqSearchItem &f) {
            item.real(QStringLiteral("out"), f.out);
            item.real(QStringLiteral("in"), f.in);
            item.text(QStringLiteral("callsign"), f.callsign);
            item.text(QStringLiteral("descr"), f.descr);
            item.text(QStringLiteral("alpha"), f.alpha);
            item.text(QStringLiteral("tone"), f.tone);
            item.text(QStringLiteral("mode"), f.mode);
            item.text(QStringLiteral("class"), f.klass);
            // Search hits carry tag numbers without descriptions.
            f.tags = read_tags(item, false);
            item.int32(QStringLiteral("scid"), f.scid);
            item.int32(QStringLiteral("sid"), f.sid);
            item.int32(QStringLiteral("aid"), f.aid);
            item.int32(QStringLiteral("ctid"), f.ctid);
        });
}

} // namespace

// The final true selects the subcategory way of reading: decimal frequencies, semicolons for
// commas, the DMR fields and the tag descriptions.
Result<QList<FreqItem>> parse_subcat_freqs(const QByteArray &xml, const QString &response_element)
{
    return parse_freqs(xml, QStringLiteral("getSubcatFreqs"), response_element, true);
}

// The final false gives real frequencies, unchanged texts and tags without descriptions.
Result<QList<FreqItem>> parse_county_freqs_by_tag(
    const QByteArray &xml, const QString &response_element)
{
    return parse_freqs(xml, QStringLiteral("getCountyFreqsByTag"), response_element, false);
}

// Differs from the county search in the operation name alone; a change to parse_search() affects
// both.
Result<QList<FreqSearchItem>> parse_search_state_freq(
    const QByteArray &xml, const QString &response_element)
{
    return parse_search(xml, QStringLiteral("searchStateFreq"), response_element);
}

Result<QList<FreqSearchItem>> parse_search_county_freq(
    const QByteArray &xml, const QString &response_element)
{
    return parse_search(xml, QStringLiteral("searchCountyFreq"), response_element);
}

Result<QList<MetroItem>> parse_metro_area(const QByteArray &xml, const QString &response_element)
{
    return parse_list<MetroItem>(
        xml, QStringLiteral("getMetroArea"), response_element, [](const Item &item, MetroItem &m) {
            item.int32(QStringLiteral("mid"), m.mid);
            item.text(QStringLiteral("metroName"), m.metroName);
        });
}

// Callers have to test found as well as ok(): an answer can be well formed and still hold no place
// for the code.
Result<ZipcodeRecord> parse_zipcode_info(const QByteArray &xml, const QString &response_element)
{
    return parse_answer<ZipcodeRecord>(xml, QStringLiteral("getZipcodeInfo"), response_element,
        [](const Element &ret, ZipcodeRecord &z) {
            const Item item(ret);
            if (!item.has_children())
                return;
            // Set after the check for children, so an empty return element leaves found and the
            // other fields at their defaults.
            z.found = true;
            // The code is an integer, as in the request, so 02134 comes back as 2134 and needs
            // padding to five digits for display.
            item.int32(QStringLiteral("zipCode"), z.zipCode);
            // The coordinates stay text in this record, while the county, agency and subcategory
            // records read theirs as real numbers.
            item.text(QStringLiteral("lat"), z.lat);
            item.text(QStringLiteral("lon"), z.lon);
            item.text(QStringLiteral("city"), z.city);
            item.int32(QStringLiteral("stid"), z.stid);
            item.int32(QStringLiteral("ctid"), z.ctid);
        });
}

// The expiry date is kept as the text received; nothing here checks or converts it.
Result<UserData> parse_user_data(const QByteArray &xml, const QString &response_element)
{
    return parse_answer<UserData>(
        xml, QStringLiteral("getUserData"), response_element, [](const Element &ret, UserData &u) {
            const Item item(ret);
            item.text(QStringLiteral("username"), u.username);
            item.text(QStringLiteral("subExpireDate"), u.subExpireDate);
        });
}

} // namespace rr
