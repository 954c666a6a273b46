// The record lines the system and site editors commit pass the one rule of what a field may hold:
// a text with a comma, a tab or another control character in any field the editors write leaves
// that record as it was stored and says so, while the other records of the commit are written.
#include "editors/site_panel.h"
#include "editors/system_panel.h"

#include "model/node_ops.h"
#include "support/scripted_dialogs.h"

#include <functional>
#include <gtest/gtest.h>

using namespace editors;

namespace {

// Texts no field may hold, and what the message says each holds.
const struct
{
    // In the last entry the hex escape ends at "01" because the N after it is no hex digit. A
    // letter from A to F there would be read as part of the code.
    const char *text;
    const char *holds;
} refused_texts[] = {
    {"Hill,North", "a comma or a line break"},
    {"Hill\tNorth", "a control character (code 9)"},
    {"Hill\x01North", "a control character (code 1)"},
};

// Builds the whole message a refused text must give, so the tests compare it word for word. The
// three texts go in with one arg call, which fills the places in a single pass: a percent sign and
// digit inside the text would not be taken for another place.
QString refusal(const QString &text, const char *holds, const QString &what)
{
    return QStringLiteral("The text \"%1\" holds %2, which no field of a record may hold: %3 was "
                          "not written.")
        .arg(text, QLatin1String(holds), what);
}

QString text_of(const model::Workspace &ws, const QString &key)
{
    return model::get_node_text(key, ws.tv_data);
}

} // namespace

// Spoils one field at a time: 15 fields with 3 texts each make 45 rounds, each on a fresh
// workspace. In each round the record holding the spoiled field must keep its stored text, and the
// other two must get their new lines.
TEST(RecordLines, ASystemFieldNoRecordMayHoldKeepsItsStoredRecord)
{
    using Set = std::function<void(SystemValues &, const QString &)>;
    // The loop tries just what this table lists, so a new text field in the system or trunk line
    // is covered once it has a row here.
    const struct
    {
        const char *field;
        // This key decides three things below: which line function must refuse the values, which
        // record must stay as stored, and how the message names it.
        const char *key; // of the record that holds it
        Set set;
    } fields[] = {
        {"type", "SYS-004", [](SystemValues &v, const QString &t) { v.type = t; }},
        {"name", "SYS-004", [](SystemValues &v, const QString &t) { v.name = t; }},
        {"quick key", "SYS-004", [](SystemValues &v, const QString &t) { v.quick_key = t; }},
        {"delay", "SYS-004", [](SystemValues &v, const QString &t) { v.delay = t; }},
        {"start-up key", "SYS-004", [](SystemValues &v, const QString &t) { v.startup_key = t; }},
        {"record", "SYS-004", [](SystemValues &v, const QString &t) { v.record = t; }},
        {"number tag", "SYS-004", [](SystemValues &v, const QString &t) { v.number_tag = t; }},
        {"P25 wait", "SYS-004", [](SystemValues &v, const QString &t) { v.p25_wait = t; }},
        {"end code", "TRN-004", [](SystemValues &v, const QString &t) { v.end_code = t; }},
        {"alert tone", "TRN-004", [](SystemValues &v, const QString &t) { v.alert_tone = t; }},
        {"alert level", "TRN-004", [](SystemValues &v, const QString &t) { v.alert_level = t; }},
        {"fleet map", "TRN-004", [](SystemValues &v, const QString &t) { v.fleet_map = t; }},
        {"alert colour", "TRN-004", [](SystemValues &v, const QString &t) { v.alert_color = t; }},
        {"alert pattern", "TRN-004",
            [](SystemValues &v, const QString &t) { v.alert_pattern = t; }},
        {"P25 NAC", "TRN-004", [](SystemValues &v, const QString &t) { v.p25_nac = t; }},
    };
    const QStringList keys {"SYS-004", "TRN-004", "QGL-004"};
    // Same order as the keys, and as the written list below; the checks pair them by index. The
    // texts differ from the lines the new values give, so a record left alone can be told from one
    // written again.
    const QStringList stored {"SIN,Motorola,Stored", "TRN,type,stored", "QGL,type,1111111111"};
    for (const auto &field : fields) {
        for (const auto &refused : refused_texts) {
            SCOPED_TRACE(std::string(field.field) + " " + refused.holds);
            test::ScriptedDialogs dialogs;
            model::Workspace ws;
            ws.tv_data.add_top(keys[0], stored[0]);
            ws.tv_data.add_child(keys[0], keys[1], stored[1]);
            ws.tv_data.add_child(keys[0], keys[2], stored[2]);
            SystemValues v;
            v.type = "Motorola";
            v.name = "Metro";
            v.status_bit = true;
            v.group_quick_keys[0] = false;
            // Taken before the field is spoiled. The expected lines are dereferenced from the line
            // functions' results, and a refused text gives an empty result, so they have to be
            // built from valid values.
            const SystemValues valid = v;
            field.set(v, QString::fromLatin1(refused.text));
            // The line function itself must refuse the text, apart from what the commit does with
            // that answer.
            EXPECT_FALSE(field.key == keys[0] ? system_line(v) : trunk_line(v));

            commit_system(ws, 4, v, CommitTarget::Loaded);
            const QStringList written {
                *system_line(valid), *trunk_line(valid), *quick_group_line(valid)};
            // With "alert tone" the key is TRN-004, so index 1 expects "TRN,type,stored" while 0
            // and 2 expect the new system and quick group lines.
            for (int i = 0; i < keys.size(); ++i)
                EXPECT_EQ(text_of(ws, keys[i]), keys[i] == field.key ? stored[i] : written[i]);
            // Two names are enough, since no row of the table spoils the QGL record.
            const QString what = field.key == keys[0] ? QStringLiteral("the record")
                                                      : QStringLiteral("the trunk settings");
            // The whole list is compared, so a second message for the same commit fails as much as
            // a missing one.
            EXPECT_EQ(dialogs.messages(),
                QStringList {refusal(QString::fromLatin1(refused.text), refused.holds,
                    what + QStringLiteral(" of system 4 (it keeps the one it had)"))});
        }
    }
}

