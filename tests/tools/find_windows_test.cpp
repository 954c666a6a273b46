// The results window and the find and replace dialog: the search each mode runs, the selection,
// copy, delete and unlock buttons, "Done" during a search, Enter in the text boxes, and pictures
// of the windows for a person to look at.
#include "find_fixture.h"
#include "grid/grid_find.h"
#include "model/tree_copy.h"
#include "support/tree_dump.h"
#include "support/waits.h"
#include "tools/find_replace_dialog.h"
#include "tools/find_results_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

namespace {

using test::cell;
using test::FindTest;
using test::set_cells;

// Drives the results window and the find and replace dialog as a user would, by clicks, keys and
// child widgets looked up by object name, and checks the lists, grids, record tree and messages
// afterwards. The constructor loads a profile and three grid rows on which most expected counts
// rest. Tree searches work on the scratch tree, so copy_records has to run before the window is
// opened, while run shows a window and waits until its search has ended. Tests that need to catch
// a search midway build the window themselves and pump events in small steps.
class FindWindows : public FindTest
{
protected:
    // 146.52 stands three times: twice on page 0 with the tone 100.0 and once on page 1 without a
    // tone. Across all groups this gives three equal frequencies, and two when equal tones are
    // asked for or page 0 is searched alone. One row is locked out for the review.
    FindWindows()
    {
        test::add_profile(ws);
        set_cells(channels(0), 1,
            {{"Frequency", "146.52"}, {"PL/DPL", "100.0"}, {"LockOut", "On"}, {"Alpha Tag", "A"}});
        set_cells(channels(0), 2, {{"Frequency", "146.5200"}, {"PL/DPL", "100.0"}});
        set_cells(channels(1), 1, {{"Frequency", "146.52"}});
    }

