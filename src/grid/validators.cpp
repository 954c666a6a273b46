/*
 * Decides whether a cell's text is an allowed value, and for tones which kind of code it is. The
 * text comes in by reference and is trimmed in place even when it is refused; some checks also
 * rewrite it in upper case or filter it, so callers should go on with the changed text. Fixed sets
 * share one lookup, while NAC and tone codes are read as numbers after the special words have been
 * tried.
 */
#include "grid/validators.h"

#include "core/code_tables.h"
#include "core/latin1.h"
#include "core/number_kinds.h"
#include "core/text_filters.h"
#include "grid/cell_rules.h"

#include <QStringList>

namespace grid {

namespace {

// The largest code a NAC or hexadecimal tone code may have.
constexpr double largest_hex_code = 4096;

// Whether the caller's text keeps the case it was typed in (Kept) or is replaced by its upper-case
// form (InPlace). The comparison ignores case either way.
enum class CaseForm { Kept, InPlace };

// Trims the caller's text and compares its upper-case form with the set.
bool in_value_set(QString &text, const QStringList &set, CaseForm form)
{
    text = core::trim_blanks(text);
    const QString upper = core::latin1_upper(text);
    if (form == CaseForm::InPlace)
        text = upper;
    return !upper.isEmpty() && set.contains(upper);
}

// The ranges are compared as text, not by value: "5" is found in 1..9, but "05" and "+5" are not.
QStringList number_texts(int first, int last)
{
    QStringList texts;
    for (int n = first; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

// The value of the hexadecimal digits at the start of the text; 0 without any.
double leading_hex_value(const QString &text)
{
    return cell_number(QStringLiteral("&H") + text);
}

// Only the digits the files can hold: "0".."9", "A".."F" and "a".."f".
bool is_hex_digit(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F')
        || (code >= 'a' && code <= 'f');
}

// A digital code as a read writes it beside a tone ("CC 5", "RAN 63", "IDAS 1").
bool is_digital_code_text(const QString &text)
{
    static const std::pair<QLatin1StringView, core::DigitalCode> words[] = {
        {QLatin1StringView("CC "), core::DigitalCode::ColourCode},
        {QLatin1StringView("RAN "), core::DigitalCode::Ran},
        {QLatin1StringView("IDAS "), core::DigitalCode::IdasArea}};
    for (const auto &[word, kind] : words) {
        if (!text.startsWith(word))
            continue;
        const core::NumberReading<int> number =
            core::read_digital_code(QStringView(text).sliced(word.size()), kind);
        // The text must be exactly what the number writes back, so "CC 05" fails even if it reads
        // as 5.
        return number && text == word + QString::number(*number);
    }
    return false;
}

} // namespace

bool is_valid_on_off(QString &text)
{
    // "on" passes and stays "on", so a caller must not expect upper case afterwards.
    static const QStringList set = {"OFF", "ON"};
    return in_value_set(text, set, CaseForm::Kept);
}

bool is_valid_alert_color(QString &text)
{
    static const QStringList set = {"BLUE", "RED", "MAGENTA", "GREEN", "CYAN", "YELLOW", "WHITE"};
    // "red" passes and becomes "RED"; a refused word is put in upper case as well.
    return in_value_set(text, set, CaseForm::InPlace);
}

bool is_valid_alert_pattern(QString &text)
{
    static const QStringList set = {"OFF", "ON", "SLOW", "FAST"};
    return in_value_set(text, set, CaseForm::Kept);
}

bool is_valid_range_1_9(QString &text)
{
    static const QStringList set = number_texts(1, 9);
    return in_value_set(text, set, CaseForm::InPlace);
}

bool is_valid_range_1_15(QString &text)
{
    static const QStringList set = number_texts(1, 15);
    return in_value_set(text, set, CaseForm::InPlace);
}

bool is_valid_range_0_15(QString &text)
{
    static const QStringList set = number_texts(0, 15);
    return in_value_set(text, set, CaseForm::InPlace);
}

bool is_valid_audio_type(QString &text)
{
    static const QStringList set = {"ALL", "ANALOG", "DIGITAL"};
    return in_value_set(text, set, CaseForm::InPlace);
}

bool is_valid_volume_offset(QString &text)
{
    // Neither "0" nor "+1" is in the set, so both are refused.
    static const QStringList set = {"-3", "-2", "-1", "1", "2", "3"};
    return in_value_set(text, set, CaseForm::Kept);
}

bool is_valid_mode(QString &text)
{
    static const QStringList set = {"AM", "FM", "AUTO", "NFM", "WFM", "FMB"};
    return in_value_set(text, set, CaseForm::Kept);
}

bool is_valid_nac(QString &text)
{
    text = core::trim_blanks(text);
    if (text == QLatin1String("Search") || is_digital_code_text(text))
        return true;
    // All characters are checked first because the hexadecimal reading takes only the digits at
    // the start and would pass over a bad tail such as the "G" in "12G".
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), is_hex_digit))
        return false;
    text = core::latin1_upper(text);
    // "1f0" has become "1F0" and reads as 496, which passes; "2000" reads as 8192 and is refused.
    return leading_hex_value(text) <= largest_hex_code;
}

ToneCodeKind tone_code_kind(QString &text)
{
    text = core::trim_blanks(text);
    if (text.isEmpty())
        return NoToneCode;
    if (text == QLatin1String("Search") || text.contains(QLatin1String("RAN"))
        || text.contains(QLatin1String("IDAS")) || text.contains(QLatin1String("CC")))
        return ToneSearchOrCtcss;
    // Tried before the numeric comparison with the DCS codes, so a plain "5" is a colour code
    // whatever that list holds.
    static const QStringList color_codes = number_texts(0, 15);
    if (color_codes.contains(text))
        return ColorCodeNumber;
    const QStringList &tones = core::ctcss_list();
    // Entry 0 of the list is not compared, and a tone must match its entry character for
    // character.
    for (qsizetype i = 1; i <= 50 && i < tones.size(); ++i) {
        if (text == tones.at(i))
            return ToneSearchOrCtcss;
    }
    const double value = cell_number(text);
    const QStringList &codes = core::dcs_list();
    for (qsizetype i = 1; i <= 112 && i < codes.size(); ++i) {
        // Compared by value, so leading zeros do not matter: an entry "023" would match "23".
        // Blank entries are skipped, as they stand for no code.
        if (!codes.at(i).isEmpty() && cell_number(codes.at(i)) == value)
            return DcsCode;
    }
    // A text with a point that matched no entry above ends here, before the filter below can alter
    // it.
    if (text.contains(QLatin1Char('.')))
        return NoToneCode;
    text = core::filter_hex_text(text);
    return leading_hex_value(text) <= largest_hex_code ? HexCode : NoToneCode;
}

} // namespace grid
