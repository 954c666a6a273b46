/*
 * Runs the site editor window: a set of values and a frequency grid stand between the controls and
 * the site's records in the data tree. fill() loads the values, and fill_frequencies() loads the
 * grid and notes which system and site it belongs to; commit() and commit_current() write both
 * back through commit_site(). The values and the grid work without any controls, so the pages can
 * be built later and then show what is already loaded. Two flags, showing_ and resetting_, keep
 * values put in by code from passing as edits by the user. The commands that work on the data tree
 * commit first, so that they start from what is on show.
 */
#include "editors/site_editor.h"

#include "core/alpha_tag_text.h"
#include "core/dialogs.h"
#include "core/frequency.h"
#include "editors/editor_controls.h"
#include "editors/grid_cell_editors.h"
#include "editors/quick_key_picker.h"
#include "grid/grid_view.h"
#include "grid/record_room.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/records.h"
#include "model/table_rebuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace editors {

namespace {

// At 96 dpi a pixel is 15 twips, so 1200 / 15 = 80.
constexpr int shown_column_px = 80; // 1200 twips

} // namespace

SiteEditorWindow::SiteEditorWindow(model::Workspace &ws, core::EditingState &editing,
    EditorHooks hooks, QWidget *parent, Pages pages)
    : PanelEditor(ws, editing, std::move(hooks), &values_.quick_key, 10, parent)
{
    setObjectName(QStringLiteral("frm_mdi_siteedit"));
    setWindowTitle(QStringLiteral("Site Editor"));
    // The order from here on matters: the grid needs its columns before the model and the cell
    // editors watch it, and the binder must exist before build_pages() makes controls through it.
    setup_site_grid(frequency_grid_, ws_.constants());
    binder_ =
        std::make_unique<ControlBinder<SiteValues>>(this, values_, [this] { user_changed(); });
    make_frequency_editing();
    if (pages == Pages::Now)
        build_pages();
    // Type 0 gives the columns a starting layout; show_type_columns() is called again with the
    // layout of another system type.
    show_type_columns(type_layout(0));
    clear();
}

void SiteEditorWindow::build_pages()
{
    // tabs_ doubles as the sign that the controls exist, here and in show_values(), so a second
    // call changes nothing.
    if (tabs_)
        return;
    auto *layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("systab1"));
    add_page_unlaid(tabs_, build_general(), QStringLiteral("General"));
    add_page_unlaid(tabs_, build_frequencies(), QStringLiteral("Trunk Frequencies"));
    layout->addWidget(tabs_);
    // Putting in the values is no rename: the browser's label and the status keep their texts.
    const QScopedValueRollback quiet(resetting_, true);
    // The defaults go into a copy: values_ may have been filled before the pages existed, and
    // show_values() below must still find them.
    SiteValues defaults = values_;
    load_site_defaults(defaults);
    binder_->show_defaults(defaults);
    show_values();
    show_quick_key_counts();
}

