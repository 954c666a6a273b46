#include "model/field_text.h"

#include "core/dialogs.h"
#include "core/model_constants.h"
#include "core/text_filters.h"
#include "model/data_tree.h"
#include "model/node_keys.h"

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

namespace {

// Why the texts were written otherwise than given: only the reasons that apply to them.
QString changed_texts_head(const QList<ChangedText> &texts)
{
    bool comma = false;
    bool control = false;
    bool cut = false;
    bool other = false;
    for (const ChangedText &text : texts) {
        const bool has_comma = text.given.contains(QLatin1Char(','));
        const bool has_control = std::any_of(text.given.begin(), text.given.end(),
            [](QChar c) { return c != QLatin1Char(',') && breaks_field(c); });
        // Cut: what is left of it with the characters no name holds taken out is still longer
        // than the name it became.
        const bool was_cut = text.written.size() == name_length()
            && core::filter_tag_text(field_text(text.given)).size() > name_length();
        comma = comma || has_comma;
        control = control || has_control;
        cut = cut || was_cut;
        other = other || !(has_comma || has_control || was_cut);
    }
    QStringList reasons;
    if (comma)
        reasons << QStringLiteral("no cell or name holds a comma, which separates the fields of a "
                                  "record");
    if (control)
        reasons << QStringLiteral("no cell or name holds a control character (a TAB, a line "
                                  "break, ...)");
    if (cut)
        reasons << QStringLiteral("a name holds at most %1 characters").arg(name_length());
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

namespace {

// Where the name field of a record line begins and ends (behind the second comma, up to the
// third or the end); none for a line with fewer fields.
std::optional<std::pair<qsizetype, qsizetype>> name_field(const QString &line)
{
    const qsizetype first = line.indexOf(QLatin1Char(','));
    if (first < 0)
        return std::nullopt;
    const qsizetype second = line.indexOf(QLatin1Char(','), first + 1);
    if (second < 0)
        return std::nullopt;
    const qsizetype end = line.indexOf(QLatin1Char(','), second + 1);
    return std::pair {second + 1, end < 0 ? line.size() : end};
}

// The place of a record's name in a message: "System 1, group 0, row 3, Alpha Tag".
QString name_place(const NodeKey &key)
{
    const QString system = QStringLiteral("System %1").arg(key.system);
    switch (key.kind) {
    case KeyKind::System:
        return system + QStringLiteral(", system name");
    case KeyKind::Site:
        return system + QStringLiteral(", site %1, site name").arg(key.site);
    case KeyKind::Group:
        return system + QStringLiteral(", group %1, group name").arg(key.group);
    default:
        return system + QStringLiteral(", group %1, row %2, Alpha Tag").arg(key.group).arg(key.row);
    }
}

bool names_a_record(KeyKind kind)
{
    return kind == KeyKind::System || kind == KeyKind::Site || kind == KeyKind::Group
        || kind == KeyKind::Channel || kind == KeyKind::Talkgroup;
}

} // namespace

bool fit_record_name(const QString &key, QString &line, ChangedTexts &changed)
{
    const auto field = name_field(line);
    if (!field
        || is_name_text(QStringView(line).sliced(field->first, field->second - field->first)))
        return false;
    const std::optional<NodeKey> parsed = parse_key(key);
    if (!parsed || !names_a_record(parsed->kind))
        return false;
    const QString given = line.mid(field->first, field->second - field->first);
    const QString written = name_text(given);
    line.replace(field->first, field->second - field->first, written);
    changed.add({changed.listing_full() ? QString() : name_place(*parsed), given, written});
    return true;
}

bool fit_system_names(DataTree &tree, int system, ChangedTexts &changed)
{
    DataNode *root = tree.node(system_key(system));
    if (!root)
        return false;
    bool any = false;
    const auto fit = [&](DataNode *node) {
        QString line = node->text();
        if (fit_record_name(node->key(), line, changed)) {
            tree.set_text(node, line);
            any = true;
        }
    };
    fit(root);
    for (DataNode *child : root->children()) {
        fit(child);
        for (DataNode *grandchild : child->children())
            fit(grandchild);
    }
    return any;
}

QString fitted_names_message(const QString &source, const ChangedTexts &changed)
{
    return source + QStringLiteral(" holds names that no record keeps as they stand.\n")
        + changed_texts_message(changed);
}

} // namespace model
