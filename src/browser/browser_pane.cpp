/*
 * Builds a widget that stacks a row of fold buttons, a tree view and a row of add buttons, and
 * ties them to one browser. Button clicks go straight to the browser, while the tree and its
 * pop-up are joined to it through hooks and signals. The constructor's order matters: the view and
 * the pop-up must exist before they are attached, which comes last. The browser is held by
 * reference and must outlive the pane.
 */
#include "browser/browser_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace browser {

void attach_view(Browser &browser, BrowserView &view, QMenu *popup)
{
    view.set_tree(&browser.nodes());
    BrowserView *shown = &view;
    browser.set_view_hooks(
        {[shown] { shown->nodes_about_to_change(); }, [shown] { shown->sync_selection(); }});
    QObject::connect(&view, &BrowserView::node_clicked, &view,
        [&browser](const QString &key) { browser.node_click(key); });
    QObject::connect(&view, &BrowserView::popup_requested, &view, [popup](const QPoint &at) {
        if (popup)
            popup->popup(at);
    });
}

BrowserPane::BrowserPane(Browser &browser, QWidget *parent)
    : QWidget(parent)
    , browser_(browser)
{
    setObjectName(QStringLiteral("browser_pane"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *top = new QHBoxLayout;
    top->setSpacing(2);
    const char *folds[] = {"E", "C"};
    const char *tips[] = {"Expand", "Collapse"};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(BrowserMenus::array_name("Command9", i));
        button->setText(QString::fromLatin1(folds[i]));
        button->setToolTip(QString::fromLatin1(tips[i]));
        // The index is copied into the handler, so E sends 0 and C sends 1.
        connect(button, &QToolButton::clicked, this, [this, i] { browser_.Command9(i); });
        top->addWidget(button);
    }
    top->addStretch();
    layout->addLayout(top);

    view_ = new BrowserView(this);
    // Stretch 1 gives the tree the spare height.
    layout->addWidget(view_, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(2);
    auto *label = new QLabel(QStringLiteral("Add:"), this);
    label->setObjectName(QStringLiteral("Label4"));
    bottom->addWidget(label);
    const QStringList &captions = Browser::add_button_captions();
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions.at(i), this);
        button->setObjectName(BrowserMenus::array_name("cmd_add", i));
        connect(button, &QPushButton::clicked, this,
            [this, caption = captions.at(i)] { browser_.add_button(caption); });
        bottom->addWidget(button);
    }
    bottom->addStretch();
    layout->addLayout(bottom);

    auto *popup = new QMenu(QStringLiteral("popup_tree"), this);
    popup->setObjectName(QStringLiteral("mnu_pop_tree"));
    // The pane is the parent of the pop-up, the menus object and the Add menu, so Qt deletes them
    // with it.
    menus_ = new BrowserMenus(browser_, popup, this);
    attach_view(browser_, *view_, popup);
}

} // namespace browser