QWidget *SiteEditorWindow::build_general()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Picture1_0"));
    auto *grid = new QGridLayout(page);

    auto *name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(QStringLiteral("Site Name:"), this));
    add_name_box(name_row, &values_.name);
    grid->addLayout(name_row, 0, 0);

    auto *settings = new QGroupBox(QStringLiteral("Site Settings:"), this);
    auto *form = new QFormLayout(settings);
    quick_key_list_ = binder_->list(QStringLiteral("cmb_qkey"),
        site_list_items(QStringLiteral("cmb_qkey")), &SiteValues::quick_key);
    bind_quick_key(quick_key_list_);
    form->addRow(QStringLiteral("Quick Key:"), quick_key_list_);
    form->addRow(QStringLiteral("Start Up Key:"),
        binder_->list(QStringLiteral("cmb_startkey"),
            site_list_items(QStringLiteral("cmb_startkey")), &SiteValues::startup_key));
    QCheckBox *lockout =
        binder_->check(QStringLiteral("chk_lo"), QStringLiteral("Lockout"), &SiteValues::lockout);
    // clicked comes from the user's click and not from setChecked(), so loading a site does not
    // relabel the browser. The label depends on the lockout, which is why a name handler is called
    // here.
    connect(lockout, &QCheckBox::clicked, this, &SiteEditorWindow::name_changed);
    form->addRow(lockout);
    make_hold_box(&values_.hold);
    form->addRow(QStringLiteral("Hold Time:"), hold_time_box_);
    form->addRow(QStringLiteral("Modulation:"),
        binder_->list(QStringLiteral("cmb_mode"), site_list_items(QStringLiteral("cmb_mode")),
            &SiteValues::modulation));
    form->addRow(binder_->check(
        QStringLiteral("chk_att"), QStringLiteral("Attenuator"), &SiteValues::attenuator));
    form->addRow(binder_->check(QStringLiteral("chk_cc"), QStringLiteral("Control Channel Only"),
        &SiteValues::control_only));
    QComboBox *band_plan_list = binder_->list(QStringLiteral("cmb_mtype"),
        site_list_items(QStringLiteral("cmb_mtype")), &SiteValues::band_plan);
    form->addRow(QStringLiteral("Mot Bandplan:"), band_plan_list);
    form->addRow(QStringLiteral("Edacs SiteType:"),
        binder_->list(QStringLiteral("cmb_etype"), site_list_items(QStringLiteral("cmb_etype")),
            &SiteValues::edacs_type));
    form->addRow(QStringLiteral("P25 Wait Time:"),
        binder_->list(QStringLiteral("cmb_wait"), site_list_items(QStringLiteral("cmb_wait")),
            &SiteValues::p25_wait));
    grid->addWidget(settings, 1, 0);

    auto *buttons = new QGridLayout;
    // Whether a button is enabled is settled once, when the page is built. The hook itself is read
    // at the click, so after release_main_window() a click finds an empty function, which
    // run_command() skips.
    const auto button = [this](const QString &name, const QString &caption, bool enabled,
                            const std::function<void()> &action) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setEnabled(enabled);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    buttons->addWidget(button("Command4_0", "Edit GPS Data", bool(hooks_.edit_gps),
                           [this] { run_command(hooks_.edit_gps); }),
        0, 0);
    edit_band_plan_ = button("Command4_1", "Edit Mot Bandplan", bool(hooks_.edit_band_plan),
        [this] { run_command(hooks_.edit_band_plan); });
    buttons->addWidget(edit_band_plan_, 0, 1);
    buttons->addWidget(
        button("Command4_3", "Delete Site", true, [this] { delete_site_command(); }), 1, 0);
    buttons->addWidget(
        button("Command1", "Edit Multiple Sites", bool(hooks_.edit_multiple_sites),
            [this] {
                run_command(hooks_.edit_multiple_sites);
                // run_command() has already committed this editor. The edit names no system and
                // only asks for the reset, so that what is on show does not outlive the changes
                // made to several sites at once.
                ws_.apply(
                    [] {
                        return std::optional(model::Edit {{}, model::EditRefresh::Reset});
                    },
                    model::EditCommit::None);
            }),
        1, 1);
    buttons->addWidget(
        button("Command3_0", "Find Next Free Qkey", true, [this] { find_next_free_quick_key(); }),
        2, 0);
    buttons->addWidget(button("Command3_1", "Qkey Status", bool(hooks_.show_quick_key_status),
                           [this] {
                               run_command(hooks_.show_quick_key_status);
                               refresh_later();
                           }),
        2, 1);
    buttons->addWidget(
        button("Command3_2", "Quick Assign Qkeys", true, [this] { quick_assign(); }), 3, 0);
    // clear() works with resetting_ set and so tells nobody. The two calls after it make up for
    // that: name_changed() puts the default quick key and lockout into the browser's label, and
    // user_changed() marks the change.
    buttons->addWidget(button("cmd_default", "Load Defaults", true,
                           [this] {
                               clear();
                               name_changed();
                               user_changed();
                           }),
        3, 1);
    grid->addLayout(buttons, 2, 0);

    make_picker(page, {this, page});
    // Pointing at the strip also refreshes the colours.
    picker_->pointed = [this] { refresh_later(); };
    grid->addWidget(picker_, 0, 1, 1, 1, Qt::AlignTop);
    grid->setRowStretch(3, 1);
    return page;
}

