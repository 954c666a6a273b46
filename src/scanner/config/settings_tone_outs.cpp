// The tone-out records (TON).
#include "scanner/config/settings_record_codecs.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "scanner/config/config_values.h"

#include <cmath>

namespace scanner::config::records {

namespace {

// A mode's place in this list is its position in Combo8, both when reading and when sending, so
// the order must match that box.
const QStringList &tone_modes()
{
    static const QStringList list = {latin1("AUTO"), latin1("FM"), latin1("NFM")};
    return list;
}

bool is_one(const QString &text)
{
    return !text.isEmpty() && value_of(text) == 1;
}

void apply_tone(V &v, const QString &box, const QString &value)
{
    bool ok = false;
    const double tenths = value.trimmed().toDouble(&ok);
    if (ok && std::isfinite(tenths))
        v.set_text(box, core::shortest_number_text(tenths / 10));
}

} // namespace

// The field numbers are the places ton_line fills, counted from the command at 0, so the two
// change together. Field 1, the index, is not read, as the caller gives the row.
void apply_ton(V &v, int row, const QString &a)
{
    const auto c = [row](const char *stem) { return array_item(stem, row); };
    v.set_text(c("Text8"), field(a, 2));
    v.set_text(c("Text9"), shown_frequency(field(a, 3)));
    if (const int p = code_position(tone_modes(), field(a, 4)); p >= 0)
        v.set_position(c("Combo8"), p);
    tick(v, c("Check14"), is_one(field(a, 5)));
    const QString delay = field(a, 6);
    v.set_list_text(c("Combo9"), delay == QLatin1String("INF") ? latin1("Infinite") : delay);
    choose(v, c("Combo10"), whole(field(a, 7)));
    choose(v, c("Combo11"), whole(field(a, 8)));
    apply_tone(v, c("Text10"), field(a, 9));
    apply_tone(v, c("Text11"), field(a, 11));
    tick(v, c("toutrec"), is_one(field(a, 14)));
    // The reset has to come before apply_upper, or it would wipe out the choice made there.
    v.set_position(c("Combo13"), 0);
    apply_upper(v, c("Combo13"), field(a, 15));
    choose(v, c("Combo23"), whole(field(a, 16)));
    tick(v, c("Check1"), is_one(field(a, 17)));
}

// a_sendtout: a slot without a frequency is not sent.
QString ton_line(const V &v, int row)
{
    const auto c = [row](const char *stem) { return array_item(stem, row); };
    if (v.text(c("Text9")).isEmpty())
        return {};
    const QString delay = v.list_text(c("Combo9"));
    // The empty texts and both "rsv" hold places 10, 12, 13, 18 and 19, which apply_ton does not
    // read; without the first three, toutrec would not stand at 14.
    return join(
        {latin1("TON"), QString::number(wire_index(latin1("TON"), row)), sent_field(v, c("Text8")),
            sent_field(v, c("Text9")), code_at(tone_modes(), v.position(c("Combo8"))),
            bit(v, c("Check14")), delay == QLatin1String("Infinite") ? latin1("INF") : delay,
            QString::number(v.position(c("Combo10"))), QString::number(v.position(c("Combo11"))),
            sent_field(v, c("Text10")), QString(), sent_field(v, c("Text11")), latin1("rsv"),
            latin1("rsv"), bit(v, c("toutrec")), v.list_text(c("Combo13")).toUpper(),
            QString::number(v.position(c("Combo23"))), bit(v, c("Check1")), QString(), QString()});
}

} // namespace scanner::config::records
