#include "browser/browser_view.h"

#include "browser/browser_icons.h"

#include <QBrush>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace browser {

void BrowserModel::begin_reset()
{
    if (resetting_)
        return;
    resetting_ = true;
    beginResetModel();
}

void BrowserModel::end_reset()
{
    if (!resetting_)
        beginResetModel();
    resetting_ = false;
    endResetModel();
}

const std::vector<model::DataNode *> &BrowserModel::siblings(const model::DataNode *parent) const
{
    return parent ? parent->children() : tree_->top_level();
}

QModelIndex BrowserModel::index_of(const model::DataNode *node) const
{
    if (!node || !tree_ || resetting_)
        return {};
    const std::vector<model::DataNode *> &row = siblings(node->parent());
    const auto at = std::find(row.begin(), row.end(), node);
    if (at == row.end())
        return {};
    return createIndex(int(at - row.begin()), 0, const_cast<model::DataNode *>(node));
}

const model::DataNode *BrowserModel::node_of(const QModelIndex &index)
{
    return index.isValid() ? static_cast<const model::DataNode *>(index.internalPointer())
                           : nullptr;
}

void BrowserModel::node_changed(const model::DataNode &node)
{
    const QModelIndex index = index_of(&node);
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
}

QModelIndex BrowserModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!tree_ || resetting_ || column != 0 || row < 0)
        return {};
    const std::vector<model::DataNode *> &row_nodes = siblings(node_of(parent));
    if (size_t(row) >= row_nodes.size())
        return {};
    return createIndex(row, 0, row_nodes[size_t(row)]);
}

QModelIndex BrowserModel::parent(const QModelIndex &child) const
{
    const model::DataNode *node = node_of(child);
    return node && !resetting_ ? index_of(node->parent()) : QModelIndex();
}

int BrowserModel::rowCount(const QModelIndex &parent) const
{
    if (!tree_ || resetting_ || parent.column() > 0)
        return 0;
    return int(siblings(node_of(parent)).size());
}

int BrowserModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant BrowserModel::data(const QModelIndex &index, int role) const
{
    const model::DataNode *node = resetting_ ? nullptr : node_of(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->text();
    case Qt::DecorationRole:
        return icons_.icon(node->image(), node->selected_image());
    case Qt::ForegroundRole:
        return node->fore_color().isValid() ? QVariant(QBrush(node->fore_color())) : QVariant();
    case Qt::BackgroundRole:
        return node->back_color().isValid() ? QVariant(QBrush(node->back_color())) : QVariant();
    case Qt::UserRole:
        return node->key();
    default:
        return {};
    }
}

Qt::ItemFlags BrowserModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

BrowserView::BrowserView(QWidget *parent)
    : QTreeView(parent)
    , model_(new BrowserModel(this))
{
    setObjectName(QStringLiteral("TreeView2"));
    setModel(model_);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::NoContextMenu);
    setIconSize(QSize(16, 16));
    // The selected node in white on blue.
    QPalette look = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        look.setColor(group, QPalette::Highlight, QColor(0, 0, 255));
        look.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(look);

    // Qt tells of a press on a node, never of one on a branch arrow.
    connect(this, &QTreeView::pressed, this,
        [this](const QModelIndex &index) { pressed_key_ = key_of(index); });
    connect(this, &QTreeView::expanded, this,
        [this](const QModelIndex &index) { expansion_changed(index, true); });
    connect(this, &QTreeView::collapsed, this,
        [this](const QModelIndex &index) { expansion_changed(index, false); });
}

BrowserView::~BrowserView()
{
    if (tree_)
        tree_->set_observer(nullptr);
}

void BrowserView::set_tree(model::DataTree *tree)
{
    if (tree_)
        tree_->set_observer(nullptr);
    model_->begin_reset();
    tree_ = tree;
    model_->set_tree(tree);
    if (tree_)
        tree_->set_observer(this);
    tree_reset();
}

