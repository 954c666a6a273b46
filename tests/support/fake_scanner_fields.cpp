/*
 * Describes the comma-separated lines of the fake scanner's records as data: a builder lists a
 * record's fields in answer order, and one reader and one writer work from that list. A table is
 * built anew for each call from the model, system type and protection in the context, so nothing
 * is kept between calls. A get turns a record and the caller's links into strings; a set tests a
 * split line and writes to the record once the whole line has passed. A site's two band plans
 * repeat rows of like fields and are handled by hand after the tables.
 */
#include "support/fake_scanner_fields.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace test {

namespace {

using Rule = std::function<bool(const QString &)>;

// One field of a record's get and set.
template<typename T>
struct Field
{
    // Value reads and writes a member of the record, Reserved is answered blank and ignored in a
    // set, and Given is copied from the list the caller passes to get().
    enum class Kind { Value, Reserved, Given };
    Kind kind = Kind::Reserved;
    QString T::*member = nullptr; // Value: where the record keeps it
    int given = -1; // Given: its place among the values the caller gives (the links)
    Rule rule; // Value: the form a set must take
    bool applies = true; // Value: false for a field of other system types or models
    bool in_get = true;
    bool in_set = true;
    bool present = true; // false: a field of the P2 models on another model, absent from the line
    bool shown_protected = false; // answered while the system is protected
    std::function<QString(const QString &)> stored; // what a set keeps, when not the text itself
};

// A record's table, written in the order of its get.
template<typename T>
class Table
{
public:
    // Appends a field and returns the table for chaining. The modifiers below act on
    // fields.back(), so they must follow directly on the field they are meant for.
    Table &value(QString T::*member, Rule rule, bool applies = true)
    {
        Field<T> f;
        f.kind = Field<T>::Kind::Value;
        f.member = member;
        f.rule = std::move(rule);
        f.applies = applies;
        fields.push_back(std::move(f));
        return *this;
    }
    // A default Field is Reserved and stands in both lines: it is blank in an answer, and a set
    // must still supply a place for it.
    Table &reserved(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            fields.push_back(Field<T> {});
        return *this;
    }
    // Indexes the scanner hands out: answered, protected or not, and never set.
    Table &links(int count)
    {
        // given_ runs on across calls, so links(1) followed later by links(6) takes place 0 and
        // then places 1 to 6 of the caller's list. The order of links() calls is therefore the
        // order the caller must pass.
        for (int i = 0; i < count; ++i) {
            Field<T> f;
            f.kind = Field<T>::Kind::Given;
            f.given = given_++;
            f.in_set = false;
            f.shown_protected = true;
            fields.push_back(std::move(f));
        }
        return *this;
    }
    // The last field is answered but takes no part in a set.
    Table &get_only()
    {
        // After reserved(n) or links(n) this changes the last of the n fields, not the whole run.
        fields.back().in_set = false;
        return *this;
    }
    // The last field stands in the set's line only.
    Table &set_only()
    {
        fields.back().in_get = false;
        return *this;
    }
    // The argument lets a table take the flag back from a link, as group_table() does for the type
    // letter.
    Table &shown_protected(bool shown = true)
    {
        fields.back().shown_protected = shown;
        return *this;
    }
    // An absent field drops out of both lines and shortens them, unlike one that does not apply,
    // which keeps its place and is blank.
    Table &present(bool present)
    {
        fields.back().present = present;
        return *this;
    }
    // The function runs after the rule has accepted the text, so it may rely on the field's form.
    Table &stored(std::function<QString(const QString &)> how)
    {
        fields.back().stored = std::move(how);
        return *this;
    }

    // Walks the fields in table order and emits one string for each that is present in a get.
    // Protection blanks a field but never removes it, so the number of fields does not depend on
    // it.
    QStringList get(const T &record, bool protect, const QStringList &given) const
    {
        QStringList out;
        for (const Field<T> &f : fields) {
            if (!f.in_get || !f.present)
                continue;
            // Stays empty for a reserved field and for one that does not apply, since no branch
            // below assigns it.
            QString text;
            if (protect && !f.shown_protected)
                text = QString();
            else if (f.kind == Field<T>::Kind::Given)
                text = given.value(f.given);
            else if (f.kind == Field<T>::Kind::Value && f.applies)
                text = record.*(f.member);
            out << text;
        }
        return out;
    }

