// The SAME group, weather, custom search and service search records (SGP, WXS, CSP, SSP).
#include "scanner/config/settings_record_codecs.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "scanner/config/config_values.h"

#include <cmath>

namespace scanner::config::records {

namespace {

// ---- custom and service searches

// The fields custom and service searches share, from the quick key on: quick key, start key,
// record, number tag, analog and digital AGC, P25 wait ("csqkey" .. "cswait", "ssqkey" ..).
void apply_search_keys_and_agc(V &v, const char *prefix, int row, const QString &a, int first)
{
    const auto c = [prefix, row](const char *stem) {
        return indexed(QLatin1String(prefix) + QLatin1String(stem), row);
    };
    // Seven fields in a row are read, from first to first + 6: places 14 to 20 for a custom search
    // and 6 to 12 for a service search.
    apply_key(v, c("qkey"), unquoted(a, first));
    apply_key(v, c("start"), unquoted(a, first + 1));
    tick(v, c("rec"), unquoted(a, first + 2) == QLatin1String("1"));
    v.set_text(c("tag"), unquoted(a, first + 3));
    tick(v, c("ana"), unquoted(a, first + 4) == QLatin1String("1"));
    tick(v, c("dig"), unquoted(a, first + 5) == QLatin1String("1"));
    v.set_list_text(c("wait"), unquoted(a, first + 6));
}

} // namespace

void apply_sgp(V &v, int group, const QString &a)
{
    // The group number is part of the stem: group 3 uses the entries 0 to 8 of "samel3".
    const QString stem = QStringLiteral("samel") + QString::number(group);
    QString line = a;
    v.set_text(indexed(stem, 0), core::get_field_unquoted(line, 1, 9));
    // Entry i comes from field i + 1 and keeps at most six characters; entry 0 above is not cut.
    for (int i = 1; i <= 8; ++i)
        v.set_text(indexed(stem, i), core::get_field_unquoted(line, i + 1, 9).left(6));
}

// The line carries the group number as field 1, which the record apply_sgp reads does not have:
// entry 0 is read from field 1 but sent as field 2.
QString sgp_line(const V &v, int group)
{
    const QString stem = QStringLiteral("samel") + QString::number(group);
    QStringList fields = {latin1("SGP"), QString::number(group)};
    for (int i = 0; i <= 8; ++i)
        fields.append(sent_field(v, indexed(stem, i)));
    return join(fields);
}

void apply_wxs(V &v, int, const QString &a)
{
    v.set_list_text(latin1("wxdelay"), field(a, 1));
    // The order of these names is the order of fields 2 to 5, and wxs_line sends the boxes in the
    // same order.
    const char *boxes[] = {"wxatt", "wpcheck", "wrcheck", "wxana"};
    for (int i = 0; i < 4; ++i)
        tick(v, latin1(boxes[i]), field(a, i + 2) == QLatin1String("1"));
}

// a_sendwxs: the line ends with a comma after the AGC value.
QString wxs_line(const V &v, int)
{
    return join({latin1("WXS"), v.list_text(latin1("wxdelay")), bit(v, latin1("wxatt")),
               bit(v, latin1("wpcheck")), bit(v, latin1("wrcheck")), bit(v, latin1("wxana"))})
        + QLatin1Char(',');
}

// The record read here has no index, so each field stands one place earlier than in the line
// custom_search_line builds: the name is field 1 here and field 2 there.
void apply_csp(V &v, int row, const QString &a)
{
    const auto c = [row](const char *stem) { return array_item(stem, row); };
    v.set_text(c("Text3"), unquoted(a, 1));
    v.set_text(c("Text1"), shown_frequency(unquoted(a, 2)));
    v.set_text(c("Text2"), shown_frequency(unquoted(a, 3)));
    const QString step = unquoted(a, 4);
    // Position 0 of Combo2 is the automatic step, so the codes begin at position 1: the first of
    // step_codes gives p = 0 and position 1. An unknown step leaves the box as it was.
    if (step == QLatin1String("0") || step == QLatin1String("AUTO"))
        v.set_position(c("Combo2"), 0);
    else if (const int p = code_position(step_codes(), step); p >= 0)
        v.set_position(c("Combo2"), p + 1);
    if (const int p = code_position(modulations(), unquoted(a, 5)); p >= 0)
        v.set_position(c("Combo1"), p);
    tick(v, c("attcheck"), unquoted(a, 6) == QLatin1String("1"));
    v.set_list_text(c("dlcombo"), unquoted(a, 7));
    // Only the first character counts here and for locheck; the other boxes need exactly "1".
    tick(v, c("dscheck"), unquoted(a, 8).startsWith(QLatin1Char('1')));
    v.set_text(c("holt"), unquoted(a, 9));
    tick(v, c("locheck"), unquoted(a, 10).startsWith(QLatin1Char('1')));
    tick(v, c("cccheck"), unquoted(a, 11) == QLatin1String("1"));
    // Fields 12 and 13 are passed over; custom_search_line fills their places with empty texts.
    apply_search_keys_and_agc(v, "cs", row, a, 14);
}

QString csp_line(const V &v, int row)
{
    return custom_search_line(custom_search_of(v, row));
}

void apply_ssp(V &v, int row, const QString &a)
{
    const auto c = [row](const char *stem) { return array_item(stem, row); };
    v.set_list_text(c("ssdelay"), unquoted(a, 2));
    tick(v, c("ssatt"), unquoted(a, 3) == QLatin1String("1"));
    v.set_text(c("ssholt"), unquoted(a, 4));
    tick(v, c("sslock"), unquoted(a, 5) == QLatin1String("1"));
    apply_search_keys_and_agc(v, "ss", row, a, 6);
}

QString ssp_line(const V &v, int row)
{
    const auto c = [row](const char *stem) { return array_item(stem, row); };
    // Places 2 to 12 are the ones apply_ssp reads. Rows count from 0 and the record from 1, so row
    // 0 is sent as 1.
    return join(
        {latin1("SSP"), QString::number(row + 1), v.list_text(c("ssdelay")), bit(v, c("ssatt")),
            sent_field(v, c("ssholt")), bit(v, c("sslock")), key_field(v, c("ssqkey")),
            key_field(v, c("ssstart")), bit(v, c("ssrec")), sent_field(v, c("sstag")),
            bit(v, c("ssana")), bit(v, c("ssdig")), v.list_text(c("sswait"))});
}

} // namespace scanner::config::records

