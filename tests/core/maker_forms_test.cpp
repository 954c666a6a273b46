// The table of record fields against the maker's forms: for every field of every write command
// the scanner takes, on every model and system type, the table takes a value exactly where the
// maker's documents do, at the edges of each form and one past them. The maker's forms are
// written here from the command documents, field by field, not from the table.
#include "core/record_fields.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What differs between the models as far as the forms go. The gates p25_models, p2_models and
// colour_models and the takers colours() and patterns() read it at each check, so one row of the
// maker's table can serve models with different limits.
struct Model
{
    const char *name;
    bool p25;
    bool p2;
    QStringList colours; // the alert colours; none: the field is blank
    // The lowest pattern is 0 for both, so 3 is a good value where this is 3 and one past the end
    // where it is 2.
    int last_pattern; // 2: on, slow, fast; 3: off, on, slow, fast
    int last_tone; // the last DCS code
};

const Model models[] = {
    {"BCD396XT", true, false, {"OFF", "BLUE", "RED", "MAGENTA", "GREEN", "CYAN", "YELLOW", "WHITE"},
        2, 231},
    {"BCD996XT", true, false, {"OFF", "BLUE", "RED", "MAGENTA", "GREEN", "CYAN", "YELLOW", "WHITE"},
        2, 231},
    {"BCD325P2", true, true, {"OFF", "RED"}, 2, 239},
    {"BCD996P2", true, true, {"OFF", "RED"}, 2, 239},
    {"BC346XT", false, false, {}, 3, 231},
    {"BCT15X", false, false, {}, 3, 231},
};

// The type codes in MakerField::types must be spelt as here: the main test skips types a field
// does not list, so a code that matches none of these leaves the field unchecked without failing.
const char *const types[] = {"CNV", "MOT", "EDC", "EDS", "LTR", "P25S", "P25F", "TRBO", "DMR"};

// A whole number as the scanner writes it: digits, an optional minus, no leading zero.
bool whole(const QString &text, int low, int high, int step = 1)
{
    // Refuses "01", "-0" and "+5". At most ten digits pass, so the conversion below cannot
    // overflow.
    static const QRegularExpression form(QStringLiteral("^(0|-?[1-9][0-9]{0,9})$"));
    if (!form.match(text).hasMatch())
        return false;
    const qlonglong n = text.toLongLong();
    // The step counts from `low`, not from zero. With 0 to 1000 in steps of 100, "100" passes,
    // "150" fails on the remainder and "1100" on the upper limit.
    return n >= low && n <= high && (n - low) % step == 0;
}

// `digits` is the most the text may have, not an exact length: with three, "0" and "FFF" both
// pass. Lower case is refused.
bool hexadecimal(const QString &text, int digits, qulonglong low, qulonglong high)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]+$"));
    // An empty text fails the form, which wants at least one digit. The limit on length keeps the
    // conversion within 64 bits for the three and four digits the callers allow.
    if (text.size() > digits || !form.match(text).hasMatch())
        return false;
    const qulonglong n = text.toULongLong(nullptr, 16);
    return n >= low && n <= high;
}

// "ddmmsscc" and a letter: degrees at most `degrees`, minutes and seconds 0-59.
bool position(const QString &text, int digits, int degrees, const char *letters)
{
    // The length is tested first, so back() is not called on an empty text. It must be exact: for
    // a latitude, "4500000N" is one digit short and "045000000N" one too long.
    if (text.size() != digits + 1 || !QString::fromLatin1(letters).contains(text.back()))
        return false;
    // The digits are checked one by one because toInt() would also accept a sign in one of the
    // parts.
    for (const QChar c : text.first(digits)) {
        if (!c.isDigit())
            return false;
    }
    // The degrees are what precedes the last six digits, two places for a latitude and three for a
    // longitude. "45590000S" reads as 45, 59 and 00 and passes; "45600000N" has 60 minutes and
    // fails. The last two digits may have any value.
    return text.first(digits - 6).toInt() <= degrees && text.mid(digits - 6, 2).toInt() <= 59
        && text.mid(digits - 4, 2).toInt() <= 59;
}

using Takes = std::function<bool(const QString &, const Model &)>;

