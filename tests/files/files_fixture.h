// The data the print, export and quick-key tests share: a workspace with a conventional system
// (saved, with a long group and an empty one), a trunked system never saved (two sites, a
// talkgroup group), the record grids laid out, and group pages standing for the group editor.
#pragma once

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/grid_columns.h"
#include "core/group_pages.h"
#include "core/main_services.h"
#include "core/text_files.h"
#include "files/print_commands.h"
#include "files/print_layout.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/record_grids.h"
#include "model/table_rebuild.h"
#include "model/workspace.h"
#include "support/fake_group_pages.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QDate>
#include <QLocale>
#include <QProcess>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace test {

inline QString channel_line(
    int row, const QString &frequency, const QString &tag, const QString &tone = {})
{
    return QStringLiteral("FRQ:%1,%2,%3,Off,%4,Off,Off,FM,On,Off,Off,Off,Off,All,,,,")
        .arg(row)
        .arg(frequency, tag, tone);
}

// The constructor builds the records once per test, but the pages stand for no system until
// show_system is called. A test that needs a context calls that first, or sets the editing state
// itself.
class FilesTest : public ::testing::Test
{
protected:
    // These numbers are also written out inside record keys below, as in FRQ-001 and TID-002, so
    // they cannot be changed alone.
    static constexpr int metro = 1; // conventional, saved
    static constexpr int county = 2; // trunked, never saved

    FilesTest()
        : pages(ws.constants())
    {
        // Numbers and dates would otherwise follow the machine's locale. The default holds for the
        // whole process, not just for this test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        grids.setup(ws.constants(), 0);
        model::DataTree &t = ws.tv_data;
        t.add_top(model::system_key(metro),
            QStringLiteral(
                "SIN,Conventional,Metro Fire,3,0,0,2,0,r,r,r,r,.,0,r,r,r,r,r,0,0,0,400"));
        t.add_child(model::system_key(metro), model::group_key(metro, 0),
            QStringLiteral("GIN,type,Dispatch,1,0,00000000N,000000000W,0,1"));
        add_channel(
            0, 1, QStringLiteral("154.4150"), QStringLiteral("Engine 1"), QStringLiteral("100.0"));
        // The angle brackets and the ampersand here, and the quotes in the next tag, need escaping
        // in HTML. Row 3 is left out, so the group has a gap before row 4.
        add_channel(0, 2, QStringLiteral("154.1900"), QStringLiteral("Fireground <A&B>"));
        add_channel(0, 4, QStringLiteral("153.8300"), QStringLiteral("Tac \"4\""),
            QStringLiteral("CTCSS 100.0"));
        t.add_child(model::system_key(metro), model::group_key(metro, 1),
            QStringLiteral("GIN,type,Empty,None,0,00000000N,000000000W,0,1"));
        t.add_child(model::system_key(metro), model::group_key(metro, 2),
            QStringLiteral("GIN,type,Long,.,0,00000000N,000000000W,0,1"));
        // Row 1 becomes 151.0000 "Ch 1" and row 80 becomes 230.0000 "Ch 80".
        for (int row = 1; row <= 80; ++row)
            add_channel(
                2, row, QStringLiteral("%1.0000").arg(150 + row), QStringLiteral("Ch %1").arg(row));

        t.add_top(model::system_key(county),
            QStringLiteral("SIN,Motorola,County Trunk,.,0,0,2,0,r,r,r,r,.,0,r,r,r,r,r,0,0,0,400"));
        t.add_child(model::system_key(county), model::site_key(county, 1),
            QStringLiteral("SIF,type,North,12,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,1,0,"
                           "rsv,Custom,Wide(standard),400,"));
        t.add_child(model::system_key(county), model::site_key(county, 2),
            QStringLiteral("SIF,type,South,.,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,1,0,"
                           "rsv,Custom,Wide(standard),400,"));
        t.add_child(model::system_key(county), model::group_key(county, 0),
            QStringLiteral("GIN,type,Police,None,0,00000000N,000000000W,0,1"));
        t.add_child(model::group_key(county, 0), QStringLiteral("TID-002-00-0001"),
            QStringLiteral("TID:1,1001,PD Dispatch,Off,On,Off,Off,Off,Off,All,,,,"));
        t.add_child(model::group_key(county, 0), QStringLiteral("TID-002-00-0003"),
            QStringLiteral("TID:3,1003,PD Car-Car,On,Off,Off,Off,Off,Off,All,,,,"));
        // The county system gets no such entry, and that is what makes it one never saved.
        ws.system_file_paths[metro] = QStringLiteral("/data/metro & co.rsf");
        model::rebuild_tables(ws);
        // This comes last, so that nothing done while building the data counts as a change when a
        // test starts.
        ws.clear_all_changes();
    }

