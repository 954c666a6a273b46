// A value of a band-plan row by every road into the records: a system file opened, an older
// memory file imported, a scanner's answer read, and the band plan dialog's Ok committed by the
// site editor. Each gives the record the same value, as the upload sends it, and each names a
// value the record cannot keep.
#include "bulk_fixture.h"
#include "files/legacy_import.h"
#include "files/legacy_memory_file.h"
#include "model/field_rules.h"
#include "model/file_session.h"
#include "model/node_keys.h"
#include "model/system_file.h"
#include "scanner/transfer/scanner_answers.h"
#include "scanner/transfer/upload_fields.h"
#include "site_band_plan.h"

#include <QFile>
#include <functional>

namespace {

enum Column { Lower = 0, Step = 2, Offset = 3 };

struct Case
{
    const char *what;
    Column column; // of range 1
    const char *entered; // as a file, an older file or the dialog's record holds it
    const char *answered; // as the scanner's answer holds it
    const char *sent; // what the upload sends of the record the road wrote
    bool named; // every road names the value
};

const Case cases[] = {
    {"a lower of three decimals", Lower, "851.025", "08510250", "08510250", false},
    {"a lower of the 6.25 kHz raster", Lower, "851.03125", "08510312", "08510312", false},
    {"a lower past five decimals", Lower, "851.031255", "08510312", "08510312", false},
    {"a lower that is no frequency", Lower, "abc", "abcdefgh", "", true},
    {"a step of its number", Step, "25", "2500", "2500", false},
    {"a step the scanner has not", Step, "2.5", "250", "2500", true},
    {"an offset written with a zero", Offset, "05", "05", "5", false},
    {"the highest offset", Offset, "1023", "1023", "1023", false},
    {"an offset one past", Offset, "1024", "1024", "0", true},
    {"an offset one below", Offset, "-1024", "-1024", "0", true},
};

// How a message names the field of the column.
QString column_words(Column column)
{
    switch (column) {
    case Lower:
        return QStringLiteral("lower frequency");
    case Step:
        return QStringLiteral("step");
    case Offset:
        break;
    }
    return QStringLiteral("offset");
}

// An older memory file of the head lines: its format line, the lines up to the channel counts
// and those counts, all zero.
QStringList memory_file(const QStringList &head)
{
    QStringList lines {QStringLiteral("ZOR246 MEM V1.00")};
    lines += head;
    while (lines.size() < 24)
        lines << QStringLiteral("; reserved");
    return lines << QStringLiteral("CHCOUNT") + QStringLiteral(",0").repeated(20);
}

// Range 1 of a plan with the value in its column, the other ranges empty.
QStringList range_one(const QString &value, Column column)
{
    QStringList fields {"851.0125", "852.0000", "25.0", "0"};
    fields[column] = value;
    return fields;
}

class BandPlanRoads : public test::BulkTest
{
public:
    // What a road wrote into the record, and what it said.
    struct Outcome
    {
        QString record;
        QStringList messages;
    };

