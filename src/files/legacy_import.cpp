/*
 * Turns an older memory file into a new system of the workspace's data tree and words the outcome
 * for the user. Both import functions first look for a free system number, then pass the parsed
 * file to add_legacy_system, which refuses it or has Builder lay out its nodes in a tree of its
 * own. Only when those nodes are known to fit does the workspace's tree change. The LegacyImport
 * result goes by value through these steps, gathering number, status and details, and the two
 * reporting functions at the end only read it.
 */
#include "files/legacy_import.h"

#include "core/dialogs.h"
#include "core/latin1.h"
#include "core/text_files.h"
#include "model/field_rules.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/records.h"

namespace files {

namespace {

// Each imported system gets this record, the quick-group line and the ABP line as they stand here;
// no line of the file replaces them.
const QString default_trunk_line = QStringLiteral(
    "TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,6,7,8,9,10,False,"
    "Off,On,,0");
const QString group_quick_key_line = QStringLiteral("QGL,type,1111111111");
// Stands only until a band plan the file holds for site 1 takes its place in add_record.
const QString default_band_plan_line =
    QStringLiteral("MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,,,,,,");
const QString abp_line = QStringLiteral("ABP,type,");
// Begins with a comma because it follows straight after the quick key, which may be empty.
const QString system_tail = QStringLiteral(",0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400");

// How many problems a message names before it counts the rest.
constexpr int problems_shown = 10;

// The fixed texts that depend on the kind of system. The two site texts go only into the site that
// add_system makes for a trunked system, so a conventional one leaves them empty.
struct SystemType
{
    const char *head; // the system line up to its name
    const char *band_plan; // the site's band-plan type
    const char *edacs; // the site's EDACS type
};

SystemType system_type(LegacySystemKind kind)
{
    switch (kind) {
    case LegacySystemKind::Conventional:
        return {"SIN,Conventional,", "", ""};
    case LegacySystemKind::MotorolaCustom:
        return {"SIN,Motorola,", "Custom", "Wide(standard)"};
    case LegacySystemKind::Motorola800:
        return {"SIN,Motorola,", "800/900 Standard", "Wide(standard)"};
    case LegacySystemKind::P25:
        return {"SIN,P25 Standard,", "800/900 Standard", "Wide(standard)"};
    case LegacySystemKind::EdacsNarrow:
        return {"SIN,Edacs Narrow/Wide,", "800/900 Standard", "Narrow"};
    case LegacySystemKind::EdacsWide:
        return {"SIN,Edacs Narrow/Wide,", "800/900 Standard", "Wide(standard)"};
    case LegacySystemKind::EdacsScat:
        return {"SIN,Edacs Scat,", "800/900 Standard", "Wide(standard)"};
    case LegacySystemKind::Ltr:
        return {"SIN,LTR,", "800/900 Standard", "Wide(standard)"};
    }
    return {"", "", ""};
}

// Gives four fields with no comma at either end, in the order in which both site and group records
// hold them; the caller writes the commas around them.
QString position_fields(const LegacyPosition &p)
{
    return p.latitude + QLatin1Char(',') + p.longitude + QLatin1Char(',') + p.range
        + QLatin1Char(',') + p.enabled;
}

// Builds the system as the record lines come, in a tree of its own: a node whose key is taken or
// whose parent is missing is not added, as in the data tree.
class Builder
{
public:
    Builder(const LegacyMemoryFile &file, int system)
        : file_(file)
        , system_(system)
        , system_key_(model::system_key(system))
    { }

    std::vector<LegacyNode> build();

private:
    // An empty parent puts the node at the top level, where the walk in build starts; any other
    // makes it a child.
    void add(const QString &parent, const QString &key, const QString &text)
    {
        tree_.add(
            parent, parent.isEmpty() ? model::Relation::Last : model::Relation::Child, key, text);
    }
    QString key(model::KeyKind kind, int second = 0, int third = 0) const
    {
        return model::make_key(kind, system_, second, third);
    }
    void add_system(const LegacyRecordLine &line);
    void add_record(const LegacyRecordLine &line);

