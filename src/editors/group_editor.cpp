/*
 * Shows one system's groups as tab pages, each with a channel grid and a talkgroup grid, and
 * carries them between the data tree and the grids; talkgroups_ says which kind is in use. The
 * call to fill loads a system and keeps its number in filled_system_; commit_groups and then
 * commit_rows write it back, and both do nothing for another system. For each grid filled_from
 * holds the system its rows came from, so that rows go back only there. Panels and views are made
 * late, when a page is switched to or shown. The current tab and grid are shared through state_.
 */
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
#include "editors/type_switch_records.h"
#include "grid/cell_rules.h"
#include "grid/clipboard.h"
#include "grid/column_widths.h"
#include "grid/cursor.h"
#include "grid/fill_tools.h"
#include "grid/grid_access.h"
#include "grid/grid_growth.h"
#include "grid/grid_view.h"
#include "grid/record_room.h"
#include "grid/row_ops.h"
#include "grid/value_lists.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/record_limit.h"
#include "ui/key_code_filter.h"
#include "ui/split_row.h"
#include "ui/tab_pages.h"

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
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace editors {

using core::indexed;

namespace {

constexpr int time_slot_width_twips = 1200;

} // namespace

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
    // An index of -1 means that no grid of that kind is in use; the first focus after such a reset
    // puts the current tab there, and a set index stays as it is.
    cell_hooks.got_focus = [this](core::TextGrid *) {
        int &index = talkgroups_ ? state_.tg_grid_index : state_.freq_grid_index;
        if (index == -1)
            index = state_.current_group_tab;
    };
    // The bar's choices belong to a single column, so a selection from column 3 to column 5 hides
    // them and one within column 3 shows them again.
    cell_hooks.selection_changed = [this](core::TextGrid *grid) {
        bar_panels_[4]->setVisible(grid->col() == grid->col_sel());
    };
    cell_hooks.cell_entered = [this](core::TextGrid *grid) {
        const QString value = grid->text(grid->row(), grid->col());
        // This call has to come before the text is set: it makes edit_text_, which is null until a
        // cell is first entered.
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
    // Setting the index sends no signal when tab 0 is already current, so the first page is made
    // ready by a direct call.
    page_switch(0);
}

GroupEditorWindow::~GroupEditorWindow()
{
    // The editors let go of the shared context while the window's members still stand, so taking
    // the window down does not reach it through them.
    cells_->release_context();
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
    // mark() gives a callable for the system loaded at this moment; the second pair of parentheses
    // runs it.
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
    // The flag alone decides which grid of a page is shown, committed and looked up. Changing it
    // moves no rows, so the caller has to see that the grids of the new kind are filled.
    talkgroups_ = kind == browser::PageKind::Talkgroup;
    grid_kind_label_->setText(talkgroups_ ? QStringLiteral("TG") : QStringLiteral("FREQ"));
    for (auto &p : pages_) {
        if (!p->conv_view)
            continue;
        p->conv_view->set_shown(!talkgroups_);
        p->trunk_view->set_shown(talkgroups_);
    }
}

void GroupEditorWindow::show_time_slot_column(bool shown)
{
    static const QString title = QStringLiteral("DMR Tslot");
    // The column is hidden by a width of 0 and not removed, so the numbers of the other columns
    // stay the same.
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
    // A tab widget without a current tab reports -1, which ends here.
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
    // One set of buttons serves all the pages and moves to the panel of the page in front.
    // build_panel above has to run first, since a page not yet used may have no panel.
    p.panel->set_second(panel_buttons_);
    update_tab_caption();
}

void GroupEditorWindow::select_group_tab(int t)
{
    // The widths go first, because spreading them needs the indexes that are set to -1 below.
    // Going from channel tab 2 to tab 5 copies the widths of grid 2, then leaves freq_grid_index
    // at 5 and tg_grid_index at -1.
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
    // The panel and the caption are emptied before the group is looked up, so a group the system
    // does not have keeps nothing of the system shown before. Its tab is not hidden here; fill
    // does that.
    set_panel(g, core::GroupPanel {});
    group_tabs_->setTabText(g, QString());
    const std::optional<core::GroupPanel> panel = group_panel(ws_.tv_data, system, g);
    if (!panel)
        return;
    set_panel(g, *panel);
    group_tabs_->setTabText(g, panel->name);
    ui::show_tab_page(group_tabs_, g, true);
}

// --- browser::GroupEditor ---

void GroupEditorWindow::commit_groups(int system)
{
    if (system <= 0 || system != filled_system_)
        return;
    // Decided before anything is removed: only what the tree does not hold yet is left out, and
    // the pages' records take no more than the room the workspace counts for them.
    left_out_ = {};
    // left_out_ was emptied just above because held_records subtracts its count: an old count of 5
    // would make the room 5 records too small.
    left_out_ = records_left_out(ws_.tv_data, system, *this, ws_.record_room() + held_records());
    const QString &tag = talkgroups_ ? talkgroup_tag : channel_tag;
    for (int i = 0; i < page_count; ++i) {
        untouched_[size_t(i)].clear();
        kept_[size_t(i)].clear();
        // What the rows need from the old tree is collected here for every group, before the loop
        // below rewrites the group records: kept_ for pages with rows of their own, untouched_ for
        // the children of the others. commit_rows uses both.
        if (filled_from_group(i, system)) {
            kept_[size_t(i)] = records_kept(ws_.tv_data, system, i, shown_grid_of(page(i)), tag);
            continue;
        }
        // A grid another group filled holds none of this group's rows: its records stay.
        if (const model::DataNode *group = ws_.tv_data.node(model::group_key(system, i))) {
            for (const model::DataNode *child : group->children())
                untouched_[size_t(i)].append({child->key(), child->text()});
        }
    }
    for (int i = 0; i < page_count; ++i) {
        // An empty range becomes "0" in the page itself, so the page and the written record agree.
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
    // Runs after commit_groups, whose kept_, untouched_ and left_out_ it uses up. Each is emptied
    // as it is taken, so nothing of this commit is applied again by a later one. Rows that cannot
    // be written are gathered over all pages and told in one message.
    RowsNotWritten not_written;
    for (int i = 0; i < page_count; ++i) {
        const QList<std::pair<QString, QString>> untouched =
            std::exchange(untouched_[size_t(i)], {});
        if (!filled_from_group(i, system)) {
            const QString group = model::group_key(system, i);
            // The children remembered by commit_groups are put back under their old keys and
            // texts, since the grid has no rows to write for this group.
            for (const auto &[key, text] : untouched) {
                if (model::DataNode *node = ws_.tv_data.add_child(group, key, text))
                    ws_.tv_data.set_images(node, 1, 2);
            }
            continue;
        }
        write_group_rows(ws_.tv_data, system, i, shown_grid_of(page(i)),
            talkgroups_ ? talkgroup_tag : channel_tag, not_written, left_out_.rows[size_t(i)],
            std::exchange(kept_[size_t(i)], {}));
    }
    // left_out_ is emptied only now because the loop above still reads its rows for each page;
    // from here on held_records subtracts nothing.
    model::report_records_left_out(std::exchange(left_out_, {}).count);
    if (!not_written.empty())
        core::dialogs().message(rows_not_written_message(
            not_written, talkgroups_ ? QStringLiteral("talkgroup") : QStringLiteral("frequency")));
}

bool GroupEditorWindow::filled_from_group(int page_index, int system)
{
    Page &p = page(page_index);
    ready_grids(p);
    // The test for a system above 0 matters: a grid that belongs to no system is marked 0, and
    // without the test a question about system 0 would match it. Only the kind now in use is
    // looked at.
    return system > 0 && filled_from(p, talkgroups_) == system;
}

void GroupEditorWindow::fill_page_grid(int system, int page_index, bool talkgroups)
{
    Page &p = page(page_index);
    ready_grids(p);
    fill_group_grid(ws_.tv_data, system, page_index, talkgroups ? p.talkgroups : p.channels,
        talkgroups ? talkgroup_tag : channel_tag);
    // The mark is set together with the rows, so it tells where they came from. With system 0, as
    // empty_pages passes it, the grid belongs to no system.
    filled_from(p, talkgroups) = system;
}

void GroupEditorWindow::empty_pages()
{
    hide_edit_boxes();
    // With 0 here both commits return at once, so the emptied grids cannot be written over a
    // system's records.
    filled_system_ = 0;
    left_out_ = {};
    for (int g = 0; g < page_count; ++g) {
        kept_[size_t(g)].clear();
        untouched_[size_t(g)].clear();
        // A page never filled holds the layout alone.
        if (!pages_[size_t(g)] || !page(g).grids_ready)
            continue;
        for (const bool talkgroups : {false, true}) {
            fill_page_grid(0, g, talkgroups);
            (talkgroups ? page(g).talkgroups : page(g).channels).release_spare_room();
        }
    }
}

bool GroupEditorWindow::ready_for_type(
    int system, const QString &system_name, const QString &type, browser::PageKind kind)
{
    // Pages that hold another system have nothing to ask about or to fill, so the change may go
    // on.
    if (system <= 0 || system != filled_system_)
        return true;
    const bool to_talkgroups = kind == browser::PageKind::Talkgroup;
    if (to_talkgroups != talkgroups_) {
        // What each group holds of a kind: the rows of its grid when its own records filled it
        // (they hold what the user typed since), else the records themselves.
        const auto held = [&](int g, bool talkgroups) {
            Page &p = page(g);
            ready_grids(p);
            if (filled_from(p, talkgroups) == system)
                return grid::record_rows(talkgroups ? p.talkgroups : p.channels);
            return tagged_records(ws_.tv_data, system, g, talkgroups ? talkgroup_tag : channel_tag);
        };
        int shown = 0;
        QList<GroupRecordCount> hidden;
        for (int g = 0; g < page_count; ++g) {
            // Groups whose tab is hidden are not counted, neither for the rows that will show nor
            // for those that will be hidden.
            if (!page_visible(g))
                continue;
            shown += held(g, to_talkgroups);
            hidden.append({g, panel(g).name, held(g, !to_talkgroups)});
        }
        const QString question =
            type_change_question(system_name, type, to_talkgroups, shown, hidden);
        // An empty question means there is nothing to confirm. No is the default, and any answer
        // but Yes returns before a grid or an editor is touched.
        if (!question.isEmpty()
            && core::dialogs().message(
                   question, core::Buttons::YesNo, core::Icon::Warning, {}, core::Answer::No)
                != core::Answer::Yes)
            return false;
    }
    hide_edit_boxes();
    for (int g = 0; g < page_count; ++g) {
        // Only grids not yet filled from this system are loaded. One that already holds its rows
        // may have unsaved typing in it, which a refill would lose. The kind itself is not
        // switched here.
        if (filled_from(page(g), to_talkgroups) != system)
            fill_page_grid(system, g, to_talkgroups);
    }
    return true;
}

int GroupEditorWindow::held_records()
{
    // Records that the running commit has decided to leave out will take no room: 12 uncommitted
    // ones with 2 left out count as 10.
    return grid::uncommitted_records(*this, ws_.tv_data) - left_out_.count;
}

std::optional<QString> GroupEditorWindow::carried_line(const core::TextGrid &grid, int row)
{
    for (int i = 0; i < page_count; ++i) {
        // The page is found by the address of its grid. Pages not yet ready are passed over first,
        // as shown_grid_of would make their grids just for the comparison. A grid of the kind not
        // in use matches no page and gives no line.
        if (!pages_[size_t(i)] || !page(i).grids_ready || &grid != &shown_grid_of(page(i)))
            continue;
        // The numbers of a grid another group filled name none of this group's records.
        if (filled_system_ <= 0 || !filled_from_group(i, filled_system_))
            return std::nullopt;
        return carried_row_line(
            ws_.tv_data, filled_system_, i, grid, row, talkgroups_ ? talkgroup_tag : channel_tag);
    }
    return std::nullopt;
}

void GroupEditorWindow::fill(int system, browser::PageKind kind)
{
    hide_edit_boxes();
    filled_system_ = system;
    // The kind is set before the loop below, which fills the grids that talkgroups_ names.
    set_page_kind(kind);
    // The grids of the other kind keep what another system left in them: no group filled them.
    for (int g = 0; g < page_count; ++g) {
        fill_page_grid(system, g, talkgroups_);
        // The rows may still be there, but the mark 0 keeps them from counting as this system's;
        // ready_for_type refills such a grid when the kind changes.
        filled_from(page(g), !talkgroups_) = 0;
    }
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
        // With groups 2 and 4 in the system, a current tab 0 moves to 2, while a current tab 4
        // stays. A system without groups leaves first_kept at -1 and the page is not moved.
        if (first_kept >= 0 && (current < 0 || !kept[size_t(current)]))
            group_tabs_->setCurrentIndex(first_kept);
        for (int g = 0; g < page_count; ++g) {
            if (!kept[size_t(g)])
                ui::show_tab_page(group_tabs_, g, false);
        }
    });
}

