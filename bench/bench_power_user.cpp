// A power user's day in the real main window: a profile of 40 system files and some 29,000
// records (written by the program's own writers) opened from the File menu, a system selected,
// a 2,000-talkgroup group shown from another system, groups switched between systems, the 2,000
// rows sorted by double clicks on their titles and a find-results window closed. Each action is
// timed from the click to the window settling (its events and repaints done), in fresh processes,
// and printed with its spread and the machine's load. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise (e.g. under xvfb-run with QT_QPA_PLATFORM=xcb).
//
// Paired, by turns in fresh processes: the first showing of the 2,000-row group from another
// system against a bare table widget filled with the same rows and shown (goal 2x). Paired in one
// process: the sort of the 2,000 rows as a double click on a title sorts them, without the view,
// against a stable sort of the same texts in a vector (goal 3x); the same sort settled on screen
// against a bare table widget sorting the same rows (goal 2x). Paired in fresh processes: a second
// Open Profile in the same process, Close All of the first included, against the first (goal 1x);
// an Open Profile right after the user's own Close All, against the first (goal 1x); and one after
// Close All's wait was over and the memory went back to the system, against the first (goal 1x).
#include "paired.h"
#include "power_profile.h"

#include "app/main_window.h"
#include "browser/browser_view.h"
#include "core/fields.h"
#include "core/settings.h"
#include "editors/group_editor.h"
#include "grid/grid_context.h"
#include "grid/grid_view.h"
#include "grid/row_ops.h"
#include "support/test_environment.h"
#include "tools/find_results_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <map>

namespace {

// --- the child processes ---

// The window's events and the repaints they ask for, done.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

template<typename Action>
double timed(Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char *action, double ms)
{
    std::printf("%s=%.3f\n", action, ms);
    std::fflush(stdout);
}

class ProfileDialogs : public bench::QuietDialogs
{
public:
    explicit ProfileDialogs(QString path)
        : QuietDialogs(OnMessage::AnswerOk)
        , path_(std::move(path))
    { }
    QString open_file_name(const QString &, const QString &, const QString &, const QString &,
        const QString &) override
    {
        return path_;
    }

private:
    QString path_;
};

// The program with fresh settings, its splash closed, at 1024x768.
class Program
{
public:
    explicit Program(const QString &profile)
        : dialogs_(profile)
    {
        core::set_dialogs(&dialogs_);
        core::save_setting(QStringLiteral("showwarning1"), QStringLiteral("True"), QString());
        window_ = std::make_unique<app::MainWindow>();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("frm_Splash"))
                top->close();
        }
        window_->resize(1024, 768);
        window_->show();
        settle();
    }
    ~Program() { window_->workspace().clear_all_changes(); }

    app::MainWindow &window() { return *window_; }
    editors::GroupEditorWindow &groups() { return *window_->group_editor_window(); }

    void menu(const char *name)
    {
        auto *action = window_->findChild<QAction *>(QString::fromLatin1(name));
        if (!action || !action->isEnabled())
            qFatal("no menu item %s", name);
        action->trigger();
    }
    void open_profile()
    {
        menu("mnu_profile(0)");
        if (window_->workspace().tv_data.count() < 28000)
            qFatal("the profile did not load");
    }
    void click_node(const QString &key)
    {
        auto *view = window_->findChild<browser::BrowserView *>(QStringLiteral("TreeView2"));
        const QModelIndex index = view->index_for(key);
        if (!index.isValid())
            qFatal("no node %s", qPrintable(key));
        for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
            view->expand(above);
        view->scrollTo(index);
        settle();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    grid::GridView *big_group_view() { return groups().view_of(groups().talkgroup_grid(0)); }
    // A double click on the title of the column.
    void sort_by(const QString &title)
    {
        grid::GridView *view = big_group_view();
        const int section = view->grid()->column_of(title) - 1;
        QHeaderView *titles = view->horizontalHeader();
        view->scrollTo(view->model()->index(0, section)); // nothing when shown already
        QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {},
            QPoint(titles->sectionViewportPosition(section) + 5, titles->height() / 2));
    }

private:
    ProfileDialogs dialogs_;
    std::unique_ptr<app::MainWindow> window_;
};

QString group_of(int system, int group)
{
    return model::group_key(system, group);
}

