/*
 * Connects a browser object to the widgets that show it and send it commands. The menu builder
 * walks the caption lists the browser supplies and binds each action to a browser call that
 * carries its caption, or its index for a sort item. Sort marks are read back from the browser
 * after a sort click, so the browser holds that state. Separately, a view is joined to a browser:
 * hooks carry node changes to the view, and signals carry clicks back.
 */
#include "browser/browser_menus.h"

namespace browser {

void attach_view(Browser &browser, BrowserView &view, QMenu *popup)
{
    view.set_tree(&browser.nodes());
    BrowserView *shown = &view;
    // The first hook closes the model before nodes are replaced; the second marks the selection
    // and ends a reset still open. Both hold the view's bare address, so the view must live as
    // long as the browser may call them.
    browser.set_view_hooks(
        {[shown] { shown->nodes_about_to_change(); }, [shown] { shown->sync_selection(); }});
    QObject::connect(&view, &BrowserView::node_clicked, &view,
        [&browser](const QString &key) { browser.node_click(key); });
    QObject::connect(&view, &BrowserView::popup_requested, &view, [popup](const QPoint &at) {
        if (popup)
            popup->popup(at);
    });
}

namespace {

// A "-" caption is a separator line, not an item that shows a dash (a separator with a text is
// drawn as a titled section).
QAction *separator_or_item(QMenu *menu, const QString &caption)
{
    return caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
}

} // namespace

QString BrowserMenus::array_name(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The pop-up must not be null, since items are added to it at once, and the browser must outlive
// the actions that call it.
BrowserMenus::BrowserMenus(Browser &browser, QMenu *popup, QWidget *parent)
    : QObject(parent)
    , browser_(browser)
    , popup_(popup)
{
    build_popup();
    build_add_menu(parent);
}

void BrowserMenus::build_popup()
{
    const QStringList &commands = Browser::popup_captions();
    for (int i = 0; i < commands.size(); ++i) {
        const QString caption = commands.at(i);
        QAction *action = separator_or_item(popup_, caption);
        action->setObjectName(array_name("mnu_ppop_tree", i));
        action->setEnabled(browser_.command_available(caption));
        connect(action, &QAction::triggered, this,
            [this, caption] { browser_.popup_command(caption); });
    }

    const QStringList &views = Browser::view_captions();
    for (int i = 0; i < views.size(); ++i) {
        const QString caption = views.at(i);
        // An empty caption makes no item but still uses up its index: captions A, empty, B give
        // mnu_tree_opt(0) and mnu_tree_opt(2).
        if (caption.isEmpty())
            continue;
        if (caption == QLatin1String("HighLight")) {
            QMenu *high = popup_->addMenu(caption);
            high->setObjectName(QStringLiteral("mnu_high_menu"));
            high->menuAction()->setObjectName(array_name("mnu_tree_opt", i));
            const QStringList &kinds = Browser::highlight_captions();
            for (int k = 0; k < kinds.size(); ++k) {
                if (kinds.at(k).isEmpty())
                    continue;
                QAction *action = high->addAction(kinds.at(k));
                action->setObjectName(array_name("mnu_high", k));
                connect(action, &QAction::triggered, this,
                    [this, kind = kinds.at(k)] { browser_.highlight(kind); });
            }
            continue;
        }
        QAction *action = separator_or_item(popup_, caption);
        action->setObjectName(array_name("mnu_tree_opt", i));
        connect(
            action, &QAction::triggered, this, [this, caption] { browser_.view_option(caption); });
    }

    QMenu *sort = popup_->addMenu(QStringLiteral("Sort"));
    sort->setObjectName(QStringLiteral("mnu_sort"));
    const QStringList &sorts = Browser::sort_captions();
    for (int i = 0; i < sorts.size(); ++i) {
        QAction *action = sort->addAction(sorts.at(i));
        action->setObjectName(array_name("mnu_tree_sort", i));
        action->setCheckable(true);
        // Qt flips a checkable item before it sends triggered, so a click on a ticked item would
        // clear it; the refresh puts back what the browser says.
        connect(action, &QAction::triggered, this, [this, i] {
            browser_.sort_click(i);
            refresh_sort_checks();
        });
        sort_actions_.push_back(action);
    }
    sort->addSeparator();
    QAction *sites = sort->addAction(QStringLiteral("Sort Sites By Name"));
    sites->setObjectName(QStringLiteral("mnu_tree_sort_site"));
    connect(sites, &QAction::triggered, this, [this] { browser_.sort_sites_by_name(); });
    refresh_sort_checks();
}

void BrowserMenus::build_add_menu(QWidget *parent)
{
    add_menu_ = new QMenu(QStringLiteral("Add"), parent);
    add_menu_->setObjectName(QStringLiteral("mnu_add"));
    for (const auto &[index, caption] : Browser::add_menu_items()) {
        QAction *action = separator_or_item(add_menu_, caption);
        action->setObjectName(array_name("mnu_add1", index));
        action->setEnabled(browser_.command_available(caption));
        // The caption is copied by an initialiser because a structured binding cannot be captured
        // by plain name before C++20.
        connect(action, &QAction::triggered, this,
            [this, caption = caption] { browser_.add_command(caption); });
    }
}

// Entry i must be the action of sort caption i, as the browser is asked by position. Setting a
// check sends toggled, not triggered, so no sort starts again.
void BrowserMenus::refresh_sort_checks()
{
    for (size_t i = 0; i < sort_actions_.size(); ++i)
        sort_actions_[i]->setChecked(browser_.sort_checked(int(i)));
}

} // namespace browser