void GroupEditorWindow::fill_panels(int system)
{
    {
        // The flag is back to its old value at the end of this block, so the labels below are
        // written after the filling is over.
        const QScopedValueRollback filling(filling_panels_, true);
        batch_tab_changes([&] {
            for (int g = 0; g < page_count; ++g)
                fill_group_page(system, g);
        });
    }
    // Each group's label once, with the name its panel now holds: a label that already reads so
    // stays untouched.
    for (int g = 0; g < page_count; ++g)
        label_in_browser(g);
}

void GroupEditorWindow::batch_tab_changes(const std::function<void()> &changes)
{
    // A batch inside another, as when fill calls fill_panels, just runs its changes; the outermost
    // one makes the switch.
    if (tab_batch_) {
        changes();
        return;
    }
    tab_batch_ = true;
    tab_switched_in_batch_ = false;
    changes();
    // The flag has to drop before page_switch is called, which would otherwise only note the
    // switch and return. However many tab changes came in between, one switch to the final tab
    // follows.
    tab_batch_ = false;
    if (tab_switched_in_batch_)
        page_switch(group_tabs_->currentIndex());
}

void GroupEditorWindow::show_page(int group)
{
    if (group < 0 || group >= page_count)
        return;
    // Choosing the tab that is already current sends no signal, so the switch is then made
    // directly.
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
    // The result is -1 while no grid of that kind is in use.
    return kind == browser::PageKind::Channel ? state_.freq_grid_index : state_.tg_grid_index;
}

