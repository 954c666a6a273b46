/*
 * Carries out the CSV, web page and print commands on the data handed over in FileCommandContext.
 * CSV export and the printing of one group or of all systems refill the shared record grids from
 * the data tree through filled_group_grid, whereas the web page and the current system's channel
 * groups read the editor's own grids. A print command picks the printer, lays out its pages on a
 * PrintLayout sized for it and only then sends them. The lay_out functions need no printer and can
 * run alone.
 */
#include "files/print_commands.h"

#include "core/dialogs.h"
#include "core/file_dialogs.h"
#include "core/text_files.h"
#include "files/html_export.h"
#include "files/print_bank_grid.h"
#include "files/print_job.h"
#include "grid/grid_csv_export.h"
#include "model/node_keys.h"
#include "model/system_table.h"

namespace files {

namespace {

bool conventional(const model::Workspace &ws, int system)
{
    // The type is compared as text: only "0" means channels, and anything else, an empty entry
    // too, takes the talkgroup way.
    return ws.system_table.at(system, model::SystemTable::type_col) == QLatin1String("0");
}

// Fills the group's record grid of the system's kind from the data tree.
core::TextGrid &filled_group_grid(FileCommandContext &ctx, int system, int group)
{
    // The grid returned is shared and is filled again by the next call for the same kind and
    // group, so callers use it up before they ask for another. The group must be a valid index of
    // the record grids.
    const bool channels = conventional(ctx.ws, system);
    core::TextGrid &grid = channels ? ctx.grids.channel_layout_grids[size_t(group)]
                                    : ctx.grids.talkgroup_layout_grids[size_t(group)];
    model::fill_data_grid(ctx.ws.tv_data, system, group, grid,
        channels ? QStringLiteral("FRQ") : QStringLiteral("TID"));
    return grid;
}

int shown_group(const FileCommandContext &ctx)
{
    // Without an editor the first group counts as shown. A page of -1 becomes 0 and one past the
    // last grid becomes the last, so the result can index the record grids.
    const int page = ctx.pages ? ctx.pages->shown_page() : 0;
    return std::clamp(page, 0, model::RecordGrids::group_grid_count - 1);
}

QString csv_path(const FileCommandContext &ctx)
{
    // An answer still equal to the bare pattern counts as no choice, so callers need to test only
    // for an empty path.
    const QString path =
        core::file_dialog(core::FileDialogMode::Save, core::FileKind::CsvFile, ctx.ws.options);
    return path == QLatin1String("*.csv") ? QString() : path;
}

// The largest CSV file appended to: the channels of a full data tree take some 10 MB.
constexpr qint64 csv_append_size_limit = 64 * 1024 * 1024;

// Writes the CSV lines whole: after the file's present content when appending. The file stays
// as it was when anything fails, and the message names it.
void write_csv(const QString &path, const QStringList &lines, bool append)
{
    // Appending builds the whole new content in memory, old bytes first, and writes the file in
    // one go.
    QByteArray bytes;
    if (append) {
        const core::TextFileRead old = core::read_text_file(path, csv_append_size_limit);
        // Going on here would replace content that could not be read with the new lines alone, so
        // nothing is written. Other read results go on with the bytes they brought.
        if (old.status == core::TextFileRead::Unreadable) {
            core::dialogs().message(QStringLiteral("The CSV file ") + core::shown_path(path)
                + QStringLiteral(" could not be read: ") + old.error);
            return;
        }
        bytes = old.bytes;
    }
    core::LineWriter writer;
    for (const QString &line : lines)
        writer.add(line);
    bytes += writer.bytes();
    const core::TextFileWrite written = core::write_text_file(path, bytes);
    if (!written.ok)
        core::dialogs().message(QStringLiteral("The CSV file ") + core::shown_path(path)
            + QStringLiteral(" could not be written: ") + written.error);
}

// The titles a bank page is laid out by: those of the group editor's first grid of the kind,
// else those of the printed grid (the same column set).
const core::TextGrid &title_grid(
    const FileCommandContext &ctx, bool channels, const core::TextGrid &printed)
{
    // Grid 0 gives the titles for all groups of a kind, so their columns stand at the same places
    // on every page. The result refers to the editor's grid or to the printed one and must not
    // outlive it.
    core::TextGrid *first = nullptr;
    if (ctx.pages)
        first = channels ? ctx.pages->channel_grid(0) : ctx.pages->talkgroup_grid(0);
    return first ? *first : printed;
}

// Prints the group's record grid filled from the data tree; an empty one gives no page.
void print_filled_group(FileCommandContext &ctx, PrintLayout &out, int system, int group)
{
    // Both branches skip an empty grid: the channel function because skip_empty is passed as true,
    // the talkgroup function by its own check.
    const bool channels = conventional(ctx.ws, system);
    const core::TextGrid &grid = filled_group_grid(ctx, system, group);
    const BankPageHeader header = bank_page_header(ctx.ws, system, group);
    const int tag_length = ctx.ws.constants().alpha_tag_length;
    if (channels)
        print_bank_grid(
            out, grid, title_grid(ctx, true, grid), true, header, tag_length, ctx.today);
    else
        print_bank_grid_with_type(
            out, grid, title_grid(ctx, false, grid), header, tag_length, ctx.today);
}

} // namespace

void export_csv_current_group(FileCommandContext &ctx)
{
    // The path is asked for first, so a cancelled dialog leaves the record grids as they were.
    const QString path = csv_path(ctx);
    if (path.isEmpty())
        return;
    const core::TextGrid &grid =
        filled_group_grid(ctx, ctx.editing.current_system_index, shown_group(ctx));
    write_csv(path, grid::grid_csv_lines(grid, 0, true, 0), false);
}

void export_csv_current_system(FileCommandContext &ctx)
{
    const QString path = csv_path(ctx);
    if (path.isEmpty())
        return;
    QStringList lines;
    // The lines of all shown groups are gathered before the file is touched, so it is read and
    // written once, however many groups there are.
    for (int group = 0; group < core::GroupPages::page_count; ++group) {
        if (!ctx.pages || !ctx.pages->page_visible(group))
            continue;
        const core::TextGrid &grid =
            filled_group_grid(ctx, ctx.editing.current_system_index, group);
        lines << grid::grid_csv_lines(grid, 0, false, 0);
    }
    write_csv(path, lines, true);
}

void create_html_of_group(FileCommandContext &ctx)
{
    if (!ctx.group_selected) {
        core::dialogs().message(QStringLiteral("Please click on a group first."));
        return;
    }
    const int system = ctx.editing.current_system_index;
    // System 0 stands for no system chosen.
    if (system == 0) {
        core::dialogs().message(QStringLiteral("Please click on a group to select a system."));
        return;
    }
    core::ShownGroupPage shown;
    shown.group_name =
        ctx.ws.group_name_table.at(system, ctx.selected_group, model::GroupNameTable::name_col);
    // Talkgroups are tested before channels, in line with export_grid_html, so the dialog is told
    // the kind of page that will be written. With both indexes below 0 the page keeps its default,
    // and export_grid_html then reports the missing grid.
    if (ctx.editing.tg_grid_index >= 0)
        shown.page = core::GridPage::Talkgroups;
    else if (ctx.editing.freq_grid_index >= 0)
        shown.page = core::GridPage::Channels;
    const QString path = core::file_dialog(core::FileDialogMode::Save, core::FileKind::GroupWebPage,
        ctx.ws.options, false, QString(), QString(), shown);
    if (path.isEmpty())
        return;
    export_grid_html(ctx, path, system);
}

void export_grid_html(FileCommandContext &ctx, const QString &path, int system)
{
    const core::TextGrid *grid = nullptr;
    int group = -1;
    HtmlGridKind kind = HtmlGridKind::Channels;
    if (ctx.pages && ctx.editing.freq_grid_index >= 0) {
        group = ctx.editing.freq_grid_index;
        grid = ctx.pages->channel_grid(group);
    }
    // A talkgroup page on record wins over a channel page.
    if (ctx.pages && ctx.editing.tg_grid_index >= 0) {
        group = ctx.editing.tg_grid_index;
        grid = ctx.pages->talkgroup_grid(group);
        kind = HtmlGridKind::Talkgroups;
    }
    // The grid is null when there is no editor, when no page is on record or when the editor gives
    // none for that group. Past this point the group is 0 or more, so the name lookup below never
    // gets the initial -1.
    if (!grid) {
        core::dialogs().message(QStringLiteral("html export error, please select a grid first."));
        return;
    }
    // A path without a dot writes nothing.
    if (!path.contains(QLatin1Char('.')))
        return;
    write_html_page(path,
        html_grid_lines(*grid, kind, ctx.ws.system_table.at(system, model::SystemTable::name_col),
            ctx.ws.group_name_table.at(system, group, model::GroupNameTable::name_col), path,
            ctx.today));
}

void lay_out_current_grid(FileCommandContext &ctx, PrintLayout &out)
{
    print_filled_group(ctx, out, ctx.editing.current_system_index, shown_group(ctx));
}

void lay_out_current_system(FileCommandContext &ctx, PrintLayout &out)
{
    const int system = ctx.editing.current_system_index;
    for (int group = 0; group < core::GroupPages::page_count; ++group) {
        if (!ctx.pages || !ctx.pages->page_visible(group))
            continue;
        // Talkgroup groups are read from the data tree and drop out when empty. Channel groups
        // pass false for skip_empty below, so a shown tab with a grid gets its page even without
        // entries.
        if (!conventional(ctx.ws, system)) {
            print_filled_group(ctx, out, system, group);
            continue;
        }
        // A channel group prints from the editor's own grid, even when it is empty.
        if (const core::TextGrid *grid = ctx.pages->channel_grid(group))
            print_bank_grid(out, *grid, title_grid(ctx, true, *grid), false,
                bank_page_header(ctx.ws, system, group), ctx.ws.constants().alpha_tag_length,
                ctx.today);
    }
}

void lay_out_all_systems(FileCommandContext &ctx, PrintLayout &out)
{
    for (const model::DataNode *node : ctx.ws.tv_data.nodes()) {
        // Other nodes of the tree are passed over; the system's number is read out of the key.
        if (!node->key().startsWith(QLatin1String("SYS-")))
            continue;
        const int system = model::key_system(node->key());
        ctx.set_status(QStringLiteral("Please wait printing file: ")
            + ctx.ws.system_table.at(system, model::SystemTable::name_col));
        // The loop runs on without returning to the event loop, so the label has to be painted by
        // hand.
        ctx.repaint_status();
        // Groups are tried whatever tabs the editor shows, so this also works without an editor.
        for (int group = 0; group < core::GroupPages::page_count; ++group)
            print_filled_group(ctx, out, system, group);
    }
}

namespace {

// One job: the printer is chosen first; a cancel prints nothing. True when the job went through.
bool print_job(FileCommandContext &ctx, void (*lay_out)(FileCommandContext &, PrintLayout &))
{
    // The choice has to come before the layout, because the pages are laid out over this printer's
    // printable area.
    const std::optional<core::PrintTarget> target = core::dialogs().choose_printer();
    if (!target)
        return false;
    PrintLayout out = layout_for(*target);
    lay_out(ctx, out);
    return print_pages(*target, out.pages());
}

} // namespace

void print_current_grid(FileCommandContext &ctx)
{
    // The result can be dropped: print_pages shows its own message on failure, and a cancel needs
    // none.
    print_job(ctx, lay_out_current_grid);
}

void print_current_system(FileCommandContext &ctx)
{
    print_job(ctx, lay_out_current_system);
}

void print_all_systems(FileCommandContext &ctx)
{
    // A cancel or a failure skips the beeps and the closing message. A job without pages counts as
    // done and does get them.
    if (!print_job(ctx, lay_out_all_systems))
        return;
    core::dialogs().beep();
    core::dialogs().beep();
    core::dialogs().message(QStringLiteral("Finished printing."));
    ctx.set_status(QStringLiteral("Print ok"));
}

} // namespace files