    // A results window for the mode, its search finished.
    std::unique_ptr<tools::FindResultsWindow> run(int mode)
    {
        auto window = std::make_unique<tools::FindResultsWindow>(
            mode, tools::FindContext {ws, state, &pages, &grid_ctx}, nullptr, 0);
        // The spy is connected before the window is shown, since showing it sets the search going.
        QSignalSpy finished(window.get(), &tools::FindResultsWindow::search_finished);
        window->show();
        // A fatal assertion cannot be used in a function that returns a value, so a timeout is
        // recorded and the window is returned all the same.
        EXPECT_TRUE(finished.wait(test::patience_ms)) << mode;
        return window;
    }
    void copy_records(const char *prefix)
    {
        model::copy_nodes_by_prefix(ws.tv_data, ws.scratch_tree, QLatin1String(prefix));
    }
    static QTreeWidget *list(tools::FindResultsWindow &w)
    {
        return w.findChild<QTreeWidget *>(QStringLiteral("ListView1"));
    }
    // The indexes of the rows whose check box in column 0 is ticked, in list order.
    static QList<int> ticks(tools::FindResultsWindow &w)
    {
        QList<int> rows;
        for (int i = 0; i < list(w)->topLevelItemCount(); ++i) {
            if (list(w)->topLevelItem(i)->checkState(0) == Qt::Checked)
                rows << i;
        }
        return rows;
    }
    // Adds ticks and takes none off; a caller that needs exactly these rows has to clear the list
    // first.
    static void tick(tools::FindResultsWindow &w, std::initializer_list<int> rows)
    {
        for (int i : rows)
            list(w)->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // findChild gives null for an unknown name and the callers use the pointer unchecked, so the
    // names must match the window's object names.
    static QPushButton *button(tools::FindResultsWindow &w, const char *name)
    {
        return w.findChild<QPushButton *>(QLatin1String(name));
    }
    // The whole record tree as key=text lines. Comparing these before and after a delete also
    // shows a record that vanished or changed without being ticked.
    QStringList tree_lines() const
    {
        return test::dump_lines(ws.tv_data,
            [](const model::DataNode &n, int) -> QString { return n.key() + '=' + n.text(); });
    }

    core::EditingState state;
    // The windows get this object's address. As a member of the fixture it outlives them, because
    // they are locals of the test bodies.
    grid::GridContext grid_ctx;
};

TEST_F(FindWindows, EachModeRunsItsSearchOrNone)
{
    const struct
    {
        int mode;
        const char *records; // copied for the tree searches
        // Becomes the current system. The modes for one system depend on it: mode 10 lists 4 rows
        // for system 1 and none for 0, with the same records copied.
        int system;
        // For modes 10 to 13 the counts agree with the lists of the tree search tests: 4 for the
        // frequencies of system 1, 10 for those of all systems and 3 for the talkgroups.
        int rows;
    } cases[] = {
        {1, "", 0, 2},
        {2, "", 0, 0},
        {3, "", 0, 2},
        {4, "", 0, 0},
        {5, "", 0, 3},
        {6, "", 0, 0},
        {7, "", 0, 2},
        {8, "", 0, 1},
        {9, "", 0, 0},
        {10, "FRQ-001", 1, 4},
        {10, "FRQ-001", 0, 0},
        {11, "TID-003", 3, 3},
        {12, "FRQ-", 0, 10},
        {13, "TID-", 0, 3},
        {14, "FRQ-", 1, 0},
        {15, "", 0, 2},
        {16, "", 0, 3},
        {17, "", 0, 2},
        {18, "", 0, 2},
        {19, "FRQ-", 1, 0},
    };
    for (const auto &c : cases) {
        copy_records(c.records);
        // Set before run, because the search is over by the time run returns.
        state.current_system_index = c.system;
        const auto window = run(c.mode);
        EXPECT_EQ(list(*window)->topLevelItemCount(), c.rows) << c.mode;
        EXPECT_EQ(window->windowTitle(),
            c.mode == 8 ? QStringLiteral("Review LockOut Data:")
                        : QStringLiteral("Find: %1").arg(c.mode));
    }
}

TEST_F(FindWindows, SelectionButtonsAndCopyGiveExactTicksAndText)
{
    copy_records("FRQ-");
    const auto w = run(12);
    // Ticks the DUP rows and leaves the first of each set: the ten rows have their ORG entries at
    // 0, 3, 5 and 7.
    button(*w, "Command6")->click();
    EXPECT_EQ(ticks(*w), (QList<int> {1, 2, 4, 6, 8, 9}));
    w->select_all();
    EXPECT_EQ(ticks(*w).size(), 10);
    button(*w, "Command7")->click();
    EXPECT_TRUE(ticks(*w).isEmpty());

    // A known text in the clipboard makes sure that the check below sees what the button copied.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    copy_records("TID-");
    const auto talkgroups = run(13);
    // No row is ticked, yet all three are copied. Each value is followed by a tab, the last one
    // too, and each row ends with a carriage return and line feed. The row key A*0 and the record
    // key are not part of the text.
    button(*talkgroups, "Command2")->click();
    EXPECT_EQ(QApplication::clipboard()->text(),
        QStringLiteral("0\tORG:1234\t\tT1\tMetro\tDispatch\t\t\r\n"
                       "1\tDUP:1234\t\tT2\tMetro\tDispatch\t\t\r\n"
                       "2\tDUP:1234\t\tT3\tMetro\tDispatch\t\t\r\n"));
    // A click on a row shows its key in the caption; a row without one empties it.
    QTreeWidget *rows = list(*talkgroups);
    // The click goes to the viewport, the child widget in which an item view receives its mouse
    // events, at the middle of the row's rectangle.
    const auto click = [rows](int i) {
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
            rows->visualItemRect(rows->topLevelItem(i)).center());
    };
    click(0);
    EXPECT_EQ(talkgroups->windowTitle(), QStringLiteral("A*0"));
    click(1);
    EXPECT_EQ(talkgroups->windowTitle(), QString());
    // An empty list copies nothing.
    const auto empty = run(4);
    button(*empty, "Command2")->click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QLatin1String("0\tORG:1234")));
}