    // Works in two passes: the first judges every field and collects the new texts, the second
    // writes them. A refusal at any field thus leaves the record as it was. Protection is tested
    // first, so even a malformed line to a protected system gives NotAllowed.
    FakeSetResult set(T &record, bool protect, const QStringList &line) const
    {
        if (protect)
            return FakeSetResult::NotAllowed;
        // The two extra fields are the command's name and the index. A group has seven settable
        // fields (name, quick key, lockout, latitude, longitude, range, GPS), so its line must
        // hold nine.
        const auto count = std::count_if(
            fields.begin(), fields.end(), [](const Field<T> &f) { return f.in_set && f.present; });
        if (line.size() != count + 2)
            return FakeSetResult::Refused;
        std::vector<std::pair<QString T::*, QString>> kept;
        int at = 2;
        for (const Field<T> &f : fields) {
            if (!f.in_set || !f.present)
                continue;
            // The position advances before any test, because ignored and blank fields use up a
            // place too. Skipping the increment for them would shift every later field.
            const QString &text = line.at(at++);
            // A blank keeps the value; a reserved field and one of other types or models are
            // ignored, whatever they hold.
            if (f.kind != Field<T>::Kind::Value || !f.applies || text.isEmpty())
                continue;
            if (!f.rule(text))
                return FakeSetResult::Refused;
            // Holds the member pointer with the text to store, so the second pass needs no rules
            // and cannot fail halfway.
            kept.emplace_back(f.member, f.stored ? f.stored(text) : text);
        }
        for (const auto &[member, text] : kept)
            record.*member = text;
        return FakeSetResult::Stored;
    }

