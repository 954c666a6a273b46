#include "model/field_text.h"

#include "core/dialogs.h"

#include <algorithm>

namespace model {

namespace {

bool breaks_line(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool breaks_field(QChar c)
{
    return c == QLatin1Char(',') || c.unicode() < 32 || c.unicode() == 127;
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

QString refused_field_message(const QString &text, const QString &what)
{
    // A control character shows as nothing in a message: its code says which it is.
    QString holds = QStringLiteral("a comma or a line break");
    if (std::none_of(text.begin(), text.end(), breaks_line)) {
        const auto control = std::find_if(text.begin(), text.end(), breaks_field);
        if (control != text.end())
            holds = QStringLiteral("a control character (code %1)").arg(control->unicode());
    }
    return QStringLiteral("The text %1 holds %2, which no field of a record may hold: %3 was not "
                          "written.")
        .arg(quoted_text(text), holds, what);
}

QString changed_texts_message(const ChangedTexts &changed)
{
    QStringList lines {QStringLiteral(
        "A comma separates the fields of a record, so no cell or name holds one, and each place "
        "takes only the characters typing gives it. These texts were written without the "
        "characters their place does not take:")};
    for (const ChangedText &text : changed.listed) {
        lines << QStringLiteral("%1: %2 is written as %3.")
                     .arg(text.place, quoted_text(text.given), quoted_text(text.written));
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