// One field as the maker describes it: `takes` is the expected answer and `probes` are the texts
// put to both it and the table. Several rows may share a command and number when the form depends
// on the type, as TFQ 3 does for EDC, LTR and TRBO or DMR; their type lists must not overlap, or
// one type would be held to two forms.
struct MakerField
{
    const char *command;
    int sent; // 2: the first field after the index
    const char *what;
    Takes takes;
    QStringList probes; // the edges of the form and one past them
    // On a model this turns down, the table must have no form at all, which is more than a form
    // that refuses each value.
    std::function<bool(const Model &)> models = {}; // none: every model
    // The types left out are passed over by the main test; the second test checks that a choice of
    // them have no form.
    QStringList types = {}; // none: every type
};

// The words are compared exactly and count beside the range: numbers(0, 99, 1, {"."}) takes "."
// and 0 to 99, but not "None".
Takes numbers(int low, int high, int step = 1, QStringList words = {})
{
    // Captures by value, because the taker is kept in a static list long after these parameters
    // are gone.
    return [=](const QString &t, const Model &) {
        return words.contains(t) || whole(t, low, high, step);
    };
}

// Both ends, one past each, a leading zero and a letter: edges(0, 1) gives 0, 1, -1, 2, "01" and
// "x". Nothing here says which are good; the field's taker decides, so `more` may hold good and
// bad texts alike.
QStringList edges(int low, int high, QStringList more = {})
{
    return QStringList {QString::number(low), QString::number(high), QString::number(low - 1),
               QString::number(high + 1), QStringLiteral("01"), QStringLiteral("x")}
    + more;
}

// For forms with gaps that no range and step describe, such as the SIN delay, which takes 2 and 5
// but not 3. Case counts.
Takes words(QStringList list)
{
    return [=](const QString &t, const Model &) { return list.contains(t); };
}

const auto p25_models = [](const Model &m) { return m.p25; };
const auto p2_models = [](const Model &m) { return m.p2; };
// A model without colours leaves the field blank, so the table must have no form for it there.
const auto colour_models = [](const Model &m) { return !m.colours.isEmpty(); };

const QStringList flag_probes = edges(0, 1);
const QStringList key_probes = edges(0, 99, {".", "None"});
const QStringList start_key_probes = edges(0, 9, {"."});
// "NONE" is a good tag and "None" a bad one, which shows that the word is compared by case.
const QStringList tag_probes = edges(0, 999, {"NONE", "None"});
// All eight colours are put to each model that has any. The models with only OFF and RED must
// refuse the other six, and "Red" and "ORANGE" are refused by all.
const QStringList colour_probes = {
    "OFF", "BLUE", "RED", "MAGENTA", "GREEN", "CYAN", "YELLOW", "WHITE", "Red", "ORANGE"};
// Runs to 3 for all models, so that 3 is taken or refused by the model's last_pattern, while 4 is
// past the end for both kinds.
const QStringList pattern_probes = edges(0, 3);
// Pairs at the edge of each part: 90 and 91 degrees, 59 and 60 minutes, 59 and 60 seconds. Then
// come a digit too few, a digit too many, a small letter and a longitude's letter.
const QStringList latitude_probes = {"90000000N", "91000000N", "45590000S", "45600000N",
    "45005900N", "45006000N", "4500000N", "045000000N", "45000000n", "45000000E", "00000000N"};
const QStringList longitude_probes = {"180000000E", "181000000W", "122590000W", "122600000W",
    "122005900E", "122006000E", "12200000W", "122000000N", "000000000W"};

// Digits of 100 Hz from 25 to 1300 MHz, at most eight.
const Takes frequency = [](const QString &t, const Model &) {
    // whole() does not fit here, since leading zeros are good: "00250000" and "250000" are the
    // same 25 MHz. "130000000" fails for its nine digits.
    return QRegularExpression(QStringLiteral("^[0-9]{1,8}$")).match(t).hasMatch()
        && t.toLongLong() >= 250000 && t.toLongLong() <= 13000000;
};
const Takes latitude = [](const QString &t, const Model &) { return position(t, 8, 90, "NS"); };
const Takes longitude = [](const QString &t, const Model &) { return position(t, 9, 180, "EW"); };

// The list is looked up in the model at each check, so this one taker expects BLUE to pass on the
// BCD396XT and to fail on the BCD325P2.
Takes colours()
{
    return [](const QString &t, const Model &m) { return m.colours.contains(t); };
}

Takes patterns()
{
    return [](const QString &t, const Model &m) { return whole(t, 0, m.last_pattern); };
}

