#include "editors/group_editor.h"
#include "core/control_names.h"

#include "browser/browser_build.h"
#include "core/column_help.h"
#include "core/dialogs.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/model_constants.h"
#include "editors/cell_editing.h"
#include "editors/grid_cell_editors.h"
#include "editors/group_records.h"
#include "grid/cell_rules.h"
#include "grid/clipboard.h"
#include "grid/column_widths.h"
#include "grid/cursor.h"
#include "grid/fill_tools.h"
#include "grid/grid_access.h"
#include "grid/grid_view.h"
#include "grid/record_room.h"
#include "grid/row_ops.h"
#include "grid/value_lists.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/record_limit.h"
#include "ui/key_code_filter.h"
#include "ui/split_row.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace editors {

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

using core::indexed;

constexpr int group_name_length = 16;
constexpr int time_slot_width_twips = 1200;

// The quick keys a group takes, as its list shows them.
const QStringList &quick_key_items()
{
    static const QStringList items = grid::value_list(QStringLiteral("Startkey"));
    return items;
}

} // namespace

struct GroupEditorWindow::Page
{
    QWidget *widget = nullptr;
    // The panel's controls (group_set(i)) are made when the page first shows; until then the
    // values below stand for them.
    ui::SplitRow *panel = nullptr;
    QHBoxLayout *panel_layout = nullptr; // the group's own controls, the panel's first part
    QLineEdit *name_box = nullptr;
    QComboBox *quick_key_box = nullptr;
    QCheckBox *lockout_box = nullptr;
    // Not shown: the GPS switch and the type box.
    QCheckBox *gps_box = nullptr;
    QComboBox *type = nullptr;
    QString name;
    QString quick_key = QStringLiteral("None");
    int lockout = 0;
    int gps = 0;
    // Not shown: the position the GPS button edits (the hidden boxes `txt_lat`, `txt_long`,
    // `txt_range`, held as texts).
    QString latitude;
    QString longitude;
    QString range;
    // A page's grids are copied from the laid-out ones when first used: most pages are never
    // filled.
    bool grids_ready = false;
    core::TextGrid channels;
    core::TextGrid talkgroups;
    grid::GridView *conv_view = nullptr;
    grid::GridView *trunk_view = nullptr;
};

GroupEditorWindow::GroupEditorWindow(model::Workspace &ws, core::EditingState &state,
    grid::GridContext &grid_context, QWidget *parent)
    : QWidget(parent)
    , ws_(ws)
    , state_(state)
    , grid_ctx_(&grid_context)
{
    setObjectName(QStringLiteral("frm_mdi_editor"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("editpic(0)"));
    layout->addWidget(bar);
    build_edit_bar(bar);
    group_tabs_ = new QTabWidget(this);
    group_tabs_->setObjectName(QStringLiteral("banktab2"));
    layout->addWidget(group_tabs_, 1);
    build_pages();

    CellEditorHooks cell_hooks;
    cell_hooks.system = [this] { return system(); };
    forward_to_main_window(cell_hooks, hooks_);
    cell_hooks.got_focus = [this](core::TextGrid *) {
        int &index = talkgroups_ ? state_.tg_grid_index : state_.freq_grid_index;
        if (index == -1)
            index = state_.current_group_tab;
    };
    cell_hooks.selection_changed = [this](core::TextGrid *grid) {
        bar_panels_[4]->setVisible(grid->col() == grid->col_sel());
    };
    cell_hooks.cell_entered = [this](core::TextGrid *grid) {
        const QString value = grid->text(grid->row(), grid->col());
        load_column_choices(grid->title(grid->col()), value);
        edit_text_->setText(value);
    };
    cell_hooks.text_changed = [this](const QString &text) {
        build_bar_controls();
        edit_text_->setText(text);
    };
    cells_ = new GridCellEditors(this, ws_, grid_ctx_, std::move(cell_hooks));

    set_page_kind(browser::PageKind::Channel);
    group_tabs_->setCurrentIndex(0);
    page_switch(0);
}

GroupEditorWindow::~GroupEditorWindow()
{
    cells_->release_context();
}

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
        group_tabs_->setTabVisible(index, false);
        pages_[size_t(i)] = std::move(p);
    }
    connect(group_tabs_, &QTabWidget::currentChanged, this, &GroupEditorWindow::page_switch);
}

