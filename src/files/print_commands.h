// The File menu's export and print commands: CSV of the current group or system, the web page of
// the group on show, and printing the current grid, the current system or all systems. The main
// window commits its editors first and hands over what the commands read.
#pragma once

#include "core/group_pages.h"
#include "core/main_services.h"
#include "files/print_layout.h"
#include "model/record_grids.h"
#include "model/workspace.h"

#include <QDate>
#include <QString>
#include <functional>

namespace files {

struct FileCommandContext
{
    model::Workspace &ws;
    model::RecordGrids &grids; // tempgridc, tempgridt
    core::GroupPages *pages = nullptr; // the group editor; nullptr while there is none
    const core::EditingState &editing;
    bool group_selected = false; // the browser's selection is a group (Label16 "GROUP")
    int selected_group = 0; // that group's number
    // The status label `lbl_sys`, and its painting at once after it was set.
    std::function<void(const QString &)> set_status = [](const QString &) {};
    std::function<void()> repaint_status = [] {};
    QDate today = QDate::currentDate();
};

// "Export CSV" > "Current Group": the group on the editor's current tab, read from the data tree,
// into a new file with its title line.
void export_csv_current_group(FileCommandContext &ctx);
// "Export CSV" > "Current System": every group whose tab is shown, added to the end of the file.
void export_csv_current_system(FileCommandContext &ctx);

// "Create HTML of Group": asks for the file and writes the grid on show.
void create_html_of_group(FileCommandContext &ctx);
// export_grid_html: the grid the group editor shows as a web page, headed by the system's name.
void export_grid_html(FileCommandContext &ctx, const QString &path, int system);

// "Print" > "Current Grid", "Current System", "All Systems": one job each, on the printer the
// user chooses; a cancelled choice prints nothing.
void print_current_grid(FileCommandContext &ctx);
void print_current_system(FileCommandContext &ctx);
void print_all_systems(FileCommandContext &ctx);

// The pages of the three print commands, laid out without a printer.
void lay_out_current_grid(FileCommandContext &ctx, PrintLayout &out);
void lay_out_current_system(FileCommandContext &ctx, PrintLayout &out);
// Shows the status text of each system in turn.
void lay_out_all_systems(FileCommandContext &ctx, PrintLayout &out);

} // namespace files
