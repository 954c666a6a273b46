// The lines of a system file as its planner reads them: the section tag a line starts with,
// where a line ends, the comma-separated fields of a channel or talkgroup line with their row
// number and the checks of their form. They run once per line of every file read, so they are
// written here whole, for the planner's loop to take them in.
#pragma once

#include "model/record_grids.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtAlgorithms>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace model::file_lines {

enum class Tag {
    Other,
    Empty,
    Mdl,
    Zor,
    NumBanks,
    NumChan,
    NumOffs,
    NumBankOffs,
    HasFlags,
    SysData,
    TrnData,
    QglData,
    SiteData,
    SiteTfq,
    PlanData,
    CBank,
    TBank,
    CChan,
    TChan,
};

struct TagName
{
    Tag tag;
    QLatin1String text;
};

// The channel and talkgroup lines, nearly all of a file, are told before the table is read; their
// tags stand in it for the text behind a tag.
inline const TagName tag_names[] = {
    {Tag::CChan, QLatin1String("[C-CHAN]")},
    {Tag::TChan, QLatin1String("[T-CHAN]")},
    {Tag::Mdl, QLatin1String("[MDL]")},
    {Tag::Zor, QLatin1String("[ZOR]")},
    {Tag::NumBanks, QLatin1String("[NUMBANKS]")},
    {Tag::NumChan, QLatin1String("[NUMCHAN]")},
    {Tag::NumOffs, QLatin1String("[NUMOFFS]")},
    {Tag::NumBankOffs, QLatin1String("[NUM_BANK_OFFS]")},
    {Tag::HasFlags, QLatin1String("[HASFLAGS]")},
    {Tag::SysData, QLatin1String("[SYSDATA]")},
    {Tag::TrnData, QLatin1String("[TRNDATA]")},
    {Tag::QglData, QLatin1String("[QGLDATA]")},
    {Tag::SiteData, QLatin1String("[SITEDATA]")},
    {Tag::SiteTfq, QLatin1String("[SITETFQ]")},
    {Tag::PlanData, QLatin1String("[PLANDATA]")},
    {Tag::CBank, QLatin1String("[C-BANK]")},
    {Tag::TBank, QLatin1String("[T-BANK]")},
};

inline Tag tag_of(QStringView line)
{
    if (line.isEmpty())
        return Tag::Empty;
    // A channel or talkgroup line, nearly every line of a file, is told at once: its tag holds no
    // "]" before its last character.
    if (line.size() >= 8) {
        static_assert(sizeof(char16_t) * 8 == 16);
        if (std::memcmp(line.data(), u"[C-CHAN]", 16) == 0)
            return Tag::CChan;
        if (std::memcmp(line.data(), u"[T-CHAN]", 16) == 0)
            return Tag::TChan;
    }
    if (!line.startsWith(QLatin1Char('[')))
        return Tag::Other;
    // Tags hold no "]" inside, so the first one ends the tag a line starts with; one further in
    // than the longest tag ends none of them.
    constexpr qsizetype longest = 15; // "[NUM_BANK_OFFS]"
    const qsizetype within = std::min(line.size(), longest);
    qsizetype end = 1;
    while (end < within && line[end] != QLatin1Char(']'))
        ++end;
    if (end == within)
        return Tag::Other;
    const QStringView tag = line.left(end + 1);
    // Compared here character by character: the tags are short and most differ early.
    const auto is = [tag](QLatin1String name) {
        if (tag.size() != name.size())
            return false;
        for (qsizetype i = 0; i < tag.size(); ++i) {
            if (tag[i].unicode() != uchar(name.data()[i]))
                return false;
        }
        return true;
    };
    for (const TagName &name : tag_names) {
        if (is(name.text))
            return name.tag;
    }
    return Tag::Other;
}

// Where a line that starts at `from` ends (its line feed, or the end of the bytes), and where its
// first carriage return stands (-1: none). Lines are short: they are looked through sixteen bytes
// at a time where the processor compares sixteen at once, for both at once, without a call.
struct LineEnd
{
    qsizetype at;
    qsizetype first_return;
};

inline LineEnd find_line_end(const char *bytes, qsizetype from, qsizetype size)
{
    qsizetype first_return = -1;
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i carriage_return = _mm_set1_epi8('\r');
    for (; size - at >= 16; at += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at));
        const uint feeds = uint(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, feed)));
        uint returns = uint(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, carriage_return)));
        if (feeds != 0)
            returns &= (feeds & (0u - feeds)) - 1; // those before the feed
        if (returns != 0 && first_return < 0)
            first_return = at + qCountTrailingZeroBits(returns);
        if (feeds != 0)
            return {at + qCountTrailingZeroBits(feeds), first_return};
    }
#endif
    for (; at < size; ++at) {
        if (bytes[at] == '\n')
            return {at, first_return};
        if (bytes[at] == '\r' && first_return < 0)
            first_return = at;
    }
    return {size, first_return};
}

// Whether every byte is printable ASCII, a carriage return or a line feed: sixteen at a time
// where the processor compares sixteen at once.
inline bool printable_bytes(QByteArrayView bytes)
{
    const auto printable = [](char b) { return (b >= 32 && b <= 126) || b == '\r' || b == '\n'; };
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(32);
    const __m128i del = _mm_set1_epi8(127);
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i carriage_return = _mm_set1_epi8('\r');
    for (; bytes.size() - at >= 16; at += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes.data() + at));
        // Below the space as signed bytes: the control characters and every byte past ASCII.
        const __m128i refused =
            _mm_or_si128(_mm_cmplt_epi8(chars, space), _mm_cmpeq_epi8(chars, del));
        const __m128i line_ends =
            _mm_or_si128(_mm_cmpeq_epi8(chars, feed), _mm_cmpeq_epi8(chars, carriage_return));
        if (_mm_movemask_epi8(_mm_andnot_si128(line_ends, refused)) != 0)
            return false;
    }