    std::vector<Field<T>> fields;

private:
    // The place the next link takes in the caller's list.
    int given_ = 0;
};

// ---- the forms of the fields ---------------------------------------------------------------

Rule from_to(int low, int high)
{
    // The bounds are captured by value, as the rule outlives this call inside the table.
    return [=](const QString &t) { return fake_whole_number(t, low, high); };
}

Rule on_off()
{
    return from_to(0, 1);
}

// An exact, case-sensitive choice. An empty list refuses everything, which matters only where a
// set asks the rule.
Rule words(const QStringList &list)
{
    return [=](const QString &t) { return list.contains(t); };
}

// The empty text needs its own test, because all_of is true for an empty range.
bool digits(QStringView text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// At most 16 printable ASCII characters, space to "~".
Rule name()
{
    // An empty text would pass, but Table::set() skips blanks before it asks a rule.
    return [](const QString &t) {
        return t.size() <= 16 && std::all_of(t.begin(), t.end(), [](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
        });
    };
}

// A name of spaces only is the default, the empty name.
QString stored_name(const QString &text)
{
    // A blank field keeps the old name, so a text of spaces is the way to clear one. "   " is
    // stored as "", while " A " is stored with its spaces.
    return text.trimmed().isEmpty() ? QString() : text;
}

// Takes a single dot or a number up to the given limit: 99 for systems and sites, 9 for groups and
// startup keys.
Rule key(int high)
{
    return
        [=](const QString &t) { return t == QLatin1String(".") || fake_whole_number(t, 0, high); };
}

Rule delay_times()
{
    // A list, not a range: "3" is refused although it lies between two accepted values.
    return words({QStringLiteral("-10"), QStringLiteral("-5"), QStringLiteral("-2"),
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
        QStringLiteral("10"), QStringLiteral("30")});
}

Rule number_tag()
{
    // The number must be in plain form, so "7" is taken and "007" is refused.
    return
        [](const QString &t) { return t == QLatin1String("NONE") || fake_whole_number(t, 0, 999); };
}

Rule p25_wait()
{
    // Takes multiples of 100 up to 1000: "300" passes and "350" does not. toInt() needs no check
    // of its own, as the first test has proved the text a number.
    return [](const QString &t) { return fake_whole_number(t, 0, 1000) && t.toInt() % 100 == 0; };
}

bool hexadecimal(const QString &text, int width, int low, int high)
{
    // Lower-case digits are refused, leading zeros are not; a caller that forbids those tests for
    // them itself. The callers pass widths of at most 7, so the value fits an int.
    if (text.isEmpty() || text.size() > width
        || !std::all_of(text.begin(), text.end(), [](QChar c) {
               return c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
           }))
        return false;
    const int value = text.toInt(nullptr, 16);
    return value >= low && value <= high;
}

// "SRCH" or a hexadecimal NAC; a channel's on the P2 models also a colour code 1000-100F.
Rule nac(bool colour_codes)
{
    // The four-character case needs its own range: "FFF" passes as a plain NAC and "1005" where
    // colour codes are allowed, but "0293" is refused by both.
    return [=](const QString &t) {
        return t == QLatin1String("SRCH") || hexadecimal(t, 3, 0, 0xFFF)
            || (colour_codes && t.size() == 4 && hexadecimal(t, 4, 0x1000, 0x100F));
    };
}

Rule fleet_blocks()
{
    // Exactly eight characters, each a digit or a letter A to E; "F" and lower-case letters are
    // refused.
    return [](const QString &t) {
        return t.size() == 8 && std::all_of(t.begin(), t.end(), [](QChar c) {
            return c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('E'));
        });
    };
}

// Degrees at most 90 (180), minutes and seconds 0 to 59, hundredths, then the hemisphere.
Rule position(int degree_digits, const char *hemispheres)
{
    // With two degree digits the text has 8 digits and a letter, with three it has 9 and a letter.
    // "40304550N" reads as 40 degrees, 30 minutes, 45 seconds and 50 hundredths north.
    const int digit_count = degree_digits + 6; // degrees, minutes, seconds, hundredths
    const int limit = degree_digits == 2 ? 90 : 180;
    // The lambda captures the hemispheres as a pointer, not a copy, so the argument must outlive
    // the table; the string literals passed here do.
    return [=](const QString &t) {
        // The length is tested first because first(digit_count) needs that many characters to be
        // there.
        if (t.size() != digit_count + 1 || !digits(QStringView(t).first(digit_count))
            || !QByteArray(hemispheres).contains(t.back().toLatin1()))
            return false;
        const int degrees = t.left(degree_digits).toInt();
        const int minutes = t.mid(degree_digits, 2).toInt();
        const int seconds = t.mid(degree_digits + 2, 2).toInt();
        const int hundredths = t.mid(degree_digits + 4, 2).toInt();
        // The limit itself is allowed only with nothing after it: "90000000N" passes, "90000001N"
        // does not.
        return minutes <= 59 && seconds <= 59
            && (degrees < limit || (degrees == limit && !minutes && !seconds && !hundredths));
    };
}

// 1 to 8 digits of 100 Hz, 25 to 1300 MHz.
Rule frequency()
{
    // The length test comes before the conversion, so at most 99999999 reaches toInt() and it
    // cannot overflow.
    return [](const QString &t) {
        return t.size() <= 8 && digits(t) && t.toInt() >= 250000 && t.toInt() <= 13000000;
    };
}

// Pads on the left so that stored frequencies have one width: a set of "1625500" (162.55 MHz) is
// answered as "01625500".
QString eight_digits(const QString &text)
{
    return text.rightJustified(8, QLatin1Char('0'));
}

// 0 none, 127 search, 64-113 CTCSS, 128 up to the model's last DCS code.
Rule tone_code(int last)
{
    // The ranges leave gaps, so 1 to 63 and 114 to 126 are refused.
    return [=](const QString &t) {
        return fake_whole_number(t, 0, 0) || fake_whole_number(t, 64, 113)
            || fake_whole_number(t, 127, 127) || fake_whole_number(t, 128, last);
    };
}

// 1 to 16 hexadecimal digits, ":" and "-".
Rule talkgroup_id()
{
    // Letters of either case pass, and the text is stored as it was written, without changing
    // case.
    return [](const QString &t) {
        return !t.isEmpty() && t.size() <= 16 && std::all_of(t.begin(), t.end(), [](QChar c) {
            return c.isDigit()
                || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
                || c == QLatin1Char(':') || c == QLatin1Char('-');
        });
    };
}

// Compares whole type names, with case.
bool one_of(const QString &type, std::initializer_list<const char *> types)
{
    return std::any_of(
        types.begin(), types.end(), [&type](const char *t) { return type == QLatin1String(t); });
}

// ---- the records ----------------------------------------------------------------------------

Table<FakeSystem> system_table(const FakeRecordContext &c)
{
    // A field that needs P25 stays in the line on other models; it is answered blank there and a
    // set ignores it.
    const bool p25 = c.model.p25;
    Table<FakeSystem> t;
    // The empty word list would refuse any text, but get_only() keeps the field out of a set, so
    // the rule is never asked.
    t.value(&FakeSystem::type, words({})).get_only().shown_protected();
    t.value(&FakeSystem::name, name()).shown_protected().stored(stored_name);
    t.value(&FakeSystem::quick_key, key(99));
    t.value(&FakeSystem::hold_time, from_to(0, 255));
    t.value(&FakeSystem::lockout, on_off());
    t.value(&FakeSystem::delay_time, delay_times());
    // The links are, in order, the previous and next system, the head and tail of the chain below,
    // and the position, as sin_answer() lists them.
    t.reserved(5).links(5);
    t.value(&FakeSystem::startup_key, key(9));
    // The sixth reserved field is added by its own call because set_only() changes just the last
    // one. A set's line therefore has six reserved places here where the answer has five.
    t.reserved(5).reserved().set_only();
    t.value(&FakeSystem::number_tag, number_tag());
    t.value(&FakeSystem::agc_analog, on_off(), p25);
    t.value(&FakeSystem::agc_digital, on_off(), p25);
    t.value(&FakeSystem::p25_wait, p25_wait(), p25);
    // The protect flag is given when the system is made, never by a set.
    t.value(&FakeSystem::protect, on_off()).get_only();
    t.reserved().get_only();
    return t;
}

Table<FakeTrunk> trunk_table(const FakeRecordContext &c)
{
    const QString &type = c.type;
    const bool motorola = type == QLatin1String("MOT");
    Table<FakeTrunk> t;
    t.value(&FakeTrunk::id_search, on_off());
    t.value(&FakeTrunk::status_bit, on_off(), motorola);
    // The highest end code depends on the model: 2 with P25, 1 without.
    t.value(&FakeTrunk::end_code, from_to(0, c.model.p25 ? 2 : 1), motorola);
    t.value(&FakeTrunk::edacs_id_format, on_off(), one_of(type, {"EDC", "EDS"}));
    t.reserved(2);
    t.value(&FakeTrunk::alert_tone, from_to(0, 9));
    t.value(&FakeTrunk::alert_level, from_to(0, 15));
    t.value(&FakeTrunk::fleet_map, from_to(0, 16), motorola);
    t.value(&FakeTrunk::custom_fleet_map, fleet_blocks(), motorola);
    // First the head and tail of the system's groups, then the lockout list's two links, as
    // trn_answer() gives them.
    t.reserved(10).links(4);
    t.value(&FakeTrunk::p25_id_format, on_off(), one_of(type, {"MOT", "P25S", "P25F"}));
    // A model without alert colours has an empty list, which would refuse any text; marking the
    // field as not applying makes a set ignore it instead.
    t.value(&FakeTrunk::alert_color, words(c.model.colours), !c.model.colours.isEmpty());
    t.value(&FakeTrunk::alert_pattern, from_to(0, c.model.last_pattern));
    t.value(&FakeTrunk::p25_nac, nac(false), c.model.p25);
    t.value(&FakeTrunk::priority_id_scan, on_off());
    return t;
}

Table<FakeSite> site_table(const FakeRecordContext &c)
{
    const QString &type = c.type;
    Table<FakeSite> t;
    t.reserved().get_only();
    t.value(&FakeSite::name, name()).stored(stored_name);
    t.value(&FakeSite::quick_key, key(99));
    t.value(&FakeSite::hold_time, from_to(0, 255));
    t.value(&FakeSite::lockout, on_off());
    t.value(&FakeSite::modulation,
        words({QStringLiteral("AUTO"), QStringLiteral("FM"), QStringLiteral("NFM")}));
    t.value(&FakeSite::attenuator, on_off());
    // Documented as "always 1"; 0 or 1 is taken.
    t.value(&FakeSite::control_only, on_off());
    // Previous and next site, the system's index, the head and tail of the site's frequencies, and
    // the site's position, in the order of sif_answer().
    t.reserved(2).links(6);
    t.value(&FakeSite::startup_key, key(9));
    t.value(&FakeSite::latitude, position(2, "NS"));
    t.value(&FakeSite::longitude, position(3, "EW"));
    t.value(&FakeSite::range, from_to(1, 250));
    t.value(&FakeSite::gps_enable, on_off());
    t.reserved();
    // The condition names the same types as motorola_plan(), and set_band_rows() reads the value
    // kept here before it takes rows.
    t.value(&FakeSite::band_type,
        words({QStringLiteral("STD"), QStringLiteral("SPL"), QStringLiteral("CUSTOM")}),
        one_of(type, {"MOT", "EDC", "EDS"}));
    t.value(&FakeSite::edacs_type, words({QStringLiteral("WIDE"), QStringLiteral("NARROW")}),
        type == QLatin1String("EDC"));
    t.value(&FakeSite::p25_wait, p25_wait(), c.model.p25);
    t.reserved();
    return t;
}

Table<FakeTrunkFrequency> frequency_table(const FakeRecordContext &c)
{
    const QString &type = c.type;
    // The channel numbers of each type; the others have none.
    int last_lcn = -1;
    if (type == QLatin1String("EDC"))
        last_lcn = 30;
    else if (type == QLatin1String("LTR"))
        last_lcn = 20;
    else if (one_of(type, {"TRBO", "DMR"}))
        last_lcn = 4094;
    const bool scat = type == QLatin1String("EDS");
    Table<FakeTrunkFrequency> t;
    t.value(&FakeTrunkFrequency::frequency, frequency()).stored(eight_digits);
    // For types without channel numbers last_lcn is still -1, which would make an empty range, so
    // the field is marked as not applying and any text in a set is ignored.
    t.value(&FakeTrunkFrequency::lcn, from_to(0, last_lcn), last_lcn > 0);
    t.value(&FakeTrunkFrequency::lockout, on_off());
    t.links(4).reserved();
    t.value(&FakeTrunkFrequency::number_tag, number_tag(), scat);
    t.value(&FakeTrunkFrequency::volume_offset, from_to(-3, 3), scat);
    t.reserved();
    // Two conditions with different effects: another type leaves the field in place but blank,
    // another model removes it. A set's line thus holds ten fields on a P2 model and nine on
    // others.
    t.value(
         &FakeTrunkFrequency::code,
         [](const QString &text) {
             return text == QLatin1String("SRCH") || fake_whole_number(text, 0, 15);
         },
         one_of(type, {"TRBO", "DMR"}))
        .present(c.model.p2);
    return t;
}

Table<FakeGroup> group_table()
{
    // Takes no context, as these fields are the same for every model and system type.
    Table<FakeGroup> t;
    // The group's type letter is the first of the values the caller gives, then its links.
    t.links(1).shown_protected(false);
    // The name is still answered for a protected system, whereas the type letter before it is
    // blanked.
    t.value(&FakeGroup::name, name()).shown_protected().stored(stored_name);
    t.value(&FakeGroup::quick_key, key(9));
    t.value(&FakeGroup::lockout, on_off());
    // Places 1 to 6 of the caller's list: previous and next group, the system's index, head and
    // tail of the entries, and the position.
    t.links(6);
    t.value(&FakeGroup::latitude, position(2, "NS"));
    t.value(&FakeGroup::longitude, position(3, "EW"));
    t.value(&FakeGroup::range, from_to(1, 250));
    t.value(&FakeGroup::gps_enable, on_off());
    return t;
}

// The alert fields channels and talkgroups share, each model's own.
template<typename T>
void alert_colour_pattern_volume(Table<T> &t, const FakeRecordContext &c)
{
    // Works for any record with these three members. The order of the calls is the order in the
    // line.
    t.value(&T::alert_color, words(c.model.colours), !c.model.colours.isEmpty());
    t.value(&T::alert_pattern, from_to(0, c.model.last_pattern));
    t.value(&T::volume_offset, from_to(-3, 3));
}

Table<FakeChannel> channel_table(const FakeRecordContext &c)
{
    const bool p25 = c.model.p25;
    Table<FakeChannel> t;
    t.value(&FakeChannel::name, name()).stored(stored_name);
    t.value(&FakeChannel::frequency, frequency()).stored(eight_digits);
    t.value(&FakeChannel::mode,
        words({QStringLiteral("AUTO"), QStringLiteral("AM"), QStringLiteral("FM"),
            QStringLiteral("NFM"), QStringLiteral("WFM"), QStringLiteral("FMB")}));
    t.value(&FakeChannel::tone_code, tone_code(c.model.last_tone));
    t.value(&FakeChannel::tone_lockout, on_off());
    t.value(&FakeChannel::lockout, on_off());
    t.value(&FakeChannel::priority, on_off());
    t.value(&FakeChannel::attenuator, on_off());
    t.value(&FakeChannel::alert_tone, from_to(0, 9));
    t.value(&FakeChannel::alert_level, from_to(0, 15));
    // Previous and next channel, then the indexes of the system and the group, as cin_answer()
    // gives them.
    t.links(4).reserved();
    t.value(&FakeChannel::audio_type, from_to(0, 2), p25);
    t.value(&FakeChannel::p25nac, nac(c.model.p2), p25);
    t.value(&FakeChannel::number_tag, number_tag());
    alert_colour_pattern_volume(t, c);
    return t;
}

Table<FakeTalkgroup> talkgroup_table(const FakeRecordContext &c)
{
    Table<FakeTalkgroup> t;
    t.value(&FakeTalkgroup::name, name()).stored(stored_name);
    t.value(&FakeTalkgroup::tgid, talkgroup_id());
    t.value(&FakeTalkgroup::lockout, on_off());
    t.value(&FakeTalkgroup::priority, on_off());
    t.value(&FakeTalkgroup::alert_tone, from_to(0, 9));
    t.value(&FakeTalkgroup::alert_level, from_to(0, 15));
    t.links(4).reserved();
    t.value(&FakeTalkgroup::audio_type, from_to(0, 2), c.model.p25);
    t.value(&FakeTalkgroup::number_tag, number_tag());
    alert_colour_pattern_volume(t, c);
    // On a P2 model a set's line has fifteen fields, on others fourteen, since the slot is absent
    // there.
    t.value(&FakeTalkgroup::tslot,
         words({QStringLiteral("ANY"), QStringLiteral("1"), QStringLiteral("2")}),
         one_of(c.type, {"P25S", "TRBO", "DMR"}))
        .present(c.model.p2);
    return t;
}

// The step codes of a Motorola band plan, in hundredths of a kHz.
const QStringList &step_codes()
{
    // Split once, at the first call, and shared afterwards. The codes are compared as text, so a
    // step must be written just as it stands here.
    static const QStringList codes = QStringLiteral(
        "500 625 1000 1250 1500 1875 2000 2500 3000 3125 3500 3750 4000 4375 4500 5000 5500 5625 "
        "6000 6250 6500 6875 7000 7500 8000 8125 8500 8750 9000 9375 9500 10000")
                                         .split(QLatin1Char(' '));
    return codes;
}

// Covers the EDACS types too, not just "MOT". Both the answer and the set of the rows ask it.
bool motorola_plan(const FakeRecordContext &c)
{
    return one_of(c.type, {"MOT", "EDC", "EDS"});
}

bool p25_plan(const FakeRecordContext &c)
{
    return c.model.p25 && one_of(c.type, {"P25S", "P25F"});
}

} // namespace

