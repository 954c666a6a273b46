#include "browser/browser_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace browser {

QString BrowserPane::array_name(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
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
        button->setObjectName(array_name("Command9", i));
        button->setText(QString::fromLatin1(folds[i]));
        button->setToolTip(QString::fromLatin1(tips[i]));
        connect(button, &QToolButton::clicked, this, [this, i] { browser_.Command9(i); });
        top->addWidget(button);
    }
    top->addStretch();
    layout->addLayout(top);

    view_ = new BrowserView(this);
    view_->set_tree(&browser_.nodes());
    browser_.set_view_hooks(
        {[this] { view_->nodes_about_to_change(); }, [this] { view_->sync_selection(); }});
    layout->addWidget(view_, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(2);
    auto *label = new QLabel(QStringLiteral("Add:"), this);
    label->setObjectName(QStringLiteral("Label4"));
    bottom->addWidget(label);
    const QStringList &captions = Browser::add_button_captions();
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions.at(i), this);
        button->setObjectName(array_name("cmd_add", i));
        connect(button, &QPushButton::clicked, this,
            [this, caption = captions.at(i)] { browser_.add_button(caption); });
        bottom->addWidget(button);
    }
    bottom->addStretch();
    layout->addLayout(bottom);

    build_popup();
    build_add_menu();
    connect(view_, &BrowserView::node_clicked, this,
        [this](const QString &key) { browser_.node_click(key); });
    connect(view_, &BrowserView::popup_requested, this,
        [this](const QPoint &at) { popup_->popup(at); });
}

void BrowserPane::build_popup()
{
    popup_ = new QMenu(QStringLiteral("popup_tree"), this);
    popup_->setObjectName(QStringLiteral("mnu_pop_tree"));

    const QStringList &commands = Browser::popup_captions();
    for (int i = 0; i < commands.size(); ++i) {
        const QString caption = commands.at(i);
        QAction *action = popup_->addAction(caption);
        action->setObjectName(array_name("mnu_ppop_tree", i));
        action->setSeparator(caption == QLatin1String("-"));
        connect(action, &QAction::triggered, this,
            [this, caption] { browser_.popup_command(caption); });
    }

    const QStringList &views = Browser::view_captions();
    for (int i = 0; i < views.size(); ++i) {
        const QString caption = views.at(i);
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
                    [this, caption = kinds.at(k)] { browser_.highlight(caption); });
            }
            continue;
        }
        QAction *action = popup_->addAction(caption);
        action->setObjectName(array_name("mnu_tree_opt", i));
        action->setSeparator(caption == QLatin1String("-"));
        connect(
            action, &QAction::triggered, this, [this, caption] { browser_.view_option(caption); });
    }

    const QStringList &sorts = Browser::sort_captions();
    for (int i = 0; i < sorts.size(); ++i) {
        QAction *action = popup_->addAction(sorts.at(i));
        action->setObjectName(array_name("mnu_tree_sort", i));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, i] {
            browser_.sort_click(i);
            refresh_sort_checks();
        });
        sort_actions_.push_back(action);
    }
    QAction *sites = popup_->addAction(QStringLiteral("Sort Sites By Name"));
    sites->setObjectName(QStringLiteral("mnu_tree_sort_site"));
    connect(sites, &QAction::triggered, this, [this] { browser_.sort_sites_by_name(); });
    refresh_sort_checks();
}

void BrowserPane::build_add_menu()
{
    add_menu_ = new QMenu(QStringLiteral("Add"), this);
    add_menu_->setObjectName(QStringLiteral("mnu_add"));
    for (const auto &[index, caption] : Browser::add_menu_items()) {
        QAction *action = add_menu_->addAction(caption);
        action->setObjectName(array_name("mnu_add1", index));
        action->setSeparator(caption == QLatin1String("-"));
        connect(action, &QAction::triggered, this,
            [this, caption = caption] { browser_.add_command(caption); });
    }
}

void BrowserPane::refresh_sort_checks()
{
    for (size_t i = 0; i < sort_actions_.size(); ++i)
        sort_actions_[i]->setChecked(browser_.sort_checked(int(i)));
}

} // namespace browser