// The same check for a site: 10 fields of the site record, 24 of the band plan and 8 grid columns,
// each with 3 texts, make 126 rounds.
TEST(RecordLines, ASiteFieldNoRecordMayHoldKeepsItsStoredRecord)
{
    using Set = std::function<void(SiteValues &, core::TextGrid &, const QString &)>;
    // The setter also gets the grid, because the frequency fields live there and not in
    // SiteValues. The names are QString since the loops below put numbers into them.
    struct Field
    {
        QString field;
        QString key; // of the record that holds it
        Set set;
    };
    std::vector<Field> fields {
        {"name", "SIT-004-001",
            [](SiteValues &v, core::TextGrid &, const QString &t) { v.name = t; }},
        {"quick key", "SIT-004-001",
            [](SiteValues &v, core::TextGrid &, const QString &t) { v.quick_key = t; }},
        {"modulation", "SIT-004-001",
            [](SiteValues &v, core::TextGrid &, const QString &t) { v.modulation = t; }},
        {"start-up key", "SIT-004-001",
            [](SiteValues &v, core::TextGrid &, const QString &t) { v.startup_key = t; }},
        {"latitude", "SIT-004-001",
            [](SiteValues &v, core::TextGrid &, const QString &t) { v.latitude = t; }},
        {"longitude", "SIT-004-001",
            [](SiteValues &v, core::TextGrid &, const QString &t) { v.longitude = t; }},
        {"range", "SIT-004-001",
            [](SiteValues &v, core::TextGrid &, const QString &t) { v.range = t; }},
        {"band plan type", "SIT-004-001",
            [](SiteValues &v, core::TextGrid &, const QString &t) { v.band_plan = t; }},
        {"EDACS site type", "SIT-004-001",
            [](SiteValues &v, core::TextGrid &, const QString &t) { v.edacs_type = t; }},
        {"P25 wait", "SIT-004-001",
            [](SiteValues &v, core::TextGrid &, const QString &t) { v.p25_wait = t; }},
    };
    for (size_t r = 0; r < 6; ++r) {
        // The return type is spelled out because a lambda would otherwise return a copy, and the
        // setters would spoil that copy and leave v valid. The row number is captured by value, as
        // the setters are called after this loop has ended.
        const auto row = [r](SiteValues &v) -> browser::BandPlanRow & {
            return v.band_plan_rows[r];
        };
        const QString n = QString::number(r + 1);
        fields.push_back({"lower " + n, "MCP-004-001",
            [row](SiteValues &v, core::TextGrid &, const QString &t) { row(v).lower = t; }});
        fields.push_back({"upper " + n, "MCP-004-001",
            [row](SiteValues &v, core::TextGrid &, const QString &t) { row(v).upper = t; }});
        fields.push_back({"step " + n, "MCP-004-001",
            [row](SiteValues &v, core::TextGrid &, const QString &t) { row(v).step = t; }});
        fields.push_back({"offset " + n, "MCP-004-001",
            [row](SiteValues &v, core::TextGrid &, const QString &t) { row(v).offset = t; }});
    }
    // Column 0 is left out, as it holds the row number. The text always goes into row 1, the row
    // tied to record 001, hence the one key for all eight columns.
    for (int c = 1; c <= 8; ++c) {
        fields.push_back({"frequency column " + QString::number(c), "TFQ-004-001-001",
            [c](SiteValues &, core::TextGrid &grid, const QString &t) { grid.set_text(1, c, t); }});
    }

    // The fourth key has no stored text: its record does not exist until the commit adds it. No
    // field names that key, so the check below never reads a fourth entry of the stored list.
    const QStringList keys {"SIT-004-001", "MCP-004-001", "TFQ-004-001-001", "TFQ-004-001-002"};
    const QStringList stored {"SIF,type,Stored", "MCP,type,stored", "TFQ,type,851.0125,1"};
    for (const Field &field : fields) {
        for (const auto &refused : refused_texts) {
            SCOPED_TRACE(field.field.toStdString() + " " + refused.holds);
            test::ScriptedDialogs dialogs;
            model::Workspace ws;
            ws.tv_data.add_top("SYS-004", "SIN,Motorola,Metro");
            ws.tv_data.add_child("SYS-004", keys[0], stored[0]);
            ws.tv_data.add_child("SYS-004", keys[1], stored[1]);
            ws.tv_data.add_child(keys[0], keys[2], stored[2]);
            core::TextGrid grid;
            setup_site_grid(grid, core::xt_constants());
            grid.set_text(1, 1, "851.0125");
            grid.set_text(1, 2, "2");
            grid.set_row_record(1, 1); // filled from TFQ-004-001-001
            // This row gets no record number, so it is a new one and the commit must add it as
            // TFQ-004-001-002, even when row 1 is refused.
            grid.set_text(2, 1, "852.0125");
            SiteValues v;
            load_site_defaults(v);
            v.name = "Hill";
            const SiteValues valid = v;
            // The grid is copied as well as the values, because a frequency field spoils the grid
            // and row 1's expected line is still built from it.
            const core::TextGrid valid_grid = grid;
            field.set(v, grid, QString::fromLatin1(refused.text));

            commit_site(ws, 4, 1, v, grid, SiteCommitTarget::Current);
            const QStringList written {*site_line(valid), *band_plan_line(valid),
                *site_frequency_line(valid_grid, 1), *site_frequency_line(valid_grid, 2)};
            for (int i = 0; i < keys.size(); ++i)
                EXPECT_EQ(text_of(ws, keys[i]), keys[i] == field.key ? stored[i] : written[i]);
            // The band plan and the site record are named as a whole, a frequency by its grid row.
            const QString what = field.key == keys[0] ? QStringLiteral("the record of site 1")
                : field.key == keys[1]                ? QStringLiteral("the band plan of site 1")
                                                      : QStringLiteral("row 1 of site 1");
            // For a comma in "lower 1" the message ends "the band plan of site 1 of system 4 (it
            // keeps the one it had) was not written." A frequency row says "the record it had"
            // instead.
            EXPECT_EQ(dialogs.messages(),
                QStringList {refusal(QString::fromLatin1(refused.text), refused.holds,
                    what
                        + (field.key == keys[2]
                                ? QStringLiteral(" of system 4 (it keeps the record it had)")
                                : QStringLiteral(" of system 4 (it keeps the one it had)")))});
        }
    }
}
