// The browser's menus and view, wired to a Browser: the pop-up `mnu_pop_tree` (copy, paste and
// delete items, the view and highlight items, and the sort menu), the Add menu `mnu_add` of the
// File menu, and the tree view. Items carry their control names as object names
// ("mnu_ppop_tree(3)").
#pragma once

#include "browser/browser.h"
#include "browser/browser_view.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <vector>

namespace browser {

class BrowserMenus : public QObject
{
    Q_OBJECT
public:
    // Fills `popup` (which keeps its own title and name) and builds the Add menu as a child of
    // `parent`.
    BrowserMenus(Browser &browser, QMenu *popup, QWidget *parent);

    QMenu *popup() const { return popup_; }
    QMenu *add_menu() const { return add_menu_; }
    // The four sort items, by index.
    const std::vector<QAction *> &sort_actions() const { return sort_actions_; }
    // The check marks of the sort items follow the browser's.
    void refresh_sort_checks();

    static QString array_name(const char *name, int index);

private:
    void build_popup();
    void build_add_menu(QWidget *parent);

    Browser &browser_;
    QMenu *popup_ = nullptr;
    QMenu *add_menu_ = nullptr;
    std::vector<QAction *> sort_actions_;
};

// Attaches a view to the browser: it shows the nodes, follows the selection and turns clicks
// into node clicks; a right click opens the pop-up.
void attach_view(Browser &browser, BrowserView &view, QMenu *popup);

} // namespace browser