// Comparing with the number written back refuses other spellings of a value, such as "05", "+5", "
// 5" and "-0". Text too large for an int fails in toInt().
bool fake_whole_number(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high && text == QString::number(value);
}

QStringList system_fields(const FakeSystem &s, const FakeRecordContext &c, const QStringList &links)
{
    return system_table(c).get(s, c.protect, links);
}

QStringList trunk_fields(const FakeTrunk &t, const FakeRecordContext &c, const QStringList &links)
{
    return trunk_table(c).get(t, c.protect, links);
}

QStringList site_fields(const FakeSite &s, const FakeRecordContext &c, const QStringList &links)
{
    return site_table(c).get(s, c.protect, links);
}

// The links must be in the order of the table's links() calls, as in the other field functions; a
// missing one is answered blank.
QStringList frequency_fields(
    const FakeTrunkFrequency &f, const FakeRecordContext &c, const QStringList &links)
{
    return frequency_table(c).get(f, c.protect, links);
}

QStringList group_fields(const FakeGroup &g, const FakeRecordContext &c, const QStringList &links)
{
    return group_table().get(g, c.protect, links);
}

QStringList channel_fields(
    const FakeChannel &ch, const FakeRecordContext &c, const QStringList &links)
{
    return channel_table(c).get(ch, c.protect, links);
}