void GroupEditorWindow::append_row(browser::PageKind kind, int page_index)
{
    if (page_index < 0 || page_index >= page_count)
        return;
    Page &p = page(page_index);
    ready_grids(p);
    core::TextGrid &g = kind == browser::PageKind::Channel ? p.channels : p.talkgroups;
    // The colors are laid on again only when the grid took the extra row.
    if (grid::grow_grid(g, g.rows() + 1))
        core::apply_grid_colors(&g, true, false);
}

void GroupEditorWindow::add_channel_row()
{
    // Each index is tested by itself; after a tab switch only the one for the kind in use is set,
    // so one row is added.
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
    // The new hooks are moved into the same member that the cell editors' status and Delete calls
    // refer to, so these use them from now on. The two buttons are enabled only when there is
    // something for them to call.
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
    // An empty latitude, longitude or range leaves the page's old value, so a field cannot be
    // cleared this way; the enabled state is taken in any case.
    if (!position.latitude.isEmpty())
        p.latitude = position.latitude;
    if (!position.longitude.isEmpty())
        p.longitude = position.longitude;
    if (!position.range.isEmpty())
        p.range = position.range;
    p.gps = position.enabled ? 1 : 0;
    // The check box may not be made yet; p.gps holds the state meanwhile.
    if (p.gps_box)
        p.gps_box->setCheckState(position.enabled ? Qt::Checked : Qt::Unchecked);
    mark_changed();
}

