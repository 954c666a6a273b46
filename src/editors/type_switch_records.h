// What a change of a system's type leaves unshown: the group pages show channels for a
// conventional system and talkgroups for a trunked one, and the change converts no record. The
// records of the kind the new type does not show are counted by group and named in the question
// the change asks before anything changes. No widgets.
#pragma once

#include "model/data_tree.h"

#include <QList>
#include <QString>

namespace editors {

// The channel ("FRQ") or talkgroup ("TID") records of one group of the system.
int tagged_records(const model::DataTree &tree, int system, int group, const QString &tag);

// The records of one group, as the question names them.
struct GroupRecordCount
{
    int group = 0;
    QString name;
    int records = 0;
};

// The question before a change to `type`, whose pages show talkgroups (`talkgroups`) or
// channels: `shown` records of that kind stay on show, the groups in `hidden` hold records of the
// other kind, which the pages no longer show and the save no longer writes. Empty when no group
// holds such records: the change then asks nothing.
QString type_change_question(const QString &system_name, const QString &type, bool talkgroups,
    int shown, const QList<GroupRecordCount> &hidden);

} // namespace editors
