/*
 * Builds the node tree from the workspace and keeps the tree, its selection and the editor session
 * in step. An edit comes in through the workspace listener: one callback commits the editors, the
 * other rebuilds the tree and then refills the editors or resets the view, as the edit asks.
 * Clicks select a node first and then go to session_. Since a rebuild throws away all nodes, the
 * selection and the open branches are carried across it by key, the branches in the workspace's
 * expanded_keys.
 */
#include "browser/browser.h"

#include "model/node_ops.h"
#include "model/table_rebuild.h"
#include "model/tree_display.h"

#include <QCursor>
#include <QGuiApplication>

namespace browser {

namespace {

// The positions are the indexes used by sort_click and sort_checks_, so reordering the names
// changes what each check stands for.
const char *const sort_names[] = {
    "No Sort", "Sort By Name", "Sort By SystemType", "Sort By QuickKey"};

// The hourglass while the nodes are built.
class WaitCursor
{
public:
    WaitCursor()
    {
        // An override cursor needs a GUI application. Under a plain QCoreApplication none is set,
        // and active_ tells the destructor to restore none.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            active_ = false;
    }
    ~WaitCursor()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool active_ = true;
};

} // namespace

Browser::Browser(
    model::Workspace &ws, Editors editors, BrowserHost &host, core::EditingState *state)
    : ws_(ws)
    , editors_(editors)
    , host_(host)
    , session_(ws, editors, host, state)
{
    edit_listener_ = ws_.add_edit_listener({[this] { session_.commit_editors(); },
        [this](const model::Edit &edit) { refresh_after(edit); }});
}

Browser::~Browser()
{
    // The listener's callbacks hold this object's address, so they must not outlive it.
    ws_.remove_edit_listener(edit_listener_);
}

void Browser::refresh_after(const model::Edit &edit)
{
    if (edit.refresh == model::EditRefresh::None)
        return;
    create_browser_tree();
    if (edit.refresh == model::EditRefresh::Editors)
        session_.fill_editors();
    else if (edit.refresh == model::EditRefresh::Reset)
        session_.reset_view();
}

void Browser::notify_selection()
{
    if (view_hooks_.selection_changed)
        view_hooks_.selection_changed();
}

void Browser::select(const QString &key)
{
    model::select_node(nodes_, key);
    // The open branches are the nodes' own state, so that a rebuild keeps them.
    if (const model::DataNode *selected = nodes_.selected()) {
        for (model::DataNode *above = selected->parent(); above; above = above->parent())
            nodes_.set_expanded(above, true);
    }
    notify_selection();
}

void Browser::show_new_item(const QString &key)
{
    if (nodes_.contains(key))
        node_click(key);
}

void Browser::create_browser_tree(const QString &mode_text)
{
    const BrowserMode mode = browser_mode(mode_text);
    // The node itself goes with clear(), so its key is kept to find the selection again in the new
    // nodes.
    const QString selected = nodes_.selected() ? nodes_.selected()->key() : QString();

    nodes_.set_selected(nullptr);
    // Has to read the old nodes before clear(); restore_expanded_state opens the same branches
    // after the build.
    model::save_expanded_state(nodes_, ws_.expanded_keys);
    nodes_.set_visible(false);
    if (view_hooks_.about_to_change)
        view_hooks_.about_to_change();
    nodes_.clear();

    note_deleted_sources();
    // With no data there is nothing to build or select again; the session is told and the views
    // are still notified.
    if (ws_.tv_data.empty()) {
        nodes_.set_visible(true);
        session_.tree_emptied();
        notify_selection();
        return;
    }

    {
        WaitCursor wait;
        BuildOptions options;
        options.mode = mode;
        options.tags = sort_checks_[2];
        options.root_sorted = root_sorted_;
        build_browser_nodes(ws_, nodes_, options);
    }
    model::restore_expanded_state(nodes_, ws_.expanded_keys);
    // Unlike select(), this does not go on to expand the branches above the node, so the restored
    // state stands.
    if (!selected.isEmpty())
        model::select_node(nodes_, selected);
    nodes_.set_visible(true);
    notify_selection();
}

void Browser::node_click(const QString &key)
{
    // A click shows every node in the default colours again, the highlighting included.
    const bool was_visible = nodes_.visible();
    for (model::DataNode *node : nodes_.nodes()) {
        if (node->fore_color().isValid() || node->back_color().isValid())
            nodes_.set_colors(node, QColor(), QColor());
    }
    nodes_.set_visible(was_visible);
    select(key);
    session_.node_click(key);
}

void Browser::reset_browser()
{
    create_browser_tree();
    session_.reset_view();
}

void Browser::rebuild_tables()
{
    model::rebuild_tables(ws_);
}

void Browser::expand_or_collapse_all(int index)
{
    if (index == 0)
        model::expand_all(nodes_);
    else if (index == 1)
        model::collapse_all(nodes_);
}

const QStringList &Browser::sort_captions()
{
    static const QStringList captions = [] {
        QStringList list;
        for (const char *name : sort_names)
            list.append(QString::fromLatin1(name));
        return list;
    }();
    return captions;
}

bool Browser::sort_checked(int index) const
{
    return index >= 0 && index < int(sort_checks_.size()) && sort_checks_[size_t(index)];
}

void Browser::sort_click(int index)
{
    if (index < 0 || index >= int(sort_checks_.size()))
        return;
    // The rebuild shows the data tree: what the editors show goes there first.
    commit_editors();
    // One check is set at a time, so the old one goes first.
    sort_checks_.fill(false);
    sort_checks_[size_t(index)] = true;
    const QString caption = sort_captions().at(index);
    if (caption == QLatin1String("No Sort")) {
        // The order on show stays until the next rebuild.
        root_sorted_ = false;
    } else if (caption == QLatin1String("Sort By Name")
        || caption == QLatin1String("Sort By SystemType")) {
        // Sorting by name and by system type share this flag; the check at index 2, passed to the
        // build as tags, tells them apart.
        root_sorted_ = true;
        create_browser_tree();
    } else if (caption == QLatin1String("Sort By QuickKey")) {
        // The QuickKey order is asked for by the mode text, not by root_sorted_.
        root_sorted_ = false;
        create_browser_tree(QStringLiteral("qk"));
    }
}

void Browser::sort_sites_by_name()
{
    commit_editors();
    model::sort_node_children(nodes_, QStringLiteral("SITELVL"));
}

void Browser::set_sort_checks(const std::array<bool, 4> &checks)
{
    sort_checks_ = checks;
    // Matches sort_click, where entries 1 and 2 sort the roots. Nothing is rebuilt here, so the
    // order shows from the next rebuild.
    root_sorted_ = sort_checks_[1] || sort_checks_[2];
}

const QStringList &Browser::view_captions()
{
    static const QStringList captions = {QStringLiteral("-"), QStringLiteral("Collapse"),
        QStringLiteral("Expand"), QStringLiteral("-"), QString(), QStringLiteral("HighLight"),
        QStringLiteral("-")};
    return captions;
}

const QStringList &Browser::highlight_captions()
{
    static const QStringList captions = {
        QStringLiteral("Changed Systems"), QString(), QStringLiteral("LockOut Systems")};
    return captions;
}

void Browser::view_option(const QString &caption)
{
    if (caption == QLatin1String("Expand"))
        model::expand_all(nodes_);
    else if (caption == QLatin1String("Collapse"))
        model::collapse_all(nodes_);
}

void Browser::highlight(const QString &caption)
{
    QString kind;
    if (caption == QLatin1String("Changed Systems"))
        kind = QStringLiteral("cSystem");
    else if (caption == QLatin1String("LockOut Systems"))
        kind = QStringLiteral("LSystem");
    else
        return;
    // Committed first, so that the highlighting judges the data as the editors show it. The
    // colours last until node_click resets them or the tree is rebuilt.
    commit_editors();
    model::highlight_nodes(nodes_, ws_, kind);
    notify_selection();
}

} // namespace browser