// Every field of every set the program sends, from the command documents.
const std::vector<MakerField> &maker_fields()
{
    // Field numbers without a row, such as SIN 7 to 11, are not checked by these tests. The list
    // is built at the first call and stays for the whole run.
    static const std::vector<MakerField> fields = {
        {"SIN", 3, "quick key", numbers(0, 99, 1, {"."}), key_probes},
        {"SIN", 4, "hold time", numbers(0, 255), edges(0, 255)},
        {"SIN", 5, "lockout", numbers(0, 1), flag_probes},
        {"SIN", 6, "delay", words({"-10", "-5", "-2", "0", "1", "2", "5", "10", "30"}),
            {"-10", "-5", "-2", "0", "1", "2", "5", "10", "30", "-11", "3", "31", "-1"}},
        {"SIN", 12, "start key", numbers(0, 9, 1, {"."}), start_key_probes},
        {"SIN", 19, "number tag", numbers(0, 999, 1, {"NONE"}), tag_probes},
        {"SIN", 20, "analog AGC", numbers(0, 1), flag_probes, p25_models},
        {"SIN", 21, "digital AGC", numbers(0, 1), flag_probes, p25_models},
        {"SIN", 22, "P25 wait", numbers(0, 1000, 100), edges(0, 1000, {"100", "150", "1100"}),
            p25_models},

        {"TRN", 2, "ID search", numbers(0, 1), flag_probes},
        {"TRN", 3, "status bit", numbers(0, 1), flag_probes, {}, {"MOT"}},
        {"TRN", 4, "end code",
            [](const QString &t, const Model &m) { return whole(t, 0, m.p25 ? 2 : 1); },
            edges(0, 2), {}, {"MOT"}},
        {"TRN", 5, "AFS", numbers(0, 1), flag_probes, {}, {"EDC", "EDS"}},
        {"TRN", 8, "emergency alert", numbers(0, 9), edges(0, 9)},
        {"TRN", 9, "emergency level", numbers(0, 15), edges(0, 15)},
        {"TRN", 10, "fleet map", numbers(0, 16), edges(0, 16), {}, {"MOT"}},
        {"TRN", 11, "custom fleet map",
            [](const QString &t, const Model &) {
                // Exactly eight characters and no F. hexadecimal() would take both an F and a
                // shorter text, so the form is spelt out: "EEEEEEEE" passes, "0123456F" does not.
                return QRegularExpression(QStringLiteral("^[0-9A-E]{8}$")).match(t).hasMatch();
            },
            {"00000000", "EEEEEEEE", "0123456F", "0000000", "000000000", "eeeeeeee"}, {}, {"MOT"}},
        {"TRN", 22, "MOT ID", numbers(0, 1), flag_probes, {}, {"MOT", "P25S", "P25F"}},
        {"TRN", 23, "emergency colour", colours(), colour_probes, colour_models},
        {"TRN", 24, "emergency pattern", patterns(), pattern_probes},
        {"TRN", 25, "P25 NAC",
            [](const QString &t, const Model &) {
                // Three hexadecimal digits end at FFF, so "1000" already fails on its length.
                // "SRCH" must be in capitals.
                return t == QLatin1String("SRCH") || hexadecimal(t, 3, 0, 0xFFF);
            },
            {"SRCH", "0", "FFF", "1000", "fff", "Srch", "G"}, p25_models},
        {"TRN", 26, "priority ID scan", numbers(0, 1), flag_probes},

        {"SIF", 3, "quick key", numbers(0, 99, 1, {"."}), key_probes},
        {"SIF", 4, "hold time", numbers(0, 255), edges(0, 255)},
        {"SIF", 5, "lockout", numbers(0, 1), flag_probes},
        {"SIF", 6, "modulation", words({"AUTO", "FM", "NFM"}), {"AUTO", "FM", "NFM", "AM", "fm"}},
        {"SIF", 7, "attenuator", numbers(0, 1), flag_probes},
        // Documented as always 1; 0 and 1 are taken.
        {"SIF", 8, "control channel", numbers(0, 1), flag_probes},
        {"SIF", 11, "start key", numbers(0, 9, 1, {"."}), start_key_probes},
        {"SIF", 12, "latitude", latitude, latitude_probes},
        {"SIF", 13, "longitude", longitude, longitude_probes},
        {"SIF", 14, "range", numbers(1, 250), edges(1, 250)},
        {"SIF", 15, "GPS enable", numbers(0, 1), flag_probes},
        {"SIF", 17, "MOT type", words({"STD", "SPL", "CUSTOM"}),
            {"STD", "SPL", "CUSTOM", "std", "M82C"}, {}, {"MOT", "EDC", "EDS"}},
        {"SIF", 18, "EDACS type", words({"WIDE", "NARROW"}), {"WIDE", "NARROW", "wide", "SCAT"}, {},
            {"EDC"}},
        {"SIF", 19, "P25 wait", numbers(0, 1000, 100), edges(0, 1000, {"100", "150", "1100"}),
            p25_models},

        {"TFQ", 2, "frequency", frequency,
            {"00250000", "250000", "00249999", "13000000", "13000001", "130000000", "0851012A"}},
        {"TFQ", 3, "LCN (EDACS)", numbers(0, 30), edges(0, 30), {}, {"EDC"}},
        {"TFQ", 3, "LCN (LTR)", numbers(0, 20), edges(0, 20), {}, {"LTR"}},
        {"TFQ", 3, "LCN (DMR)", numbers(0, 4094), edges(0, 4094), {}, {"TRBO", "DMR"}},
        {"TFQ", 4, "lockout", numbers(0, 1), flag_probes},
        {"TFQ", 6, "number tag", numbers(0, 999, 1, {"NONE"}), tag_probes, {}, {"EDS"}},
        {"TFQ", 7, "volume offset", numbers(-3, 3), edges(-3, 3), {}, {"EDS"}},
        // The documents give no NXDN RAN or area for these models.
        {"TFQ", 9, "colour code", numbers(0, 15, 1, {"SRCH"}), edges(0, 15, {"SRCH", "Srch", "20"}),
            p2_models, {"TRBO", "DMR"}},

        {"GIN", 3, "quick key", numbers(0, 9, 1, {"."}), start_key_probes},
        {"GIN", 4, "lockout", numbers(0, 1), flag_probes},
        {"GIN", 5, "latitude", latitude, latitude_probes},
        {"GIN", 6, "longitude", longitude, longitude_probes},
        {"GIN", 7, "range", numbers(1, 250), edges(1, 250)},
        {"GIN", 8, "GPS enable", numbers(0, 1), flag_probes},

        {"CIN", 3, "frequency", frequency,
            {"00250000", "250000", "00249999", "13000000", "13000001", "130000000", "x"}},
        {"CIN", 4, "modulation", words({"AUTO", "AM", "FM", "NFM", "WFM", "FMB"}),
            {"AUTO", "AM", "FM", "NFM", "WFM", "FMB", "USB", "Auto"}},
        {"CIN", 5, "CTCSS/DCS",
            [](const QString &t, const Model &m) {
                // Three separate ranges, so the probes stand on both sides of each gap: 63 and 64,
                // 113 and 114, 126 and 127. 232 and 239 are good only where last_tone is 239, and
                // 240 nowhere. "067" fails for its leading zero although 67 is in range.
                return whole(t, 0, 0) || whole(t, 64, 113) || whole(t, 127, m.last_tone);
            },
            {"0", "1", "63", "64", "113", "114", "126", "127", "128", "231", "232", "239", "240",
                "067", "67.0", "Search"}},
        {"CIN", 6, "tone lockout", numbers(0, 1), flag_probes},
        {"CIN", 7, "lockout", numbers(0, 1), flag_probes},
        {"CIN", 8, "priority", numbers(0, 1), flag_probes},
        {"CIN", 9, "attenuator", numbers(0, 1), flag_probes},
        {"CIN", 10, "alert tone", numbers(0, 9), edges(0, 9)},
        {"CIN", 11, "alert level", numbers(0, 15), edges(0, 15)},
        {"CIN", 13, "audio type", numbers(0, 2), edges(0, 2), p25_models},
        {"CIN", 14, "P25 NAC",
            [](const QString &t, const Model &m) {
                // The P2 models take sixteen more codes, 1000 to 100F, above the three-digit ones.
                // "1000" is therefore good on a BCD325P2 and bad on a BCD396XT, while "1010",
                // "2000" and "3001" are bad on both.
                return t == QLatin1String("SRCH") || hexadecimal(t, 3, 0, 0xFFF)
                    || (m.p2 && t.size() == 4 && hexadecimal(t, 4, 0x1000, 0x100F));
            },
            {"SRCH", "0", "FFF", "1000", "100F", "1010", "2000", "3001", "fff", "Search"},
            p25_models},
        {"CIN", 15, "number tag", numbers(0, 999, 1, {"NONE"}), tag_probes},
        {"CIN", 16, "alert colour", colours(), colour_probes, colour_models},
        {"CIN", 17, "alert pattern", patterns(), pattern_probes},
        {"CIN", 18, "volume offset", numbers(-3, 3), edges(-3, 3)},

        // The appendix of each type's ID forms is not available. The I-call of a unit ("i" and
        // its number), which the program has always sent, is taken beside the documented form.
        {"TIN", 3, "talkgroup ID",
            [](const QString &t, const Model &) {
                // Both forms end at sixteen characters: up to sixteen of the listed signs, or a
                // small "i" and up to fifteen digits. A bare "i", "iA" and a capital "I" fail, and
                // so does "AA-FFS" for its S.
                return QRegularExpression(QStringLiteral("^([0-9A-F:-]{1,16}|i[0-9]{1,15})$"))
                    .match(t)
                    .hasMatch();
            },
            {"1", "0123456789ABCDEF", "0123456789ABCDEF0", "12:34", "AA-FFS", "i00000", "65535",
                "1 2", "i", "iA", "I00000"}},
        {"TIN", 4, "lockout", numbers(0, 1), flag_probes},
        {"TIN", 5, "priority", numbers(0, 1), flag_probes},
        {"TIN", 6, "alert tone", numbers(0, 9), edges(0, 9)},
        {"TIN", 7, "alert level", numbers(0, 15), edges(0, 15)},
        {"TIN", 9, "audio type", numbers(0, 2), edges(0, 2), p25_models},
        {"TIN", 10, "number tag", numbers(0, 999, 1, {"NONE"}), tag_probes},
        {"TIN", 11, "alert colour", colours(), colour_probes, colour_models},
        {"TIN", 12, "alert pattern", patterns(), pattern_probes},
        {"TIN", 13, "volume offset", numbers(-3, 3), edges(-3, 3)},
        {"TIN", 14, "time slot", words({"ANY", "1", "2"}), {"ANY", "1", "2", "0", "3", "Any"},
            p2_models, {"P25S", "TRBO", "DMR"}},
    };
    // Copies the rows above and adds 24 for MCP, four fields for each of six rows. It must stay
    // below `fields`, which has to be built before it is copied.
    static const std::vector<MakerField> with_band_plan = [] {
        std::vector<MakerField> out = fields;
        // The six rows of a Motorola or EDACS site's custom plan: lower and upper limit, step
        // code and offset.
        const QStringList band_plan_types {"MOT", "EDC", "EDS"};
        // Any eight digits will do, with no limits in MHz as `frequency` has: "00000000" passes,
        // while "0" and "0851012" are too short.
        const Takes limit = [](const QString &t, const Model &) {
            return QRegularExpression(QStringLiteral("^[0-9]{8}$")).match(t).hasMatch();
        };
        const QStringList limit_probes {"08510125", "00000000", "99999999", "0851012", "085101250",
            "0851012A", "851.0125", "0"};
        // Compared as texts, so "02500" and "25.0" fail although 2500 is in the list.
        const QStringList step_codes {"500", "625", "1000", "1250", "1500", "1875", "2000", "2500",
            "3000", "3125", "3500", "3750", "4000", "4375", "4500", "5000", "5500", "5625", "6000",
            "6250", "6500", "6875", "7000", "7500", "8000", "8125", "8500", "8750", "9000", "9375",
            "9500", "10000"};
        // Besides the codes themselves: 499 and 10001 just past the ends, 750 in the gap between
        // 625 and 1000, and 2501 beside a good code.
        const QStringList step_probes = step_codes
            + QStringList {"499", "250", "750", "2501", "10001", "12500", "0", "02500", "25.0"};
        for (int row = 0; row < 6; ++row) {
            // Row 0 has fields 2 to 5 and row 5 has fields 22 to 25, the same 2 to 25 that the
            // second test goes through.
            const int first = 4 * row + 2;
            out.push_back({"MCP", first, "lower limit", limit, limit_probes, {}, band_plan_types});
            out.push_back(
                {"MCP", first + 1, "upper limit", limit, limit_probes, {}, band_plan_types});
            out.push_back(
                {"MCP", first + 2, "step", words(step_codes), step_probes, {}, band_plan_types});
            // 759 and 760 are both inside the limits and taken; "-0" and "+5" are refused because
            // whole() allows neither.
            out.push_back({"MCP", first + 3, "offset", numbers(-1023, 1023),
                edges(-1023, 1023, {"759", "760", "-0", "+5"}), {}, band_plan_types});
        }
        return out;
    }();
    return with_band_plan;
}