QStringList talkgroup_fields(
    const FakeTalkgroup &t, const FakeRecordContext &c, const QStringList &links)
{
    return talkgroup_table(c).get(t, c.protect, links);
}

// The line goes in whole, with name and index, because Table::set() counts them. Finding the
// record by that index is the caller's part.
FakeSetResult set_system(FakeSystem &s, const FakeRecordContext &c, const QStringList &line)
{
    return system_table(c).set(s, c.protect, line);
}

FakeSetResult set_trunk(FakeTrunk &t, const FakeRecordContext &c, const QStringList &line)
{
    return trunk_table(c).set(t, c.protect, line);
}

FakeSetResult set_site(FakeSite &s, const FakeRecordContext &c, const QStringList &line)
{
    return site_table(c).set(s, c.protect, line);
}

FakeSetResult set_frequency(
    FakeTrunkFrequency &f, const FakeRecordContext &c, const QStringList &line)
{
    return frequency_table(c).set(f, c.protect, line);
}

FakeSetResult set_group(FakeGroup &g, const FakeRecordContext &c, const QStringList &line)
{
    return group_table().set(g, c.protect, line);
}

FakeSetResult set_channel(FakeChannel &ch, const FakeRecordContext &c, const QStringList &line)
{
    return channel_table(c).set(ch, c.protect, line);
}