    // Group and row are padded to the widths of the key: group 0, row 4 gives FRQ-001-00-0004. The
    // group's own node has to be added before its channels.
    void add_channel(
        int group, int row, const QString &frequency, const QString &tag, const QString &tone = {})
    {
        ws.tv_data.add_child(model::group_key(metro, group),
            QStringLiteral("FRQ-001-%1-%2")
                .arg(group, 2, 10, QLatin1Char('0'))
                .arg(row, 4, 10, QLatin1Char('0')),
            channel_line(row, frequency, tag, tone));
    }

    // The group editor showing a system: its visible pages filled from the records.
    void show_system(int system, int shown_page = 0)
    {
        editing.current_system_index = system;
        // Current and loaded system are set alike, as they are once the editor has finished
        // loading a system.
        editing.loaded_system_index = system;
        pages.system = system;
        pages.shown = shown_page;
        // Any system other than metro is taken for a trunked one.
        const bool conventional = system == metro;
        pages.talkgroups = !conventional;
        // One of the two indexes is the page and the other is -1; the export commands tell the
        // kind of page on show from them.
        editing.freq_grid_index = conventional ? shown_page : -1;
        editing.tg_grid_index = conventional ? -1 : shown_page;
        for (int g = 0; g < core::GroupPages::page_count; ++g) {
            const bool exists = ws.tv_data.contains(model::group_key(system, g));
            pages.set_page_visible(g, exists);
            // Pages of the other kind are not refilled here, so after a switch from metro to
            // county the channel grids are left as metro filled them.
            if (conventional)
                model::fill_data_grid(
                    ws.tv_data, system, g, *pages.channel_grid(g), QStringLiteral("FRQ"));
            else
                model::fill_data_grid(
                    ws.tv_data, system, g, *pages.talkgroup_grid(g), QStringLiteral("TID"));
        }
    }

    // The members are given by position. The status callback captures the fixture, so a context
    // must not outlive the test it was made in.
    files::FileCommandContext context()
    {
        files::FileCommandContext ctx {ws, grids, &pages, editing};
        ctx.today = today;
        ctx.set_status = [this](const QString &text) { statuses << text; };
        return ctx;
    }

    QStringList file_lines(const QString &path) const
    {
        const core::TextFileRead read = core::read_text_file(path);
        EXPECT_EQ(read.status, core::TextFileRead::Ok) << path.toStdString();
        // A file that ends with a line break gives an empty last entry: "a", break, "b", break
        // splits into "a", "b" and "".
        return QString::fromLatin1(read.bytes).split(QStringLiteral("\r\n"));
    }

    TempEnvironment env;
    ScriptedDialogs dialogs;
    // Declared before the pages because their constructor takes this workspace's constants, and
    // members are built in the order of declaration.
    model::Workspace ws;
    model::RecordGrids grids;
    FakeGroupPages pages;
    core::EditingState editing;
    QStringList statuses;
    // A fixed day, so that output carrying the date can be compared with stored text.
    QDate today {2026, 7, 31};
};

// A line with each text at its print column (from 1).
inline QString at(std::initializer_list<std::pair<int, const char *>> items)
{
    QString line;
    for (const auto &[column, text] : items) {
        // Padding to one less than the column puts the text at it: "A" at 1 and "B" at 5 give "A",
        // three blanks, "B". Items go in rising column order, since a line already longer is not
        // cut.
        line = line.leftJustified(column - 1, QLatin1Char(' '));
        line += QString::fromLatin1(text);
    }
    return line;
}

// The text of each page of a PDF as pdftotext lays it out, trailing blanks dropped.
inline std::vector<QStringList> pdf_pages(const QString &path)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // This also fails when pdftotext is not installed, as the process then does not start.
    EXPECT_TRUE(run.waitForFinished(test::patience_ms));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    std::vector<QStringList> pages;
    // Two pages arrive as text, form feed, text, form feed, and split into three chunks, the last
    // one empty. Just that one is dropped at the end, so a blank last page of the document still
    // counts as a page.
    const QStringList chunks = text.split(QLatin1Char('\f'));
    for (const QString &chunk : chunks) {
        QStringList lines;
        for (QString line : chunk.split(QLatin1Char('\n'))) {
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            lines << line;
        }
        pages.push_back(lines);
    }
    // The text ends with a form feed after the last page.
    if (!pages.empty() && pages.back().join(QString()).isEmpty())
        pages.pop_back();
    return pages;
}

// The lines of a page that carry text, with runs of blanks made one: what pdftotext and the page
// data have in common.
inline QStringList text_lines(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines) {
        QString simple = line.simplified();
        // Ruled lines made of dashes alone are dropped with the blank ones. A line such as "---
        // ---" keeps its inner blank, so the count of dashes differs from its size and it stays.
        if (simple.isEmpty() || simple.count(QLatin1Char('-')) == simple.size())
            continue;
        result << simple;
    }
    return result;
}

} // namespace test