void BrowserView::nodes_about_to_change()
{
    model_->begin_reset();
}

QString BrowserView::key_of(const QModelIndex &index)
{
    const model::DataNode *node = BrowserModel::node_of(index);
    return node ? node->key() : QString();
}

QModelIndex BrowserView::index_for(const QString &key) const
{
    return tree_ ? model_->index_of(tree_->node(key)) : QModelIndex();
}

void BrowserView::tree_reset()
{
    syncing_ = true;
    model_->end_reset();
    if (tree_) {
        std::vector<const model::DataNode *> expanded;
        int branches = 0;
        for (const model::DataNode *node : tree_->nodes()) {
            if (node->child_count() == 0)
                continue;
            ++branches;
            if (node->expanded())
                expanded.push_back(node);
        }
        if (!expanded.empty() && int(expanded.size()) == branches) {
            expandAll();
        } else {
            for (const model::DataNode *node : expanded)
                setExpanded(model_->index_of(node), true);
        }
    }
    syncing_ = false;
    sync_selection();
}

void BrowserView::node_changed(const model::DataNode &node)
{
    if (model_->resetting())
        return;
    syncing_ = true;
    model_->node_changed(node);
    const QModelIndex index = model_->index_of(&node);
    if (index.isValid() && isExpanded(index) != node.expanded())
        setExpanded(index, node.expanded());
    syncing_ = false;
}

void BrowserView::sync_selection()
{
    if (model_->resetting()) {
        // The nodes were built again without a word from the tree.
        tree_reset();
        return;
    }
    syncing_ = true;
    const QModelIndex index = tree_ ? model_->index_of(tree_->selected()) : QModelIndex();
    if (index.isValid()) {
        // A selection inside a folded branch stays folded away: the nodes say what is open, and
        // scrolling to the node would open the branches above it.
        bool shown = true;
        for (QModelIndex above = index.parent(); shown && above.isValid(); above = above.parent())
            shown = isExpanded(above);
        const bool auto_scroll = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        setAutoScroll(auto_scroll);
        if (shown)
            scrollTo(index);
    } else {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }
    syncing_ = false;
}

void BrowserView::expansion_changed(const QModelIndex &index, bool expanded)
{
    if (syncing_ || !tree_)
        return;
    if (model::DataNode *node = tree_->node(key_of(index))) {
        syncing_ = true;
        tree_->set_expanded(node, expanded);
        syncing_ = false;
    }
}

void BrowserView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The pop-up acts on the selection of the last click.
        Q_EMIT popup_requested(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    // The click is made on the press, the node known by its key. Qt's own click waits for the
    // release on the same row, and the program runs in between while a hand holds the button: the
    // release may come a few pixels lower, on the next row, after a message box took it, or after
    // the nodes were built again, and each time the node the tree shows chosen would not be shown.
    pressed_key_.clear();
    QTreeView::mousePressEvent(event);
    const QString key = std::exchange(pressed_key_, QString());
    if (event->button() == Qt::LeftButton && !key.isEmpty() && !syncing_
        && index_for(key).isValid())
        Q_EMIT node_clicked(key);
}

void BrowserView::mouseMoveEvent(QMouseEvent *event)
{
    // The choice stays with the node pressed: a drag over other rows selects none of them.
    if (event->buttons() & Qt::LeftButton) {
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void BrowserView::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt selects a node that was already selected when the press went down on it as the button
    // is let go, on the row under the release: the highlight goes back to the node the press
    // chose, which the editors show.
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || syncing_ || !tree_)
        return;
    const QModelIndex chosen = model_->index_of(tree_->selected());
    const QModelIndexList marked = selectionModel()->selectedIndexes();
    const bool right = chosen.isValid() ? marked == QModelIndexList {chosen} : marked.isEmpty();
    if (!right || currentIndex() != chosen)
        sync_selection();
}

void BrowserView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after != before && !syncing_)
        Q_EMIT node_clicked(key_of(after));
}

} // namespace browser
