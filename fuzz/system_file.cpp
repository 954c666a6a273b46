// A system file with any content: it is read or refused; one that reads, its rows ending within
// the first 300, is written back, and the written file reads again to the same records. The bytes
// are read and written in memory, with one file session for every input.
#include "model/system_file.h"
#include "model/file_session.h"
#include "model/node_keys.h"
#include "model/system_save.h"
#include "model/workspace.h"
#include "support/fuzz_support.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

// A group record keeps the bank number its file line held; the writer numbers the banks by their
// position, which is the group's number anyway, and writes the fields of a group line up to the
// GPS flag, each of them: a missing field and an empty one read the same. No such difference
// counts.
QString comparable_text(const model::DataNode &node)
{
    if (!node.key().startsWith(QLatin1String("GRP-")))
        return node.text();
    QStringList fields = node.text().split(QLatin1Char(','));
    if (fields.size() > 1)
        fields[1] = QStringLiteral("#");
    // A group line holds its fields up to the GPS flag; the writer writes no more.
    if (fields.size() > 9)
        fields.resize(9);
    while (fields.size() > 2 && fields.last().isEmpty())
        fields.removeLast();
    return fields.join(QLatin1Char(','));
}

// A file without a system line reads as a new system (no quick-key record, a default trunk
// record); its first save writes the system in full, so only its groups, rows and sites compare.
bool system_record(const model::DataNode &node)
{
    return node.key().startsWith(QLatin1String("SYS-"))
        || node.key().startsWith(QLatin1String("TRN-"))
        || node.key().startsWith(QLatin1String("QGL-"));
}

// Every node as parent > key = text, sorted: the writer puts a system's sites before its groups
// whatever order the file had them in, and the keys carry each record's place.
QStringList records_of(const model::DataTree &tree, bool with_system_records)
{
    QStringList out;
    for (const model::DataNode *node : tree.nodes())
        if (with_system_records || !system_record(*node))
            out.append((node->parent() ? node->parent()->key() : QString()) + QLatin1Char('>')
                + node->key() + QLatin1Char('=') + comparable_text(*node));
    out.sort();
    return out;
}

// Control characters and those above ASCII as \xNN, so the report shows the whole record.
QString printable(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() < 127)
            out.append(c);
        else
            out.append(QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0')));
    }
    return out;
}

// The first record where the two differ, for the report.
QString first_difference(const QStringList &a, const QStringList &b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString left = i < a.size() ? a[i] : QStringLiteral("(none)");
        const QString right = i < b.size() ? b[i] : QStringLiteral("(none)");
        if (left != right)
            return QStringLiteral("read: %1\nread again: %2")
                .arg(printable(left), printable(right));
    }
    return QString();
}

// A system is saved through grids that hold every row down to the last one it uses: a row far
// down makes each step of the round trip cost thousands of rows, and a long run would spend most
// of its time on such inputs. Their read is fuzzed; the round trip of rows down to the last one
// is left to the system file tests.
constexpr int round_trip_rows = 300;

int last_row(const model::DataTree &tree)
{
    int last = 0;
    for (const model::DataNode *node : tree.nodes()) {
        if (node->key().startsWith(QLatin1String("FRQ-"))
            || node->key().startsWith(QLatin1String("TID-")))
            last = std::max(last, model::key_row(node->key()));
    }
    return last;
}

// The file session of the reads, its grids laid out once: a read and a save leave them as the
// next read wants them, as in the program, which reads file after file with one session.
struct Session
{
    Session()
    {
        const model::Workspace ws;
        files.grids.setup(ws.constants(), ws.first_channel_number);
    }
    model::FileSession files;
    model::FileHost host;
    // The names the bytes are read under.
    const QString input_path = fuzz::scratch_path(QStringLiteral("input.rsf"));
    const QString written_path = fuzz::scratch_path(QStringLiteral("written.rsf"));
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    static Session session;
    // The bytes are read from memory, under the name of a file: nothing is written to disk.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    model::Workspace first;
    if (model::open_file_text(
            first, session.files.grids, bytes, session.input_path, 1, session.host)
        != model::FileResult::Done)
        return 0;
    if (last_row(first.tv_data) > round_trip_rows)
        return 0;
    const bool had_system_line = first.tv_data.contains(QStringLiteral("QGL-001"));
    const QStringList records = records_of(first.tv_data, had_system_line);

    const std::optional<model::SystemFileText> written =
        model::saved_system_text(first, session.files, 1);
    fuzz::require(written && written->failure.isEmpty(), "a system that was read is written",
        written ? written->failure : QString());

    model::Workspace second;
    fuzz::require(model::open_file_text(second, session.files.grids, written->bytes,
                      session.written_path, 1, session.host)
            == model::FileResult::Done,
        "a written system file reads");
    const QStringList again = records_of(second.tv_data, had_system_line);
    fuzz::require(again == records, "a written system file reads to the same records",
        first_difference(records, again));
    return 0;
}
