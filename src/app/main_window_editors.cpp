// The main window's work area and its editor windows: the browser pane beside the MDI area, the
// system, site and group editors built on a shelf and framed in the area when first shown, and
// what the editors ask of the browser, the status bar and the menus.
#include "app/main_window.h"

#include "app/browser_pane.h"
#include "browser/browser.h"
#include "bulk/bulk_rows.h"
#include "editors/group_editor.h"
#include "editors/site_editor.h"
#include "editors/system_editor.h"
#include "model/node_ops.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

namespace app {
namespace {

// An editor's frame in the work area. The editors start hidden, and a frame measures its
// contents whenever it changes parent, flags or style, and the work area sizes every frame to its
// contents when it first shows; each laid out every label and list of the editor's pages at start.
// Until it first shows, a frame leaves its contents unmeasured; as it first shows it takes their
// measure and, unless it was sized meanwhile, the size the work area would have given it: its
// contents' size within the work area, and no less than their least size.
class EditorFrame : public QMdiSubWindow
{
public:
    EditorFrame()
    {
        // The work area leaves a sized frame's size alone.
        setAttribute(Qt::WA_Resized);
        unfitted_ = size();
    }

    QSize minimumSizeHint() const override
    {
        return shown_ ? QMdiSubWindow::minimumSizeHint() : QSize(0, 0);
    }

