// Building the browser's nodes from the data tree: one node per system with its "Sites:" and
// "Groups:" level nodes, the sites and groups under them, their labels, images and order. The
// result is a DataTree that the browser view shows; nothing here touches a widget.
#pragma once

#include "model/data_tree.h"
#include "model/workspace.h"

#include <QString>

namespace browser {

// The order in which the systems are listed.
enum class BrowserMode {
    Standard, // the order of the systems in the data tree
    QuickKey, // by quick key 0..99, then the systems without one
};
// "qk" (also "qku") is the quick-key order; "" and every other text the standard order.
BrowserMode browser_mode(const QString &mode_text);

struct BuildOptions
{
    BrowserMode mode = BrowserMode::Standard;
    // Type tags ("[M] ") in front of the system texts; only in the standard order.
    bool tags = false;
    // The systems in alphabetical order of their texts.
    bool root_sorted = false;
};

// How a system type shows: its tag and its images in either order. Nullptr for a type text
// the browser does not know (compared exactly).
struct SystemLook
{
    const char *type;
    const char *tag;
    int image;
    int selected_image;
    int quick_key_image;
    int quick_key_selected_image;
};
const SystemLook *system_look(const QString &type);

// The images of the level, site and group nodes.
constexpr int level_image = 1, level_selected_image = 2, site_image = 16, group_image = 11,
              group_selected_image = 12;

// Name, then " [Q" + key + "]" unless the key is "", "None" or ".", then " /L" for lockout "1".
QString node_label(const QString &name, const QString &quick_key, const QString &lockout);

// A group is labelled by its name alone: its quick key and lockout show in its editor only.
QString group_label(const QString &name);

// The key of the "Sites:" or "Groups:" node of a system.
QString sites_level_key(int system);
QString groups_level_key(int system);

// The order of the systems in the quick-key mode: the quick key a system is listed under,
// -1 for the systems listed after those with a key.
int listing_quick_key(const model::DataNode &system);

// Fills the empty tree `nodes` with the browser nodes of the workspace's data tree.
void build_browser_nodes(
    const model::Workspace &ws, model::DataTree &nodes, const BuildOptions &options);

} // namespace browser