namespace {

QString name_tip(const QString &name)
{
    return name.isEmpty() ? QString() : QStringLiteral("# chars: ") + QString::number(name.size());
}

} // namespace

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
    p.name_box->setMaxLength(group_name_length);
    p.name_box->setMinimumWidth(core::twips_to_pixels(2400));
    p.name_box->setText(p.name);
    p.name_box->setToolTip(name_tip(p.name));
    p.name_box->installEventFilter(this);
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
    const QString kept = name.left(group_name_length);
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
        view->setVisible(shown);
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
    p.grids_ready = true;
}

// --- state shared with the editing cycle ---

int GroupEditorWindow::system() const
{
    return state_.loaded_system_index;
}

grid::ChangeMark GroupEditorWindow::mark() const
{
    return grid::mark_system_changed(ws_, system());
}

void GroupEditorWindow::mark_changed()
{
    mark()();
}

core::TextGrid &GroupEditorWindow::shown_grid_of(Page &p)
{
    ready_grids(p);
    return talkgroups_ ? p.talkgroups : p.channels;
}

// --- pages ---

void GroupEditorWindow::set_page_kind(browser::PageKind kind)
{
    talkgroups_ = kind == browser::PageKind::Talkgroup;
    grid_kind_label_->setText(talkgroups_ ? QStringLiteral("TG") : QStringLiteral("FREQ"));
    for (auto &p : pages_) {
        if (!p->conv_view)
            continue;
        p->conv_view->setVisible(!talkgroups_);
        p->trunk_view->setVisible(talkgroups_);
    }
}

void GroupEditorWindow::show_time_slot_column(bool shown)
{
    static const QString title = QStringLiteral("DMR Tslot");
    const int width = shown ? core::twips_to_pixels(time_slot_width_twips) : 0;
    // The pages not yet used take the width with their copy of the layout.
    const auto set = [width](core::TextGrid &grid) {
        const int col = grid.column_of(title);
        if (col > 0)
            grid.set_col_width(col, width);
    };
    set(talkgroup_layout_);
    for (auto &p : pages_) {
        if (p->grids_ready)
            set(p->talkgroups);
    }
}

void GroupEditorWindow::page_switch(int t)
{
    // While tabs are hidden and shown in a batch the page is switched once, after it.
    if (tab_batch_) {
        tab_switched_in_batch_ = true;
        return;
    }
    if (t < 0 || t >= page_count)
        return;
    select_group_tab(t);
    Page &p = page(t);
    build_panel(p);
    // The buttons leave the panel they stood on, which would otherwise take them back when it is
    // next laid out.
    for (auto &other : pages_) {
        if (other->panel && other.get() != &p)
            other->panel->set_second(nullptr);
    }
    p.panel->set_second(panel_buttons_);
    update_tab_caption();
}

void GroupEditorWindow::select_group_tab(int t)
{
    spread_column_widths();
    hide_edit_boxes();
    state_.freq_grid_index = -1;
    state_.tg_grid_index = -1;
    state_.site_grid_index = -1;
    for (int i = 1; i <= 3; ++i)
        bar_panels_[size_t(i)]->hide();
    state_.current_group_tab = t;
    (talkgroups_ ? state_.tg_grid_index : state_.freq_grid_index) = t;
}

void GroupEditorWindow::update_tab_caption()
{
    for (int i = 0; i < page_count; ++i)
        group_tabs_->setTabText(i, name_of(page(i)));
}

void GroupEditorWindow::fill_group_page(int system, int g)
{
    set_panel(g, core::GroupPanel {});
    group_tabs_->setTabText(g, QString());
    const std::optional<core::GroupPanel> panel = group_panel(ws_.tv_data, system, g);
    if (!panel)
        return;
    set_panel(g, *panel);
    group_tabs_->setTabText(g, panel->name);
    group_tabs_->setTabVisible(g, true);
}

void GroupEditorWindow::group_changed(int g)
{
    Page &p = page(g);
    const QString name = name_of(p);
    // The browser labels a group by its name alone, whether it shows it now or after a rebuild.
    if (state_.current_system_index > 0 && hooks_.set_browser_label)
        hooks_.set_browser_label(
            model::group_key(state_.current_system_index, g), browser::group_label(name));
    // The tab follows the name as it is typed.
    group_tabs_->setTabText(g, name);
    if (p.name_box)
        p.name_box->setToolTip(name_tip(name));
    if (!name.isEmpty() && hooks_.status)
        hooks_.status(1, QStringLiteral("#:") + QString::number(name.size()));
}

// --- browser::GroupEditor ---

void GroupEditorWindow::commit_groups(int system)
{
    if (system <= 0 || system != filled_system_)
        return;
    // Decided before anything is removed: only what the tree does not hold yet is left out.
    left_out_ = records_left_out(ws_.tv_data, system, *this);
    for (int i = 0; i < page_count; ++i) {
        if (page(i).range.isEmpty())
            page(i).range = QStringLiteral("0");
        write_group_record(
            ws_.tv_data, system, i, panel(i), page_visible(i) && !left_out_.groups[size_t(i)]);
    }
}

