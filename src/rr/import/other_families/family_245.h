// The 245 family keeps its systems in the data tree in a record dialect of its own, with the
// talkgroups and channels of each group in a member file beside the tree. Its converters build
// the new system apart from the data tree, with the member files' lines; one step then adds the
// nodes as one change and writes the files, or does neither.
#pragma once

#include "model/data_tree.h"
#include "rr/import/import_selection.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

namespace model {
class Workspace;
}

namespace rr::import {
class FetchJob;
}

namespace rr::import::other {

// A group member file: its name in the app-data folder and its lines.
struct MemberFile
{
    QString name;
    QStringList lines;
};

struct Staged245
{
    // System numbers are free when neither `tv_data` nor this import uses them (1..max_system).
    Staged245(const model::DataTree &tv_data, int max_system);

    model::DataTree tree;
    Staging staging;
    // One per group node, made new with it, in the order the groups were staged.
    QList<MemberFile> member_files;
};

// "GRP-999-" + system + "-" + group row, each with three digits: the group's key, and with
// ".tmp" the name of its member file.
QString member_group_key(int system, int row);

// Adds the staged system to the data tree as one change and writes each member file anew into
// `folder` (replacing a file of that name). Refused, after the storage message, when the tree
// and the staging together pass the node limit: nothing is added and no file written. A file
// that cannot be written is named in a message; the others are still written.
bool add_staged_245(model::Workspace &ws, Staged245 &staged, const QString &folder);

// The county ids whose centres the ticked sites need (a site at "0", "0" with a county id above
// 0), each once, in site order. The window fetches them before building; a failed fetch imports
// nothing.
QList<int> county_ids_to_fetch(const ImportSelection &selection);

// Adds one getCountyInfo call per id to a fetch job of the window's client; each answer is kept
// in `counties` by its id when it arrives.
void add_county_fetch_steps(
    FetchJob &job, const QList<int> &county_ids, std::shared_ptr<QMap<int, CountyRecord>> counties);

} // namespace rr::import::other
