// The group editor filled with a system of 20 groups of 500 channels and committed back, each
// paired with a baseline measured in the same run: the fill against setting the same texts into
// bare QTableWidgets, the commit against building the same record lines from plain tables and
// adding them to a data tree, without widgets. In the main window, Copy Line on 500 rows of a group
// (the commit step included) against joining the same rows' texts and setting them on the
// clipboard. Each pair runs alternately; the report gives the median ratio and its spread (lowest
// and highest ratio).
#include "app/main_window.h"
#include "browser/browser_view.h"
#include "core/code_tables.h"
#include "core/grid_columns.h"
#include "core/main_services.h"
#include "editors/group_editor.h"
#include "grid/grid_context.h"
#include "model/node_keys.h"
#include "model/workspace.h"
#include "quiet_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace {

// Groups count from 0 and channel rows from 1 throughout. The full load is 20 * 500 = 10,000 rows,
// or 170,000 cells at 17 columns.
constexpr int groups = 20;
constexpr int channels = 500;
// Must match the number of texts channel_fields returns, since the fill baseline reads f.at(c) for
// every c below it.
constexpr int columns = 17;
// Odd, so that the sorted ratios have a true middle one: index 9 / 2 = 4, with four on either
// side.
constexpr int pairs = 9;

// Group 3, row 7 gives "153.0007" and "Channel 7" as its first two texts. The null strings keep
// their places as empty fields, so a joined line still has all 17.
QStringList channel_fields(int group, int row)
{
    QStringList f;
    f << QStringLiteral("%1.%2").arg(150 + group).arg(row % 10000, 4, 10, QLatin1Char('0'))
      << QStringLiteral("Channel %1").arg(row) << QStringLiteral("Off") << QStringLiteral("Search")
      << QStringLiteral("Off") << QStringLiteral("Off") << QStringLiteral("FM")
      << QStringLiteral("Off") << QStringLiteral("Off") << QStringLiteral("Off")
      << QStringLiteral("Off") << QStringLiteral("Auto") << QStringLiteral("All") << QString()
      << QString() << QStringLiteral("0") << QStringLiteral("Off");
    return f;
}

// Each parent is added before its children, because add_child names the parent by key. The result
// is 1 system, 20 groups and 10,000 channels; row 7 of group 3 starts "FRQ:7,153.0007,Channel
// 7,Off".
void build(model::Workspace &ws)
{
    ws.tv_data.add_top(model::system_key(1), QStringLiteral("SIN,Conventional,Bench"));
    for (int g = 0; g < groups; ++g) {
        const QString group = model::group_key(1, g);
        ws.tv_data.add_child(
            model::system_key(1), group, QStringLiteral("GIN,type,Group,None,0,,,0,1"));
        for (int r = 1; r <= channels; ++r)
            ws.tv_data.add_child(group, model::make_key(model::KeyKind::Channel, 1, g, r),
                QStringLiteral("FRQ:") + QString::number(r) + QLatin1Char(',')
                    + channel_fields(g, r).join(QLatin1Char(',')));
    }
}

