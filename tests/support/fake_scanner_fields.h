// The fields of the fake scanner's records, one table per record as the maker's documents give
// them: the order of a get's answer and of a set, the reserved fields, the links, the form each
// field takes, and the system types and models a field belongs to. A get answers from the table
// and a set is judged and stored by it, so the two never differ on a field.
#pragma once

#include "support/fake_scanner_memory.h"

#include <QString>
#include <QStringList>

namespace test {

// Whose record is asked: the model, the type of the system the record belongs to, and whether
// that system is protected.
struct FakeRecordContext
{
    FakeModelForms model;
    QString type;
    bool protect = false;
};

// What a set makes of its line: stored, refused ("ERR"), or not allowed ("NG").
enum class FakeSetResult { Stored, Refused, NotAllowed };

// The answers' fields after the command's name; `links` are the indexes the record's chains give,
// in the order its answer carries them.
QStringList system_fields(
    const FakeSystem &s, const FakeRecordContext &c, const QStringList &links);
QStringList trunk_fields(const FakeTrunk &t, const FakeRecordContext &c, const QStringList &links);
QStringList site_fields(const FakeSite &s, const FakeRecordContext &c, const QStringList &links);
QStringList frequency_fields(
    const FakeTrunkFrequency &f, const FakeRecordContext &c, const QStringList &links);
// `links` begins with the group's type letter ("C", "T"), then its indexes.
QStringList group_fields(const FakeGroup &g, const FakeRecordContext &c, const QStringList &links);
QStringList channel_fields(
    const FakeChannel &ch, const FakeRecordContext &c, const QStringList &links);
QStringList talkgroup_fields(
    const FakeTalkgroup &t, const FakeRecordContext &c, const QStringList &links);

// A set command's whole line split at its commas (the name, the index, the fields).
FakeSetResult set_system(FakeSystem &s, const FakeRecordContext &c, const QStringList &line);
FakeSetResult set_trunk(FakeTrunk &t, const FakeRecordContext &c, const QStringList &line);
FakeSetResult set_site(FakeSite &s, const FakeRecordContext &c, const QStringList &line);
FakeSetResult set_frequency(
    FakeTrunkFrequency &f, const FakeRecordContext &c, const QStringList &line);
FakeSetResult set_group(FakeGroup &g, const FakeRecordContext &c, const QStringList &line);
FakeSetResult set_channel(FakeChannel &ch, const FakeRecordContext &c, const QStringList &line);
FakeSetResult set_talkgroup(FakeTalkgroup &t, const FakeRecordContext &c, const QStringList &line);
// The band plans of a site: "MCP" (the documents give no other Motorola plan command)
// and "ABP".
QStringList band_rows_fields(const FakeSite &s, const FakeRecordContext &c);
FakeSetResult set_band_rows(
    FakeSite &s, const FakeRecordContext &c, const QStringList &line, bool needs_custom);
QStringList p25_plan_fields(const FakeSite &s, const FakeRecordContext &c);
FakeSetResult set_p25_plan(FakeSite &s, const FakeRecordContext &c, const QStringList &line);

// The scanner's forms a test may ask too.
bool fake_whole_number(const QString &text, int low, int high);

} // namespace test