void SiteEditorWindow::make_frequency_editing()
{
    frequency_model_ = new grid::TextGridModel(this);
    frequency_model_->set_grid(&frequency_grid_);
    CellEditorHooks cell_hooks;
    // The system is looked up at each call, not copied here, because the selection moves on while
    // the cell editors live as long as the window.
    cell_hooks.system = [this] { return editing_.current_system_index; };
    cell_hooks.backspace_clears = true;
    forward_to_main_window(cell_hooks, hooks_);
    // The main window's context is used when it gives one; release_main_window() makes the cell
    // editors let go of it before the main window is gone.
    cells_ = new GridCellEditors(
        this, ws_, hooks_.grid_context ? hooks_.grid_context : &own_context_, cell_hooks);
    cells_->watch(frequency_model_, &frequency_grid_);
}

QWidget *SiteEditorWindow::build_frequencies()
{
    frequency_page_ = new QWidget;
    frequency_page_->setObjectName(QStringLiteral("Picture1_2"));
    auto *layout = new QVBoxLayout(frequency_page_);
    auto *info = new QLabel(this);
    info->setObjectName(QStringLiteral("Labellen"));
    layout->addWidget(info);
    cells_->set_info_label(info);
    // The grid view is made at the first switch to this page. The page is compared by pointer, so
    // the order of the tabs does not matter.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs_->widget(index) == frequency_page_)
            build_frequency_view();
    });
    return frequency_page_;
}

void SiteEditorWindow::build_frequency_view()
{
    if (grid_view_)
        return;
    auto *container = new QWidget(frequency_page_);
    container->setObjectName(QStringLiteral("object_0"));
    auto *inner = new QVBoxLayout(container);
    grid_view_ = new grid::GridView(frequency_model_, container);
    grid_view_->setObjectName(QStringLiteral("convgrid_0"));
    inner->addWidget(grid_view_);
    // Index 0 puts the grid above the info label, which has been in the layout since the page was
    // built.
    static_cast<QVBoxLayout *>(frequency_page_->layout())->insertWidget(0, container);
    // Made while the page shows, it must show at once rather than after the next events.
    container->show();
    cells_->attach(grid_view_, &frequency_grid_);
}

// Makes whatever is still absent, so a caller gets a view even when the pages were put off and the
// frequency tab was never opened.
grid::GridView *SiteEditorWindow::frequency_view()
{
    build_pages();
    build_frequency_view();
    return grid_view_;
}

void SiteEditorWindow::show_values()
{
    forget_typed_values();
    if (!tabs_) {
        // Nothing to show them in yet: build_pages() does when it makes the pages.
        name_changed();
        return;
    }
    // Setting the controls fires the same signals as typing does. While showing_ is set,
    // user_changed() returns at once and name_changed() updates no more than the name length; the
    // one call at the end then reports the final name.
    showing_ = true;
    binder_->show();
    name_box_->setText(values_.name);
    hold_time_box_->setText(values_.hold);
    // "Edit Mot Bandplan" only for a custom plan.
    edit_band_plan_->setVisible(values_.band_plan == QLatin1String("Custom"));
    showing_ = false;
    name_changed();
}

core::Position SiteEditorWindow::position() const
{
    return {values_.latitude, values_.longitude, values_.range, values_.gps_enable};
}

// Stores the four location fields and shows them; they reach the site's record at the next commit.
void SiteEditorWindow::set_position(const core::Position &position)
{
    values_.latitude = position.latitude;
    values_.longitude = position.longitude;
    values_.range = position.range;
    values_.gps_enable = position.enabled;
    show_values();
}

// A row below 0 or from row_count up gives four empty texts instead of reading past the array.
core::BandPlanRowTexts SiteEditorWindow::band_plan_row(int row) const
{
    if (row < 0 || row >= core::BandPlanTarget::row_count)
        return {};
    const browser::BandPlanRow &r = values_.band_plan_rows[size_t(row)];
    return {r.lower, r.upper, r.step, r.offset};
}

