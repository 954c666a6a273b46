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

} // namespace

QString quoted_text(const QString &text)
{
    return QLatin1Char('"') + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text)
        + QLatin1Char('"');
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
    return core::xt_constants().alpha_tag_length;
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
        const bool has_control = std::any_of(text.given.begin(), text.given.end(), is_control);
        const bool has_past_ascii = std::any_of(
            text.given.begin(), text.given.end(), [](QChar c) { return c.unicode() > 127; });
        // Cut: what is left of it with the characters no name holds taken out is still longer
        // than the name it became.
        const bool was_cut = text.written.size() == name_length()
            && core::filter_tag_text(field_text(text.given)).size() > name_length();
        comma = comma || has_comma;
        control = control || has_control;
        past_ascii = past_ascii || has_past_ascii;
        cut = cut || was_cut;
        const bool out_of_list = !text.takes.isEmpty() && field_text(text.given) != text.written;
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
    QStringList lines {changed_texts_head(changed.listed)};
    for (const ChangedText &text : changed.listed) {
        QString line = QStringLiteral("%1: %2 is written as %3")
                           .arg(text.place, quoted_text(text.given), quoted_text(text.written));
        // What the place takes is told where the value, not only its characters, was changed.
        if (!text.takes.isEmpty() && field_text(text.given) != text.written)
            line += QStringLiteral(" (it takes %1)").arg(text.takes);
        lines << line + QLatin1Char('.');
    }
    if (changed.count > changed.listed.size())
        lines << QStringLiteral("and %1 more.").arg(changed.count - changed.listed.size());
    return lines.join(QLatin1Char('\n'));
}

QString changed_texts_message(const QList<ChangedText> &changed)
{
    ChangedTexts texts;
    for (const ChangedText &text : changed)
        texts.add(text);
    return changed_texts_message(texts);
}

} // namespace model