TEST_F(FindWindows, DeleteRemovesExactlyTheTickedRecordsThatStillHoldTheirLine)
{
    copy_records("FRQ-");
    const auto w = run(12);
    // Takes off change marks left by the setup, so that later ones come from the delete button.
    ws.clear_all_changes();
    const QStringList before = tree_lines();
    // Rows: 0 ORG 460.125 (system 1), 2 DUP 460.125 (system 2), 7 ORG 851 (system 2).
    const struct
    {
        const char *name;
        std::initializer_list<int> ticked;
        core::Answer answer;
        const char *rewrite; // a key whose line changes behind the window
        QString message;
        // The keys missing compared with the tree before the first case, not those removed by this
        // press. Deletions last from case to case, so the second press names the same two again.
        QStringList gone;
        // The systems this press marks as changed. The second press finds its records gone and
        // marks none.
        std::vector<int> marked;
    } cases[] = {
        {"nothing ticked", {}, core::Answer::Yes, nullptr, "Please select at least one duplicate.",
            {}, {}},
        {"No", {0, 2}, core::Answer::No, nullptr, "", {}, {}},
        {"a row rewritten", {0, 2}, core::Answer::Yes, "FRQ-002-00-0001", "", {}, {}},
        {"ORG and DUP rows", {0, 7}, core::Answer::Yes, nullptr, "",
            {"FRQ-001-00-0001", "FRQ-002-00-0003"}, {1, 2}},
        {"a second press", {0, 7}, core::Answer::Yes, nullptr, "",
            {"FRQ-001-00-0001", "FRQ-002-00-0003"}, {}},
    };
    for (const auto &c : cases) {
        QStringList expected = before;
        if (c.rewrite) {
            // The record no longer holds the line the window listed. The expected tree is read
            // again with this line in it, as the refused delete has to leave it there.
            ws.tv_data.set_text(ws.tv_data.node(QLatin1String(c.rewrite)), QStringLiteral("FRQ,1"));
            expected = tree_lines();
        }
        // Ticks survive from the previous case and tick() adds to them, so the list is cleared
        // first.
        button(*w, "Command7")->click();
        tick(*w, c.ticked);
        dialogs.clear();
        // The reply given to the confirmation question.
        dialogs.answers = {c.answer};
        ws.clear_all_changes();
        button(*w, "command3")->click();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs.messages(), QStringList {c.message}) << c.name;
        }
        // One changed record stops the whole delete: row 0 still holds its line and yet stays in
        // the tree.
        if (c.rewrite) {
            EXPECT_EQ(dialogs.messages().size(), 2) << "warning, then the refusal";
            EXPECT_TRUE(dialogs.last_message().contains(QLatin1String(c.rewrite)));
        }
        expected.erase(
            std::remove_if(expected.begin(), expected.end(),
                [&](const QString &line) {
                    // The equals sign is part of the comparison so that a key does not match a
                    // longer key that begins with it.
                    return std::any_of(c.gone.begin(), c.gone.end(),
                        [&](const QString &k) { return line.startsWith(QString(k + '=')); });
                }),
            expected.end());
        EXPECT_EQ(tree_lines(), expected) << c.name;
        for (int system : {1, 2, 3})
            EXPECT_EQ(ws.system_changed(system),
                std::find(c.marked.begin(), c.marked.end(), system) != c.marked.end())
                << c.name << system;
        // Puts the listed line back, because the later cases compare with the tree as it was at
        // the start.
        if (c.rewrite) {
            ws.tv_data.set_text(ws.tv_data.node(QLatin1String(c.rewrite)),
                QStringLiteral("FRQ,460.1250,Ops 1,Off,"));
        }
        EXPECT_EQ(list(*w)->topLevelItemCount(), 10) << "the list keeps its rows";
    }
}