void SiteEditorWindow::set_band_plan_row(int row, const core::BandPlanRowTexts &texts)
{
    if (row < 0 || row >= core::BandPlanTarget::row_count)
        return;
    browser::BandPlanRow &r = values_.band_plan_rows[size_t(row)];
    const browser::BandPlanRow before = r;
    r.lower = texts.lower;
    r.upper = texts.upper;
    r.offset = texts.offset;
    // The step list takes only its own entries.
    if (core::band_plan_steps().contains(texts.step))
        r.step = texts.step;
    // Compared after the step was filtered: a step that is not in the list leaves the old one, and
    // if nothing else differs the system is not marked as changed.
    if (r.lower != before.lower || r.upper != before.upper || r.step != before.step
        || r.offset != before.offset)
        mark_user_change();
}

void SiteEditorWindow::user_changed()
{
    if (showing_)
        return;
    // The button is null until the pages are built, while the binder that calls this exists before
    // them.
    if (edit_band_plan_)
        edit_band_plan_->setVisible(values_.band_plan == QLatin1String("Custom"));
    mark_user_change();
}

// Puts the defaults into values_ but keeps the name and the custom steps of band plan rows 2 to 5.
// The grid and the shown system and site stay, so a later commit writes the defaults to that same
// site.
void SiteEditorWindow::clear()
{
    const QScopedValueRollback quiet(resetting_, true);
    load_site_defaults(values_);
    show_values();
    refresh_later();
}

// Sets the pair that commit() checks and that the record counts use. The edit boxes close before
// the grid is refilled, so none stays open over a cell that now belongs to another site.
void SiteEditorWindow::fill_frequencies(int system, int site)
{
    shown_system_ = system;
    shown_site_ = site;
    cells_->hide_edit_boxes();
    fill_site_frequencies(ws_, frequency_grid_, system, site);
}

// Loads the values alone; the site they belong to is set by fill_frequencies(). An empty list
// field in the panel keeps the choice already in values_, so without a clear() before it the
// previous site's choice stays.
void SiteEditorWindow::fill(const browser::SitePanel &panel)
{
    apply_site_panel(values_, panel);
    show_values();
    refresh_later();
}

void SiteEditorWindow::commit(int system, int site)
{
    // Only the site whose records the editor holds; never defaults or another site's values.
    if (system != shown_system_ || site != shown_site_)
        return;
    write_records(
        [&] {
            commit_site(ws_, system, site, values_, frequency_grid_, SiteCommitTarget::Loaded,
                commit_room());
        },
        model::EditRefresh::None);
}

// False after a deletion, which sets the site to 0, and also when the site's node has left the
// tree while the grid still holds its rows.
bool SiteEditorWindow::holds_site() const
{
    return shown_site_ > 0 && ws_.tv_data.contains(model::site_key(shown_system_, shown_site_));
}

// With 12 record rows in the grid, 10 of them stored and no band plan stored yet, this is 12 + 1 -
// 10 = 3. Emptied rows can make it negative: 8 rows left of 10, with a stored plan, give -2.
int SiteEditorWindow::uncommitted_records() const
{
    return shown_site_ > 0
        ? site_records_added(ws_.tv_data, shown_system_, shown_site_, frequency_grid_)
        : 0;
}

std::optional<QString> SiteEditorWindow::carried_line(int row) const
{
    if (!holds_site())
        return std::nullopt;
    return carried_site_row_line(ws_.tv_data, shown_system_, shown_site_, frequency_grid_, row);
}

// If the workspace has room for 5 more after counting 3 held here, the commit may add 8; without
// adding them back, this editor's own new rows would count against it twice.
int SiteEditorWindow::commit_room() const
{
    // The workspace counts what this editor holds among the records the editors hold, and what
    // the group pages hold is not in the tree while they commit: its room is the rest.
    return ws_.record_room() + uncommitted_records();
}