// Times only what the work does before it returns. No events are processed here, so repaints that
// are merely posted stay outside the figure.
double ms(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// A ratio above 1 means ours took longer: 30 ms against 10 ms gives 3.00. Both callables run ten
// times, so each must be able to start from the state its last run left.
void report(
    const char *what, const std::function<void()> &ours, const std::function<void()> &baseline)
{
    // One unmeasured run of each, so that first-time costs stay out of the ratios.
    ours();
    baseline();
    std::vector<double> ratios;
    double ours_total = 0;
    double base_total = 0;
    for (int i = 0; i < pairs; ++i) {
        const double a = ms(ours);
        const double b = ms(baseline);
        ours_total += a;
        base_total += b;
        ratios.push_back(a / b);
    }
    // Puts the lowest ratio in front, the highest at the back and the median in the middle, as the
    // line below reads them.
    std::sort(ratios.begin(), ratios.end());
    // The times are means while the ratio is the median of the pairs, so dividing the two printed
    // times need not give the printed ratio.
    std::printf("%s: %.1f ms against %.1f ms, ratio %.2f (spread %.2f .. %.2f over %d pairs)\n",
        what, ours_total / pairs, base_total / pairs, ratios[ratios.size() / 2], ratios.front(),
        ratios.back(), pairs);
}

// Copy Line on the first 500 rows of the first group, from the menu of the main window showing
// the system.
void copy_line_in_main_window(const std::vector<std::vector<QStringList>> &table)
{
    bench::QuietDialogs dialogs(bench::QuietDialogs::OnMessage::AnswerOk); // the start-up notes
    // Set before the window is constructed, so that messages shown during start-up are answered
    // too. The dialogs are declared ahead of the window and so outlive it.
    core::set_dialogs(&dialogs);
    app::MainWindow window;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("frm_Splash"))
            top->close();
    }
    window.resize(1024, 768);
    window.show();
    // The records go straight into the window's own workspace, so the tables and the browser tree
    // have to be rebuilt before the system's node can be clicked.
    build(window.workspace());
    window.rebuild_tables();
    window.create_browser_tree(QString());
    auto *browser = window.findChild<browser::BrowserView *>(QStringLiteral("TreeView2"));
    browser->node_clicked(model::system_key(1)); // as a click on the node
    QCoreApplication::processEvents();
    core::TextGrid *grid = window.group_editor_window()->channel_grid(0);
    // Row 1 is the first channel, so 500 channels end at row 500 and the grid needs at least 501
    // rows.
    if (grid->rows() <= channels)
        qFatal("the group did not fill");
    window.grid_context().current_grid = grid;
    auto *copy_line = window.findChild<QAction *>(QStringLiteral("mnu_edit(11)"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    report(
        "copy line, 500 rows",
        [&] {
            // Selected anew in each run, so every copy starts from the same range, rows 1 to 500.
            grid->select(1, 1, channels, 1);
            copy_line->trigger();
        },
        [&] {
            QString text;
            for (int r = 0; r < channels; ++r) {
                if (r > 0)
                    text += QLatin1String("\r\n");
                text += table[0][size_t(r)].join(QLatin1Char('\t'));
            }
            clipboard->clear();
            clipboard->setText(text);
        });
    if (clipboard->text().count(QLatin1Char('\n')) != channels - 1)
        qFatal("the rows were not copied");
    window.workspace().clear_all_changes();
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this has to come
    // first. A value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    model::Workspace ws;
    build(ws);
    core::EditingState state;
    // System 1 is the only one build makes, and the fill and commit calls below pass the same
    // number.
    state.current_system_index = state.loaded_system_index = 1;
    grid::GridContext grid_context;
    editors::GroupEditorWindow editor(ws, state, grid_context);
    editor.setup_grids();
    editor.resize(1024, 768);
    editor.show();

    // Prepared outside the timed parts, so the baselines don't pay for formatting the texts. Row r
    // of group g is at table[g][r - 1].
    std::vector<std::vector<QStringList>> table(groups);
    for (int g = 0; g < groups; ++g) {
        for (int r = 1; r <= channels; ++r)
            table[size_t(g)].push_back(channel_fields(g, r));
    }
    std::vector<std::unique_ptr<QTableWidget>> widgets;
    for (int g = 0; g < groups; ++g)
        widgets.push_back(std::make_unique<QTableWidget>());
    // The other 19 stay hidden and cost no painting.
    widgets.front()->show();

    report(
        "fill", [&] { editor.fill(1, browser::PageKind::Channel); },
        [&] {
            for (int g = 0; g < groups; ++g) {
                QTableWidget &w = *widgets[size_t(g)];
                // Deletes the items of the run before, so each run creates all of them again; the
                // table owns what setItem is given.
                w.clear();
                w.setRowCount(channels);
                w.setColumnCount(columns);
                for (int r = 0; r < channels; ++r) {
                    const QStringList &f = table[size_t(g)][size_t(r)];
                    for (int c = 0; c < columns; ++c)
                        w.setItem(r, c, new QTableWidgetItem(f.at(c)));
                }
            }
        });

    // The commit takes its rows from the editor, so the grids are filled before it is timed.
    editor.fill(1, browser::PageKind::Channel);
    model::DataTree plain;
    report(
        "commit",
        [&] {
            editor.commit_groups(1);
            editor.commit_rows(1);
        },
        [&] {
            // Empties the tree so that the same keys can be added again; this is part of the
            // baseline's time.
            plain.clear();
            plain.add_top(model::system_key(1), QStringLiteral("SIN,Conventional,Bench"));
            for (int g = 0; g < groups; ++g) {
                const QString group = model::group_key(1, g);
                plain.add_child(
                    model::system_key(1), group, QStringLiteral("GIN,type,Group,None,0,,,0,1"));
                for (int r = 1; r <= channels; ++r) {
                    // Builds the same line as build does, but from the stored texts: "FRQ:7", then
                    // a comma before each field.
                    QString line = QStringLiteral("FRQ:") + QString::number(r);
                    for (const QString &field : table[size_t(g)][size_t(r - 1)])
                        line += QLatin1Char(',') + field;
                    plain.add_child(group, model::make_key(model::KeyKind::Channel, 1, g, r), line);
                }
            }
        });

    editor.close();
    copy_line_in_main_window(table);
    return 0;
}
