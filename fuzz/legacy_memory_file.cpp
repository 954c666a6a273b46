// An older program's memory file with any content, imported beside a loaded system: it is read
// whole or refused with the lines at fault, and the data tree either gains the whole new system
// or stays as it was.
#include "core/latin1.h"
#include "core/text_files.h"
#include "files/legacy_import.h"
#include "model/node_keys.h"
#include "model/workspace.h"
#include "support/fuzz_support.h"

namespace {

QStringList tree_text(const model::DataTree &tree)
{
    QStringList out;
    for (const model::DataNode *node : tree.nodes())
        out << node->key() + QLatin1Char(' ') + node->text();
    return out;
}

QStringList problem_texts(const files::LegacyMemoryFile &file)
{
    QStringList out;
    for (const files::LegacyProblem &problem : file.problems)
        out << QString::number(problem.line) + QLatin1Char(' ') + problem.reason;
    return out;
}

QStringList node_texts(const files::LegacyMemoryFile &file)
{
    QStringList out;
    if (!file.compatible || !file.problems.empty())
        return out;
    for (const files::LegacyNode &node : files::legacy_nodes(file, 2))
        out << node.parent + QLatin1Char('>') + node.key + QLatin1Char('=') + node.text;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    // Read in place, as Import reads a file; the file's lines as a list read the same.
    const QString text = fuzz::latin1_text(data, size);
    const files::LegacyMemoryFile file = files::read_legacy_memory_file_text(text);
    const QStringList lines = core::split_lines(text);
    const files::LegacyMemoryFile from_lines = files::read_legacy_memory_file(lines);
    fuzz::require(problem_texts(file) == problem_texts(from_lines)
            && node_texts(file) == node_texts(from_lines),
        "the text reads as its lines do");
    for (const files::LegacyProblem &problem : file.problems)
        fuzz::require(
            problem.line >= 0 && problem.line <= lines.size() && !problem.reason.isEmpty(),
            "a problem names a line of the file", QString::number(problem.line));

    model::Workspace ws;
    ws.tv_data.add_top(model::system_key(1), QStringLiteral("SIN,Conventional,Kept"));
    ws.tv_data.add_child(
        model::system_key(1), model::group_key(1, 0), QStringLiteral("GIN,type,G"));
    const QStringList before = tree_text(ws.tv_data);
    // The file as read above is imported, without reading its bytes again.
    const files::LegacyImport import = files::import_legacy_memory(ws, file);
    const QStringList after = tree_text(ws.tv_data);
    if (import.status != files::LegacyImport::Imported) {
        fuzz::require(after == before, "a refused file adds nothing");
        fuzz::require(import.status != files::LegacyImport::Malformed || !file.problems.empty(),
            "a malformed file names its problems");
        return 0;
    }
    fuzz::require(file.compatible && file.problems.empty(), "only a file read whole is imported");
    fuzz::require(import.system == 2, "the new system takes the free number");
    const std::vector<files::LegacyNode> nodes = files::legacy_nodes(file, import.system);
    fuzz::require(after.mid(0, before.size()) == before, "the loaded system stays as it was");
    fuzz::require(after.size() == before.size() + int(nodes.size()),
        "every node of the file is added",
        QString::number(after.size() - before.size()) + QLatin1Char('/')
            + QString::number(nodes.size()));
    for (const model::DataNode *node : ws.tv_data.nodes()) {
        fuzz::require(ws.tv_data.node(node->key()) == node, "every node is found by its key");
        if (node->parent())
            fuzz::require(
                model::key_system(node->key()) == model::key_system(node->parent()->key()),
                "a node stays within its system", node->key());
    }
    return 0;
}
