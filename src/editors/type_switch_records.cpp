/*
 * Counts the records of a group by the tag their text starts with, and words the question asked
 * before a system's type changes. The counts reach type_change_question as a list made by the
 * caller; nothing here changes the tree. An empty question means that there is nothing to ask.
 */
#include "editors/type_switch_records.h"

#include "model/field_text.h"
#include "model/node_keys.h"

#include <QStringList>

namespace editors {

// Looks at the group's direct children only and compares the tag with its case. A group that is
// not in the tree counts 0.
int tagged_records(const model::DataTree &tree, int system, int group, const QString &tag)
{
    const model::DataNode *node = tree.node(model::group_key(system, group));
    if (!node)
        return 0;
    int count = 0;
    for (const model::DataNode *child : node->children()) {
        if (child->text().startsWith(tag))
            ++count;
    }
    return count;
}

namespace {

QString records_text(int count, bool talkgroups)
{
    const QString kind = talkgroups ? QStringLiteral("talkgroup") : QStringLiteral("channel");
    return QStringLiteral("%1 %2%3").arg(count).arg(
        kind, count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// `talkgroups` describes the new type, so the hidden records are of the opposite kind, hence the
// negation for records_text. An unnamed group 2 with one hidden channel gives "group 2: 1
// channel".
QString type_change_question(const QString &system_name, const QString &type, bool talkgroups,
    int shown, const QList<GroupRecordCount> &hidden)
{
    QStringList groups;
    for (const GroupRecordCount &group : hidden) {
        if (group.records <= 0)
            continue;
        QString place = QStringLiteral("group %1").arg(group.group);
        if (!group.name.trimmed().isEmpty())
            place += QLatin1Char(' ') + model::quoted_text(group.name);
        groups << place + QStringLiteral(": ") + records_text(group.records, !talkgroups);
    }
    if (groups.isEmpty())
        return {};
    const QString system = system_name.trimmed().isEmpty()
        ? QStringLiteral("the system")
        : QStringLiteral("the system ") + model::quoted_text(system_name.trimmed());
    const QString shown_kind =
        talkgroups ? QStringLiteral("talkgroups") : QStringLiteral("channels");
    const QString hidden_kind =
        talkgroups ? QStringLiteral("channels") : QStringLiteral("talkgroups");
    // All six texts go in with one arg() call. Chained calls would also replace a "%3" that
    // happens to stand in a system or group name.
    return QStringLiteral("Changing the type converts no channel or talkgroup. As %1, %2 shows %3 "
                          "only, of which it holds %4, and these %5 of it cannot be shown:\n%6\n\n"
                          "Saved as %1, its groups are written without these %5. Change the type "
                          "to %1?")
        .arg(model::quoted_text(type), system, shown_kind,
            shown == 0 ? QStringLiteral("none") : QString::number(shown), hidden_kind,
            groups.join(QLatin1Char('\n')));
}

} // namespace editors
