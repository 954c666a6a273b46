#include "browser/browser_view.h"

#include "browser/browser_icons.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace browser {

namespace {

constexpr int key_role = Qt::UserRole;

} // namespace

BrowserView::BrowserView(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView2"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::NoContextMenu);
    setIconSize(QSize(16, 16));
    // The selected node in white on blue.
    QPalette look = palette();
    look.setColor(QPalette::Highlight, QColor(0, 0, 255));
    look.setColor(QPalette::HighlightedText, Qt::white);
    look.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 0, 255));
    look.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    setPalette(look);

    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (!syncing_ && item)
            Q_EMIT node_clicked(key_of(item));
    });
    connect(this, &QTreeWidget::itemExpanded, this,
        [this](QTreeWidgetItem *item) { expansion_changed(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
        [this](QTreeWidgetItem *item) { expansion_changed(item, false); });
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
    tree_ = tree;
    if (tree_)
        tree_->set_observer(this);
    tree_reset();
}

QString BrowserView::key_of(const QTreeWidgetItem *item)
{
    return item ? item->data(0, key_role).toString() : QString();
}

QTreeWidgetItem *BrowserView::item_for(const QString &key) const
{
    const model::DataNode *node = tree_ ? tree_->node(key) : nullptr;
    return node ? items_.value(node, nullptr) : nullptr;
}

QTreeWidgetItem *BrowserView::make_item(const model::DataNode &node)
{
    auto *item = new QTreeWidgetItem;
    item->setData(0, key_role, node.key());
    apply(item, node);
    items_.insert(&node, item);
    QList<QTreeWidgetItem *> children;
    children.reserve(node.child_count());
    for (const model::DataNode *child : node.children())
        children.append(make_item(*child));
    item->addChildren(children);
    return item;
}

void BrowserView::apply(QTreeWidgetItem *item, const model::DataNode &node)
{
    item->setText(0, node.text());
    item->setIcon(0, browser_icon(node.image(), node.selected_image()));
    item->setForeground(0, node.fore_color().isValid() ? QBrush(node.fore_color()) : QBrush());
    item->setBackground(0, node.back_color().isValid() ? QBrush(node.back_color()) : QBrush());
}

void BrowserView::tree_reset()
{
    syncing_ = true;
    setUpdatesEnabled(false);
    clear();
    items_.clear();
    if (tree_) {
        QList<QTreeWidgetItem *> roots;
        roots.reserve(qsizetype(tree_->top_level().size()));
        for (const model::DataNode *root : tree_->top_level())
            roots.append(make_item(*root));
        addTopLevelItems(roots);
        for (const model::DataNode *node : tree_->nodes()) {
            if (node->expanded() && node->child_count() > 0)
                items_.value(node)->setExpanded(true);
        }
    }
    setUpdatesEnabled(true);
    syncing_ = false;
    sync_selection();
}

void BrowserView::node_changed(const model::DataNode &node)
{
    QTreeWidgetItem *item = items_.value(&node, nullptr);
    if (!item)
        return;
    syncing_ = true;
    apply(item, node);
    if (item->isExpanded() != node.expanded())
        item->setExpanded(node.expanded());
    syncing_ = false;
}

void BrowserView::sync_selection()
{
    syncing_ = true;
    QTreeWidgetItem *item = tree_ && tree_->selected() ? items_.value(tree_->selected()) : nullptr;
    if (item) {
        setCurrentItem(item);
    } else {
        clearSelection();
        setCurrentItem(nullptr);
    }
    syncing_ = false;
}

void BrowserView::expansion_changed(QTreeWidgetItem *item, bool expanded)
{
    if (syncing_ || !tree_)
        return;
    if (model::DataNode *node = tree_->node(key_of(item))) {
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
    QTreeWidget::mousePressEvent(event);
}

void BrowserView::keyPressEvent(QKeyEvent *event)
{
    QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem *after = currentItem();
    if (after && after != before && !syncing_)
        Q_EMIT node_clicked(key_of(after));
}

} // namespace browser