    Outcome file_open(const Case &c)
    {
        const QString path = env.path(QStringLiteral("plan.rsf"));
        const QStringList lines {"[MDL],x2a", "[SYSDATA],SIN,Motorola,Plan",
            "[SITEDATA],SIF,type,S",
            "[PLANDATA],MCP,type,"
                + range_one(QLatin1String(c.entered), c.column).join(QLatin1Char(','))};
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join("\r\n") + "\r\n").toLatin1());
        file.close();
        model::FileSession session;
        session.grids.setup(ws.constants(), ws.first_channel_number);
        model::FileHost host;
        EXPECT_EQ(model::open_file(ws, session.grids, path, 7, host), model::FileResult::Done);
        return {record(QStringLiteral("MCP-007-001")), dialogs.messages()};
    }

    Outcome legacy_import(const Case &c)
    {
        // The older files keep a range's base, step and offset; the upper is worked out.
        QStringList range = range_one(QLatin1String(c.entered), c.column);
        range.removeAt(1);
        const files::LegacyImport import = files::import_legacy_memory(ws,
            files::read_legacy_memory_file(memory_file({"SYSDATA#,S,,,,,,,,,1", "SITESET#,Hill",
                "SBP#,x," + range.join(QLatin1Char(',')) + ",,,0,,,0"})));
        EXPECT_EQ(import.status, files::LegacyImport::Imported);
        model::FileHost host;
        files::report_legacy_import(import, env.path(QStringLiteral("plan.mem")), host);
        return {record(model::make_key(model::KeyKind::BandPlan, import.system, 1)),
            dialogs.messages()};
    }

    Outcome scanner_read(const Case &c)
    {
        QStringList range {"08510125", "08520000", "2500", "0"};
        range[c.column] = QLatin1String(c.answered);
        const std::optional<QString> line =
            scanner::read_band_plan_answer(QStringLiteral("MCP,") + range.join(QLatin1Char(','))
                + QStringLiteral(",00000000,00000000,2500,0").repeated(5));
        EXPECT_TRUE(line);
        // The copy of the read systems holds every record of a system to its rules.
        ws.tv_data.set_text(ws.tv_data.node(QStringLiteral("MCP-002-001")), line.value_or(""));
        model::ChangedTexts changed;
        model::fit_system_records(ws.tv_data, 2, changed);
        QStringList messages;
        if (changed.count > 0)
            messages << model::fitted_values_message(QStringLiteral("The scanner"), changed);
        return {record(QStringLiteral("MCP-002-001")), messages};
    }

    Outcome dialog_commit(const Case &c)
    {
        // The dialog opens on the site's rows, Ok writes them back, the site editor commits.
        ws.tv_data.set_text(ws.tv_data.node(QStringLiteral("MCP-002-001")),
            QStringLiteral("MCP,type,")
                + range_one(QLatin1String(c.entered), c.column).join(QLatin1Char(','))
                + QString(",,,,").repeated(5) + QLatin1Char(','));
        test::commit_band_plan_ok(ws, 2, 1);
        return {record(QStringLiteral("MCP-002-001")), dialogs.messages()};
    }

    QString record(const QString &key) const
    {
        const model::DataNode *node = ws.tv_data.node(key);
        return node ? node->text() : QString();
    }
};

TEST_F(BandPlanRoads, EveryRoadGivesTheRecordTheSameValueOrNamesIt)
{
    const std::pair<const char *, std::function<Outcome(BandPlanRoads &, const Case &)>> roads[] = {
        {"file open", &BandPlanRoads::file_open},
        {"legacy import", &BandPlanRoads::legacy_import},
        {"scanner read", &BandPlanRoads::scanner_read},
        {"dialog commit", &BandPlanRoads::dialog_commit},
    };
    for (const Case &c : cases) {
        for (const auto &[road, run] : roads) {
            SCOPED_TRACE(std::string(road) + ": " + c.what);
            ws.tv_data.clear();
            test::add_lines(ws.tv_data, test::bulk_fixture_lines);
            dialogs.clear();
            const Outcome outcome = run(*this, c);
            // Whatever the road wrote, the record keeps it as it stands.
            QString kept = outcome.record;
            model::ChangedTexts changed;
            EXPECT_FALSE(model::fit_record_fields(QStringLiteral("MCP-001-001"), kept, changed))
                << outcome.record.toStdString();
            const scanner::BandPlanFields sent = scanner::band_plan_fields(outcome.record);
            EXPECT_EQ(sent.refused, QString());
            EXPECT_EQ(
                sent.fields.section(QLatin1Char(','), c.column, c.column), QLatin1String(c.sent))
                << outcome.record.toStdString();
            if (c.named) {
                const QString words = column_words(c.column);
                EXPECT_TRUE(std::any_of(outcome.messages.begin(), outcome.messages.end(),
                    [&](const QString &m) { return m.contains(words, Qt::CaseInsensitive); }))
                    << outcome.messages.join('|').toStdString();
            }
        }
    }
}

} // namespace