void GroupEditorWindow::commit_rows(int system)
{
    if (system <= 0 || system != filled_system_)
        return;
    for (int i = 0; i < page_count; ++i) {
        write_group_rows(ws_.tv_data, system, i, shown_grid_of(page(i)),
            talkgroups_ ? talkgroup_tag : channel_tag, left_out_.rows[size_t(i)]);
    }
    model::report_records_left_out(std::exchange(left_out_, {}).count);
}

int GroupEditorWindow::held_records()
{
    return grid::uncommitted_records(*this, ws_.tv_data) - left_out_.count;
}

void GroupEditorWindow::fill(int system, browser::PageKind kind)
{
    hide_edit_boxes();
    filled_system_ = system;
    set_page_kind(kind);
    const QString &tag = talkgroups_ ? talkgroup_tag : channel_tag;
    for (int g = 0; g < page_count; ++g)
        fill_group_grid(ws_.tv_data, system, g, shown_grid_of(page(g)), tag);
    batch_tab_changes([&] {
        // The system's groups show their tabs first; the page moves at most once, onto the
        // first of them, before the other tabs go.
        fill_panels(system);
        std::array<bool, page_count> kept {};
        int first_kept = -1;
        for (int g = 0; g < page_count; ++g) {
            kept[size_t(g)] = ws_.tv_data.contains(model::group_key(system, g));
            if (kept[size_t(g)] && first_kept < 0)
                first_kept = g;
        }
        const int current = group_tabs_->currentIndex();
        if (first_kept >= 0 && (current < 0 || !kept[size_t(current)]))
            group_tabs_->setCurrentIndex(first_kept);
        for (int g = 0; g < page_count; ++g) {
            if (!kept[size_t(g)])
                group_tabs_->setTabVisible(g, false);
        }
    });
}

void GroupEditorWindow::fill_panels(int system)
{
    batch_tab_changes([&] {
        for (int g = 0; g < page_count; ++g)
            fill_group_page(system, g);
    });
}

void GroupEditorWindow::batch_tab_changes(const std::function<void()> &changes)
{
    if (tab_batch_) {
        changes();
        return;
    }
    tab_batch_ = true;
    tab_switched_in_batch_ = false;
    changes();
    tab_batch_ = false;
    if (tab_switched_in_batch_)
        page_switch(group_tabs_->currentIndex());
}

void GroupEditorWindow::show_page(int group)
{
    if (group < 0 || group >= page_count)
        return;
    if (group_tabs_->currentIndex() == group)
        page_switch(group);
    else
        group_tabs_->setCurrentIndex(group);
}

void GroupEditorWindow::set_group_name(int group, const QString &name)
{
    if (group >= 0 && group < page_count)
        set_name(page(group), name);
}

int GroupEditorWindow::shown_page(browser::PageKind kind) const
{
    return kind == browser::PageKind::Channel ? state_.freq_grid_index : state_.tg_grid_index;
}

void GroupEditorWindow::append_row(browser::PageKind kind, int page_index)
{
    if (page_index < 0 || page_index >= page_count)
        return;
    Page &p = page(page_index);
    ready_grids(p);
    core::TextGrid &g = kind == browser::PageKind::Channel ? p.channels : p.talkgroups;
    g.set_rows(g.rows() + 1);
    core::apply_grid_colors(&g, true, false);
}

void GroupEditorWindow::add_channel_row()
{
    if (state_.freq_grid_index >= 0)
        append_row(browser::PageKind::Channel, state_.freq_grid_index);
    if (state_.tg_grid_index >= 0)
        append_row(browser::PageKind::Talkgroup, state_.tg_grid_index);
}

void GroupEditorWindow::edit_group_names()
{
    if (state_.current_system_index <= 0) {
        core::dialogs().message(QStringLiteral("Please select a system"));
        return;
    }
    // Cancel leaves the pages, the data tree and the marks as they were.
    if (!hooks_.group_setup || !hooks_.group_setup(*this))
        return;
    ws_.apply(
        [this]() -> std::optional<model::Edit> {
            // The pages commit into the system they show.
            if (state_.loaded_system_index == 0 && filled_system_ == state_.current_system_index)
                state_.loaded_system_index = state_.current_system_index;
            // The rows go back under the new group nodes at once, so the tree never holds the
            // groups without their channels.
            commit_groups(state_.loaded_system_index);
            commit_rows(state_.loaded_system_index);
            return model::Edit {{state_.current_system_index}, model::EditRefresh::Browser};
        },
        model::EditCommit::None);
}

