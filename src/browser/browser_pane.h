// A browser pane of its own: the "E" and "C" buttons, the tree `TreeView2`, the Add buttons
// under it and the browser's menus, all wired to a Browser.
#pragma once

#include "browser/browser.h"
#include "browser/browser_menus.h"
#include "browser/browser_view.h"

#include <QMenu>
#include <QWidget>

namespace browser {

class BrowserPane : public QWidget
{
    Q_OBJECT
public:
    explicit BrowserPane(Browser &browser, QWidget *parent = nullptr);

    BrowserView *view() const { return view_; }
    // The pop-up menu `mnu_pop_tree` ("popup_tree").
    QMenu *popup_menu() const { return menus_->popup(); }
    // The menu `mnu_add` ("Add") for the File menu.
    QMenu *add_menu() const { return menus_->add_menu(); }
    BrowserMenus *menus() const { return menus_; }

private:
    Browser &browser_;
    BrowserView *view_ = nullptr;
    BrowserMenus *menus_ = nullptr;
};

// Attaches a view to the browser: it shows the nodes, follows the selection and turns clicks
// into node clicks; a right click opens the pop-up.
void attach_view(Browser &browser, BrowserView &view, QMenu *popup);

} // namespace browser
