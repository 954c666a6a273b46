// The browser tree `TreeView2`: a QTreeWidget that shows the browser's nodes and follows them as
// they change. What the user does goes back as a node click, a pop-up request or an expanded or
// collapsed node; a right click leaves the selection as it is.
#pragma once

#include "model/data_tree.h"

#include <QHash>
#include <QTreeWidget>

namespace browser {

class BrowserView : public QTreeWidget, public model::DataTreeObserver
{
    Q_OBJECT
public:
    explicit BrowserView(QWidget *parent = nullptr);
    ~BrowserView() override;

    // Shows the tree (not owned) and follows its changes; nullptr shows nothing.
    void set_tree(model::DataTree *tree);
    // Marks the tree's selected node, without a click.
    void sync_selection();
    // The item of the node with the key, nullptr when none has it.
    QTreeWidgetItem *item_for(const QString &key) const;
    // The node key an item shows.
    static QString key_of(const QTreeWidgetItem *item);

    void tree_reset() override;
    void node_changed(const model::DataNode &node) override;

Q_SIGNALS:
    void node_clicked(const QString &key);
    void popup_requested(const QPoint &global_position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTreeWidgetItem *make_item(const model::DataNode &node);
    void apply(QTreeWidgetItem *item, const model::DataNode &node);
    void expansion_changed(QTreeWidgetItem *item, bool expanded);

    model::DataTree *tree_ = nullptr;
    QHash<const model::DataNode *, QTreeWidgetItem *> items_;
    bool syncing_ = false;
};

} // namespace browser