// Notes when the status label is first painted with a text of the load, after `start`.
class FirstProgress : public QObject
{
public:
    FirstProgress(QLabel *label, const QElapsedTimer &start)
        : label_(label)
        , start_(start)
    {
        label_->installEventFilter(this);
    }
    ~FirstProgress() override { label_->removeEventFilter(this); }
    double ms() const { return ms_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (ms_ < 0 && event->type() == QEvent::Paint
            && label_->text().startsWith(QLatin1String("Please wait")))
            ms_ = double(start_.nsecsElapsed()) / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *label_;
    const QElapsedTimer &start_;
    double ms_ = -1;
};

// Every action once, in the order a user goes.
int run_actions(const QString &profile)
{
    Program program(profile);
    {
        QElapsedTimer start;
        FirstProgress progress(
            program.window().findChild<QLabel *>(QStringLiteral("lbl_sys")), start);
        start.start();
        program.open_profile();
        settle();
        report("open_profile", double(start.nsecsElapsed()) / 1e6);
        report("open_profile_first_progress", progress.ms());
    }
    report("select_system", timed([&] { program.click_node(model::system_key(1)); }));
    report(
        "show_big_group", timed([&] { program.click_node(group_of(bench::big_group_system, 0)); }));
    if (program.groups().talkgroup_grid(0)->rows() <= bench::big_group_rows)
        qFatal("the big group is not shown");
    // Groups of conventional and trunked systems by turns.
    const int systems[] = {3, 4, 5, 6, 7};
    for (int i = 0; i < 5; ++i)
        report("switch_group", timed([&] { program.click_node(group_of(systems[i], i + 1)); }));
    program.click_node(group_of(bench::big_group_system, 0));
    settle();
    for (int i = 0; i < 2; ++i) {
        report("sort_alpha_tag", timed([&] { program.sort_by(QStringLiteral("Alpha Tag")); }));
        report("sort_talkgroup", timed([&] { program.sort_by(QStringLiteral("Talkgroup")); }));
    }
    // Talkgroup duplicates over all systems; the window closed as its close box does.
    program.menu("mnu_options2(2)");
    settle();
    auto *results = program.window().findChild<tools::FindResultsWindow *>();
    if (!results)
        qFatal("no find results");
    report("close_find_results", timed([&] { results->close(); }));
    // The profile opened again over itself: Close All first (nothing to keep).
    program.window().workspace().clear_all_changes();
    report("reopen_profile", timed([&] { program.open_profile(); }));
    return 0;
}

// The profile opened from the File menu, then opened again over itself in the same process (Close
// All first, nothing to keep), each timed from the click to the window settling.
int run_open_twice(const QString &profile)
{
    Program program(profile);
    report("open_profile", timed([&] { program.open_profile(); }));
    program.window().workspace().clear_all_changes();
    report("reopen_profile", timed([&] { program.open_profile(); }));
    return 0;
}

// The profile opened, closed with Close All and opened again: at once, as a user who goes on to
// the next profile does, or once Close All's wait is over and the memory went back to the system.
int run_close_then_open(const QString &profile, bool memory_given_back)
{
    Program program(profile);
    report("open_profile", timed([&] { program.open_profile(); }));
    program.window().workspace().clear_all_changes();
    program.menu("mnu_close(0)");
    settle();
    if (memory_given_back) {
        QTimer *give_back = program.window().memory_give_back_timer();
        give_back->start(0);
        while (give_back->isActive())
            QCoreApplication::processEvents();
    }
    report("reopen_profile", timed([&] { program.open_profile(); }));
    return 0;
}

// The first showing of the 2,000-talkgroup group, from another system.
int run_show_group(const QString &profile)
{
    Program program(profile);
    program.open_profile();
    settle();
    program.click_node(model::system_key(1));
    settle();
    report(
        "show_big_group", timed([&] { program.click_node(group_of(bench::big_group_system, 0)); }));
    return 0;
}

// The rows of the big group as texts, as its grid holds them.
std::vector<QStringList> big_group_texts()
{
    model::Workspace ws;
    bench::power_detail::build(ws, QString());
    std::vector<QStringList> rows;
    const model::DataNode *group = ws.tv_data.node(group_of(bench::big_group_system, 0));
    for (const model::DataNode *child : group->children())
        rows.push_back(core::strip_line_ends(child->text()).split(QLatin1Char(',')).mid(1));
    return rows;
}

// The baseline: a bare table widget in a bare window, filled with the same rows and shown.
int run_bare_grid()
{
    const std::vector<QStringList> rows = big_group_texts();
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    settle();
    std::unique_ptr<QTableWidget> table;
    report("bare_grid", timed([&] {
        table = std::make_unique<QTableWidget>(int(rows.size()), 13);
        for (int r = 0; r < int(rows.size()); ++r) {
            for (int c = 0; c < 13; ++c)
                table->setItem(r, c, new QTableWidgetItem(rows[size_t(r)].value(c)));
        }
        window.setCentralWidget(table.release());
    }));
    return 0;
}

// Sorts of the big group by its alpha tags, paired with the same texts sorted in a vector.
int run_sort(const QString &profile)
{
    Program program(profile);
    program.open_profile();
    program.click_node(group_of(bench::big_group_system, 0));
    settle();
    const core::TextGrid &grid = *program.big_group_view()->grid();
    const int col = grid.column_of(QStringLiteral("Alpha Tag"));
    std::vector<QStringList> rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows.push_back(grid.row_texts(r));
    bool descending = false;
    const auto vector_sort = [&] {
        std::vector<QStringList> sorted = rows;
        descending = !descending;
        std::stable_sort(
            sorted.begin(), sorted.end(), [&](const QStringList &a, const QStringList &b) {
                const int order = a.at(col).compare(b.at(col), Qt::CaseInsensitive);
                return descending ? order > 0 : order < 0;
            });
        benchmark::DoNotOptimize(sorted.data());
    };
    // The sort itself: the steps a double click on the title takes, on a copy of the grid that
    // no view shows.
    core::TextGrid copy = grid;
    core::TextGrid work;
    grid::GridContext context;
    copy.set_col(col);
    bench::print_ratio("sort of 2,000 rows as a double click on a title sorts them, without the "
                       "view / a stable sort of the same texts in a vector",
        bench::paired_ratio(15, vector_sort,
            [&] { grid::sort_by_cursor_column(context, copy, work, grid::ChangeMark {}); }),
        3);
    // With the view: what the screen shows settled, against the vector sort, for the record.
    bench::print_ratio(
        "sort of 2,000 rows by a double click on a title, settled / a stable sort of "
        "the same texts in a vector",
        bench::paired_ratio(15, vector_sort,
            [&] { return timed([&] { program.sort_by(QStringLiteral("Alpha Tag")); }); }),
        0);

    // The same rows in a bare table widget as large as the group's grid, sorted by that column
    // and repainted: what any table on this screen pays to show a new order.
    QMainWindow bare;
    bare.resize(program.big_group_view()->window()->size());
    auto *table = new QTableWidget(int(rows.size()), grid.cols() - 1);
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 1; c < grid.cols(); ++c)
            table->setItem(r, c - 1, new QTableWidgetItem(rows[size_t(r)].value(c)));
    }
    bare.setCentralWidget(table);
    bare.show();
    settle();
    Qt::SortOrder order = Qt::AscendingOrder;
    bench::print_ratio(
        "sort of 2,000 rows by a double click on a title, settled / a bare table widget of the "
        "same rows sorted by the same column, settled",
        bench::paired_ratio(
            15,
            [&] {
                return timed([&] {
                    order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
                    table->sortItems(col - 1, order);
                });
            },
            [&] { return timed([&] { program.sort_by(QStringLiteral("Alpha Tag")); }); }),
        2);
    return 0;
}

