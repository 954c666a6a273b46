/*
 * Reads the text of an older memory file into a LegacyMemoryFile and changes nothing else. Reader
 * goes over the lines in separate passes, each on its own copy of the starting LineCursor: the
 * tagged records first, then the channel blocks, found by position and count, then the trunk
 * frequencies, whose pass depends on what the first one found. Groups, sites and frequencies get
 * their numbers by counting lines. Faults are gathered as problems, not thrown, so a caller has to
 * look at the compatible flag and the problems before using the records.
 */
#include "files/legacy_memory_file.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "core/positions.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace files {

namespace {

// Looked for anywhere in the first line, in exact case; one match is enough.
const char *const format_texts[] = {"ZOR246 MEM V1.00", "ZOR246 MEM V1.01", "ZOR246 MEM V1.03",
    "ZOR230 MEM V1.02", "ZOR330R MEM V1.00", "ZOR996 MEM V1.00", ".m96"};

// Tags are compared with their exact case and length; for two of them the comma after the tag
// belongs to the comparison.
const QLatin1String system_tag("SYSDATA#,");
const QLatin1String group_tag("GROUPDATA#,");
// No record tag is the beginning of another, so the order of the tests in read does not matter; a
// new tag has to keep to this.
const QLatin1String site_tag("SITESET#");
const QLatin1String site_frequency_tag("SITEFR#");
const QLatin1String band_plan_tag("SBP#");
const QLatin1String channel_tag("CHN,");
const QLatin1String trunk_frequency_tag("TRKFR#");

// The head lines before the channel-count line, which stands on line 25.
constexpr int channel_count_line = 25;

// Works on a copy, so the line stays whole for the reads of its other fields.
QString field(const QString &line, int n)
{
    QString copy = line;
    return core::get_field_unquoted(copy, n, 0);
}

// A field read leniently as a number; one too large to be a number reads as 0.
double number(const QString &text)
{
    const double value = core::leading_number(text);
    return std::isfinite(value) ? value : 0;
}

// Only exactly 1 counts as on; 2 or 0.5 gives "0".
QString flag_of(double n)
{
    return n == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<LegacySystemKind> system_kind_of(const QString &code)
{
    // Some codes are compared as text and some as numbers, so "01" names no system.
    if (code == QLatin1String("0") || code == QLatin1String("12"))
        return LegacySystemKind::Conventional;
    if (code == QLatin1String("1") || code == QLatin1String("2"))
        return LegacySystemKind::MotorolaCustom;
    if (code == QLatin1String("11"))
        return LegacySystemKind::Ltr;
    const double n = number(code);
    // A range, so a code such as "3.5" belongs here as well, while the kinds below need their
    // exact number.
    if (n >= 3 && n <= 7)
        return LegacySystemKind::Motorola800;
    if (n == 8)
        return LegacySystemKind::EdacsNarrow;
    if (n == 9)
        return LegacySystemKind::EdacsWide;
    if (n == 10)
        return LegacySystemKind::EdacsScat;
    // The text "12" was caught above; this takes its other spellings, such as "012". There is no
    // such second test for 11, so "011" is unknown.
    if (n == 12)
        return LegacySystemKind::Conventional;
    if (n == 13)
        return LegacySystemKind::P25;
    return std::nullopt;
}

// "LAT", the latitude, "LON", the longitude, "ZLV" and the range code; markers missing or out of
// order leave the default position.
LegacyPosition system_position(const QString &text)
{
    LegacyPosition position;
    const qsizetype latitude_at = text.indexOf(QLatin1String("LAT"));
    const qsizetype longitude_at = text.indexOf(QLatin1String("LON"));
    const qsizetype range_at = text.indexOf(QLatin1String("ZLV"));
    if (latitude_at < 0 || longitude_at < 0 || range_at < 0
        || !(latitude_at < longitude_at && longitude_at < range_at))
        return position;
    // Each value is the text from the end of its marker to the next marker, the 3 being the
    // marker's length. With "LAT" at 0 and "LON" at 12, the latitude is the nine characters from 3
    // on.
    position.latitude = core::record_position_text(
        text.mid(latitude_at + 3, longitude_at - latitude_at - 3), core::Axis::Latitude);
    position.longitude = core::record_position_text(
        text.mid(longitude_at + 3, range_at - longitude_at - 3), core::Axis::Longitude);
    // Only the one character after the marker is the code: "ZLV4" gives code 4 and so the range
    // "10". The enabled flag is not part of this text; read_system sets it afterwards.
    position.range = legacy_range(number(text.mid(range_at + 3, 1)));
    return position;
}

// Stricter than number(): apart from blanks at the ends, the whole text has to be a number, so
// "25x" fails.
bool is_number(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// The twelve values of a band-plan record: each row's base, upper frequency, step and offset.
QStringList band_plan_values(QString line)
{
    // Takes the leading zero off these four steps: step + 1 points past the first character, so
    // ",010.0," becomes ",10.0,". The commas on both sides keep a longer value that contains the
    // same digits from being changed.
    for (const char *step : {"010.0", "012.5", "015.0", "020.0"}) {
        const QString written = QLatin1Char(',') + QLatin1String(step) + QLatin1Char(',');
        line.replace(written, QLatin1Char(',') + QLatin1String(step + 1) + QLatin1Char(','));
    }
    QStringList values;
    // The rows start at fields 2, 5 and 8 with three fields each; the result has four values a
    // row, as the upper frequency is worked out and put in second.
    for (int row = 0; row < 3; ++row) {
        const QString base = field(line, 2 + 3 * row);
        const QString step = field(line, 3 + 3 * row);
        const QString offset = field(line, 4 + 3 * row);
        double last = 759;
        // A row ends one channel before the offset of the next row, which stands in field 7 or 10.
        // A next offset of 0 counts as 760, so the row then runs to 759, as the last row does.
        if (row < 2) {
            const double next = number(field(line, 7 + 3 * row));
            last = (next == 0 ? 760 : next) - 1;
        }
        // The division by 1000 brings the step to the unit of the base. Base 851.0125, step 25.0,
        // offset 0 and a next offset of 720 give last = 719, and 851.0125 + 25 * 719 / 1000 =
        // 868.9875. When base or step is no number, the upper stays empty.
        QString upper;
        if (is_number(base) && is_number(step))
            upper = core::shortest_number_text(base.trimmed().toDouble()
                + step.trimmed().toDouble() * (last - number(offset)) / 1000);
        values << base << upper << step << offset;
    }
    return values;
}

// The file's lines one after another, from the first: read in place from the file's text, or the
// items of a list. A line costs no copy until it turns out to hold a record, and no line is kept:
// a file of nothing but line ends holds millions of them.
class LineCursor
{
public:
    // The cursor keeps only a pointer, so the text or list has to live as long as the cursor and
    // the views it gives. A copy takes over the place reached, which is how each pass can begin
    // again at the first line.
    explicit LineCursor(const QString &text)
        : text_(&text)
    { }
    explicit LineCursor(const QStringList &lines)
        : list_(&lines)
    { }

    // The next line, false after the last. A line of the text ends at a line feed, without the
    // carriage return before it; the empty text behind a final line feed is no line (as
    // core::split_lines reads a text).
    bool next(QStringView &line)
    {
        if (list_) {
            if (index_ >= list_->size())
                return false;
            line = list_->at(index_++);
            return true;
        }
        // Behind a final line feed start_ equals the size, and behind a last line without one it
        // is one more; both end here, so "ab" gives one line with or without a line feed after it.
        if (start_ >= text_->size())
            return false;
        qsizetype end = text_->indexOf(QLatin1Char('\n'), start_);
        if (end < 0)
            end = text_->size();
        line = QStringView(*text_).sliced(start_, end - start_);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        start_ = end + 1;
        ++index_;
        return true;
    }
    // The number of the line `next` gave last (the first is line 1).
    int number() const { return int(std::min<qsizetype>(index_, INT_MAX)); }

private:
    // One of the two is set, by the constructor used, and next goes by which.
    const QString *text_ = nullptr;
    const QStringList *list_ = nullptr;
    qsizetype start_ = 0;
    // Counts the lines given so far and, for a list, is also the next item; it is 0 until next is
    // first called.
    qsizetype index_ = 0;
};

// Serves for one read: the result is moved out at the end, so each file takes a Reader of its own.
class Reader
{
public:
    explicit Reader(LineCursor lines)
        : lines_(lines)
    { }

    LegacyMemoryFile read();

private:
    void problem(int line, const QString &reason) { file_.problems.push_back({line, reason}); }
    void read_system(const QString &line, int at);
    void read_group(const QString &line, int at);
    void read_site(const QString &line, int at);
    void read_site_frequency(const QString &line, int at);
    // The number of lines of a group's channel block, or none (and a problem) for a count that
    // is not a whole number of lines in digits.
    std::optional<int> channel_count(const QString &text, int group);
    void read_channels();
    void read_trunk_frequencies();

    // Where every pass over the lines starts.
    const LineCursor lines_;
    LegacyMemoryFile file_;
    // The position of the latest system or site line, which the group lines after it take over.
    LegacyPosition position_;
    // Groups and sites are counted by line, refused ones too, so a problem can name the number
    // reached.
    int groups_ = 0;
    int sites_ = 0;
    int site_frequencies_ = 0;
    bool system_seen_ = false;
};

LegacyMemoryFile Reader::read()
{
    LineCursor cursor = lines_;
    QStringView first_line;
    const QString first = cursor.next(first_line) ? first_line.toString() : QString();
    for (const char *text : format_texts)
        file_.compatible = file_.compatible || first.contains(QLatin1String(text));
    // An unknown format ends the read without records or problems, so only the compatible flag
    // tells the caller.
    if (!file_.compatible)
        return std::move(file_);

    // The cursor goes on behind the first line, so a tag standing there is not seen.
    for (QStringView line; cursor.next(line);) {
        const int at = cursor.number();
        if (line.startsWith(system_tag)) {
            read_system(line.toString(), at);
        } else if (line.startsWith(group_tag)) {
            read_group(line.toString(), at);
        } else if (line.startsWith(site_tag)) {
            read_site(line.toString(), at);
        } else if (line.startsWith(site_frequency_tag)) {
            read_site_frequency(line.toString(), at);
        } else if (line.startsWith(band_plan_tag)) {
            LegacyRecordLine record;
            record.kind = LegacyRecordLine::BandPlan;
            record.line = at;
            // A band plan belongs to the latest site line before it; ahead of any site line this
            // is 0.
            record.site = sites_;
            record.values = band_plan_values(line.toString());
            file_.records.push_back(std::move(record));
        }
    }
    if (!system_seen_)
        problem(0, QStringLiteral("it holds no system line (\"SYSDATA#\")"));
    read_channels();
    // Has to come after the loop above, since it asks for the sites and the system found there.
    read_trunk_frequencies();
    return std::move(file_);
}

void Reader::read_system(const QString &line, int at)
{
    if (system_seen_) {
        problem(at, QStringLiteral("a second system line; a file holds one system"));
        return;
    }
    system_seen_ = true;
    LegacyRecordLine record;
    record.kind = LegacyRecordLine::System;
    record.line = at;
    record.name = field(line, 1);
    record.quick_key = legacy_quick_key(number(field(line, 2)));
    const QString code = field(line, 10);
    const std::optional<LegacySystemKind> kind = system_kind_of(code);
    if (!kind)
        problem(at, QStringLiteral("the system type code \"%1\" is unknown").arg(code));
    // An unknown code goes on as conventional, so the rest of the file can still be read and its
    // faults named; the problem just noted gets the file refused by the import.
    record.system_kind = kind.value_or(LegacySystemKind::Conventional);
    // Kept in position_ for the group lines that follow.
    position_ = system_position(field(line, 18));
    position_.enabled = flag_of(number(field(line, 20)));
    record.position = position_;
    file_.records.push_back(std::move(record));
}

void Reader::read_group(const QString &line, int at)
{
    // Every group line uses up a number, taken over or not.
    const int group = groups_++;
    if (group >= legacy_group_count) {
        problem(at,
            QStringLiteral("group line %1; a system holds %2 groups")
                .arg(group + 1)
                .arg(legacy_group_count));
        return;
    }
    LegacyRecordLine record;
    record.kind = LegacyRecordLine::Group;
    record.line = at;
    record.number = group;
    // Compared as text, so "01" does not take the group over.
    record.taken_over = field(line, 5) == QLatin1String("1");
    record.name = field(line, 1);
    record.quick_key = field(line, 3);
    // Unlike the keys of systems and sites, a group's key is not lowered by one: "10" becomes "0",
    // an empty field becomes ".", and the rest stay as written.
    if (record.quick_key == QLatin1String("10"))
        record.quick_key = QStringLiteral("0");
    else if (record.quick_key.isEmpty())
        record.quick_key = QStringLiteral(".");
    record.position = position_;
    file_.records.push_back(std::move(record));
}

void Reader::read_site(const QString &line, int at)
{
    const int site = ++sites_;
    // Comes before the limit test, so that the frequency lines behind a refused site do not count
    // on from the site before it.
    site_frequencies_ = 0;
    if (site > legacy_max_site_number) {
        problem(at,
            QStringLiteral("site line %1; a system holds %2 sites")
                .arg(site)
                .arg(legacy_max_site_number));
        return;
    }
    position_ = LegacyPosition();
    position_.latitude = core::record_position_text(field(line, 12), core::Axis::Latitude);
    position_.longitude = core::record_position_text(field(line, 13), core::Axis::Longitude);
    position_.range = legacy_range(number(field(line, 14)));
    position_.enabled = flag_of(number(field(line, 15)));
    LegacyRecordLine record;
    record.kind = LegacyRecordLine::Site;
    record.line = at;
    record.number = site;
    record.site = site;
    record.name = field(line, 1);
    record.quick_key = legacy_quick_key(number(field(line, 2)));
    record.position = position_;
    file_.records.push_back(std::move(record));
}

void Reader::read_site_frequency(const QString &line, int at)
{
    const int number_in_site = ++site_frequencies_;
    if (number_in_site > legacy_max_site_number) {
        problem(at,
            QStringLiteral("site frequency %1 of a site; a site holds %2")
                .arg(number_in_site)
                .arg(legacy_max_site_number));
        return;
    }
    const QString digits = field(line, 1);
    LegacyRecordLine record;
    record.kind = LegacyRecordLine::SiteFrequency;
    record.line = at;
    record.number = number_in_site;
    record.site = sites_;
    // Puts the point between the first four and the last four digits: "08510250" becomes
    // "0851.0250".
    record.values << digits.left(4) + QLatin1Char('.') + digits.right(4)
                  << core::shortest_number_text(number(field(line, 2)));
    file_.records.push_back(std::move(record));
}

std::optional<int> Reader::channel_count(const QString &text, int group)
{
    // A count says where the next group's block begins: one that is not a whole number of
    // lines would shift every block after it.
    const QString count = text.trimmed();
    const core::NumberReading<qint64> lines =
        core::read_whole_number(count, 0, legacy_max_channel_count);
    // A second test beside the number reader's: each character has to be 0 to 9, so a sign or a
    // decimal point is refused even if the reader takes it.
    const bool digits = !count.isEmpty() && std::all_of(count.begin(), count.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (lines && digits)
        return int(*lines);
    QString reason;
    // Picks the wording by the kind of fault: no count, below 0, above the limit, or else the text
    // itself in quotes.
    if (count.isEmpty())
        reason = QStringLiteral("group %1 has no channel count").arg(group);
    else if (lines.fault == core::NumberFault::TooLow)
        reason = QStringLiteral("group %1 counts %2 channels; a count is 0 or more")
                     .arg(group)
                     .arg(count);
    else if (lines.fault == core::NumberFault::TooHigh && digits)
        reason = QStringLiteral("group %1 counts %2 channels; a group holds %3")
                     .arg(group)
                     .arg(count)
                     .arg(legacy_max_channel_count);
    else
        reason = QStringLiteral("group %1 counts \"%2\" channels; a count is a whole number in "
                                "digits")
                     .arg(group)
                     .arg(count);
    problem(channel_count_line, reason);
    return std::nullopt;
}

void Reader::read_channels()
{
    LineCursor cursor = lines_;
    QStringView counts_line;
    while (cursor.number() < channel_count_line) {
        if (!cursor.next(counts_line))
            return;
    }
    const QString counts = counts_line.toString();
    for (int g = 0; g < legacy_group_count; ++g) {
        const std::optional<int> count = channel_count(field(counts, g + 1), g);
        // After a bad count the start of the later blocks is unknown, so the pass stops; the
        // groups read so far stay, and the problem is already noted.
        if (!count)
            return;
        file_.channels[size_t(g)].reserve(size_t(*count));
        for (int row = 1; row <= *count; ++row) {
            QStringView view;
            if (!cursor.next(view))
                return;
            // A line without the tag still uses up its row: when the second of three lines is no
            // channel, rows 1 and 3 remain.
            if (!view.startsWith(channel_tag))
                continue;
            const QString line = view.toString();
            LegacyChannel channel;
            channel.row = row;
            channel.line = cursor.number();
            channel.fields.reserve(5);
            for (int f = 1; f <= 5; ++f)
                channel.fields << field(line, f);
            file_.channels[size_t(g)].push_back(std::move(channel));
        }
    }
}

void Reader::read_trunk_frequencies()
{
    // Trunk frequencies matter only to a trunked system without site lines, as they go to the one
    // site made for it. conventional() searches the records, which the first pass has filled by
    // now.
    if (sites_ > 0 || !system_seen_ || file_.conventional())
        return;
    LineCursor cursor = lines_;
    QStringView view;
    cursor.next(view); // the free first line
    while (cursor.next(view)) {
        const int at = cursor.number();
        if (!view.startsWith(trunk_frequency_tag))
            continue;
        const QString line = view.toString();
        // Past the limit each further line gives a problem and is left out, while the pass goes
        // on.
        if (int(file_.trunk_frequencies.size()) >= legacy_max_site_number) {
            problem(at,
                QStringLiteral("trunk frequency %1; a site holds %2")
                    .arg(file_.trunk_frequencies.size() + 1)
                    .arg(legacy_max_site_number));
            continue;
        }
        file_.trunk_frequencies.push_back(
            {at, field(line, 1), core::shortest_number_text(number(field(line, 3)))});
    }
}

} // namespace

// Also false when no system line was read, so false alone does not mean a trunked system;
// read_trunk_frequencies tests for the system line apart.
bool LegacyMemoryFile::conventional() const
{
    const LegacyRecordLine *line = system();
    return line && line->system_kind == LegacySystemKind::Conventional;
}

// Null when there is no system line. The pointer leads into this object's records and must not be
// kept past a change to them.
const LegacyRecordLine *LegacyMemoryFile::system() const
{
    for (const LegacyRecordLine &record : records) {
        if (record.kind == LegacyRecordLine::System)
            return &record;
    }
    return nullptr;
}

// The cursor points into the caller's list, which lasts through the call; the result holds strings
// of its own.
LegacyMemoryFile read_legacy_memory_file(const QStringList &lines)
{
    return Reader(LineCursor(lines)).read();
}

LegacyMemoryFile read_legacy_memory_file_text(const QString &text)
{
    return Reader(LineCursor(text)).read();
}

// Moves the keys down by one: 1 gives "0" and 10 gives "9", while 0 and anything below give ".".
QString legacy_quick_key(double n)
{
    return n > 0 ? core::shortest_number_text(n - 1) : QStringLiteral(".");
}

QString legacy_range(double code)
{
    // Both limits are set before the lookup and keep its index within 0 to 6: code 9 becomes 7 and
    // gives "50", code 0 becomes 1 and gives "1".
    if (code > 7)
        code = 7;
    if (code <= 0)
        code = 1;
    static const char *const ranges[] = {"1", "3", "5", "10", "20", "30", "50"};
    // Only a whole code picks from the list; a fraction goes out as its own number, so 2.5 gives
    // "2.5".
    if (code == std::floor(code))
        return QLatin1String(ranges[int(code) - 1]);
    return core::shortest_number_text(code);
}

} // namespace files