// Finds the table's entry by command and field number together; the first match wins. The pointer
// is good only as long as the list that record_fields() gives.
const core::RecordField *table_field(const char *command, int sent)
{
    for (const core::RecordField &field : core::record_fields()) {
        // An entry with a null command belongs to no command here and is passed over before the
        // comparison.
        if (field.command && qstrcmp(field.command, command) == 0 && field.sent == sent)
            return &field;
    }
    return nullptr;
}

// Three outcomes are told apart for each field, model and type: a type the field does not list is
// skipped, a model it is not for must have no form, and elsewhere each probe must get the same
// answer from the table as from the maker's form.
TEST(MakerForms, TheTableTakesAValueExactlyWhereTheMakersFormDoes)
{
    for (const MakerField &maker : maker_fields()) {
        const core::RecordField *field = table_field(maker.command, maker.sent);
        // A missing entry ends the test here, since the pointer is dereferenced below; the message
        // names the field to add.
        ASSERT_NE(field, nullptr) << maker.command << " " << maker.sent << " " << maker.what;
        for (const Model &model : models) {
            const core::ScannerModelForm form_of_model =
                core::scanner_model_form(QString::fromLatin1(model.name), model.p2);
            for (const char *type : types) {
                const QString type_code = QString::fromLatin1(type);
                if (!maker.types.isEmpty() && !maker.types.contains(type_code))
                    continue;
                // Adds the command, field, model and type to each failure until this type is done,
                // since the expectations below tell at most the probe.
                SCOPED_TRACE(
                    std::string(maker.command) + " " + maker.what + " " + model.name + " " + type);
                // Looked up again for each type, because one field can have several forms: TFQ 3
                // ends at 30 for EDC, at 20 for LTR and at 4094 for DMR.
                const core::ScannerForm *form =
                    core::scanner_form(*field, form_of_model, type_code);
                // An empty function stands for every model and must be tested before the call, as
                // calling it would throw.
                if (maker.models && !maker.models(model)) {
                    // The scanner answers the field blank and ignores a value there.
                    EXPECT_EQ(form, nullptr);
                    continue;
                }
                // Must end the test rather than go on, because the loop below dereferences the
                // form.
                ASSERT_NE(form, nullptr);
                for (const QString &probe : maker.probes) {
                    // Comparing the two answers catches a table that takes too much as well as one
                    // that takes too little. Pattern 3, for one, must be taken on a BCT15X and
                    // refused on a BCD325P2.
                    EXPECT_EQ(core::scanner_takes(*field, *form, probe, form_of_model),
                        maker.takes(probe, model))
                        << '"' << probe.toStdString() << '"';
                }
            }
        }
    }
}

