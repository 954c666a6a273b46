// The upload as a plan: for each system to send, the objects the scanner must create (system,
// sites, site frequencies, groups, channel and talkgroup slots) in the order of the data tree,
// each with its creation command and the writes addressed by the index the scanner hands back.
// Built from the upload tree alone, without the link, so the order of writes can be checked as
// data.
#pragma once

#include "model/data_tree.h"
#include "scanner/transfer/upload_fields.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace scanner {

enum class UploadKind { System, Site, SiteFrequency, Group, Channel, Talkgroup };

// One write command: name + "," + the object's index + "," + fields ("QGL,12,1111111111").
struct UploadWrite
{
    QString name;
    QString fields;
    // The record line the fields were built from: a field out of the scanner's form is named by
    // the value the record holds. "" for a line sent as the record holds it.
    QString record = {};
    QString line(int index) const;
};

struct UploadObject
{
    UploadKind kind = UploadKind::System;
    QString key; // its node in the upload tree
    QString label; // how the summary names it
    // The creation command without the parent's index: "CSY,MOT,0" for a system (which has no
    // parent), "AST" (sent as "AST,<system>,"), "AGC"/"AGT", "ACC"/"ACT" (sent with the parent's
    // index). Empty with `refused` set when the object cannot go out.
    QString create;
    QString refused; // why nothing of it is sent (a type without a code, say)
    std::vector<UploadWrite> writes; // after the creation, before the children
    std::vector<UploadObject> children;
    std::vector<UploadWrite> closing; // after the children (the band plan, the group quick keys)
    QStringList refused_writes; // writes left out because the scanner could not take them
    // Values of its records sent otherwise than they stand, as the scanner has no such form of
    // them on the model or for the system's type: one line each.
    QStringList sent_otherwise;

    // The creation line given the parent's index.
    QString create_line(int parent_index) const;
};

struct UploadPlan
{
    std::vector<UploadObject> systems;
    QString system_keys; // the "QSL" command, "" when not asked for
};

struct UploadOptions
{
    bool send_system_keys = false; // "Send System Quickkey Status"
    QString quick_key_flags; // the 100 system quick-key states
};

// The plan for the systems with these keys ("SYS-001"), in the given order.
UploadPlan build_upload_plan(const model::DataTree &tree, const QStringList &system_keys,
    const UploadTarget &target, const UploadOptions &options);

// Every command of the plan in the order sent when the scanner hands out the indexes from
// `first_index` upwards, one per creation; the check of a plan's order, and the line list of the
// bench's bare loop.
QStringList plan_lines(const UploadPlan &plan, int first_index = 1);

} // namespace scanner
