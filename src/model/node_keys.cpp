#include "model/node_keys.h"

#include "core/padded_digits.h"

#include <algorithm>
#include <iterator>

namespace model {

namespace {

struct KindInfo
{
    KeyKind kind;
    const char *prefix;
    int length; // of a whole key
};

constexpr KindInfo kinds[] = {
    {KeyKind::System, "SYS-", 7},
    {KeyKind::Trunk, "TRN-", 7},
    {KeyKind::QuickGroup, "QGL-", 7},
    {KeyKind::Abp, "ABP-", 7},
    {KeyKind::Site, "SIT-", 11},
    {KeyKind::BandPlan, "MCP-", 11},
    {KeyKind::SiteFrequency, "TFQ-", 15},
    {KeyKind::Group, "GRP-", 10},
    {KeyKind::Channel, "FRQ-", 15},
    {KeyKind::Talkgroup, "TID-", 15},
};

// True when the number can stand in `width` digits: 0 up to 10^width - 1.
bool fits_digits(int value, int width)
{
    static constexpr int limits[] = {1, 10, 100, 1000, 10000};
    return value >= 0 && value < limits[width];
}

// Writes the number in `width` digits, zero-filled, at `out` and returns the end. Keys are made
// by the thousand while systems are read or imported, so it writes its digits without formatting.
char16_t *put_padded(char16_t *out, int value, int width)
{
    return core::put_padded_digits(out, quint64(value), width);
}

// The width of each number of a kind's key: system, then second and third (0: not in the key).
struct KeyWidths
{
    int system = 3;
    int second = 0;
    int third = 0;
};

KeyWidths key_widths(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Site:
    case KeyKind::BandPlan:
        return {3, 3, 0};
    case KeyKind::SiteFrequency:
        return {3, 3, 3};
    case KeyKind::Group:
        return {3, 2, 0};
    case KeyKind::Channel:
    case KeyKind::Talkgroup:
        return {3, 2, 4};
    default:
        return {};
    }
}

// The decimal number at 1-based position `from`, `length` characters; -1 unless all are digits.
int number_at(const QString &key, int from, int length)
{
    if (key.size() < from - 1 + length)
        return -1;
    int value = 0;
    for (int i = 0; i < length; ++i) {
        const QChar c = key.at(from - 1 + i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

QString key_prefix(KeyKind kind)
{
    for (const KindInfo &info : kinds) {
        if (info.kind == kind)
            return QString::fromLatin1(info.prefix);
    }
    return QString();
}

KeyKind key_kind(const QString &key)
{
    // Every prefix is four characters: compared in place, as every record of a load asks here.
    if (key.size() < 4)
        return KeyKind::None;
    const QChar *const chars = key.constData();
    for (const KindInfo &info : kinds) {
        if (chars[0].unicode() == char16_t(info.prefix[0])
            && chars[1].unicode() == char16_t(info.prefix[1])
            && chars[2].unicode() == char16_t(info.prefix[2])
            && chars[3].unicode() == char16_t(info.prefix[3]))
            return info.kind;
    }
    return KeyKind::None;
}

QString make_key(KeyKind kind, int system, int second, int third)
{
    const KindInfo *info = std::find_if(
        std::begin(kinds), std::end(kinds), [kind](const KindInfo &k) { return k.kind == kind; });
    if (info == std::end(kinds))
        return QString();
    // A number wider than its digits would read back as another one ("10000" as row 1000).
    const KeyWidths widths = key_widths(kind);
    if (!fits_digits(system, widths.system)
        || (widths.second && !fits_digits(second, widths.second))
        || (widths.third && !fits_digits(third, widths.third)))
        return QString();
    // The prefix and three numbers of at most four digits each, with their dashes.
    char16_t key[4 + 3 * 5];
    char16_t *out = std::copy(info->prefix, info->prefix + 4, key);
    out = put_padded(out, system, 3);
    switch (kind) {
    case KeyKind::System:
    case KeyKind::Trunk:
    case KeyKind::QuickGroup:
    case KeyKind::Abp:
        break;
    case KeyKind::Site:
    case KeyKind::BandPlan:
        *out++ = u'-';
        out = put_padded(out, second, 3);
        break;
    case KeyKind::SiteFrequency:
        *out++ = u'-';
        out = put_padded(out, second, 3);
        *out++ = u'-';
        out = put_padded(out, third, 3);
        break;
    case KeyKind::Group:
        *out++ = u'-';
        out = put_padded(out, second, 2);
        break;
    case KeyKind::Channel:
    case KeyKind::Talkgroup:
        *out++ = u'-';
        out = put_padded(out, second, 2);
        *out++ = u'-';
        out = put_padded(out, third, 4);
        break;
    case KeyKind::None:
        break;
    }
    return QString(reinterpret_cast<const QChar *>(key), qsizetype(out - key));
}

int key_system(const QString &key)
{
    return number_at(key, 5, 3);
}

int key_site(const QString &key)
{
    return number_at(key, 9, 3);
}

int key_group(const QString &key)
{
    return number_at(key, 9, 2);
}

int key_frequency(const QString &key)
{
    return number_at(key, 13, 3);
}

int key_row(const QString &key)
{
    return number_at(key, 12, 4);
}

std::optional<NodeKey> parse_key(const QString &key)
{
    const KeyKind kind = key_kind(key);
    if (kind == KeyKind::None)
        return std::nullopt;
    int length = 0;
    for (const KindInfo &info : kinds) {
        if (info.kind == kind)
            length = info.length;
    }
    NodeKey parsed;
    parsed.kind = kind;
    parsed.system = key_system(key);
    bool ok = key.size() == length && parsed.system >= 0;
    const auto dash_at = [&](int position) { return key.at(position - 1) == QLatin1Char('-'); };
    switch (kind) {
    case KeyKind::Site:
    case KeyKind::BandPlan:
    case KeyKind::SiteFrequency:
        parsed.site = key_site(key);
        ok = ok && dash_at(8) && parsed.site >= 0;
        if (ok && kind == KeyKind::SiteFrequency) {
            parsed.frequency = key_frequency(key);
            ok = dash_at(12) && parsed.frequency >= 0;
        }
        break;
    case KeyKind::Group:
    case KeyKind::Channel:
    case KeyKind::Talkgroup:
        parsed.group = key_group(key);
        ok = ok && dash_at(8) && parsed.group >= 0;
        if (ok && kind != KeyKind::Group) {
            parsed.row = key_row(key);
            ok = dash_at(11) && parsed.row >= 0;
        }
        break;
    default:
        break;
    }
    if (!ok)
        return std::nullopt;
    return parsed;
}

QString parent_key(const QString &key)
{
    const std::optional<NodeKey> parsed = parse_key(key);
    if (!parsed)
        return QString();
    switch (parsed->kind) {
    case KeyKind::Trunk:
    case KeyKind::QuickGroup:
    case KeyKind::Abp:
    case KeyKind::Site:
    case KeyKind::BandPlan:
    case KeyKind::Group:
        return system_key(parsed->system);
    case KeyKind::SiteFrequency:
        return site_key(parsed->system, parsed->site);
    case KeyKind::Channel:
    case KeyKind::Talkgroup:
        return group_key(parsed->system, parsed->group);
    default:
        return QString();
    }
}

} // namespace model