// A field the maker gives for some types only is ignored on the others, so the table has no form
// for it there.
TEST(MakerForms, AFieldOfOtherTypesHasNoFormThere)
{
    // A P2 model, because TFQ 9 and TIN 14 have a form on those models alone. On another model the
    // missing form could come from the model and would prove nothing about the type.
    const core::ScannerModelForm p2 = core::scanner_model_form(u"BCD325P2", true);
    EXPECT_EQ(core::scanner_form(*table_field("TFQ", 9), p2, u"MOT"), nullptr);
    EXPECT_EQ(core::scanner_form(*table_field("TFQ", 3), p2, u"MOT"), nullptr);
    EXPECT_EQ(core::scanner_form(*table_field("TIN", 14), p2, u"MOT"), nullptr);
    EXPECT_EQ(core::scanner_form(*table_field("TRN", 3), p2, u"EDC"), nullptr);
    // A band plan of rows is a Motorola or EDACS site's only.
    for (int sent = 2; sent <= 25; ++sent) {
        // All the types in `types` but MOT, EDC and EDS.
        for (const char16_t *type : {u"CNV", u"LTR", u"P25S", u"P25F", u"TRBO", u"DMR"}) {
            // The entry itself must exist, so that a null form below can only mean that the type
            // has none.
            const core::RecordField *field = table_field("MCP", sent);
            ASSERT_NE(field, nullptr) << sent;
            EXPECT_EQ(core::scanner_form(*field, p2, type), nullptr) << sent;
        }
    }
}

} // namespace
