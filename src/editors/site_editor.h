// The site editor `frm_mdi_siteedit`: binds its controls to a SiteValues model and the
// site-frequency grid with its in-cell editors, and runs the site commands.
#pragma once

#include "browser/editors.h"
#include "core/band_plan_target.h"
#include "core/main_services.h"
#include "core/position_target.h"
#include "core/text_grid.h"
#include "editors/editor_controls.h"
#include "editors/editor_hooks.h"
#include "editors/panel_editor.h"
#include "editors/site_panel.h"
#include "grid/grid_context.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace grid {
class GridView;
class TextGridModel;
} // namespace grid

namespace editors {

class GridCellEditors;

class SiteEditorWindow : public PanelEditor,
                         public browser::SiteEditor,
                         public core::PositionTarget,
                         public core::BandPlanTarget
{
    Q_OBJECT
public:
    SiteEditorWindow(model::Workspace &ws, core::EditingState &editing, EditorHooks hooks,
        QWidget *parent = nullptr, Pages pages = Pages::Now);

    // The frequency grid and its in-cell editors are there from the start either way.
    void build_pages() override;

    // browser::SiteEditor
    void commit(int system, int site) override; // cmd_opslaan_Click
    void clear() override; // cmd_default_Click
    void fill_frequencies(int system, int site) override; // vul_tfreq
    void fill(const browser::SitePanel &panel) override;
    void refresh_later() override; // arms Timer4

    // core::PositionTarget: the location fields of the site on show.
    core::PositionKind position_kind() const override { return core::PositionKind::Site; }
    core::Position position() const override;
    void set_position(const core::Position &position) override;

    // core::BandPlanTarget: the Motorola band plan of the site on show. A changed row marks the
    // system as any edit of the editor does; it reaches the record at the next commit.
    core::BandPlanRowTexts band_plan_row(int row) const override;
    void set_band_plan_row(int row, const core::BandPlanRowTexts &texts) override;

    // The values the GPS editor and the band-plan dialog read and write; show_values() after.
    SiteValues &values() { return values_; }
    void show_values();
    core::TextGrid &frequency_grid() { return frequency_grid_; }
    // True while the frequency grid's rows are the frequencies of a site of the data tree, which a
    // commit writes.
    bool holds_site() const;
    // The records the frequency grid and the band plan hold beyond those of the data tree: rows
    // filled since the last commit less rows emptied, and a band plan the commit adds.
    int uncommitted_records() const;
    // The stored line a row of the frequency grid takes along when Cut Line lifts it out: for a
    // row no record line can hold, the site's record it was filled from.
    std::optional<QString> carried_line(int row) const;
    // The records a commit may add beyond the site's own: the data tree's room beside what the
    // other editors hold.
    int commit_room() const;
    // The frequency page's grid view, made when the page is first shown or the view asked for.
    grid::GridView *frequency_view();
    // Click of the hidden `cmd_nu_opslaan`: the commit for the site on show.
    void commit_current() override;
    // Command4_Click(3): "Delete Site" for the site on show.
    void delete_site_command();
    void quick_assign();
    void find_next_free_quick_key();
    // The site-frequency columns a system type shows.
    void show_type_columns(const TypeLayout &layout);
    // Closes the in-cell editors of the site-frequency grid.
    void hide_edit_boxes();
    // The main window goes first: the editor then no longer calls it or touches its grid context.
    void release_main_window();
    GridCellEditors *cell_editors() const { return cells_; }

private:
    QWidget *build_general();
    // The frequency grid's model and in-cell editors, which follow the grid from the start.
    void make_frequency_editing();
    // The frequency page; the view, costly and mostly never looked at, comes when the page first
    // shows.
    QWidget *build_frequencies();
    void build_frequency_view();
    void user_changed();
    void name_changed() override;
    void run_command(const std::function<void()> &command);

    SiteValues values_;
    core::TextGrid frequency_grid_;
    // The grid context of the main window when it gave one, else the window's own.
    grid::GridContext own_context_;
    int shown_system_ = 0;
    int shown_site_ = 0;

    QTabWidget *tabs_ = nullptr;
    QPushButton *edit_band_plan_ = nullptr;
    QWidget *frequency_page_ = nullptr;
    grid::TextGridModel *frequency_model_ = nullptr;
    grid::GridView *grid_view_ = nullptr;
    GridCellEditors *cells_ = nullptr;
    std::unique_ptr<ControlBinder<SiteValues>> binder_;
};

} // namespace editors