void SiteEditorWindow::commit_current()
{
    // A hidden editor holds no panel of the selection: after a reset or a new data tree it
    // would write stale values.
    if (!isVisible())
        return;
    write_records(
        [&] {
            commit_site(ws_, shown_system_, shown_site_, values_, frequency_grid_,
                SiteCommitTarget::Current, commit_room());
        },
        model::EditRefresh::None);
}

void SiteEditorWindow::refresh_later()
{
    // The refresh runs when the timer fires, not within this call, so a caller can go on changing
    // values first.
    timer_.start();
}

// Commits first so that the command finds the current values in the tree, and shows the values
// afterwards because a command may have changed them, as the GPS and band plan editors do. With an
// empty command the commit and the display still happen.
void SiteEditorWindow::run_command(const std::function<void()> &command)
{
    commit_current();
    if (command)
        command();
    show_values();
}

void SiteEditorWindow::delete_site_command()
{
    commit_current();
    if (core::dialogs().message(
            QStringLiteral("This will delete the current site, data will be lost! Continue?"),
            core::Buttons::YesNo, core::Icon::Question)
        != core::Answer::Yes)
        return;
    // Kept in locals because shown_site_ is zeroed before the edit runs. From then on holds_site()
    // is false and uncommitted_records() is 0, so nothing called during the edit takes the removed
    // site for a loaded one.
    const int system = shown_system_;
    const int site = shown_site_;
    // The site is gone: the browser is rebuilt and the editors are hidden with nothing loaded.
    shown_site_ = 0;
    ws_.apply(
        [this, system, site]() -> std::optional<model::Edit> {
            model::remove_site(ws_.tv_data, system, site);
            model::Edit edit {{}, model::EditRefresh::Reset};
            if (system > 0)
                edit.systems = {system};
            return edit;
        },
        model::EditCommit::None);
}

// Numbers the sites in the order the browser gives them: three sites get quick keys 1, 2 and 3.
// The commit has to come first, since one made afterwards would write the old quick key over the
// new number. Without the hook the list is empty and no system is marked.
void SiteEditorWindow::quick_assign()
{
    commit_current();
    const QStringList sites =
        hooks_.browser_site_keys ? hooks_.browser_site_keys(shown_system_) : QStringList();
    const int system = shown_system_;
    ws_.apply(
        [this, system, &sites]() -> std::optional<model::Edit> {
            model::Edit edit {{}, model::EditRefresh::Browser};
            if (number_site_quick_keys(ws_, sites) > 0 && system > 0)
                edit.systems = {system};
            return edit;
        },
        model::EditCommit::None);
}

void SiteEditorWindow::find_next_free_quick_key()
{
    // Puts the quick key on show into the tree before a free one is looked for.
    commit_current();
    choose_free_quick_key();
}

void SiteEditorWindow::hide_edit_boxes()
{
    cells_->hide_edit_boxes();
}

void SiteEditorWindow::release_main_window()
{
    // Empty hooks are enough to cut the calls, as each use in this class tests its hook or passes
    // it to run_command(), which does.
    hooks_ = EditorHooks();
    cells_->release_context();
}

void SiteEditorWindow::name_changed()
{
    const QString name = shown_name(values_.name);
    // The length is shown even during a load or reset; the status and the browser's label below
    // are not touched then.
    show_name_length();
    if (showing_ || resetting_)
        return;
    if (hooks_.set_site_status)
        hooks_.set_site_status(name.trimmed());
    // The label needs a loaded site, as its key is built from both numbers; the status text does
    // not.
    if (shown_system_ > 0 && shown_site_ > 0 && hooks_.set_browser_label)
        hooks_.set_browser_label(model::site_key(shown_system_, shown_site_),
            site_label(name, values_.quick_key, values_.lockout));
}

// Columns are matched by title, and width 0 hides one. Columns 0 and 1 are left alone, so the
// frequency in column 1 stays visible for each system type.
void SiteEditorWindow::show_type_columns(const TypeLayout &layout)
{
    for (int c = 2; c < frequency_grid_.cols(); ++c)
        frequency_grid_.set_col_width(
            c, layout.site_columns.contains(frequency_grid_.title(c)) ? shown_column_px : 0);
}

} // namespace editors
