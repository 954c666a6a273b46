// The small helpers every settings record reads and writes its fields with: control array item
// names, field access, numbers, choices and the code lists the records share.
#pragma once

#include "core/fields.h"
#include "core/number_text.h"
#include "scanner/config/config_values.h"
#include "scanner/config/decimal_digits.h"

#include <QString>
#include <QStringList>
#include <cmath>

namespace scanner::config::records {

using V = ConfigValues;

// The name of an item of a control array: "bs_low" and 3 give "bs_low(3)". The same few hundred
// names are asked for again and again (a send tidies every box), so each is made once per thread
// and kept.
QString array_item(const char *stem, int index);

// A Latin-1 text (a control name, a code, a record name) as a QString.
inline QString latin1(const char *text)
{
    return QLatin1String(text);
}

// Field i of the answer; "" when it has none.
inline QString field(const QString &answer, int i)
{
    return core::field_of(answer, i);
}

// Field i without one leading and one trailing double quote.
inline QString unquoted(const QString &answer, int i)
{
    return core::unquoted_field_of(answer, i);
}

// The value of a text for a comparison (which limit is the lower) or a list position; a number
// the send writes is written from its own digits (decimal_digits.h), never from this.
inline double value_of(const QString &text)
{
    return core::leading_number(text);
}

inline int whole(const QString &text)
{
    const double v = value_of(text);
    return std::isfinite(v) && std::abs(v) < 1e9 ? int(std::lround(v)) : -2;
}

// The number a text begins with in its shortest form, from its own digits ("007" gives "7").
inline QString number_of(const QString &text)
{
    return number_text(text);
}

inline QString bit(const V &v, const QString &name)
{
    return v.check_state(name) == 1 ? latin1("1") : latin1("0");
}

// Chooses the entry at a position a number gave; no position (below 0) leaves the list alone.
inline void choose(V &v, const QString &name, int position)
{
    if (position >= 0)
        v.set_position(name, position);
}

inline void tick(V &v, const QString &name, bool on)
{
    v.set_check_state(name, on ? 1 : 0);
}

// The position of the code in the list of codes; -1 when none matches.
inline int code_position(const QStringList &codes, const QString &code)
{
    return codes.indexOf(code);
}

inline QString code_at(const QStringList &codes, int position)
{
    return position >= 0 && position < codes.size() ? codes.at(position) : QString();
}

// A quick or start key: "." for "None" (position 0) or no choice, else the key number.
inline QString key_field(const V &v, const QString &name)
{
    const int position = v.position(name);
    return position <= 0 ? latin1(".") : QString::number(position - 1);
}

inline void apply_key(V &v, const QString &name, const QString &value)
{
    if (value.isEmpty() || value == QLatin1String("."))
        v.set_position(name, 0);
    else if (const int key = whole(value); key >= 0)
        v.set_position(name, key + 1);
}

// Chooses the entry whose upper-case text is the code ("BLUE" chooses "Blue").
inline bool apply_upper(V &v, const QString &name, const QString &code)
{
    const QStringList entries = v.entries(name);
    for (int i = 0; i < entries.size(); ++i) {
        if (!code.isEmpty() && entries.at(i).toUpper() == code)
            return v.set_position(name, i);
    }
    return false;
}

inline const QStringList &modulations()
{
    static const QStringList list = {
        latin1("AUTO"), latin1("AM"), latin1("FM"), latin1("NFM"), latin1("WFM"), latin1("FMB")};
    return list;
}

inline const QStringList &colour_codes()
{
    static const QStringList list = {latin1("BLUE"), latin1("RED"), latin1("MAGENTA"),
        latin1("GREEN"), latin1("CYAN"), latin1("YELLOW"), latin1("WHITE")};
    return list;
}

inline const QStringList &backlight_levels()
{
    static const QStringList list = {latin1("LOW"), latin1("MIDL"), latin1("HIGH"), latin1("OFF"),
        latin1("+POL"), latin1("-POL")};
    return list;
}

inline const QStringList &backlight_events()
{
    static const QStringList list = {
        latin1("IF"), latin1("10"), latin1("30"), latin1("KY"), latin1("SQ")};
    return list;
}

inline const QStringList &pause_codes()
{
    static const QStringList list = {latin1("3"), latin1("5"), latin1("10"), latin1("15"),
        latin1("30"), latin1("45"), latin1("60"), latin1("INF")};
    return list;
}

inline const QStringList &search_key_tokens()
{
    static const QStringList list = [] {
        QStringList tokens = {latin1("."), latin1("PublicSafety"), latin1("News"), latin1("HAM"),
            latin1("Marine"), latin1("Railroad"), latin1("Air"), latin1("CB"),
            latin1("FRS/GMRS/MURS"), latin1("Racing"), latin1("FM"), latin1("Special"),
            latin1("Military")};
        for (int i = 1; i <= 10; ++i)
            tokens.append(QStringLiteral("CUSTOM_%1").arg(i));
        tokens << latin1("TONE_OUT") << latin1("B_SCOPE");
        return tokens;
    }();
    return list;
}

inline QString join(const QStringList &fields)
{
    return fields.join(QLatin1Char(','));
}

} // namespace scanner::config::records
