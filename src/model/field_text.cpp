#include "model/field_text.h"

#include "core/dialogs.h"
#include "core/model_constants.h"
#include "core/text_filters.h"

#include <algorithm>

namespace model {

namespace {

bool breaks_line(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A field holds the printable ASCII characters, space to "~", but the comma: what a scanner
// name takes, and what every field of a scanner command is written in.
bool breaks_field(QChar c)
{
    return c == QLatin1Char(',') || c.unicode() < 32 || c.unicode() > 126;
}

bool is_control(QChar c)
{
    return c.unicode() < 32 || c.unicode() == 127;
}

// Whether `written` is what a field keeps of `given` (field_text(given) == written), told without
// making that text: a pasted value may be thousands of characters long.
bool is_field_text_of(QStringView given, QStringView written)
{
    qsizetype at = 0;
    for (const QChar c : given) {
        if (breaks_field(c))
            continue;
        if (at == written.size() || written[at] != c)
            return false;
        ++at;
    }
    return at == written.size();
}

// Appends the text as a message quotes it (quoted_text).
void add_quoted(QString &out, QStringView text)
{
    out += QLatin1Char('"');
    out += text.left(40);
    if (text.size() > 40)
        out += QLatin1String("...");
    out += QLatin1Char('"');
}

} // namespace

QString quoted_text(const QString &text)
{
    QString quoted;
    add_quoted(quoted, text);
    return quoted;
}

bool is_field_text(QStringView text)
{
    return std::none_of(text.begin(), text.end(), breaks_field);
}

QString field_text(const QString &text)
{
    if (is_field_text(text))
        return text;
    QString out = text;
    out.removeIf(breaks_field);
    return out;
}

int name_length()
{
    static const int length = core::xt_constants().alpha_tag_length;
    return length;
}

bool is_name_text(QStringView text)
{
    return text.size() <= name_length() && is_field_text(text);
}

QString name_text(const QString &text)
{
    if (is_name_text(text))
        return text;
    return field_text(text).left(name_length());
}

std::optional<QString> record_line(const QStringList &fields)
{
    if (!std::all_of(fields.begin(), fields.end(),
            [](const QString &field) { return is_field_text(field); }))
        return std::nullopt;
    return fields.join(QLatin1Char(','));
}

std::optional<QString> record_line_or_refusal(const QStringList &fields, const QString &what)
{
    for (const QString &field : fields) {
        if (!is_field_text(field)) {
            core::dialogs().message(refused_field_message(field, what));
            return std::nullopt;
        }
    }
    return fields.join(QLatin1Char(','));
}

QString refused_character_text(QChar c)
{
    return (is_control(c) ? QStringLiteral("a control character (code %1)")
                          : QStringLiteral("a character past ASCII (code %1)"))
        .arg(c.unicode());
}

QString refused_field_message(const QString &text, const QString &what)
{
    // A control character shows as nothing in a message, and a character past ASCII as
    // something else on another system: its code says which it is.
    QString holds = QStringLiteral("a comma or a line break");
    if (std::none_of(text.begin(), text.end(), breaks_line)) {
        const auto refused = std::find_if(text.begin(), text.end(), breaks_field);
        if (refused != text.end())
            holds = refused_character_text(*refused);
    }
    return QStringLiteral("The text %1 holds %2, which no field of a record may hold: %3 was not "
                          "written.")
        .arg(quoted_text(text), holds, what);
}

namespace {

// Why the texts were written otherwise than given: only the reasons that apply to them.
QString changed_texts_head(const QList<ChangedText> &texts)
{
    bool comma = false;
    bool control = false;
    bool past_ascii = false;
    bool cut = false;
    bool listed = false;
    bool other = false;
    for (const ChangedText &text : texts) {
        const bool has_comma = text.given.contains(QLatin1Char(','));
        // One look at each character for both kinds, ended once both are found.
        bool has_control = false;
        bool has_past_ascii = false;
        for (const QChar c : text.given) {
            has_control = has_control || is_control(c);
            has_past_ascii = has_past_ascii || c.unicode() > 127;
            if (has_control && has_past_ascii)
                break;
        }
        // Cut: what is left of it with the characters no name holds taken out is still longer
        // than the name it became.
        const bool was_cut = text.written.size() == name_length()
            && core::filter_tag_text(field_text(text.given)).size() > name_length();
        comma = comma || has_comma;
        control = control || has_control;
        past_ascii = past_ascii || has_past_ascii;
        cut = cut || was_cut;
        const bool out_of_list =
            !text.takes.isEmpty() && !is_field_text_of(text.given, text.written);
        listed = listed || out_of_list;
        other = other || !(has_comma || has_control || has_past_ascii || was_cut || out_of_list);
    }
    QStringList reasons;
    if (comma)
        reasons << QStringLiteral("no cell or name holds a comma, which separates the fields of a "
                                  "record");
    if (control)
        reasons << QStringLiteral("no cell or name holds a control character (a TAB, a line "
                                  "break, ...)");
    if (past_ascii)
        reasons << QStringLiteral("no cell or name holds a character past ASCII (an accented "
                                  "letter, a no-break space, ...): the scanner takes space to "
                                  "\"~\" only");
    if (cut)
        reasons << QStringLiteral("a name holds at most %1 characters").arg(name_length());
    if (listed)
        reasons << QStringLiteral("a field of a list or a range holds only a value of it");
    if (other)
        reasons << QStringLiteral("each place takes only the characters typing gives it");
    return QStringLiteral("These texts were written otherwise than given: ")
        + reasons.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace

QString changed_texts_message(const ChangedTexts &changed)
{
    // The lines are written one after the other into the message itself.
    QString message = changed_texts_head(changed.listed);
    for (const ChangedText &text : changed.listed) {
        message += QLatin1Char('\n');
        message += text.place;
        message += QLatin1String(": ");
        add_quoted(message, text.given);
        message += QLatin1String(" is written as ");
        add_quoted(message, text.written);
        // What the place takes is told where the value, not only its characters, was changed.
        if (!text.takes.isEmpty() && !is_field_text_of(text.given, text.written)) {
            message += QLatin1String(" (it takes ");
            message += text.takes;
            message += QLatin1Char(')');
        }
        message += QLatin1Char('.');
    }
    if (changed.count > changed.listed.size())
        message += QStringLiteral("\nand %1 more.").arg(changed.count - changed.listed.size());
    return message;
}

QString changed_texts_message(const QList<ChangedText> &changed)
{
    ChangedTexts texts;
    for (const ChangedText &text : changed)
        texts.add(text);
    return changed_texts_message(texts);
}

} // namespace model