    void setVisible(bool visible) override
    {
        if (visible && !shown_) {
            shown_ = true;
            QEvent measure(QEvent::LayoutRequest);
            QMdiSubWindow::event(&measure);
            if (size() == unfitted_ && parentWidget()) {
                QSize least = minimumSizeHint();
                if (minimumWidth() > 0)
                    least.setWidth(minimumWidth());
                if (minimumHeight() > 0)
                    least.setHeight(minimumHeight());
                resize(sizeHint()
                           .boundedTo(parentWidget()->size())
                           .expandedTo(least.boundedTo(maximumSize())));
            }
        }
        QMdiSubWindow::setVisible(visible);
    }

private:
    bool shown_ = false;
    QSize unfitted_;
};

} // namespace

void MainWindow::build_work_area()
{
    work_area_ = new QWidget(this);
    work_area_->setObjectName(QStringLiteral("work_area"));
    setCentralWidget(work_area_);
    work_area_->installEventFilter(this);

    mdi_area_ = new QMdiArea(work_area_);
    mdi_area_->setObjectName(QStringLiteral("mdi_area"));
    mdi_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    browser_pane_ = new BrowserPane(work_area_);
    sizer_ = new Sizer(work_area_);
    connect(sizer_, &Sizer::mouse_moved, this, &MainWindow::sizer_mouse_move);
    connect(sizer_, &Sizer::mouse_released, this, &MainWindow::sizer_mouse_up);
    // "System", "Site" and "Group" run their Add items; the second row has no command.
    const QStringList &with_work = browser::Browser::add_button_captions();
    for (QPushButton *button : browser_pane_->add_buttons()) {
        const QString caption = button->text();
        button->setEnabled(with_work.contains(caption));
        connect(button, &QPushButton::clicked, this,
            [this, caption] { browser_->add_button(caption); });
    }
    for (int i = 0; i < 2; ++i)
        connect(browser_pane_->fold_button(i), &QToolButton::clicked, this,
            [this, i] { browser_->expand_or_collapse_all(i); });
}

// An editor's frame is made when first asked for, as the start-up left every frame: hidden, at
// the work area's corner, and the group editor's fitted to the window; the group editor opens
// maximized whenever it is shown (show_editor).
QMdiSubWindow *MainWindow::editor_frame(core::EditorWindow which)
{
    struct Editor
    {
        QMdiSubWindow **frame;
        QWidget *content;
        const char *name;
        const char *title;
    };
    Editor e {};
    switch (which) {
    case core::EditorWindow::System:
        e = {&system_editor_, system_editor_content_, "frm_mdi_systemedit", "System Editor"};
        break;
    case core::EditorWindow::Site:
        e = {&site_editor_, site_editor_content_, "frm_mdi_siteedit", "Site Editor"};
        break;
    case core::EditorWindow::Group:
        e = {&group_editor_, group_window_, "frm_mdi_editor", "Group Editor"};
        break;
    case core::EditorWindow::None:
        return nullptr;
    }
    if (!*e.frame) {
        // The system and site editors' pages come with their frames.
        if (auto *panel = qobject_cast<editors::PanelEditor *>(e.content))
            panel->build_pages();
        *e.frame = add_editor_window(QLatin1String(e.name), QLatin1String(e.title), e.content);
        if (which == core::EditorWindow::Group)
            fit_group_editor();
    }
    return *e.frame;
}

// What the group editor asks of the browser and of this window.
void MainWindow::connect_group_editor()
{
    editors::GroupEditorHooks hooks;
    hooks.create_browser_tree = [this] { browser_->create_browser_tree(); };
    hooks.set_browser_label = [this](const QString &key, const QString &text) {
        model::add_trn_node(key, text, browser_->nodes());
    };
    hooks.delete_group = [this] { browser_->popup_command(QStringLiteral("Delete Group")); };
    hooks.status = [this](int panel, const QString &text) { show_status_panel(panel, text); };
    hooks.set_delete_enabled = [this](bool on) { enable_delete_item(on); };
    hooks.gps_dialog = [this] { show_gps_editor(group_window_); };
    hooks.group_setup = [this](core::GroupPages &pages) { return show_group_setup(pages); };
    group_window_->set_hooks(std::move(hooks));
}

void MainWindow::show_status_panel(int panel, const QString &text)
{
    if (auto *label =
            findChild<QLabel *>(QStringLiteral("StatusBar1_panel") + QString::number(panel))) {
        label->setText(text);
        if (label->wordWrap())
            label->setToolTip(text);
    }
}

void MainWindow::enable_delete_item(bool on)
{
    const QString delete_item = QStringLiteral("mnu_edit(8)");
    if (QAction *action = actions_.value(delete_item))
        action->setEnabled(on && delete_allowed_ && commands_.contains(delete_item));
}

void MainWindow::build_editors()
{
    editors::EditorHooks hooks;
    hooks.set_browser_label = [this](const QString &key, const QString &text) {
        // The editors are built before the browser and the status bar.
        if (browser_)
            model::add_trn_node(key, text, browser_->nodes());
    };
    // "Sort By SystemType" is the third sort item.
    hooks.sort_by_type = [this] { return browser_ && browser_->sort_checked(2); };
    hooks.browser_site_keys = [this](int system) {
        QStringList keys;
        if (!browser_)
            return keys;
        if (const model::DataNode *level = browser_->nodes().node(
                QStringLiteral("SITELVL-%1").arg(system, 3, 10, QLatin1Char('0'))))
            for (const model::DataNode *site : level->children())
                keys << site->key();
        return keys;
    };
    hooks.set_site_status = [this](const QString &text) {
        if (site_name_label_)
            site_name_label_->setText(text);
    };
    hooks.type_chosen = [this](int system, const QString &name, const editors::TypeLayout &layout) {
        return !group_window_
            || group_window_->ready_for_type(system, name, layout.type, layout.page_kind);
    };
    hooks.type_switched = [this](const editors::TypeLayout &layout) {
        if (site_editor_content_)
            site_editor_content_->show_type_columns(layout);
        // The group pages follow the type: channel pages for a conventional system, talkgroup
        // pages for a trunked one.
        if (group_window_) {
            group_window_->set_page_kind(layout.page_kind);
            group_window_->show_time_slot_column(layout.dmr_slot);
        }
    };
    hooks.edit_gps = [this] { show_gps_editor(site_editor_content_); };
    hooks.edit_band_plan = [this] { show_band_plan_dialog(); };
    hooks.edit_multiple_sites = [this] { run_super_site_editor(bulk::BulkMode::MultiSite); };
    hooks.show_quick_key_status = [this] { show_quick_key_status(); };
    hooks.main = this;
    hooks.grid_context = &grid_context_;
    hooks.status = [this](int panel, const QString &text) { show_status_panel(panel, text); };
    hooks.set_delete_enabled = [this](bool on) { enable_delete_item(on); };
    // Their pages come with their frames, when they are first shown (editor_frame).
    site_editor_content_ = new editors::SiteEditorWindow(
        ws_, editing_, hooks, editor_shelf_, editors::SiteEditorWindow::Pages::Later);
    system_editor_content_ = new editors::SystemEditorWindow(
        ws_, editing_, hooks, editor_shelf_, editors::SystemEditorWindow::Pages::Later);
}

QMdiSubWindow *MainWindow::add_editor_window(
    const QString &name, const QString &title, QWidget *content)
{
    auto *window = new EditorFrame;
    window->setObjectName(name);
    window->setWidget(content);
    window->setWindowIcon(windowIcon());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    mdi_area_->addSubWindow(window);
    // Titled once in the work area: a frame that joins it fits its title to every part of its
    // title bar, word by word.
    window->setWindowTitle(title);
    window->hide();
    window->move(0, 0);
    return window;
}

} // namespace app