int run_child(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvo"));
    QApplication::setApplicationName(QStringLiteral("ZOR-XT"));
    test::TempEnvironment env;
    const QString mode = QString::fromLatin1(argv[1]);
    const QString profile = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == QLatin1String("actions"))
        return run_actions(profile);
    if (mode == QLatin1String("open-twice"))
        return run_open_twice(profile);
    if (mode == QLatin1String("close-then-open"))
        return run_close_then_open(profile, false);
    if (mode == QLatin1String("close-wait-then-open"))
        return run_close_then_open(profile, true);
    if (mode == QLatin1String("show-group"))
        return run_show_group(profile);
    if (mode == QLatin1String("bare-grid"))
        return run_bare_grid();
    if (mode == QLatin1String("sort"))
        return run_sort(profile);
    return 2;
}

// --- the parent ---

QString load_average()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// One child process; its lines "action=ms" collected, any other line passed on.
std::multimap<std::string, double> run_process(
    const QString &self, const QStringList &arguments, bool pass_on = false)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(self, arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        qFatal("the %s process failed", qPrintable(arguments.value(0)));
    std::multimap<std::string, double> times;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && !line.contains(' '))
            times.emplace(line.left(equals).toStdString(), line.mid(equals + 1).toDouble());
        else if (pass_on && !line.isEmpty())
            std::printf("%s\n", line.constData());
    }
    return times;
}