namespace scanner::config {

using namespace records;

QString custom_search_line(const CustomSearch &c)
{
    // Without both limits there is no line to send, and the result is an empty text.
    if (c.lower.isEmpty() || c.upper.isEmpty())
        return {};
    const auto flag = [](bool on) { return on ? latin1("1") : latin1("0"); };
    // A negative number goes out as ".", while 0 is a key of its own and goes out as "0".
    const auto key = [](int k) { return k < 0 ? latin1(".") : QString::number(k); };
    // Step 0 is sent as AUTO and step 1 as the first of step_codes, which undoes the shift made in
    // apply_csp.
    return join({latin1("CSP"), QString::number(c.index), c.name,
        sent_field(SentForm::SearchLimit, c.lower), sent_field(SentForm::SearchLimit, c.upper),
        c.step == 0 ? latin1("AUTO") : code_at(step_codes(), c.step - 1),
        code_at(modulations(), c.modulation), flag(c.attenuator), c.delay, flag(c.data_skip),
        sent_field(SentForm::HoldTime, c.hold), flag(c.lockout), flag(c.close_call), QString(),
        QString(), key(c.quick_key), key(c.start_key), flag(c.record),
        sent_field(SentForm::NumberTag, c.number_tag), flag(c.analog_agc), flag(c.digital_agc),
        c.p25_wait});
}

// Gathers one row's controls into the form custom_search_line takes. The limits, hold time and
// number tag are copied as shown; that function puts them into their sent form.
CustomSearch custom_search_of(const ConfigValues &v, int row)
{
    const auto c = [row](const char *stem) { return array_item(stem, row); };
    const auto on = [&v](const QString &name) { return v.check_state(name) == 1; };
    CustomSearch search;
    search.index = wire_index(latin1("CSP"), row);
    search.name = v.text(c("Text3"));
    search.lower = v.text(c("Text1"));
    search.upper = v.text(c("Text2"));
    search.step = v.position(c("Combo2"));
    search.modulation = v.position(c("Combo1"));
    search.attenuator = on(c("attcheck"));
    search.delay = v.list_text(c("dlcombo"));
    search.data_skip = on(c("dscheck"));
    search.hold = v.text(c("holt"));
    search.lockout = on(c("locheck"));
    search.close_call = on(c("cccheck"));
    // Position 0 becomes -1, which custom_search_line sends as "."; position 1 becomes key 0.
    search.quick_key = v.position(c("csqkey")) - 1;
    search.start_key = v.position(c("csstart")) - 1;
    search.record = on(c("csrec"));
    search.number_tag = v.text(c("cstag"));
    search.analog_agc = on(c("csana"));
    search.digital_agc = on(c("csdig"));
    search.p25_wait = v.list_text(c("cswait"));
    return search;
}

} // namespace scanner::config
