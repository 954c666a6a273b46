// The group editor's pages: their panels and grid views, made when a page is first shown, and
// the pages as the rest of the program reads and writes them (core::GroupPages).
#include "editors/group_editor.h"

#include "browser/browser_build.h"
#include "core/control_names.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/model_constants.h"
#include "editors/cell_editing.h"
#include "editors/grid_cell_editors.h"
#include "grid/grid_view.h"
#include "grid/row_ops.h"
#include "grid/value_lists.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "ui/key_code_filter.h"
#include "ui/split_row.h"
#include "ui/tab_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace editors {

using core::indexed;

namespace {

// Check boxes keep 0 (off), 1 (ticked) and 2 (greyed).
Qt::CheckState check_state(int value)
{
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int check_value(const QCheckBox *box)
{
    const Qt::CheckState state = box->checkState();
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

// The quick keys a group takes, as its list shows them.
const QStringList &quick_key_items()
{
    static const QStringList items = grid::value_list(QStringLiteral("Startkey"));
    return items;
}

// The tool tip of a group name box: the name's length.
QString name_tip(const QString &name)
{
    return name.isEmpty() ? QString() : QStringLiteral("# chars: ") + QString::number(name.size());
}

} // namespace

void GroupEditorWindow::build_pages()
{
    grid_kind_label_ = new QLabel(this);
    grid_kind_label_->setObjectName(QStringLiteral("Label2(1)"));
    const auto button = [this](const char *name, const char *caption, int width_twips) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // As designed, and never narrower than its caption.
        b->setMinimumWidth(std::max(core::twips_to_pixels(width_twips), b->sizeHint().width()));
        return b;
    };
    gps_button_ = button("SonicClick4", "Edit GPS Data", 1275);
    add_channel_button_ = button("SonicClick1", "+ Add Channel", 1275);
    edit_groups_button_ = button("SonicClick6", "Edit Groups", 1035);
    delete_group_button_ = button("SonicClick5", "Delete Grp", 1275);
    // The label and the buttons stand on the panel of the page on show.
    panel_buttons_ = new QWidget(this);
    panel_buttons_->setObjectName(QStringLiteral("panel_buttons"));
    auto *buttons = new QHBoxLayout(panel_buttons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *> {grid_kind_label_, gps_button_,
             add_channel_button_, edit_groups_button_, delete_group_button_})
        buttons->addWidget(w);
    buttons->addStretch(1);
    panel_buttons_->hide();
    connect(add_channel_button_, &QPushButton::clicked, this, &GroupEditorWindow::add_channel_row);
    connect(gps_button_, &QPushButton::clicked, this, &GroupEditorWindow::edit_gps);
    connect(edit_groups_button_, &QPushButton::clicked, this, &GroupEditorWindow::edit_group_names);
    connect(delete_group_button_, &QPushButton::clicked, this,
        &GroupEditorWindow::delete_current_group);

    for (int i = 0; i < page_count; ++i) {
        auto p = std::make_unique<Page>();
        p->widget = new QWidget;
        auto *v = new QVBoxLayout(p->widget);
        v->setContentsMargins(2, 2, 2, 2);
        v->setSpacing(2);
        // The panel and the grid views come when the page is first shown (build_panel,
        // build_views).
        p->widget->installEventFilter(this);
        const int index = group_tabs_->addTab(p->widget, QString());
        ui::show_tab_page(group_tabs_, index, false);
        pages_[size_t(i)] = std::move(p);
    }
    connect(group_tabs_, &QTabWidget::currentChanged, this, &GroupEditorWindow::page_switch);
}

// Most of the twenty panels are never looked at: a page's panel controls are made when it first
// shows or becomes the current page, and take the values held for them.
void GroupEditorWindow::build_panel(Page &p)
{
    if (p.panel)
        return;
    const int i = page_index(p);
    // The group's controls, then the buttons: under them where the editor is narrow.
    p.panel = new ui::SplitRow(ui::SplitRow::Spare::First, p.widget);
    p.panel->setObjectName(indexed("group_set", i));
    auto *fields = new QWidget(p.panel);
    p.panel_layout = new QHBoxLayout(fields);
    p.panel_layout->setContentsMargins(0, 0, 0, 0);
    p.panel->set_first(fields);
    auto *name_label = new QLabel(QStringLiteral("Group Name:"), p.panel);
    name_label->setObjectName(indexed("grp_label", i));
    p.name_box = new QLineEdit(p.panel);
    p.name_box->setObjectName(indexed("grp_text", i));
    p.name_box->setMaxLength(model::name_length());
    p.name_box->setMinimumWidth(core::twips_to_pixels(2400));
    p.name_box->setText(p.name);
    p.name_box->setToolTip(name_tip(p.name));
    // Keys and the paste keys pass the window's filter; every other edit the box's own.
    p.name_box->installEventFilter(this);
    ui::hold_name_edits(p.name_box, key_filter_name, QStringLiteral("The group name"));
    auto *qk_label = new QLabel(QStringLiteral("Qkey:"), p.panel);
    qk_label->setObjectName(indexed("grp_label1", i));
    p.quick_key_box = new QComboBox(p.panel);
    p.quick_key_box->setObjectName(indexed("cmb_grp_qk", i));
    grid::define_combo(p.quick_key_box, QStringLiteral("Startkey"), 0, 110);
    p.quick_key_box->setCurrentIndex(p.quick_key_box->findText(p.quick_key));
    p.lockout_box = new QCheckBox(QStringLiteral("LockOut"), p.panel);
    p.lockout_box->setObjectName(indexed("chk_grp_lo", i));
    p.lockout_box->setTristate(p.lockout == 2);
    p.lockout_box->setCheckState(check_state(p.lockout));
    p.gps_box = new QCheckBox(QStringLiteral("GPS:"), p.panel);
    p.gps_box->setObjectName(indexed("chk_gps", i));
    p.gps_box->setTristate(p.gps == 2);
    p.gps_box->setCheckState(check_state(p.gps));
    p.type = new QComboBox(p.panel);
    p.type->setObjectName(indexed("cmb_type", i));
    p.gps_box->hide();
    p.type->hide();
    p.panel_layout->addWidget(name_label);
    p.panel_layout->addWidget(p.name_box);
    p.panel_layout->addSpacing(8);
    p.panel_layout->addWidget(qk_label);
    p.panel_layout->addWidget(p.quick_key_box);
    p.panel_layout->addSpacing(8);
    p.panel_layout->addWidget(p.lockout_box);
    p.panel_layout->addStretch(1);
    static_cast<QVBoxLayout *>(p.widget->layout())->insertWidget(0, p.panel);
    p.panel->show();

    connect(p.name_box, &QLineEdit::textChanged, this, [this, i] { group_changed(i); });
    connect(p.name_box, &QLineEdit::textEdited, this, &GroupEditorWindow::mark_changed);
    connect(p.quick_key_box, &QComboBox::activated, this, [this, i] {
        mark_changed();
        group_changed(i);
    });
    connect(p.lockout_box, &QCheckBox::clicked, this, [this, i] {
        mark_changed();
        group_changed(i);
    });
}

QString GroupEditorWindow::name_of(const Page &p) const
{
    return p.name_box ? p.name_box->text() : p.name;
}

void GroupEditorWindow::set_name(Page &p, const QString &name)
{
    if (p.name_box) {
        p.name_box->setText(name);
        return;
    }
    // As the box would keep it: cut to its length, a change reported.
    const QString kept = name.left(model::name_length());
    if (kept == p.name)
        return;
    p.name = kept;
    group_changed(page_index(p));
}

// Twenty pages of two grids are costly to lay out and style, and most of them are never looked
// at: a page gets its views when it is first shown or asked for. Until then its grids are plain
// TextGrids, which is what the rest of the program reads and writes.
void GroupEditorWindow::build_views(Page &p)
{
    if (p.conv_view)
        return;
    build_bar_controls();
    ready_grids(p);
    const int i = page_index(p);
    auto *layout = static_cast<QVBoxLayout *>(p.widget->layout());
    const auto make = [&](const char *name, core::TextGrid &grid, bool shown) {
        auto *view = new grid::GridView(p.widget);
        view->setObjectName(indexed(name, i));
        view->set_grid(&grid);
        layout->addWidget(view, 1);
        cells_->attach(view, &grid);
        cells_->mark_entered(&grid);
        view->set_shown(shown);
        return view;
    };
    p.conv_view = make("convgrid", p.channels, !talkgroups_);
    p.trunk_view = make("trunkgrid", p.talkgroups, talkgroups_);
}

int GroupEditorWindow::page_index(const Page &p) const
{
    for (int i = 0; i < page_count; ++i) {
        if (pages_[size_t(i)].get() == &p)
            return i;
    }
    return -1;
}

void GroupEditorWindow::setup_grids()
{
    core::ColumnWidthTable *widths = grid_ctx_ ? &grid_ctx_->column_widths : nullptr;
    // Every page gets the same layout: it is laid out once (which reads the stored column widths
    // and colours the grid) and copied into the first page now, into the others when first used.
    // The rows show the numbers their records take, from 1.
    core::setup_grid(&channel_layout_, ws_.constants(), 1, widths);
    core::setup_talkgroup_grid(&talkgroup_layout_, ws_.constants(), widths);
    grid::number_rows(talkgroup_layout_);
    for (int i = 0; i < page_count; ++i) {
        Page &p = page(i);
        if (i == 0 || p.grids_ready) {
            p.grids_ready = false;
            ready_grids(p);
        }
    }
}

void GroupEditorWindow::ready_grids(Page &p)
{
    if (p.grids_ready)
        return;
    const int i = page_index(p);
    p.channels = channel_layout_;
    p.talkgroups = talkgroup_layout_;
    p.channels.set_name(indexed("convgrid", i));
    p.talkgroups.set_name(indexed("trunkgrid", i));
    p.channels_from = 0;
    p.talkgroups_from = 0;
    p.grids_ready = true;
}

// --- core::GroupPages ---

bool GroupEditorWindow::page_visible(int p) const
{
    return p >= 0 && p < page_count && group_tabs_->isTabVisible(p);
}

void GroupEditorWindow::set_page_visible(int p, bool visible)
{
    if (p >= 0 && p < page_count)
        ui::show_tab_page(group_tabs_, p, visible);
}

QString GroupEditorWindow::page_caption(int p) const
{
    return p >= 0 && p < page_count ? group_tabs_->tabText(p) : QString();
}

void GroupEditorWindow::set_page_caption(int p, const QString &caption)
{
    if (p >= 0 && p < page_count)
        group_tabs_->setTabText(p, caption);
}

core::GroupPanel GroupEditorWindow::panel(int i) const
{
    if (i < 0 || i >= page_count)
        return {};
    const Page &p = page(i);
    if (!p.panel)
        return {p.name, p.quick_key, p.lockout, p.latitude, p.longitude, p.range, p.gps};
    return {p.name_box->text(), p.quick_key_box->currentText(), check_value(p.lockout_box),
        p.latitude, p.longitude, p.range, check_value(p.gps_box)};
}

void GroupEditorWindow::set_panel(int i, const core::GroupPanel &panel)
{
    if (i < 0 || i >= page_count)
        return;
    Page &p = page(i);
    p.latitude = panel.latitude;
    p.longitude = panel.longitude;
    p.range = panel.range;
    // The values as the controls keep them: a quick key outside the list is "None", a check
    // state other than 1 and 2 is off, a name is cut to the box's length.
    p.gps = panel.gps == 1 || panel.gps == 2 ? panel.gps : 0;
    p.lockout = panel.lockout == 1 || panel.lockout == 2 ? panel.lockout : 0;
    p.quick_key =
        quick_key_items().contains(panel.quick_key) ? panel.quick_key : QStringLiteral("None");
    if (p.panel) {
        // Only a record's 2 shows the greyed state; a click switches between off and ticked.
        p.gps_box->setTristate(p.gps == 2);
        p.gps_box->setCheckState(check_state(p.gps));
        p.quick_key_box->setCurrentIndex(p.quick_key_box->findText(p.quick_key));
        p.lockout_box->setTristate(p.lockout == 2);
        p.lockout_box->setCheckState(check_state(p.lockout));
    }
    set_name(p, panel.name);
    group_changed(i);
}

core::TextGrid *GroupEditorWindow::channel_grid(int p)
{
    if (p < 0 || p >= page_count)
        return nullptr;
    ready_grids(page(p));
    return &page(p).channels;
}

core::TextGrid *GroupEditorWindow::talkgroup_grid(int p)
{
    if (p < 0 || p >= page_count)
        return nullptr;
    ready_grids(page(p));
    return &page(p).talkgroups;
}

int GroupEditorWindow::shown_page() const
{
    return group_tabs_->currentIndex();
}

int GroupEditorWindow::loaded_system() const
{
    return std::max(0, state_.loaded_system_index);
}

void GroupEditorWindow::label_in_browser(int g)
{
    // The browser labels a group by its name alone, whether it shows it now or after a rebuild.
    if (state_.current_system_index > 0 && hooks_.set_browser_label)
        hooks_.set_browser_label(model::group_key(state_.current_system_index, g),
            browser::group_label(name_of(page(g))));
}

void GroupEditorWindow::group_changed(int g)
{
    Page &p = page(g);
    const QString name = name_of(p);
    // A fill blanks each panel before it takes the record: the labels wait for its end.
    if (!filling_panels_)
        label_in_browser(g);
    // The tab follows the name as it is typed.
    group_tabs_->setTabText(g, name);
    if (p.name_box)
        p.name_box->setToolTip(name_tip(name));
    if (!name.isEmpty() && hooks_.status)
        hooks_.status(1, QStringLiteral("#:") + QString::number(name.size()));
}

} // namespace editors
