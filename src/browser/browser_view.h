// The browser tree `TreeView2`: a tree view over the browser's nodes that follows them as they
// change. What the user does goes back as a node click, a pop-up request or an expanded or
// collapsed node; a right click leaves the selection as it is. A node is clicked as the left
// button goes down on it, whatever comes before the button is let go, and the highlight stays on
// the node the tree has selected.
#pragma once

#include "browser/browser_icons.h"
#include "model/data_tree.h"

#include <QAbstractItemModel>
#include <QTreeView>

namespace browser {

// The nodes of a DataTree as an item model: one column, the node's text, its icon and colours.
class BrowserModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    void set_tree(const model::DataTree *tree) { tree_ = tree; }
    const model::DataTree *tree() const { return tree_; }

    // The nodes are about to be replaced: no index may reach them until `end_reset`.
    void begin_reset();
    void end_reset();
    bool resetting() const { return resetting_; }
    void node_changed(const model::DataNode &node);

    QModelIndex index_of(const model::DataNode *node) const;
    static const model::DataNode *node_of(const QModelIndex &index);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const std::vector<model::DataNode *> &siblings(const model::DataNode *parent) const;

    const model::DataTree *tree_ = nullptr;
    bool resetting_ = false;
    mutable BrowserIcons icons_;
};

class BrowserView : public QTreeView, public model::DataTreeObserver
{
    Q_OBJECT
public:
    explicit BrowserView(QWidget *parent = nullptr);
    ~BrowserView() override;

    // Shows the tree (not owned) and follows its changes; nullptr shows nothing.
    void set_tree(model::DataTree *tree);
    // Told before the owner removes the tree's nodes and adds them again.
    void nodes_about_to_change();
    // Marks the tree's selected node, without a click.
    void sync_selection();

    BrowserModel *browser_model() const { return model_; }
    // The index of the node with the key; invalid when none has it.
    QModelIndex index_for(const QString &key) const;
    // The node key an index shows.
    static QString key_of(const QModelIndex &index);

    void tree_reset() override;
    void node_changed(const model::DataNode &node) override;

Q_SIGNALS:
    void node_clicked(const QString &key);
    void popup_requested(const QPoint &global_position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void expansion_changed(const QModelIndex &index, bool expanded);

    model::DataTree *tree_ = nullptr;
    BrowserModel *model_ = nullptr;
    bool syncing_ = false;
    QString pressed_key_; // the node under the press being handled
};

} // namespace browser
