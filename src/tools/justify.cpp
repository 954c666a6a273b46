#include "tools/justify.h"

#include "model/node_keys.h"
#include "model/tree_display.h"

#include <QLatin1String>
#include <algorithm>

namespace tools {

namespace {

// The key prefixes of the kinds other than systems, by kind.
const QLatin1String prefixes[name_kind_count] = {QLatin1String("SYS-"), QLatin1String("SIT-"),
    QLatin1String("GRP-"), QLatin1String("FRQ-"), QLatin1String("TID-")};

constexpr int name_field = 2;

} // namespace

std::optional<model::Edit> justify_names(
    model::Workspace &ws, const NameKinds &kinds, JustifyMode mode, int option)
{
    std::vector<bool> changed(model::Workspace::system_slots + 1, false);
    const auto treat = [&](const QString &key) {
        const bool line_changed = mode == JustifyMode::Align
            ? model::justify_node_field(ws, key, name_field, option)
            : model::change_node_field_case(ws, key, name_field, option);
        if (line_changed)
            changed[size_t(std::clamp(model::key_system(key), 0, model::Workspace::system_slots))] =
                true;
    };
    if (kinds[size_t(NameKind::System)]) {
        for (int s = 1; s <= ws.constants().max_system_index; ++s)
            treat(model::system_key(s));
    }
    // One walk serves every other kind: a node belongs to one kind by its key's first four
    // characters. The nodes are counted before the walk.
    const std::vector<model::DataNode *> nodes = ws.tv_data.nodes();
    for (const model::DataNode *node : nodes) {
        const QStringView head = QStringView(node->key()).left(4);
        for (int kind = 1; kind < name_kind_count; ++kind) {
            if (kinds[size_t(kind)] && head == prefixes[kind]) {
                treat(node->key());
                break;
            }
        }
    }
    model::Edit edit;
    edit.refresh = model::EditRefresh::Reset;
    for (size_t s = 0; s < changed.size(); ++s) {
        if (changed[s])
            edit.systems.push_back(int(s));
    }
    if (edit.systems.empty())
        return std::nullopt;
    return edit;
}

} // namespace tools