    // A reference, not a copy: the file has to outlive the builder.
    const LegacyMemoryFile &file_;
    const int system_;
    const QString system_key_;
    model::DataTree tree_;
};

// The system node goes in before the rest, since it is the parent of the sites, groups and band
// plans, and a node without its parent is dropped.
void Builder::add_system(const LegacyRecordLine &line)
{
    const SystemType type = system_type(line.system_kind);
    const bool conventional = line.system_kind == LegacySystemKind::Conventional;
    const QString head = QLatin1String(type.head) + line.name;
    // A trunked system's quick key goes to its site.
    const QString quick_key = conventional ? line.quick_key : QString();
    add(QString(), system_key_, head + QLatin1Char(',') + quick_key + system_tail);
    if (!conventional) {
        // A trunked system needs a site to carry its quick key and, in a file without site lines,
        // its trunk frequencies. The file's first site line removes this one again.
        add(system_key_, key(model::KeyKind::Site, 1),
            QStringLiteral("SIF,type,") + line.name + QLatin1Char(',') + line.quick_key
                + QStringLiteral(",0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,1,0,rsv,")
                + QLatin1String(type.band_plan) + QLatin1Char(',') + QLatin1String(type.edacs)
                + QStringLiteral(",400"));
    }
    add(system_key_, key(model::KeyKind::Trunk), default_trunk_line);
    add(system_key_, key(model::KeyKind::QuickGroup), group_quick_key_line);
    add(system_key_, key(model::KeyKind::BandPlan, 1), default_band_plan_line);
    add(system_key_, key(model::KeyKind::Abp), abp_line);
}

void Builder::add_record(const LegacyRecordLine &line)
{
    switch (line.kind) {
    case LegacyRecordLine::System:
        add_system(line);
        break;
    case LegacyRecordLine::Group:
        // A group that is not taken over gets no node, so the channels that build later offers
        // under its key find no parent and stay out too.
        if (line.taken_over)
            add(system_key_, key(model::KeyKind::Group, line.number),
                QStringLiteral("GIN,type,") + line.name + QLatin1Char(',') + line.quick_key
                    + QStringLiteral(",0,") + position_fields(line.position));
        break;
    case LegacyRecordLine::Site:
        // The first site line takes the place of the site made with the system.
        if (line.number == 1)
            model::remove_node(tree_, key(model::KeyKind::Site, 1));
        add(system_key_, key(model::KeyKind::Site, line.number),
            QStringLiteral("SIF,type,") + line.name + QLatin1Char(',') + line.quick_key
                + QStringLiteral(",0,0,AUTO,0,1,rsv,rsv,None,") + position_fields(line.position)
                + QStringLiteral(",rsv,800/900 Standard,Wide(standard),400,"));
        break;
    case LegacyRecordLine::SiteFrequency:
        // A frequency of all zeros gets no node; the reader has turned "00000000" into
        // "0000.0000". The others keep the numbers they were counted with, so the keys may have
        // gaps.
        if (line.values.value(0) != QLatin1String("0000.0000"))
            add(key(model::KeyKind::Site, line.site),
                key(model::KeyKind::SiteFrequency, line.site, line.number),
                QStringLiteral("TFQ,type,") + line.values.join(QLatin1Char(',')));
        break;
    case LegacyRecordLine::BandPlan: {
        if (line.site == 1)
            model::remove_node(tree_, key(model::KeyKind::BandPlan, 1));
        // The uppers are worked out here and the file writes its steps zero-padded ("025.0"):
        // both go in as the record keeps them. What else the file holds the records' rules judge
        // with the rest of the system, which names what no record keeps.
        QStringList values = line.values;
        // Each row is four values: base, upper, step, offset. Remainder 1 picks the uppers (1, 5,
        // 9) and remainder 2 the steps (2, 6, 10); bases and offsets stay as written.
        for (int i = 0; i < int(values.size()); ++i) {
            if (i % 4 != 1 && i % 4 != 2)
                continue;
            const QString kept = model::kept_text(
                model::field_rule(model::KeyKind::BandPlan, model::band_plan_field::first_row + i),
                values[i]);
            // An empty answer leaves the value alone, so the later check of the whole system still
            // sees what the file held.
            if (!kept.isEmpty())
                values[i] = kept;
        }
        add(system_key_, key(model::KeyKind::BandPlan, line.site),
            QStringLiteral("MCP,type,") + values.join(QLatin1Char(',')));
        // Counting the SIF tag as 0, field 17 is the band-plan type, and a site with a plan of its
        // own has to say "Custom" there. The site's node must exist by now, so its line comes
        // before its band plan.
        model::set_node_field(
            tree_, key(model::KeyKind::Site, line.site), QStringLiteral("Custom"), 17);
        break;
    }
    }
}

std::vector<LegacyNode> Builder::build()
{
    // Records go first: the channels and trunk frequencies below need the group and site nodes as
    // their parents.
    for (const LegacyRecordLine &line : file_.records)
        add_record(line);
    const bool conventional = file_.conventional();
    for (int g = 0; g < legacy_group_count; ++g) {
        const QString group = key(model::KeyKind::Group, g);
        // The row is the line's place in its block and becomes part of the key, so skipped rows
        // leave gaps. A conventional system takes all the fields of a channel, a trunked one only
        // the first three.
        for (const LegacyChannel &channel : file_.channels[size_t(g)]) {
            if (conventional)
                add(group, key(model::KeyKind::Channel, g, channel.row),
                    QStringLiteral("FRQ,") + channel.fields.join(QLatin1Char(',')));
            else
                add(group, key(model::KeyKind::Talkgroup, g, channel.row),
                    QStringLiteral("TID,") + channel.fields.mid(0, 3).join(QLatin1Char(',')));
        }
    }
    // The reader gathers trunk frequencies only from a trunked file without site lines, so site 1
    // is here the one that add_system made.
    int number = 0;
    for (const LegacyTrunkFrequency &frequency : file_.trunk_frequencies)
        add(key(model::KeyKind::Site, 1), key(model::KeyKind::SiteFrequency, 1, ++number),
            QStringLiteral("TFQ,type,") + frequency.frequency + QLatin1Char(',') + frequency.lcn);

    std::vector<LegacyNode> nodes;
    nodes.reserve(size_t(tree_.count()));
    // A depth-first walk with a stack of its own. Siblings are pushed last to first so that they
    // come off in their order: of the children 1, 2 and 3, child 1 is popped first and its own
    // children follow before child 2. A parent thus comes before its children in the list, as
    // add_legacy_system needs.
    std::vector<const model::DataNode *> stack(
        tree_.top_level().rbegin(), tree_.top_level().rend());
    while (!stack.empty()) {
        const model::DataNode *node = stack.back();
        stack.pop_back();
        nodes.push_back(
            {node->parent() ? node->parent()->key() : QString(), node->key(), node->text()});
        for (auto it = node->children().rbegin(); it != node->children().rend(); ++it)
            stack.push_back(*it);
    }
    return nodes;
}

QString problem_lines(const std::vector<LegacyProblem> &problems, const QString &separator)
{
    QStringList parts;
    const int shown = std::min(int(problems.size()), problems_shown);
    for (int i = 0; i < shown; ++i) {
        const LegacyProblem &problem = problems[size_t(i)];
        parts << (problem.line > 0 ? QStringLiteral("line %1: ").arg(problem.line) : QString())
                + problem.reason;
    }
    if (int(problems.size()) > shown)
        parts << QStringLiteral("and %1 more").arg(int(problems.size()) - shown);
    return parts.join(separator);
}

} // namespace

// The nodes hold strings of their own, so they outlast the builder's tree, which ends with this
// call.
std::vector<LegacyNode> legacy_nodes(const LegacyMemoryFile &file, int system)
{
    return Builder(file, system).build();
}

namespace {

// The number the new system takes; false, with the status set, when there is none.
bool take_free_number(model::Workspace &ws, LegacyImport &result)
{
    // No number is asked of a tree past its limit, which would answer with a box of its own.
    result.system = ws.record_room() < 0 ? -1 : model::free_number(model::FreeKind::System, ws, 0);
    // Only a number above 0 is usable. A tree past its limit gave -1 above and ends here as well,
    // reported as having no free number.
    if (result.system > 0)
        return true;
    result.status = LegacyImport::NoFreeNumber;
    return false;
}

// Adds the system of a file that was read, under the number taken, all or nothing.
LegacyImport add_legacy_system(
    model::Workspace &ws, const LegacyMemoryFile &file, LegacyImport result)
{
    model::DataTree &tree = ws.tv_data;
    // Asked first, because the reader leaves an incompatible file after its first line, without
    // problems or records; the next check alone would let it through as a system with no nodes.
    if (!file.compatible) {
        result.status = LegacyImport::NotCompatible;
        return result;
    }
    // One problem is enough to refuse the whole file; the list goes along for the report.
    if (!file.problems.empty()) {
        result.status = LegacyImport::Malformed;
        result.problems = file.problems;
        return result;
    }
    // Built apart from the workspace, since the number of nodes is known only afterwards. A count
    // equal to the room still fits, and a return up to here leaves the data tree as it was.
    std::vector<LegacyNode> nodes = legacy_nodes(file, result.system);
    if (int(nodes.size()) > ws.record_room()) {
        result.status = LegacyImport::NoRoom;
        return result;
    }
    tree.reserve(tree.count() + int(nodes.size()));
    // Parents stand before their children in the list, so each child finds its parent already in
    // the tree.
    for (LegacyNode &node : nodes) {
        if (node.parent.isEmpty())
            tree.add_top(node.key, node.text);
        else
            tree.add_child(node.parent, node.key, node.text);
    }
    // A value the file held that no record keeps (a control character, a character past ASCII,
    // more characters than a name holds) is written as its field keeps it.
    model::fit_system_records(tree, result.system, result.names);
    // The new system is tied to no system file.
    ws.system_file_paths[size_t(result.system)].clear();
    // No step on this path has set the status, so it is still Imported, its default.
    return result;
}

} // namespace

// The number comes before the file: with none free, the file is not even opened.
LegacyImport import_legacy_memory_file(model::Workspace &ws, const QString &path)
{
    LegacyImport result;
    if (!take_free_number(ws, result))
        return result;
    const core::TextFileRead read = core::read_text_file(path, legacy_memory_file_size_limit);
    if (read.status == core::TextFileRead::NotFound) {
        result.status = LegacyImport::NotFound;
        return result;
    }
    if (read.status == core::TextFileRead::Unreadable) {
        result.status = LegacyImport::Unreadable;
        result.detail = read.error;
        return result;
    }
    return add_legacy_system(
        ws, read_legacy_memory_file_text(core::from_latin1(read.bytes)), result);
}

// Cannot end as NotFound or Unreadable, as nothing is read here; the other checks run in the same
// order as for a file on disk.
LegacyImport import_legacy_memory(model::Workspace &ws, const LegacyMemoryFile &file)
{
    LegacyImport result;
    if (!take_free_number(ws, result))
        return result;
    return add_legacy_system(ws, file, result);
}

void report_legacy_import(const LegacyImport &import, const QString &path, model::FileHost &host)
{
    const QString file = core::shown_path(path);
    switch (import.status) {
    case LegacyImport::Imported:
        // An import that had to change no value ends without a message.
        if (import.names.count > 0)
            core::dialogs().message(model::fitted_values_message(file, import.names));
        return;
    // Want of a number and want of room share one status text here; legacy_import_reason tells
    // them apart.
    case LegacyImport::NoFreeNumber:
    case LegacyImport::NoRoom:
        host.show_status(QStringLiteral("out of storage space, reached system limit."));
        return;
    case LegacyImport::NotFound:
        core::dialogs().message(QStringLiteral("File error: check if file exists:    ") + path);
        return;
    case LegacyImport::Unreadable:
        core::dialogs().message(QStringLiteral("File error: ") + file
                + QStringLiteral(" could not be read: ") + import.detail
                + QStringLiteral(".\nNothing was imported."),
            core::Buttons::Ok, core::Icon::Critical);
        return;
    case LegacyImport::NotCompatible:
        core::dialogs().message(QStringLiteral("File not compatible, or saved in newer format"));
        return;
    case LegacyImport::Malformed:
        core::dialogs().message(QStringLiteral("File error: ") + file
                + QStringLiteral(" is damaged; nothing was imported.\n")
                + problem_lines(import.problems, QStringLiteral("\n")),
            core::Buttons::Ok, core::Icon::Critical);
        return;
    }
}

// An empty answer stands for an imported file, even one whose values were changed, which only
// report_legacy_import tells.
QString legacy_import_reason(const LegacyImport &import)
{
    switch (import.status) {
    case LegacyImport::Imported:
        return QString();
    case LegacyImport::NoFreeNumber:
        return QStringLiteral("no free system number");
    case LegacyImport::NoRoom:
        return QStringLiteral("no room in the data tree");
    case LegacyImport::NotFound:
        return QStringLiteral("missing");
    case LegacyImport::Unreadable:
        return QStringLiteral("could not be read: ") + import.detail;
    case LegacyImport::NotCompatible:
        return QStringLiteral("not compatible, or saved in newer format");
    case LegacyImport::Malformed:
        return QStringLiteral("damaged at ") + problem_lines(import.problems, QStringLiteral("; "));
    }
    return QString();
}

} // namespace files