FakeSetResult set_talkgroup(FakeTalkgroup &t, const FakeRecordContext &c, const QStringList &line)
{
    return talkgroup_table(c).set(t, c.protect, line);
}

QStringList band_rows_fields(const FakeSite &s, const FakeRecordContext &c)
{
    // A site of another type has no Motorola plan: the documents do not say what it answers,
    // and the fake answers it blank, as it does a field of another type.
    const bool shown = !c.protect && motorola_plan(c);
    QStringList fields;
    // Hidden rows still give four blanks each, so the number of fields in the answer stays the
    // same.
    for (const FakeBandRow &row : s.band_plan) {
        for (const QString &f : {row.lower, row.upper, row.step, row.offset})
            fields << (shown ? f : QString());
    }
    return fields;
}

// Checks protection, count, forms and the plan's type in that order, then writes. A badly formed
// value is therefore refused before the type matters, and a failing row leaves the earlier rows
// unwritten.
FakeSetResult set_band_rows(
    FakeSite &s, const FakeRecordContext &c, const QStringList &line, bool needs_custom)
{
    if (c.protect)
        return FakeSetResult::NotAllowed;
    // The name, the index and six rows of four fields: 2 + 6 * 4.
    if (line.size() != 26)
        return FakeSetResult::Refused;
    // A line of blanks changes nothing, so it is answered as stored even when the plan is not
    // custom. Another system type gets the same answer with its values ignored.
    const bool blank =
        std::all_of(line.begin() + 2, line.end(), [](const QString &f) { return f.isEmpty(); });
    if (blank || !motorola_plan(c))
        return FakeSetResult::Stored;
    // Limits must already be eight digits wide; unlike a frequency in the tables, they are not
    // padded.
    const auto limit = [](const QString &t) { return t.size() == 8 && digits(t); };
    for (int r = 0; r < 6; ++r) {
        // Row r begins at field 4 * r + 2, so row 5 takes fields 22 to 25, the last of the 26.
        const QString &lower = line[4 * r + 2], &upper = line[4 * r + 3], &step = line[4 * r + 4],
                      &offset = line[4 * r + 5];
        if ((!lower.isEmpty() && !limit(lower)) || (!upper.isEmpty() && !limit(upper))
            || (!step.isEmpty() && !step_codes().contains(step))
            || (!offset.isEmpty() && !fake_whole_number(offset, -1023, 1023)))
            return FakeSetResult::Refused;
    }
    // Values go into a custom plan only.
    if (needs_custom && s.band_type != QLatin1String("CUSTOM"))
        return FakeSetResult::NotAllowed;
    for (int r = 0; r < 6; ++r) {
        FakeBandRow &row = s.band_plan[r];
        // The pointers stand in the order of the line's fields; changing one order without the
        // other would mix up the values.
        QString *values[] = {&row.lower, &row.upper, &row.step, &row.offset};
        for (int i = 0; i < 4; ++i) {
            if (!line[4 * r + 2 + i].isEmpty())
                *values[i] = line[4 * r + 2 + i];
        }
    }
    return FakeSetResult::Stored;
}

