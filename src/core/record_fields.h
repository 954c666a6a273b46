// The fields of the records the program keeps and the scanner takes, in one table. For each field
// of the system, trunk, site, group, site-frequency, channel, talkgroup and band-plan records:
// what a record keeps there (the editors' words, the scanner's codes a read keeps, a range, a form
// of its own), the scanner's form of it on each model and system type that has it, and the
// conversion each way. The records' entry rules, the editors' and grids' value lists, the
// upload's conversion and check and the read's conversion are all made from this table, so
// whatever a record keeps goes out as it stands (or is named where it cannot), and whatever the
// scanner answers comes back to the value that goes out again as that answer.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>
#include <string_view>

namespace core {

// Whether the text is the word, in the same case or, where `case_blind`, with the ASCII letters
// in any case. Inline: every field of every record a load reads may ask.
inline bool is_word(QStringView text, std::string_view word, bool case_blind)
{
    if (text.size() != qsizetype(word.size()))
        return false;
    const QChar *const chars = text.data();
    qsizetype i = 0;
    for (; i < text.size() && chars[i].unicode() == char16_t(uchar(word[size_t(i)])); ++i) { }
    if (i == text.size())
        return true;
    if (!case_blind)
        return false;
    // The rest compared with the ASCII letters folded to upper case.
    for (; i < text.size(); ++i) {
        char16_t c = chars[i].unicode();
        char16_t w = char16_t(uchar(word[size_t(i)]));
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (w >= u'a' && w <= u'z')
            w = char16_t(w - u'a' + u'A');
        if (c != w)
            return false;
    }
    return true;
}

enum class RecordKind {
    None,
    System,
    Trunk,
    Site,
    Group,
    SiteFrequency,
    Channel,
    Talkgroup,
    BandPlan
};

// What the connected model takes beyond the common forms.
struct ScannerModelForm
{
    bool p25 = true; // false: the models without P25 (BC346XT, BCT15X, BCT15XT)
    bool p2 = false; // a P2 model whose firmware has the DMR codes and the time slot
    bool numbered_patterns = false; // alert patterns 0 off, 1 on, 2 slow, 3 fast
    bool colours = true; // false: no alert colours (the field is blank)
    bool two_colours = false; // the P2 models: the alert colours off and red alone
};
// The form of the model the scanner names in its "MDL" answer; `p2_firmware` where the P2
// model's firmware is current enough to count as one.
ScannerModelForm scanner_model_form(QStringView model, bool p2_firmware);

// Text: field text. Name: a name. Number: "", "NONE" or a number (a fraction too, as typing keeps
// it) from 0 to its largest. Whole: a whole number least..largest in steps of `step`, as the
// scanner writes it. Choice: one of its words, or (where `numbers`) a whole number
// least..largest as the scanner writes it. Form: what its own test takes. Every kind keeps a
// blank: a blank in a command leaves the scanner's value as it is, and a read of a protected
// system gives one.
enum class FieldKind { Text, Name, Number, Whole, Choice, Form };

// A word a record keeps, and the scanner's code of it ("" where the scanner has none).
struct FieldWord
{
    std::string_view word;
    std::string_view code = {};
    bool read = false; // a read writes the word for the code
    bool offered = true; // the editors' list offers it
};

// What a record keeps in a field.
struct FieldRule
{
    FieldKind kind = FieldKind::Text;
    int least = 0; // of a Whole or a Choice's numbers
    int largest = 0; // of a Number, a Whole or a Choice's numbers
    int step = 1; // of a Whole
    std::span<const FieldWord> words = {}; // of a Choice
    bool numbers = false; // a Choice keeps its numbers as well
    bool case_blind = false; // a Choice keeps its words in any case
    bool (*takes)(QStringView) = nullptr; // of a Form
    const char *takes_said = nullptr; // how a message says what a Form takes
    // Other texts held to a word of the list: `word` the text, `code` the word ("CTCSS" is "FM").
    std::span<const FieldWord> aliases = {};
    // Of a Form: the text a record keeps of another ("fff" is "FFF"), "" where it keeps none.
    QString (*fits)(const QString &) = nullptr;
};

// The models that keep a field.
enum class ModelSet : unsigned char {
    All,
    P25, // the models with P25
    P2, // the P2 models with the DMR codes and the time slot
    TwoColours, // the P2 models, with two alert colours
    Colours, // the models with alert colours
    Numbered, // the models that number the alert patterns from off
    Unnumbered, // the others
};
bool model_in(ModelSet set, const ScannerModelForm &model);

// The scanner's form of a field on the models and system types that keep it; on the others the
// scanner answers the field blank and ignores a value.
struct ScannerForm
{
    ModelSet models = ModelSet::All;
    std::span<const std::string_view> types = {}; // system type codes ("MOT"); empty: every type
    // What it takes: the codes of the words (these, where given, else the record's), the whole
    // numbers least..largest in steps where `numbers`, and what `takes` takes.
    std::span<const FieldWord> words = {};
    bool numbers = false;
    int least = 0;
    int largest = 0;
    int step = 1;
    bool (*takes)(QStringView, const ScannerModelForm &) = nullptr;
    const char *takes_said = nullptr;
    // What a blank goes out as; "" leaves the scanner's value as it is.
    std::string_view blank = {};
    bool required = false; // a blank is refused rather than sent
};

// How the upload turns a record's value into the scanner's: by the table's words and numbers, or
// by a conversion of the field's own (frequencies, positions, ranges, tones, IDs), which the
// upload and the read carry and the table only judges.
enum class Conversion { Words, Own };

struct RecordField
{
    RecordKind record = RecordKind::None;
    int field = 0; // in the record line
    const char *what = ""; // how a message names it ("hold time")
    FieldRule rule = {};
    const char *command = nullptr; // the write command that sends it ("SIN"); none: not sent
    int sent = 0; // its field in that command (0 is the command's name, 1 the index)
    std::span<const ScannerForm> forms = {}; // the first whose models and types match serves
    Conversion conversion = Conversion::Words;
    // The editors' value list that offers its words ("Delay time"), if any, and whether it
    // offers the numbers the field keeps beside them (the alert tones and levels).
    const char *list = nullptr;
    bool list_numbers = false;
};

// Every field of the table.
std::span<const RecordField> record_fields();
// The entry of a field of a record of the kind; none for a field the table does not hold (field
// text, sent as it stands).
const RecordField *record_field(RecordKind kind, int field);
// The entry of a column of the channel, talkgroup and site-frequency grids, by its title.
const RecordField *column_field(QStringView title);
// The record kind of a key prefix ("SYS", "TRN", "SIT", "GRP", "TFQ", "FRQ", "TID", "MCP").
RecordKind record_kind_of_key(QStringView key);

// The words the editors offer for the field, in the list's order.
QStringList offered_words(const RecordField &field);
// The words of the editors' value list of that key ("Delay time", "Pattern"), from the field that
// names it; none for a list no field names.
QStringList list_words(QStringView list);

// The scanner's form of the field on the model and for the system type; none where the scanner
// does not keep it (another model or type): it answers it blank and ignores a value there.
const ScannerForm *scanner_form(
    const RecordField &field, const ScannerModelForm &model, QStringView type_code);
// Whether the form takes the text as it stands (a blank: where it is not required).
bool scanner_takes(const RecordField &field, const ScannerForm &form, QStringView text,
    const ScannerModelForm &model);
// How a message says what the form takes ("On, Slow, Fast or 0 to 2").
QString scanner_takes_text(
    const RecordField &field, const ScannerForm &form, const ScannerModelForm &model);

// A value of a record as the scanner takes it: its code, its number, or what a blank goes out as;
// `note` says, where the value cannot go out as it stands, what goes out instead and why ("" when
// it goes out as it is, or the scanner does not keep the field for the model or type: it goes
// out blank there). Only for a field of Conversion::Words.
struct SentValue
{
    QString text;
    QString note;
};
SentValue scanner_value(const RecordField &field, const QString &value,
    const ScannerModelForm &model, QStringView type_code);
// The same, found by the record kind and field; a field the table does not hold goes as it stands.
SentValue scanner_value(RecordKind kind, int field, const QString &value,
    const ScannerModelForm &model, QStringView type_code);
// A code the scanner answered as the record keeps it: the word the read writes for it, or the code
// as it stands; "" for a blank.
QString record_value(const RecordField &field, QStringView code, const ScannerModelForm &model,
    QStringView type_code = {});
QString record_value(RecordKind kind, int field, QStringView code, const ScannerModelForm &model,
    QStringView type_code = {});

// A frequency as the scanner writes it: eight digits of 100 Hz.
bool is_scanner_frequency(QStringView text);
// A whole number low..high written as the scanner writes it: digits only, an optional minus, no
// leading zero beyond a lone "0".
bool is_scanner_whole_number(QStringView text, int low, int high);
// Upper-case hexadecimal digits, at most `width` of them, within low..high.
bool is_scanner_hexadecimal(QStringView text, int width, qulonglong low, qulonglong high);

} // namespace core
