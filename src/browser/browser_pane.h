// The browser pane of the main window: the "E" and "C" buttons, the tree `TreeView2`, the Add
// buttons under it, the browser pop-up menu and the File > Add menu, all wired to a Browser.
#pragma once

#include "browser/browser.h"
#include "browser/browser_view.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <vector>

namespace browser {

class BrowserPane : public QWidget
{
    Q_OBJECT
public:
    explicit BrowserPane(Browser &browser, QWidget *parent = nullptr);

    BrowserView *view() const { return view_; }
    // The pop-up menu `mnu_pop_tree` ("popup_tree").
    QMenu *popup_menu() const { return popup_; }
    // The menu `mnu_add` ("Add") for the File menu.
    QMenu *add_menu() const { return add_menu_; }
    // The check marks of the sort items follow the browser's.
    void refresh_sort_checks();

private:
    void build_popup();
    void build_add_menu();
    static QString array_name(const char *name, int index);

    Browser &browser_;
    BrowserView *view_ = nullptr;
    QMenu *popup_ = nullptr;
    QMenu *add_menu_ = nullptr;
    std::vector<QAction *> sort_actions_;
};

} // namespace browser