double only(const std::multimap<std::string, double> &times, const char *action)
{
    const auto found = times.find(action);
    if (found == times.end())
        qFatal("no time for %s", action);
    return found->second;
}

void print_spread(const char *action, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-20s median %7.1f ms (range %.1f-%.1f, %zu samples)%s\n", action,
        bench::detail::quantile(values, 0.5), values.front(), values.back(), values.size(),
        bench::detail::quantile(values, 0.5) < 100 ? "" : "  over 100 ms");
}

} // namespace

int main(int argc, char **argv)
{
    // "write FOLDER" leaves the profile in the folder, for a profiler run of one child.
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) {
        QCoreApplication application(argc, argv);
        std::printf(
            "%s\n", qPrintable(bench::write_power_profile(QString::fromLocal8Bit(argv[2])).path));
        return 0;
    }
    if (argc > 1)
        return run_child(argc, argv);

    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder;
    const bench::PowerProfile profile = bench::write_power_profile(folder.path());
    std::printf("power user's profile: %lld system files, %d records, %.2f MB; load %s\n",
        (long long)(profile.files.size() - 1), profile.records, double(profile.bytes) / 1e6,
        qPrintable(load_average()));

    constexpr int runs = 5;
    std::map<std::string, std::vector<double>> actions;
    for (int i = 0; i < runs; ++i) {
        for (const auto &[action, ms] :
            run_process(self, {QStringLiteral("actions"), profile.path}))
            actions[action].push_back(ms);
    }
    std::printf("actions of the main window, click to settled (%d fresh processes):\n", runs);
    for (const char *action : {"open_profile", "open_profile_first_progress", "reopen_profile",
             "select_system", "show_big_group", "switch_group", "sort_alpha_tag", "sort_talkgroup",
             "close_find_results"})
        print_spread(action, actions[action]);

    bench::print_ratio("first showing of a 2,000-row group from another system / a bare table "
                       "widget filled with the same rows (fresh processes)",
        bench::paired_ratio(
            7, [&] { return only(run_process(self, {QStringLiteral("bare-grid")}), "bare_grid"); },
            [&] {
                return only(run_process(self, {QStringLiteral("show-group"), profile.path}),
                    "show_big_group");
            }),
        2);
    // The second open of a child against its first, over 11 fresh children.
    const auto second_against_first = [&](const char *mode) {
        std::vector<double> first_opens, second_opens;
        for (int i = 0; i < 11; ++i) {
            const auto times = run_process(self, {QString::fromLatin1(mode), profile.path});
            first_opens.push_back(only(times, "open_profile"));
            second_opens.push_back(only(times, "reopen_profile"));
        }
        return bench::ratio_of_pairs(first_opens, second_opens);
    };
    bench::print_ratio("a second Open Profile in the same process (Close All of the first "
                       "included) / the first (fresh processes)",
        second_against_first("open-twice"), 1);
    bench::print_ratio("an Open Profile right after Close All, in the same process / the first "
                       "(fresh processes)",
        second_against_first("close-then-open"), 1);
    // The memory the system took back is faulted in again, as the first open faults in fresh
    // memory: no slower than the first either.
    bench::print_ratio("an Open Profile once Close All's wait was over and the memory went back to "
                       "the system, in the same process / the first (fresh processes)",
        second_against_first("close-wait-then-open"), 1);
    run_process(self, {QStringLiteral("sort"), profile.path}, true);
    std::printf("load after: %s\n", qPrintable(load_average()));
    return 0;
}