#endif
    return std::all_of(bytes.begin() + at, bytes.end(), printable);
}

// The text behind the tag and its comma.
inline QString behind_tag(QStringView line, Tag tag)
{
    for (const TagName &name : tag_names) {
        if (name.tag == tag)
            return line.mid(name.text.size() + 1).toString();
    }
    return QString();
}

inline QStringView unquoted(QStringView cell)
{
    if (cell.startsWith(QLatin1Char('"')))
        cell = cell.mid(1);
    if (cell.endsWith(QLatin1Char('"')))
        cell.chop(1);
    return cell;
}

// The comma-separated fields of a line, as views into it, and the first value behind the row
// number that does not stand in double quotes. A line has at most one field more than it has
// characters, so the room for them is made once for the line and the fields are written without a
// check each. Where the processor compares eight characters at once, the commas are found eight
// characters at a time.
class Fields
{
public:
    void split(QStringView line)
    {
        if (size_t(line.size()) + 1 > room_) {
            room_ = std::max(size_t(line.size()) + 1, room_ * 2);
            fields_ = std::make_unique<QStringView[]>(room_);
        }
        QStringView *const first = fields_.get();
        QStringView *out = first;
        const QChar *const end = line.data() + line.size();
        const QChar *start = line.data();
        const QChar *at = start;
        first_unquoted_ = -1;
        // Each field is checked for its double quotes as it is found, from the third on.
        const auto take = [&](const QChar *field_end) {
            const bool quoted = field_end - start >= 2 && *start == QLatin1Char('"')
                && *(field_end - 1) == QLatin1Char('"');
            if (!quoted && first_unquoted_ < 0 && out - first >= 2)
                first_unquoted_ = out - first;
            *out++ = QStringView(start, field_end);
        };
#if defined(__SSE2__)
        const __m128i comma = _mm_set1_epi16(',');
        for (; end - at >= 8; at += 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
            // Two bits for each character that is a comma.
            for (uint found = uint(_mm_movemask_epi8(_mm_cmpeq_epi16(chars, comma))); found != 0;
                 found &= found - 1) {
                const QChar *hit = at + qCountTrailingZeroBits(found) / 2;
                found &= found - 1;
                take(hit);
                start = hit + 1;
            }
        }
#endif
        for (; at != end; ++at) {
            if (*at == QLatin1Char(',')) {
                take(at);
                start = at + 1;
            }
        }
        take(end);
        count_ = out - first;
        if (first_unquoted_ < 0)
            first_unquoted_ = count_;
    }
    qsizetype size() const
    {
        return count_;
    }
    QStringView operator[](qsizetype j) const
    {
        return fields_[j];
    }
    // The first field from the third on that is not a value in double quotes; size() for none.
    qsizetype first_unquoted() const
    {
        return first_unquoted_;
    }

private:
    std::unique_ptr<QStringView[]> fields_;
    size_t room_ = 0;
    qsizetype count_ = 0;
    qsizetype first_unquoted_ = 0;
};

// The row a channel or talkgroup line names: 1..9999; 0 for a whole number outside them, whose
// line is skipped (it fits no four-digit key); -1 when the field is no whole number.
inline int row_number(QStringView field)
{
    const bool negative = field.startsWith(QLatin1Char('-'));
    if (negative)
        field = field.mid(1);
    if (field.isEmpty())
        return -1;
    int row = 0;
    for (QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // Past the last row the value no longer matters, only that it is out of range.
        if (row <= last_record_row)
            row = row * 10 + (c.unicode() - '0');
    }
    return !negative && row >= first_record_row && row <= last_record_row ? row : 0;
}

inline std::optional<QString> channel_line_problem(const Fields &fields, bool channel)
{
    if (fields.size() < 2 || row_number(fields[1]) < 0)
        return QStringLiteral("its row number is not a whole number");
    const int expected = channel ? channel_record_cols : talkgroup_record_cols;
    if (fields.size() - 2 < expected)
        return QStringLiteral("it holds %1 values where %2 are expected")
            .arg(fields.size() - 2)
            .arg(expected);
    if (fields.first_unquoted() < fields.size())
        return QStringLiteral("value %1 is not in double quotes").arg(fields.first_unquoted() - 1);
    return std::nullopt;
}

// Whether a field from `from` on holds a value: its double quotes hold anything.
inline bool holds_values(const Fields &fields, qsizetype from)
{
    for (qsizetype j = from; j < fields.size(); ++j) {
        if (fields[j].size() > 2)
            return true;
    }
    return false;
}

// Copies n characters; a record's values are mostly a few characters long, which a copy call
// per value would cost more than the copy itself.
inline QChar *copy_short(const QChar *from, qsizetype n, QChar *to)
{
    static_assert(sizeof(QChar) == 2);
    if (n >= 8) {
        // Eight at a time, the last eight overlapping what was copied already.
        for (qsizetype i = 0; i + 8 <= n; i += 8)
            std::memcpy(to + i, from + i, 16);
        std::memcpy(to + n - 8, from + n - 8, 16);
        return to + n;
    }
    qsizetype i = 0;
    if (n & 4) {
        std::memcpy(to, from, 8);
        i = 4;
    }
    if (n & 2) {
        std::memcpy(to + i, from + i, 4);
        i += 2;
    }
    if (n & 1)
        to[i] = from[i];
    return to + n;
}

} // namespace model::file_lines