void GroupEditorWindow::delete_current_group()
{
    if (hooks_.delete_group)
        hooks_.delete_group();
}

void GroupEditorWindow::set_hooks(GroupEditorHooks hooks)
{
    hooks_ = std::move(hooks);
    gps_button_->setEnabled(bool(hooks_.gps_dialog));
    edit_groups_button_->setEnabled(bool(hooks_.group_setup));
}

void GroupEditorWindow::edit_gps()
{
    if (hooks_.gps_dialog)
        hooks_.gps_dialog();
}

core::Position GroupEditorWindow::position() const
{
    const Page &p = page(group_tabs_->currentIndex());
    return {p.latitude, p.longitude, p.range, panel(group_tabs_->currentIndex()).gps == 1};
}

void GroupEditorWindow::set_position(const core::Position &position)
{
    Page &p = page(group_tabs_->currentIndex());
    if (!position.latitude.isEmpty())
        p.latitude = position.latitude;
    if (!position.longitude.isEmpty())
        p.longitude = position.longitude;
    if (!position.range.isEmpty())
        p.range = position.range;
    p.gps = position.enabled ? 1 : 0;
    if (p.gps_box)
        p.gps_box->setCheckState(position.enabled ? Qt::Checked : Qt::Unchecked);
    mark_changed();
}

// --- core::GroupPages ---

bool GroupEditorWindow::page_visible(int p) const
{
    return p >= 0 && p < page_count && group_tabs_->isTabVisible(p);
}

void GroupEditorWindow::set_page_visible(int p, bool visible)
{
    if (p >= 0 && p < page_count)
        group_tabs_->setTabVisible(p, visible);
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

// --- column widths ---

void GroupEditorWindow::spread_column_widths()
{
    // A page not yet used takes the widths with its copy of the layout.
    const auto spread = [this](int shown, core::TextGrid Page::*which, core::TextGrid &layout) {
        if (shown < 0 || shown >= page_count)
            return;
        ready_grids(page(shown));
        grid::save_column_widths(*grid_ctx_, &(page(shown).*which), 0);
        grid::restore_column_widths(*grid_ctx_, &layout, 0);
        for (int i = 0; i < page_count; ++i) {
            if (i != shown && page(i).grids_ready)
                grid::restore_column_widths(*grid_ctx_, &(page(i).*which), 0);
        }
    };
    spread(state_.freq_grid_index, &Page::channels, channel_layout_);
    spread(state_.tg_grid_index, &Page::talkgroups, talkgroup_layout_);
}

void GroupEditorWindow::save_column_widths()
{
    spread_column_widths();
    grid::save_column_width_settings(page(0).channels, core::channel_width_prefix);
    grid::save_column_width_settings(page(0).talkgroups, core::talkgroup_width_prefix);
}

void GroupEditorWindow::closeEvent(QCloseEvent *event)
{
    save_column_widths();
    QWidget::closeEvent(event);
}

// --- grid events ---

void GroupEditorWindow::hide_edit_boxes()
{
    if (cells_) // still building
        cells_->hide_edit_boxes();
}

void GroupEditorWindow::release_grid_context()
{
    grid_ctx_ = nullptr;
    cells_->release_context();
}

core::TextGrid *GroupEditorWindow::current_grid() const
{
    return cells_->current();
}

grid::GridView *GroupEditorWindow::view_of(const core::TextGrid *grid)
{
    for (auto &p : pages_) {
        if (grid == &p->channels || grid == &p->talkgroups)
            build_views(*p);
    }
    return cells_->view_of(grid);
}

QMenu *GroupEditorWindow::grid_popup() const
{
    return cells_->popup();
}

void GroupEditorWindow::edit_current_cell()
{
    if (state_.freq_grid_index != -1 || state_.tg_grid_index != -1)
        cells_->cycle_cell_value(cells_->current());
}

bool GroupEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        for (auto &p : pages_) {
            if (p && watched == p->widget) {
                build_panel(*p);
                build_views(*p);
            }
        }
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    if (edit_text_ && watched == edit_text_)
        return edit_text_key(static_cast<QKeyEvent *>(event));
    for (const auto &p : pages_) {
        if (p && p->name_box && watched == p->name_box) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (ui::paste_held_to_rule(
                    p->name_box, *key, key_filter_name, QStringLiteral("The group name")))
                return true;
            const int ch = character_code(*key);
            return ch != 0 && !key_filter_name(ch);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace editors