// A search says it is under way from the window's first picture on, before its work starts: the
// busy pointer and "Searching...", then how many rows it listed.
TEST_F(FindWindows, TheWindowSaysASearchIsUnderWayBeforeItsWorkStarts)
{
    // The status texts as they are painted, each with whether the pointer was the busy one.
    class PaintedTexts : public QObject
    {
    public:
        explicit PaintedTexts(QWidget *window)
            : window_(window)
        { }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                // A widget without a cursor of its own reports an inherited one, so the attribute
                // is asked as well: the busy pointer has to be set on this window itself.
                const bool busy = window_->testAttribute(Qt::WA_SetCursor)
                    && window_->cursor().shape() == Qt::BusyCursor;
                // The cast holds because the filter is installed on the status label and on no
                // other object.
                painted << static_cast<QLabel *>(watched)->text()
                        + QLatin1String(busy ? " (busy)" : "");
            }
            // False lets the event go on to the label, which still paints itself.
            return false;
        }
        QStringList painted;

    private:
        // Not owned; the window has to live as long as paint events can reach the filter.
        QWidget *window_;
    };
    const struct
    {
        int mode;
        const char *records;
        const char *ended;
    } cases[] = {
        {12, "FRQ-", "10 rows listed."},
        {13, "TID-", "3 rows listed."},
        {8, "", "1 row listed."},
        {5, "", "3 rows listed."},
        {4, "", "Nothing found."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        copy_records(c.records);
        // Built here instead of by run(), since the filter has to be in place before the first
        // paint.
        tools::FindResultsWindow w(c.mode, {ws, state, &pages, &grid_ctx}, nullptr, 0);
        auto *status = w.findChild<QLabel *>(QStringLiteral("search_status"));
        ASSERT_NE(status, nullptr);
        PaintedTexts watch(&w);
        status->installEventFilter(&watch);
        QSignalSpy finished(&w, &tools::FindResultsWindow::search_finished);
        w.show();
        ASSERT_TRUE(finished.wait(test::patience_ms));
        ASSERT_FALSE(watch.painted.isEmpty());
        // The first text painted already announces the search; an idle or empty status in the
        // first picture would fail here.
        EXPECT_EQ(watch.painted.first(), QStringLiteral("Searching... (busy)"));
        EXPECT_EQ(status->text(), QLatin1String(c.ended));
        // The busy pointer has to go once the search has ended, also when it found nothing.
        EXPECT_NE(w.cursor().shape(), Qt::BusyCursor);
    }
}

// Escape closes the results window wherever the focus is in it, and stops a search as "Done"
// does; the window is the active one when it opens, so that the keys come to it.
TEST_F(FindWindows, EscapeClosesTheWindowAndStopsTheSearch)
{
    // 3000 records share the 50 frequencies from 100 to 149, so each has partners and a search
    // left to finish would list all 3000.
    for (int i = 1; i <= 3000; ++i)
        ws.scratch_tree.add_top(QStringLiteral("FRQ-001-00-%1").arg(i, 4, 10, QLatin1Char('0')),
            QStringLiteral("FRQ,%1").arg(100 + i % 50));
    // Another window is active first, so the results window has to become active by its own doing.
    QWidget other;
    other.show();
    other.activateWindow();
    tools::FindResultsWindow w(12, {ws, state, &pages, &grid_ctx}, nullptr, 0);
    // Small slices return to the event loop often, which lets the test act while the search is
    // running.
    w.set_slice(100);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w, test::patience_ms));
    // Pumps events until the first rows are there. The bound ends the loop when a search lists
    // nothing, and the check below then reports it.
    for (int i = 0; i < 10000 && list(w)->topLevelItemCount() == 0; ++i)
        QCoreApplication::processEvents();
    // If the search were already over, Escape would close the window without showing that it stops
    // one.
    ASSERT_TRUE(w.searching());
    list(w)->setFocus();
    QTest::keyClick(list(w), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.find_cancelled());

    // The same key with the search finished and the focus on a button instead of the list.
    const auto review = run(8);
    button(*review, "Command8")->setFocus();
    QTest::keyClick(button(*review, "Command8"), Qt::Key_Escape);
    EXPECT_FALSE(review->isVisible());
}

