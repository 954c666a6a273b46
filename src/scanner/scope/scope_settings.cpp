/*
 * Moves the band scope's settings between the store's texts and a BandScopeSettings. Reading
 * fetches each value as text through get and converts it with number_of, integer_of or
 * boolean_text, so a text that does not convert ends as unset or as a fixed fallback, not as an
 * error. Writing turns the values back into text and hands them all to one SettingsWriter through
 * put, with unset values written as 0 or False.
 */
#include "scanner/scope/scope_settings.h"

#include "core/number_text.h"
#include "core/settings.h"
#include "scanner/scope/sweep_values.h"

namespace scanner::scope {

namespace {

// get and put share this section name, so that reading finds what writing stored.
const QString section = QStringLiteral("scope");

QString get(const char *name, const char *default_text)
{
    return core::get_setting(QString::fromLatin1(name), QString::fromLatin1(default_text), section);
}

void put(core::SettingsWriter &store, const char *name, const QString &value)
{
    store.save(QString::fromLatin1(name), value, section);
}

std::optional<double> number_of(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The range test runs on the unrounded value: "40000" gives none, not a clipped or wrapped number.
std::optional<int> integer_of(const QString &text)
{
    const auto value = number_of(text);
    if (!value || *value < -32768 || *value > 32767)
        return std::nullopt;
    return int(round_even(*value));
}

} // namespace

std::optional<bool> boolean_text(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // "-1" gives true and "0.0" false; an empty text is no number and gives none.
    if (const auto n = number_of(t))
        return *n != 0;
    return std::nullopt;
}

QString gain_text(double gain)
{
    return core::shortest_number_text(gain);
}

BandScopeSettings read_scope_settings()
{
    BandScopeSettings s;
    s.start_text = get("bc_fr1", "144.0000x");
    s.stop_text = get("bc_fr2", "148.0000x");
    s.center_text = get("bc_fr3", "146.0000x");
    s.span_text = get("bc_fr4", "4.0x");
    s.start_stop = boolean_text(get("bc_chk1", "Truex"));
    s.center_span = boolean_text(get("bc_chk2", "Falsex"));
    s.attenuator_on = integer_of(get("bc_att", "0x"));
    s.save_waterfall = integer_of(get("bc_sw", "1x"));
    s.ignore_below_squelch = integer_of(get("bc_view1", "0x"));
    s.min_level = integer_of(get("bc_view2", "0x"));
    s.mode = integer_of(get("bc_mode", "0x"));
    s.step = integer_of(get("bc_step", "7x"));
    s.range = integer_of(get("bc_range", "9x"));
    s.left = number_of(get("bc_left", "100x"));
    s.top = number_of(get("bc_top", "100x"));
    // Height is a plain double and needs a fallback here, while left and top can stay unset.
    s.height = number_of(get("bc_height", "10000x")).value_or(10000);
    // A text that is no number leaves the struct's gain of 1; a number passes through clamp_gain
    // first.
    if (const auto gain = number_of(get("bs_gain", "1x")))
        s.gain = clamp_gain(*gain);
    s.shift = integer_of(get("bs_shift", "0x")).value_or(0);
    return s;
}

void write_scope_settings(const BandScopeSettings &s)
{
    const auto boolean = [](std::optional<bool> on) {
        return on.value_or(false) ? QStringLiteral("True") : QStringLiteral("False");
    };
    const auto whole = [](std::optional<int> v) { return QString::number(v.value_or(0)); };
    // Narrowed to float and cut to 7 significant digits: 1234.56789 is stored as "1234.568". An
    // unset place is stored as 0 and reads back as a real 0.
    const auto single = [](std::optional<double> v) {
        return QString::number(double(float(v.value_or(0))), 'g', 7);
    };
    // One write of the store for all of them.
    core::SettingsWriter store;
    put(store, "bc_fr1", s.start_text);
    put(store, "bc_fr2", s.stop_text);
    put(store, "bc_fr3", s.center_text);
    put(store, "bc_fr4", s.span_text);
    put(store, "bc_chk1", boolean(s.start_stop));
    put(store, "bc_chk2", boolean(s.center_span));
    put(store, "bc_att", whole(s.attenuator_on));
    put(store, "bc_mode", whole(s.mode));
    put(store, "bc_step", whole(s.step));
    put(store, "bc_range", whole(s.range));
    put(store, "bc_sw", whole(s.save_waterfall));
    put(store, "bs_gain", gain_text(s.gain));
    put(store, "bs_shift", QString::number(s.shift));
    put(store, "bc_view1", whole(s.ignore_below_squelch));
    put(store, "bc_view2", whole(s.min_level));
    put(store, "bc_left", single(s.left));
    put(store, "bc_top", single(s.top));
    put(store, "bc_height", single(s.height));
}

} // namespace scanner::scope