// --- column widths ---

void GroupEditorWindow::spread_column_widths()
{
    // A page not yet used takes the widths with its copy of the layout.
    const auto spread = [this](int shown, core::TextGrid Page::*which, core::TextGrid &layout) {
        if (shown < 0 || shown >= page_count)
            return;
        ready_grids(page(shown));
        // The shown grid's widths go through slot 0 of the context into the layout, for pages made
        // later, and into the other ready pages. With page 2 shown, pages 0, 1 and 3 onwards take
        // its widths. An index of -1 changes nothing.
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
    // Only page 0 is stored, so the widths the user set on the shown page have to reach it first.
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
        // A grid can exist before its view does, so the views of its page are made before the
        // lookup.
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
    // A page gets its panel and its views when it is shown. The event is not used up and goes on
    // to the page.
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
    // The box is null until a cell is entered, hence the first test; otherwise the watched object
    // is compared with a null pointer.
    if (edit_text_ && watched == edit_text_)
        return edit_text_key(static_cast<QKeyEvent *>(event));
    for (const auto &p : pages_) {
        if (p && p->name_box && watched == p->name_box) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // A paste puts in several characters at once, so it is checked here as a whole; the
            // test below judges a single typed character.
            if (ui::paste_held_to_rule(
                    p->name_box, *key, key_filter_name, QStringLiteral("The group name")))
                return true;
            const int ch = character_code(*key);
            // True swallows a character that a group name may not hold; a key whose code is 0
            // passes through to the box.
            return ch != 0 && !key_filter_name(ch);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace editors
