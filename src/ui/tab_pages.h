// Showing and hiding the pages of a tab widget.
#pragma once

#include <QTabWidget>

namespace ui {

// Shows or hides a page's tab. A hidden tab is disabled as well: the tab bar's arrow keys, its
// wheel and Ctrl+Tab step to the next enabled tab, hidden or not, and would bring a page the
// window took away to the front.
inline void show_tab_page(QTabWidget *tabs, int index, bool shown)
{
    tabs->setTabVisible(index, shown);
    tabs->setTabEnabled(index, shown);
}

} // namespace ui