TEST_F(FindWindows, DoneStopsTheSearchAndClosesTheWindow)
{
    for (int i = 1; i <= 3000; ++i)
        ws.scratch_tree.add_top(QStringLiteral("FRQ-001-00-%1").arg(i, 4, 10, QLatin1Char('0')),
            QStringLiteral("FRQ,%1").arg(100 + i % 50));
    tools::FindResultsWindow w(12, {ws, state, &pages, &grid_ctx}, nullptr, 0);
    // Has to be set before show, so that the search still has slices left when the first rows
    // appear.
    w.set_slice(100);
    w.show();
    for (int i = 0; i < 10000 && list(w)->topLevelItemCount() == 0; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(w.searching());
    button(w, "Command4")->click();
    EXPECT_TRUE(w.find_cancelled());
    EXPECT_FALSE(w.isVisible());
    // Closing hides the window but the object lives on, so its list can still be counted.
    const int listed = list(w)->topLevelItemCount();
    // Gives a slice that was still queued the chance to run; it must not add rows after "Done".
    for (int i = 0; i < 100; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(list(w)->topLevelItemCount(), listed);
    EXPECT_GT(listed, 0);
    // Fewer than all 3000 rows shows that the search was cut short and had not simply finished.
    EXPECT_LT(listed, 3000);
}

TEST_F(FindWindows, TheReviewUnlocksTickedRowsAndSaysWhatItPassedOver)
{
    const auto w = run(8);
    // The buttons that tick duplicates and delete records have no place in the review. isHidden is
    // asked because it tells whether the button itself was hidden, whatever its window's state.
    for (const char *name : {"Command6", "command3"})
        EXPECT_TRUE(button(*w, name)->isHidden()) << name;
    for (const char *name : {"Command8", "Command9", "Command7", "Command2", "Command4"})
        EXPECT_FALSE(button(*w, name)->isHidden()) << name;
    // The x positions fix the order from left to right: unlock, tick all, clear ticks.
    EXPECT_LT(button(*w, "Command8")->x(), button(*w, "Command9")->x());
    EXPECT_LT(button(*w, "Command9")->x(), button(*w, "Command7")->x());

    ws.clear_all_changes();
    button(*w, "Command8")->click(); // nothing ticked
    EXPECT_EQ(cell(channels(0), 1, "LockOut"), QStringLiteral("On"));
    EXPECT_FALSE(ws.data_changed());
    // Ticks the one locked row; the tick stays through both presses of the unlock button that
    // follow.
    button(*w, "Command9")->click();
    button(*w, "Command8")->click();
    EXPECT_EQ(cell(channels(0), 1, "LockOut"), QString());
    EXPECT_TRUE(ws.system_changed(1));
    // Covers both presses so far: neither the one without ticks nor the successful unlock brings
    // up a message.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The editor holds another system now.
    set_cells(channels(0), 1, {{"LockOut", "On"}});
    pages.system = 2;
    // The row looks just as it was listed and is still ticked. The system number alone makes the
    // unlock pass it over, and this time the user is told.
    button(*w, "Command8")->click();
    EXPECT_EQ(cell(channels(0), 1, "LockOut"), QStringLiteral("On"));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().startsWith(QLatin1String("1 ticked row")));
}

TEST_F(FindWindows, TheFindDialogFindsOnEnterReplacesAndRepaintsWhenClosing)
{
    // The dialog offers the columns of the grid on show, so a page has to be chosen before it is
    // built.
    state.freq_grid_index = 0;
    tools::FindReplaceDialog dialog(ws, state, &pages, &grid_ctx);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find/Replace Data"));
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("Combo1"));
    // Frequency and Alpha Tag; the assertion also guards the checks that follow against an
    // unfilled list.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Frequency"));
    auto *find = dialog.findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *replace = dialog.findChild<QLineEdit *>(QStringLiteral("Text2"));
    find->setText(QStringLiteral("146.52"));
    replace->setText(QStringLiteral("x"));
    // Enter in the replacement box has to search, not replace: the cell gets its mark, while both
    // its text and the box stay as they were.
    QTest::keyClick(replace, Qt::Key_Return);
    EXPECT_EQ(replace->text(), QStringLiteral("x"));
    // Row 2 holds 146.5200, which contains the search text; a find goes by text and not by equal
    // numbers.
    EXPECT_EQ(channels(0).cell_back_color(2, 1), grid::found_cell_color);
    EXPECT_EQ(cell(channels(0), 2, "Frequency"), QStringLiteral("146.5200"));

    // A result the frequency rule refuses keeps the cell; the user is told.
    ws.clear_all_changes();
    dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(cell(channels(0), 1, "Frequency"), QStringLiteral("146.52"));
    // Two cells match and are refused, and a single message reports them together.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(ws.data_changed());
    replace->setText(QStringLiteral("155.1"));
    // The text 155.1 is stored in the column's own form with four decimals, and a cell that was
    // written marks the system as changed.
    dialog.replace_in_column();
    EXPECT_EQ(cell(channels(0), 1, "Frequency"), QStringLiteral("155.1000"));
    EXPECT_TRUE(ws.system_changed(1));

    find->setText(QStringLiteral("155"));
    dialog.find_in_column();
    EXPECT_EQ(channels(0).cell_back_color(1, 1), grid::found_cell_color);
    // The mark was seen just before, so its absence afterwards is due to closing the dialog, which
    // repaints the grid.
    dialog.close();
    EXPECT_NE(channels(0).cell_back_color(1, 1), grid::found_cell_color);
}

