#include "core/record_fields.h"

#include "core/number_kinds.h"
#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace core {

namespace {

QString text_of(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

bool in_types(std::span<const std::string_view> types, QStringView type_code)
{
    if (types.empty())
        return true;
    return std::any_of(types.begin(), types.end(),
        [&](std::string_view type) { return is_word(type_code, type, false); });
}

std::span<const FieldWord> form_words(const RecordField &field, const ScannerForm &form)
{
    return form.words.empty() ? field.rule.words : form.words;
}

bool takes_number(const ScannerForm &form, QStringView text)
{
    if (!form.numbers || !is_scanner_whole_number(text, form.least, form.largest))
        return false;
    return form.step <= 1 || text.toInt() % form.step == 0;
}

// A word's code the form takes: a numeric code of a form with a range holds to the range (the end
// codes of the analog models stop below those of the P25 models).
bool takes_code(const ScannerForm &form, std::string_view code)
{
    if (code.empty())
        return false;
    const QString text = text_of(code);
    if (form.numbers && is_scanner_whole_number(text, 0, 1 << 30))
        return takes_number(form, text);
    return true;
}

// The code a word of the record goes out as on the form, or none when the text is no word.
std::optional<std::string_view> code_of_word(
    const RecordField &field, const ScannerForm &form, QStringView text)
{
    // A word in another case is that word ("800/900 standard"): the scanner has its code.
    for (const FieldWord &word : form_words(field, form)) {
        if (is_word(text, word.word, field.rule.case_blind))
            return word.code;
    }
    for (const FieldWord &word : form_words(field, form)) {
        if (is_word(text, word.word, true))
            return word.code;
    }
    return std::nullopt;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

ScannerModelForm scanner_model_form(QStringView model, bool p2_firmware)
{
    ScannerModelForm form;
    const bool analog = model == QLatin1String("BC346XT") || model == QLatin1String("BCT15X")
        || model == QLatin1String("BCT15XT");
    form.p25 = !analog;
    // The documents give the BC346XT and the BCT15X no alert colours and four pattern codes; the
    // BCT15XT they do not give: it is taken as a model without P25 with the XT models' colours
    // and patterns, as the program has always sent them.
    const bool four_patterns =
        model == QLatin1String("BC346XT") || model == QLatin1String("BCT15X");
    form.colours = !four_patterns;
    form.numbered_patterns = four_patterns;
    form.two_colours = model == QLatin1String("BCD996P2") || model == QLatin1String("BCD325P2");
    form.p2 = p2_firmware && form.two_colours;
    return form;
}

bool model_in(ModelSet set, const ScannerModelForm &model)
{
    switch (set) {
    case ModelSet::All:
        return true;
    case ModelSet::P25:
        return model.p25;
    case ModelSet::P2:
        return model.p2;
    case ModelSet::TwoColours:
        return model.two_colours;
    case ModelSet::Colours:
        return model.colours;
    case ModelSet::Numbered:
        return model.numbered_patterns;
    case ModelSet::Unnumbered:
        return !model.numbered_patterns;
    }
    return false;
}

const RecordField *record_field(RecordKind kind, int field)
{
    // Asked for every field of every record a read or an upload converts: an index by kind and
    // field, made once.
    constexpr int kinds = int(RecordKind::BandPlan) + 1;
    constexpr int fields = 32;
    static const auto index = [] {
        std::array<std::array<const RecordField *, fields>, kinds> out {};
        for (const RecordField &entry : record_fields())
            out[size_t(entry.record)][size_t(entry.field)] = &entry;
        return out;
    }();
    if (field < 0 || field >= fields || int(kind) < 0 || int(kind) >= kinds)
        return nullptr;
    return index[size_t(kind)][size_t(field)];
}

const RecordField *column_field(QStringView title)
{
    for (const RecordField &entry : record_fields()) {
        if ((entry.record == RecordKind::Channel || entry.record == RecordKind::Talkgroup
                || entry.record == RecordKind::SiteFrequency)
            && title == QLatin1String(entry.what))
            return &entry;
    }
    return nullptr;
}

RecordKind record_kind_of_key(QStringView key)
{
    if (key.size() < 3)
        return RecordKind::None;
    const QStringView prefix = key.first(3);
    const std::pair<const char *, RecordKind> kinds[] = {{"SYS", RecordKind::System},
        {"TRN", RecordKind::Trunk}, {"SIT", RecordKind::Site}, {"GRP", RecordKind::Group},
        {"TFQ", RecordKind::SiteFrequency}, {"FRQ", RecordKind::Channel},
        {"TID", RecordKind::Talkgroup}, {"MCP", RecordKind::BandPlan}};
    for (const auto &[text, kind] : kinds) {
        if (prefix == QLatin1String(text))
            return kind;
    }
    return RecordKind::None;
}

QStringList offered_words(const RecordField &field)
{
    QStringList words;
    for (const FieldWord &word : field.rule.words) {
        if (word.offered)
            words << text_of(word.word);
    }
    if (field.list_numbers || field.rule.kind == FieldKind::Whole) {
        const int step = field.rule.kind == FieldKind::Whole ? field.rule.step : 1;
        // Where a word stands for a number, the list offers the word in its place.
        for (int n = field.rule.least; n <= field.rule.largest; n += step) {
            const QString number = QString::number(n);
            const bool worded = std::any_of(
                field.rule.words.begin(), field.rule.words.end(), [&](const FieldWord &word) {
                    return word.offered && number == text_of(word.code);
                });
            if (!worded)
                words << number;
        }
    }
    return words;
}

QStringList list_words(QStringView list)
{
    for (const RecordField &entry : record_fields()) {
        if (entry.list && list == QLatin1String(entry.list))
            return offered_words(entry);
    }
    return {};
}

const ScannerForm *scanner_form(
    const RecordField &field, const ScannerModelForm &model, QStringView type_code)
{
    for (const ScannerForm &form : field.forms) {
        if (model_in(form.models, model)
            && (type_code.isEmpty() || in_types(form.types, type_code)))
            return &form;
    }
    return nullptr;
}

bool scanner_takes(const RecordField &field, const ScannerForm &form, QStringView text,
    const ScannerModelForm &model)
{
    if (text.isEmpty())
        return !form.required;
    if (form.takes)
        return form.takes(text, model);
    for (const FieldWord &word : form_words(field, form)) {
        if (takes_code(form, word.code)
            && text == QLatin1String(word.code.data(), qsizetype(word.code.size())))
            return true;
    }
    return takes_number(form, text);
}

QString scanner_takes_text(
    const RecordField &field, const ScannerForm &form, const ScannerModelForm &)
{
    if (form.takes_said)
        return QString::fromLatin1(form.takes_said);
    QStringList codes;
    for (const FieldWord &word : form_words(field, form)) {
        const QString code = text_of(word.code);
        // A numbered code is said by the range.
        const bool in_range = form.numbers && is_scanner_whole_number(code, -(1 << 30), 1 << 30);
        if (!in_range && takes_code(form, word.code) && !codes.contains(code))
            codes << code;
    }
    if (form.numbers) {
        QString range = QStringLiteral("%1 to %2").arg(form.least).arg(form.largest);
        if (form.step > 1)
            range += QStringLiteral(" in steps of %1").arg(form.step);
        codes << range;
    }
    if (codes.isEmpty())
        return QString();
    const QString last = codes.takeLast();
    return codes.isEmpty() ? last
                           : codes.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

SentValue scanner_value(const RecordField &field, const QString &value,
    const ScannerModelForm &model, QStringView type_code)
{
    const ScannerForm *form = scanner_form(field, model, type_code);
    // The scanner answers a field of another model or type blank and ignores a value there.
    if (!form && !field.forms.empty())
        return {};
    if (field.conversion == Conversion::Own || !form)
        return {value, {}};
    const QString blank = text_of(form->blank);
    if (value.isEmpty())
        return {blank, {}};
    const auto instead = [&](const QString &sent, const QString &why) {
        const QString what =
            QStringLiteral("the %1 %2").arg(QLatin1String(field.what), quoted(value));
        return SentValue {sent,
            (sent.isEmpty() ? QString(what + QStringLiteral(" is left out"))
                            : QString(what + QStringLiteral(" goes out as ") + quoted(sent)))
                + QStringLiteral(" (") + why + QLatin1Char(')')};
    };
    const QString takes =
        QStringLiteral("the scanner takes ") + scanner_takes_text(field, *form, model);
    if (const auto code = code_of_word(field, *form, value)) {
        const QString sent = text_of(*code);
        if (!sent.isEmpty() && scanner_takes(field, *form, sent, model))
            return {sent, {}};
        return instead(blank, takes);
    }
    if (form->takes ? form->takes(value, model) : takes_number(*form, value))
        return {value, {}};
    // A number the record keeps in a form of its own (a fraction a cell keeps) goes out cut to a
    // whole; one out of the scanner's range is left out.
    if (form->numbers) {
        const NumberReading<double> number = read_leading_number(value);
        if (number && !std::isnan(*number) && std::isfinite(*number)) {
            const QString whole = QString::number(qint64(std::trunc(*number)));
            if (takes_number(*form, whole))
                return instead(whole, takes);
        }
    }
    return instead(blank, takes);
}

SentValue scanner_value(RecordKind kind, int field, const QString &value,
    const ScannerModelForm &model, QStringView type_code)
{
    const RecordField *entry = record_field(kind, field);
    return entry ? scanner_value(*entry, value, model, type_code) : SentValue {value, {}};
}

QString record_value(const RecordField &field, QStringView code, const ScannerModelForm &model,
    QStringView type_code)
{
    if (code.isEmpty())
        return {};
    const ScannerForm *form = scanner_form(field, model, type_code);
    const std::span<const FieldWord> words = form ? form_words(field, *form) : field.rule.words;
    for (const FieldWord &word : words) {
        if (word.read && code == QLatin1String(word.code.data(), qsizetype(word.code.size())))
            return text_of(word.word);
    }
    return code.toString();
}

QString record_value(RecordKind kind, int field, QStringView code, const ScannerModelForm &model,
    QStringView type_code)
{
    const RecordField *entry = record_field(kind, field);
    return entry ? record_value(*entry, code, model, type_code) : code.toString();
}

bool is_scanner_whole_number(QStringView text, int low, int high)
{
    // The scanner reads digits only: an optional minus, no blank, no "+", no leading zero beyond
    // a lone "0", and no "-0". Read in place: every field of every record a load reads may ask.
    qsizetype at = !text.isEmpty() && text.front() == QLatin1Char('-') ? 1 : 0;
    const bool minus = at == 1;
    const qsizetype digits = text.size() - at;
    if (digits < 1 || digits > 10 || (digits > 1 && text[at] == QLatin1Char('0')))
        return false;
    qint64 value = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    if (minus && value == 0)
        return false;
    if (minus)
        value = -value;
    return value >= low && value <= high;
}

bool is_scanner_frequency(QStringView text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

bool is_scanner_hexadecimal(QStringView text, int width, qulonglong low, qulonglong high)
{
    if (text.isEmpty() || text.size() > width
        || !std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                   || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
           }))
        return false;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 16);
    return ok && value >= low && value <= high;
}

} // namespace core