QStringList p25_plan_fields(const FakeSite &s, const FakeRecordContext &c)
{
    // A site of another type or model: blank, as for "MCP".
    const bool shown = !c.protect && p25_plan(c);
    QStringList fields;
    for (const FakeP25Band &band : s.p25_plan)
        fields << (shown ? band.base : QString()) << (shown ? band.spacing : QString());
    return fields;
}

// Follows set_band_rows(), but with no custom type to ask for: the model and system type alone
// decide whether values are kept.
FakeSetResult set_p25_plan(FakeSite &s, const FakeRecordContext &c, const QStringList &line)
{
    if (c.protect)
        return FakeSetResult::NotAllowed;
    // The name, the index and sixteen pairs of base and spacing: 2 + 16 * 2.
    if (line.size() != 34)
        return FakeSetResult::Refused;
    if (!p25_plan(c))
        return FakeSetResult::Stored;
    // Hexadecimal without leading zeros: the base 5,000,000 to 260,000,000, the spacing 1 to
    // 1024, each 0 for a pair without data.
    for (int i = 2; i < 34; ++i) {
        // Bases stand at even positions and spacings at odd ones, because the pairs begin at field
        // 2. "0" is taken before the range test, which it would fail; "4C4B40" is the lowest other
        // base.
        const QString &f = line[i];
        const bool base = i % 2 == 0;
        if (!f.isEmpty() && f != QLatin1String("0")
            && (f.startsWith(QLatin1Char('0'))
                || !hexadecimal(f, 7, base ? 5000000 : 1, base ? 260000000 : 1024)))
            return FakeSetResult::Refused;
    }
    // Blank fields keep their old value, so either half of a pair can be set alone. Pair 15 takes
    // fields 32 and 33.
    for (int b = 0; b < 16; ++b) {
        if (!line[2 * b + 2].isEmpty())
            s.p25_plan[b].base = line[2 * b + 2];
        if (!line[2 * b + 3].isEmpty())
            s.p25_plan[b].spacing = line[2 * b + 3];
    }
    return FakeSetResult::Stored;
}

} // namespace test