// A replace whose frequency the cell's rule would have to change (letters dropped, raised to the
// lowest frequency) leaves the cell as it was; the message counts and names every such cell.
TEST_F(FindWindows, AReplacedFrequencyTheRuleWouldChangeIsNamedAndKept)
{
    set_cells(channels(0), 3, {{"Frequency", "154.4150"}});
    set_cells(channels(0), 4, {{"Frequency", "155.0000"}});
    state.freq_grid_index = 0;
    tools::FindReplaceDialog dialog(ws, state, &pages, &grid_ctx);
    dialog.show();
    auto *find = dialog.findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *replace = dialog.findChild<QLineEdit *>(QStringLiteral("Text2"));
    const struct
    {
        const char *find;
        const char *replacement;
        // Banks are counted from 1 in the message while pages count from 0. The quoted text is the
        // cell as the replace would have left it: 154 to abc turns 154.4150 into abc.4150.
        const char *named;
    } cases[] = {{"154", "abc", "bank 1, row 3: \"abc.4150\""},
        {"155", "10", "bank 1, row 4: \"10.0000\""},
        {"155.0000", "88.5", "bank 1, row 4: \"88.5\""}};
    for (const auto &c : cases) {
        dialogs.clear();
        ws.clear_all_changes();
        find->setText(QLatin1String(c.find));
        replace->setText(QLatin1String(c.replacement));
        dialog.replace_in_column();
        // Both cells are checked after each case. They keep their text throughout, so each case
        // starts from the same grid.
        EXPECT_EQ(cell(channels(0), 3, "Frequency"), QStringLiteral("154.4150")) << c.find;
        EXPECT_EQ(cell(channels(0), 4, "Frequency"), QStringLiteral("155.0000")) << c.find;
        // The whole message is compared, so a wrong count, a missing cell or one named too many
        // shows up.
        EXPECT_EQ(dialogs.messages(),
            QStringList {QStringLiteral("1 cell(s) would not hold a valid Frequency after the "
                                        "replace and keep their text:\n")
                + QLatin1String(c.named)})
            << c.find;
        EXPECT_FALSE(ws.data_changed()) << c.find;
    }
    // A replacement the rule only writes in its own form is kept.
    find->setText(QStringLiteral("154.4150"));
    // Five decimals are written as four, 460.0062. This counts as the column's own form of the
    // number, so no message appears.
    replace->setText(QStringLiteral("460.00625"));
    dialogs.clear();
    dialog.replace_in_column();
    EXPECT_EQ(cell(channels(0), 3, "Frequency"), QStringLiteral("460.0062"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// "All Banks" turns the editor to the first page with a match when the page on show has none, and
// every search says on the status line how many cells it marked.
TEST_F(FindWindows, TheFindDialogShowsAMatchOnAnotherPageAndCountsTheMarks)
{
    // Page 3 has the one cell that contains 155, which a search of page 0 alone must miss.
    set_cells(channels(3), 1, {{"Frequency", "155.1000"}});
    state.freq_grid_index = 0;
    tools::FindReplaceDialog dialog(ws, state, &pages, &grid_ctx);
    QStringList status;
    // Collects the status texts in order; the cases look at the last one.
    dialog.set_status_hook([&status](const QString &text) { status << text; });
    auto *find = dialog.findChild<QLineEdit *>(QStringLiteral("Text1"));
    const auto search = [&](const char *text, const char *scope) {
        find->setText(QLatin1String(text));
        // The button named with 0 searches the page on show, the one with 1 all banks.
        dialog.findChild<QRadioButton *>(QLatin1String(scope))->setChecked(true);
        dialog.find_in_column();
    };
    const struct
    {
        const char *text;
        const char *scope;
        int on_show;
        const char *status;
        // From page 3, which has no 146.52, the editor turns to page 0, the first page with a
        // match. From page 1, which has one, it stays although page 0 comes earlier. With no match
        // at all it stays too.
        int shown; // the page on show afterwards
    } cases[] = {
        {"146.52", "Option3D1(0)", 0, "2 cells marked.", 0},
        {"155", "Option3D1(0)", 0, "No match.", 0},
        {"155", "Option3D1(1)", 0, "1 cell marked.", 3},
        {"146.52", "Option3D1(1)", 3, "3 cells marked.", 0},
        {"146.52", "Option3D1(1)", 1, "3 cells marked.", 1}, // a match on show: it stays
        {"999", "Option3D1(1)", 0, "No match.", 0},
    };
    for (const auto &c : cases) {
        // Both are set together, so that the editor's page and the index in the state agree before
        // the search may turn them.
        pages.shown = state.freq_grid_index = c.on_show;
        search(c.text, c.scope);
        // value() returns an empty text for an index out of range, so a search that reported
        // nothing fails the comparison instead of reading outside the list.
        EXPECT_EQ(status.value(status.size() - 1), QLatin1String(c.status)) << c.text << c.scope;
        EXPECT_EQ(pages.shown, c.shown) << c.text << c.scope;
    }
}

// Replace says on the status line what it did, as Find does: "No match." when nothing matched.
TEST_F(FindWindows, TheReplaceSaysWhatItReplaced)
{
    state.freq_grid_index = 0;
    tools::FindReplaceDialog dialog(ws, state, &pages, &grid_ctx);
    QStringList status;
    dialog.set_status_hook([&status](const QString &text) { status << text; });
    // The Alpha Tag column holds a single text, the A of row 1, which gives the last case its one
    // replaced cell.
    dialog.findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentText("Alpha Tag");
    auto *find = dialog.findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *replace = dialog.findChild<QLineEdit *>(QStringLiteral("Text2"));
    // An empty search text replaces nothing and reads as no match, unlike in a find, where it
    // marks the cells that hold more than blanks.
    const std::pair<const char *, const char *> cases[] = {
        {"zzz", "No match."}, {"", "No match."}, {"A", "1 cell replaced."}};
    for (const auto &[text, said] : cases) {
        find->setText(QLatin1String(text));
        replace->setText(QStringLiteral("b"));
        dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        EXPECT_EQ(status.value(status.size() - 1), QLatin1String(said)) << text;
    }
}

TEST_F(FindWindows, TheControlsOutOfSightRunTheirSearchesOnAFreshList)
{
    // Starts with the three frequencies equal across all groups. The searches below give two or
    // three rows, so rows left from an earlier list would show in the count.
    const auto w = run(5);
    ASSERT_EQ(list(*w)->topLevelItemCount(), 3);
    w->relist_frequency_duplicates(); // frequencies in the group on show
    EXPECT_EQ(list(*w)->topLevelItemCount(), 2);
    w->find_subtone_duplicates(); // tone duplicates with subtones, all groups
    EXPECT_EQ(list(*w)->topLevelItemCount(), 2);
    // The channel column holds the sort key: the padded frequency 0146.5200, a 9, page 000 and row
    // 001. The first row listed is therefore row 1 of page 0.
    EXPECT_EQ(
        list(*w)->topLevelItem(0)->text(tools::ColChannel), QStringLiteral("0146.52009000001"));
    w->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("146.5"));
    dialogs.clear();
    w->find_text(); // the text search shows its text first
    EXPECT_EQ(dialogs.messages(), QStringList {"146.5"});
    // 146.5 is contained in all three cells, on page 1 as well as on page 0.
    EXPECT_EQ(list(*w)->topLevelItemCount(), 3);
    // The text box can be filled from code but stays hidden from the user.
    EXPECT_TRUE(w->findChild<QLineEdit *>(QStringLiteral("Text1"))->isHidden());
}

// Saves pictures of both layouts and the dialog when ZOR_SCREENSHOT_DIR names a folder.
TEST_F(FindWindows, Screenshots)
{
    // Empty when the variable is not set, and the test is then skipped, as its result is meant to
    // be looked at.
    const QString folder = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZOR_SCREENSHOT_DIR not set";
    copy_records("FRQ-");
    const auto duplicates = run(12);
    button(*duplicates, "Command6")->click();
    // save() returns false when the file cannot be written, so a folder that does not exist fails
    // the test.
    EXPECT_TRUE(duplicates->grab().save(folder + QStringLiteral("/find_duplicates.png")));
    const auto review = run(8);
    EXPECT_TRUE(review->grab().save(folder + QStringLiteral("/find_review.png")));
    state.freq_grid_index = 0;
    tools::FindReplaceDialog dialog(ws, state, &pages, &grid_ctx);
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("146"));
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/find_dialog.png")));
}

} // namespace
