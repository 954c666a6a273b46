// The group editor driven by keys and clicks, offscreen: the cell editors, their keys and the
// edit bar, moving between cells, the name box and the value switches.
#include "grid_cursor.h"
#include "group_editor_fixture.h"

#include "core/grid_look.h"
#include "grid/grid_access.h"
#include "grid/grid_view.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using test::GroupEditorTest;

namespace {

// Runs the shared fixture with its window shown and page 0's channel grid focused. A test puts the
// cursor on a cell, sends keys to the view, and goes on in whichever cell editor opened, then
// checks the grid, the cursor and the system's changed mark. The three cell editors belong to the
// window, not to a page: tests on other pages' grids type into the same txt_conv.
class GroupKeysTest : public GroupEditorTest
{
protected:
    core::TextGrid *grid = nullptr;
    grid::GridView *view = nullptr;
    QLineEdit *txt_conv = nullptr;
    QComboBox *cmb_conv = nullptr;
    QComboBox *ctc = nullptr;

    // The base fixture must run first: it builds the editor and shows page 0, and a page has no
    // grid views until it is shown. The events are processed so that the focus has settled before
    // a test sends its first key.
    void SetUp() override
    {
        GroupEditorTest::SetUp();
        show();
        grid = editor->channel_grid(0);
        view = editor->view_of(grid);
        txt_conv = editor->findChild<QLineEdit *>("txt_conv");
        cmb_conv = editor->findChild<QComboBox *>("cmb_conv");
        ctc = editor->findChild<QComboBox *>("ctc");
        view->setFocus();
        QApplication::processEvents();
    }

    // These two act on page 0's channel grid; tests on another page's grid call the test::
    // versions with that grid.
    void go(int row, const char *title) { test::go(*grid, row, title); }
    QString cell(int row, const char *title) const { return test::cell(*grid, row, title); }
    void keys(QWidget *target, const char *text) { QTest::keyClicks(target, text); }
};

} // namespace

TEST_F(GroupKeysTest, TypingOnACellOpensTheTextEditorAndTabCommits)
{
    // A letter cannot begin a frequency, so A opens no box, leaves the cell alone and does not
    // mark the system as changed.
    go(2, "Frequency");
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_FALSE(txt_conv->isVisible());
    EXPECT_EQ(cell(2, "Frequency"), "154.2800");
    EXPECT_FALSE(ws.system_changed(1));

    QTest::keyClick(view, Qt::Key_4);
    ASSERT_TRUE(txt_conv->isVisible());
    // The key that opens the box replaces the old text instead of being added to it.
    EXPECT_EQ(txt_conv->text(), "4");
    EXPECT_EQ(txt_conv->maxLength(), 16);
    EXPECT_EQ(txt_conv->geometry(), view->visualRect(view->cursor_index()));
    // The box drops the x and the comma as they are typed: "4" followed by "6x,0.5" leaves
    // "460.5".
    keys(txt_conv, "6x,0.5");
    EXPECT_EQ(txt_conv->text(), "460.5");
    EXPECT_EQ(cell(2, "Frequency"), "460.5000"); // the cell follows the box, normalised
    QTest::keyClick(txt_conv, Qt::Key_Tab);
    EXPECT_FALSE(txt_conv->isVisible());
    EXPECT_EQ(cell(2, "Frequency"), "460.5000");
    // Tab commits and moves one column right in the same row, from Frequency (1) to Alpha Tag (2).
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_TRUE(ws.system_changed(1));
}

// A text pasted into the frequency box that the frequency rule would turn into another number
// stays as pasted, marked, and leaving the cell says which row holds it.
TEST_F(GroupKeysTest, APastedFrequencyThatIsNoNumberStaysAsPastedAndIsToldOnLeaving)
{
    go(2, "Frequency");
    QTest::keyClick(view, Qt::Key_4);
    ASSERT_TRUE(txt_conv->isVisible());
    QApplication::clipboard()->setText(QStringLiteral("1e308"));
    // Selecting everything makes the paste replace the "4" that opened the box; otherwise the text
    // would be "41e308".
    txt_conv->selectAll();
    txt_conv->paste();
    EXPECT_EQ(txt_conv->text(), "1e308");
    EXPECT_EQ(cell(2, "Frequency"), "1e308");
    // Nothing is reported while the box is still open, though the cell already holds the text; the
    // message comes with the Tab below.
    EXPECT_TRUE(dialogs.messages().isEmpty());

    QTest::keyClick(txt_conv, Qt::Key_Tab);
    EXPECT_FALSE(txt_conv->isVisible());
    EXPECT_EQ(cell(2, "Frequency"), "1e308");
    const int col = grid->column_of(QStringLiteral("Frequency"));
    EXPECT_EQ(grid->cell_back_color(2, col), core::wrong_value_color);
    EXPECT_EQ(dialogs.messages(),
        QStringList {"Row 2: The frequency \"1e308\" is not a number from 25 to 1300 MHz.\nThe "
                     "text stays as it is, marked, until it is a frequency."});
}

// A page filled without records leaves its grid's cursor on the title row. The first click on
// a data cell and the keys typed after it edit that cell, and no key ever writes the titles.
TEST_F(GroupKeysTest, AFreshPageTakesTheFirstClickAndKeysWithoutTouchingTheTitles)
{
    // Neither group has channel records, so their pages start empty. The second fill is needed for
    // the editor to take up groups added after SetUp.
    ws.tv_data.add_child("SYS-001", "GRP-001-01", "GIN,type,Ops,None,0,,,0,1");
    ws.tv_data.add_child("SYS-001", "GRP-001-03", "GIN,type,Air,None,0,,,0,1");
    editor->fill(1, browser::PageKind::Channel);
    const QStringList titles = editor->channel_grid(1)->row_texts(0);
    // The focus widget is looked up again for each key, because the first key opens the text box
    // and the rest must go there and not to the view.
    const auto type = [](const char *text) {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
    };
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

    // Each way of starting gets a page of its own, 1 with a click and 3 without, since the first
    // round leaves its page with a moved cursor and filled cells.
    for (const bool click : {true, false}) {
        const int page = click ? 1 : 3;
        editor->show_page(page);
        QApplication::processEvents();
        core::TextGrid *fresh = editor->channel_grid(page);
        grid::GridView *shown = editor->view_of(fresh);
        // The case under test depends on this start: if the cursor were already on a data cell,
        // the checks below would prove nothing about the title row.
        ASSERT_EQ(std::make_pair(fresh->row(), fresh->col()), std::make_pair(0, 0));
        shown->setFocus();
        if (click) {
            // The model leaves out the title row and the number column, so its index (0, 0) is the
            // grid's cell (1, 1).
            const QModelIndex first = shown->model()->index(0, 0);
            QTest::mouseClick(
                shown->viewport(), Qt::LeftButton, {}, shown->visualRect(first).center());
            EXPECT_EQ(std::make_pair(fresh->row(), fresh->col()), std::make_pair(1, 1));
        }
        // Without a click the keys go to the cell the view frames for the cursor: the first one.
        type("1301");
        press(Qt::Key_Tab);
        type("Fire Ops");
        press(Qt::Key_Tab);
        // Compared with the copy taken before any input, so a key that landed in the title row
        // would show here.
        EXPECT_EQ(fresh->row_texts(0), titles) << page;
        EXPECT_EQ(test::cell(*fresh, 1, "Frequency"), "1301.0000") << page;
        EXPECT_EQ(test::cell(*fresh, 1, "Alpha Tag"), "Fire Ops") << page;
        // The first column goes on taking input.
        press(Qt::Key_Return);
        // The two Tabs took the cursor away from the Frequency column, so it is put back there,
        // one row down.
        test::go(*fresh, 2, "Frequency");
        type("460.5");
        press(Qt::Key_Return);
        EXPECT_EQ(test::cell(*fresh, 2, "Frequency"), "460.5000") << page;
    }
}

TEST_F(GroupKeysTest, EnterCommitsAndGoesDownUpAndDownCommitToo)
{
    go(1, "Alpha Tag");
    // Backspace opens the box on the cell's present text less its last character, unlike a typed
    // character, which replaces the text: "Engine 1" becomes "Engine ".
    QTest::keyClick(view, Qt::Key_Backspace);
    ASSERT_TRUE(txt_conv->isVisible());
    EXPECT_EQ(txt_conv->text(), "Engine ");
    // The box refuses the equals sign, so "9=" adds just the 9.
    keys(txt_conv, "9=");
    QTest::keyClick(txt_conv, Qt::Key_Return);
    EXPECT_EQ(cell(1, "Alpha Tag"), "Engine 9");
    EXPECT_EQ(grid->row(), 2);

    QTest::keyClick(view, Qt::Key_Z);
    // Up leaves the box as Enter does but moves a row up. The z typed before it replaced
    // "Dispatch" as a whole.
    QTest::keyClick(txt_conv, Qt::Key_Up);
    EXPECT_EQ(cell(2, "Alpha Tag"), "z");
    EXPECT_EQ(grid->row(), 1);

    // Enter on the grid itself only moves down.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(txt_conv->isVisible());
    EXPECT_EQ(grid->row(), 2);
}

TEST_F(GroupKeysTest, EscapeRestoresTheCellAndTheChangedState)
{
    // Escape must put the changed mark back to what it was before the edit, not simply clear it,
    // so the edit is tried on an unmarked and on a marked system.
    for (const bool marked_before : {false, true}) {
        ws.clear_all_changes();
        if (marked_before)
            ws.mark_changed(1);
        // In the second round the cursor is already on this cell, so go() steps to row 1 and back.
        // That enters the cell afresh, and Escape restores the value found on entering.
        go(2, "Frequency");
        QTest::keyClick(view, Qt::Key_1);
        keys(txt_conv, "46");
        // The cell follows the box while it is open ("1" and "46" give 146.0000), so Escape has a
        // written value to undo.
        EXPECT_EQ(cell(2, "Frequency"), "146.0000");
        QTest::keyClick(txt_conv, Qt::Key_Escape);
        EXPECT_FALSE(txt_conv->isVisible());
        EXPECT_EQ(cell(2, "Frequency"), "154.2800");
        EXPECT_EQ(ws.system_changed(1), marked_before);
    }
    // A name longer than 16 characters is cut on the name column.
    grid->set_text(3, 2, "ABCDEFGHIJKLMNOPQRST");
    // The text was set directly in the grid, past the box's limit. Going by way of row 4 makes
    // sure that row 3 is entered after the long text is in place.
    go(4, "Alpha Tag");
    go(3, "Alpha Tag");
    QTest::keyClick(view, Qt::Key_X);
    QTest::keyClick(txt_conv, Qt::Key_Escape);
    // Of the 20 letters A to T the first 16 remain, so Escape gives back the cut name and not the
    // text as it was set.
    EXPECT_EQ(cell(3, "Alpha Tag"), "ABCDEFGHIJKLMNOP");
}

TEST_F(GroupKeysTest, ListEditorWritesOnEnterAndRestoresOnEscape)
{
    go(1, "Mode");
    QTest::keyClick(view, Qt::Key_X); // typing does nothing here
    EXPECT_FALSE(cmb_conv->isVisible());
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_TRUE(cmb_conv->isVisible());
    EXPECT_EQ(cmb_conv->currentText(), "FM");
    // The list has a minimum width of 1000 twips, whatever the width of its column.
    EXPECT_GE(cmb_conv->width(), core::twips_to_pixels(1000));
    // Setting the index from code does not emit activated(), so here it is Enter that takes the
    // choice over into the cell.
    cmb_conv->setCurrentIndex(cmb_conv->findText("NFM"));
    QTest::keyClick(cmb_conv, Qt::Key_Return);
    EXPECT_FALSE(cmb_conv->isVisible());
    EXPECT_EQ(cell(1, "Mode"), "NFM");

    ws.clear_all_changes();
    // Leaving the cell and coming back makes "NFM" the value that Escape will restore; without
    // this step the edit above would still belong to the same visit.
    go(2, "Mode");
    go(1, "Mode");
    QTest::keyClick(view, Qt::Key_F2);
    cmb_conv->setCurrentIndex(cmb_conv->findText("AM"));
    // Emitted by hand to stand for a user's pick. The cell takes the value at once, before Enter,
    // and so Escape has something to undo.
    Q_EMIT cmb_conv->activated(cmb_conv->currentIndex());
    EXPECT_EQ(cell(1, "Mode"), "AM");
    QTest::keyClick(cmb_conv, Qt::Key_Escape);
    EXPECT_EQ(cell(1, "Mode"), "NFM");
    EXPECT_FALSE(ws.system_changed(1));

    // Delete empties the list's text; Enter then empties the cell.
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClick(cmb_conv, Qt::Key_Delete);
    // Tab commits the emptied list just as Enter would.
    QTest::keyClick(cmb_conv, Qt::Key_Tab);
    EXPECT_EQ(cell(1, "Mode"), "");
}

TEST_F(GroupKeysTest, ToneEditorTypesAhead)
{
    go(2, "PL/DPL");
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_TRUE(ctc->isVisible());
    EXPECT_EQ(ctc->itemText(0), "Search");
    // The lookahead works on what has been typed so far, so the box is emptied to start from
    // nothing.
    ctc->lineEdit()->clear();
    QTest::keyClick(ctc, Qt::Key_1);
    EXPECT_EQ(ctc->currentText(), "100.0");
    // The completed part is left selected, so that the next key replaces it: "1" finds 100.0 with
    // "00.0" selected, then 5 makes "15" and finds 151.4.
    EXPECT_EQ(ctc->lineEdit()->selectedText(), "00.0");
    QTest::keyClick(ctc, Qt::Key_5);
    EXPECT_EQ(ctc->currentText(), "151.4");
    EXPECT_EQ(cell(2, "PL/DPL"), "151.4");
    QTest::keyClick(ctc, Qt::Key_C);
    EXPECT_EQ(ctc->currentText(), "151.4"); // no tone starts with "1C"
    QTest::keyClick(ctc, Qt::Key_Return);
    EXPECT_FALSE(ctc->isVisible());
    EXPECT_EQ(cell(2, "PL/DPL"), "151.4");
}

TEST_F(GroupKeysTest, ValueKeysAndSwitchesActOnTheGrid)
{
    go(1, "LockOut");
    // The arguments are first row, first column, last row, last column: LockOut (column 3) on rows
    // 1 to 3. Row 3 has no channel record and takes the value all the same.
    grid->select(1, 3, 3, 3);
    QTest::keyClick(view, Qt::Key_L);
    EXPECT_EQ(QStringList({cell(1, "LockOut"), cell(2, "LockOut"), cell(3, "LockOut")}),
        QStringList({"On", "On", "On"}));
    EXPECT_TRUE(ws.system_changed(1));

    ws.clear_all_changes();
    go(2, "LockOut");
    // Row 2 is "On" from the key above, and each double click switches it once, so the values run
    // Off, On, Off. A double click counted twice would leave the cell as it was.
    for (const char *expected : {"Off", "On", "Off"}) {
        QTest::mouseDClick(
            view->viewport(), Qt::LeftButton, {}, view->visualRect(view->cursor_index()).center());
        EXPECT_EQ(cell(2, "LockOut"), QString::fromLatin1(expected));
    }
    EXPECT_TRUE(ws.system_changed(1));
}

TEST_F(GroupKeysTest, TalkgroupKeysOverASelection)
{
    // Both indices follow the fill to the trunked system. Page 1 is shown because that system's
    // only group is number 1.
    state.current_system_index = state.loaded_system_index = 2;
    editor->fill(2, browser::PageKind::Talkgroup);
    editor->show_page(1);
    core::TextGrid *tg = editor->talkgroup_grid(1);
    grid::GridView *tv = editor->view_of(tg);
    tv->setFocus();
    tg->set_cursor(1, 1);
    tg->select(1, 1, 3, 1);
    QApplication::processEvents();
    QTest::keyClick(tv, Qt::Key_I);
    // The key opens the box on the cursor's cell, which holds just the "i" so far, while the other
    // selected rows get a complete value, "i00000", at once.
    EXPECT_EQ(tg->text(1, 1), "i");
    EXPECT_EQ(tg->text(2, 1), "i00000");
    EXPECT_EQ(tg->text(3, 1), "i00000");
    ASSERT_TRUE(txt_conv->isVisible());
    EXPECT_EQ(txt_conv->maxLength(), 9);
    // The point is dropped, so the typed "i" and "12.3" give "i123". The box's limit here is 9
    // characters, against 16 in the frequency column.
    keys(txt_conv, "12.3");
    QTest::keyClick(txt_conv, Qt::Key_Return);
    EXPECT_EQ(tg->text(1, 1), "i123");

    // The keypad's 9 is a digit.
    tg->set_cursor(4, 1);
    QApplication::processEvents();
    // Qt reports a keypad digit with an extra modifier; a check for keys without modifiers would
    // lose it.
    QTest::keyClick(tv, Qt::Key_9, Qt::KeypadModifier);
    EXPECT_EQ(txt_conv->text(), "9");
}

TEST_F(GroupKeysTest, TabMovesAlongTheRowAndOnToTheNext)
{
    // A width of 0 hides column 5, so Tab from column 4 must land on 6 and Shift+Tab must come
    // back to 4.
    grid->set_col_width(5, 0);
    go(4, "PL/DPL");
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(grid->col(), 6); // past the hidden column
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->col(), 4);
    // Record is column 17, the last one: Tab wraps to column 1 of the next row, and Shift+Tab from
    // there returns to column 17 of row 4.
    go(4, "Record");
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(grid->row(), 5);
    EXPECT_EQ(grid->col(), 1);
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->col(), 17);
    // On the last cell of the last row there is nowhere to go on to, and Tab leaves the cursor
    // where it is instead of wrapping to the top.
    grid->set_cursor(grid->rows() - 1, 17);
    QApplication::processEvents();
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(grid->row(), grid->rows() - 1);
    EXPECT_EQ(grid->col(), 17);
    // With the last column hidden (as "DMR Tslot" is for most trunked types) Tab still goes on
    // from the last shown column to the next row, and Shift+Tab back to that column.
    grid->set_col_width(17, 0);
    go(4, "Volume Offset");
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(std::make_pair(grid->row(), grid->col()), std::make_pair(5, 1));
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(std::make_pair(grid->row(), grid->col()), std::make_pair(4, 16));
}

TEST_F(GroupKeysTest, EditBarWritesIntoTheSelection)
{
    auto *edit_text = editor->findChild<QLineEdit *>("edit_text");
    go(1, "Frequency");
    // The bar starts with the text of the cursor's cell. Which of its panels is shown depends on
    // the column: editpic(3) for Frequency, editpic(1) for Volume Offset further down.
    EXPECT_EQ(edit_text->text(), "154.4300");
    EXPECT_TRUE(editor->findChild<QWidget *>("editpic(3)")->isVisibleTo(editor.get()));
    grid->select(1, 1, 3, 1);
    edit_text->clear();
    // The bar filters keys as the cell's own box does: the letter is dropped and "155.5" remains.
    keys(edit_text, "15a5.5");
    EXPECT_EQ(edit_text->text(), "155.5");
    QTest::keyClick(edit_text, Qt::Key_Return);
    // Enter writes the normalised value into each selected row and empties the bar, ready for the
    // next value.
    EXPECT_EQ(edit_text->text(), "");
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(grid->text(r, 1), "155.5000") << r;
    // A value the column's rules refuse changes no cell.
    keys(edit_text, ".");
    QTest::keyClick(edit_text, Qt::Key_Return);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(grid->text(r, 1), "155.5000") << r;
    // The refusal is told by a beep; the count is a lower bound, so further beeps do not fail the
    // test.
    EXPECT_GE(dialogs.count(test::DialogCall::Beep), 1);

    ws.clear_all_changes();
    go(1, "Volume Offset");
    EXPECT_TRUE(editor->findChild<QWidget *>("editpic(1)")->isVisibleTo(editor.get()));
    grid->select(1, 16, 2, 16);
    auto *plus_two = editor->findChild<QRadioButton *>("opt_setbar(5)");
    // The button is found by its index, so its caption is checked first; otherwise a reordered bar
    // would show up as a puzzling cell value.
    ASSERT_EQ(plus_two->text(), "2");
    plus_two->click();
    EXPECT_EQ(grid->text(1, 16), "2");
    EXPECT_EQ(grid->text(2, 16), "2");
    EXPECT_TRUE(ws.system_changed(1));
}

// The group (quick key 3, locked out) is labelled by its bare name, as the browser's rebuild
// labels it, and its tab follows the name while it is typed.
TEST_F(GroupKeysTest, NameBoxFiltersKeysAndRenamesTheBrowserLabelAndTab)
{
    auto *name = editor->findChild<QLineEdit *>("grp_text(0)");
    auto *tabs = editor->findChild<QTabWidget *>("banktab2");
    name->clear();
    // Emptying the name box may itself set labels, so the list is cleared afterwards and last()
    // below comes from the typing.
    labels.clear();
    ws.clear_all_changes();
    // The comma and the quote are refused, which leaves "Fire". A comma in a name would split the
    // record's comma-separated fields.
    keys(name, "Fi,r\"e");
    EXPECT_EQ(name->text(), "Fire");
    EXPECT_EQ(labels.last(), "GRP-001-00=Fire");
    EXPECT_EQ(tabs->tabText(0), "Fire");
    EXPECT_EQ(name->toolTip(), "# chars: 4");
    EXPECT_TRUE(ws.system_changed(1));

    auto *quick_key = editor->findChild<QComboBox *>("cmb_grp_qk(0)");
    quick_key->setCurrentIndex(quick_key->findText("7"));
    // Choosing an index from code does not emit activated(), so the signal is sent by hand to act
    // as a user's pick.
    Q_EMIT quick_key->activated(quick_key->currentIndex());
    editor->findChild<QCheckBox *>("chk_grp_lo(0)")->click();
    // Neither the new quick key nor the switched lockout may add anything to the label.
    EXPECT_EQ(labels.last(), "GRP-001-00=Fire");
}

TEST_F(GroupKeysTest, RightButtonOpensThePopup)
{
    const QPoint at = view->visualRect(view->cursor_index()).center();
    // A left press in the same place comes first, to show that it is the button and not the spot
    // that opens the popup.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(editor->grid_popup()->isVisible());
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(editor->grid_popup()->isVisible());
    // Hidden again before the test ends, so that an open popup does not hold on to mouse and
    // keyboard input.
    editor->grid_popup()->hide();
    EXPECT_EQ(editor->grid_popup()->actions().first()->text(), "Edit  (F2)");
}

TEST_F(GroupKeysTest, PopupCaseCommandsChangeTheSelectedTagsOnly)
{
    const int col = grid->column_of(QStringLiteral("Alpha Tag"));
    // Runs the popup action whose caption matches exactly. With no match nothing is triggered, and
    // the cell checks after the call fail.
    const auto run = [this](const char *caption) {
        for (QAction *action : editor->grid_popup()->actions()) {
            if (action->text() == QLatin1String(caption))
                action->trigger();
        }
    };
    grid->select(1, col, 1, col);
    run("Lower Case");
    EXPECT_EQ(cell(1, "Alpha Tag"), "engine 1");
    EXPECT_EQ(cell(2, "Alpha Tag"), "Dispatch");
    run("Upper Case");
    EXPECT_EQ(cell(1, "Alpha Tag"), "ENGINE 1");
    // Row 1 holds "ENGINE 1" by now and becomes "Engine 1"; "Dispatch" already has that form, so
    // being selected does not alter it.
    grid->select(1, col, 2, col);
    run("Special Case (Sample Text)");
    EXPECT_EQ(cell(1, "Alpha Tag"), "Engine 1");
    EXPECT_EQ(cell(2, "Alpha Tag"), "Dispatch");
}

TEST_F(GroupKeysTest, APageGetsItsGridViewsWhenFirstShownAndTheyEditItsGrid)
{
    // Page 2 was filled but never shown: its grids hold the rows, it has no views yet.
    core::TextGrid *police = editor->channel_grid(2);
    EXPECT_EQ(police->text(1, 1), "155.1000");
    EXPECT_EQ(editor->findChild<grid::GridView *>("convgrid(2)"), nullptr);
    EXPECT_EQ(editor->findChild<grid::GridView *>("trunkgrid(2)"), nullptr);

    editor->show_page(2);
    QApplication::processEvents();
    auto *shown = editor->findChild<grid::GridView *>("convgrid(2)");
    auto *other = editor->findChild<grid::GridView *>("trunkgrid(2)");
    ASSERT_NE(shown, nullptr);
    // Showing the page creates both of its views, though just the one for the current page kind is
    // visible.
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(shown->grid(), police);
    // The title row is the view's header and not a model row, hence one row fewer than the grid.
    EXPECT_EQ(shown->model()->rowCount(), police->rows() - 1);
    EXPECT_EQ(shown->model()->index(0, 0).data().toString(), "155.1000");
    EXPECT_EQ(editor->view_of(police), shown);

    // The new view edits like the first page's.
    shown->setFocus();
    police->set_cursor(1, 1);
    QApplication::processEvents();
    // The shared box has to follow the focused view to this page's grid: "4" and "60.5" become
    // 460.5000 in group 2.
    QTest::keyClick(shown, Qt::Key_4);
    ASSERT_TRUE(txt_conv->isVisible());
    keys(txt_conv, "60.5");
    QTest::keyClick(txt_conv, Qt::Key_Return);
    EXPECT_EQ(police->text(1, 1), "460.5000");
    EXPECT_TRUE(ws.system_changed(1));

    // Changing the kind swaps the two existing views of the page; it does not need the page to be
    // shown again.
    editor->set_page_kind(browser::PageKind::Talkgroup);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(other->isVisible());
}

TEST_F(GroupKeysTest, EscapeOnAPageShownLateRestoresTheCellItsCursorWasOn)
{
    // The cursor stands on a cell before the page has its views; that cell counts as entered
    // when they come, and Escape gives its value back.
    core::TextGrid *police = editor->channel_grid(2);
    // Set before show_page() on purpose: no view exists yet that could notice the cursor entering
    // the cell.
    police->set_cursor(1, police->column_of(QStringLiteral("Alpha Tag")));
    editor->show_page(2);
    QApplication::processEvents();
    grid::GridView *shown = editor->view_of(police);
    shown->setFocus();
    QApplication::processEvents();
    // X replaces the text and F2 opens it as it is, so the cell reads "xyz" or "Car 1yz" before
    // Escape. The cursor stays put between the rounds, which shows that the value to restore
    // outlives the first Escape.
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_F2}) {
        QTest::keyClick(shown, key);
        ASSERT_TRUE(txt_conv->isVisible());
        keys(txt_conv, "yz");
        EXPECT_NE(test::cell(*police, 1, "Alpha Tag"), "Car 1");
        QTest::keyClick(txt_conv, Qt::Key_Escape);
        EXPECT_EQ(test::cell(*police, 1, "Alpha Tag"), "Car 1") << int(key);
    }
}

// Every row shows its own number from 1, the number its record keeps in a file: on a fresh
// talkgroup page, after a sort by a title and after rows were inserted.
TEST_F(GroupKeysTest, RowsCountFromOneWhateverChangesThem)
{
    // Checks the number in the grid's column 0 and, given a view, the row header as well. Model
    // row r - 1 is grid row r. Pass null for a page that has no view yet.
    const auto numbered_from_one = [](const core::TextGrid &g, grid::GridView *v) {
        for (int r = 1; r < g.rows(); ++r) {
            if (g.text(r, 0) != QString::number(r)
                || (v && v->model()->headerData(r - 1, Qt::Vertical) != QString::number(r)))
                return false;
        }
        return true;
    };
    // System 1 has no group 5, yet that page's talkgroup grid must be numbered too.
    EXPECT_TRUE(numbered_from_one(*editor->talkgroup_grid(5), nullptr));

    QHeaderView *titles = view->horizontalHeader();
    // Sorted twice by the same title, so that sorting rows which are already sorted is covered as
    // well. The point lies 5 pixels inside the first column's title.
    for (int sort = 0; sort < 2; ++sort) {
        QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {},
            QPoint(titles->sectionViewportPosition(0) + 5, titles->height() / 2));
        EXPECT_TRUE(numbered_from_one(*grid, view)) << sort;
        EXPECT_FALSE(txt_conv->isVisible());
    }
    // The title row and 25 channel rows: sorting moves rows but neither adds nor drops any.
    EXPECT_EQ(grid->rows(), 26);

    // Two rows are selected, and the command inserts as many as are selected: 26 rows become 28.
    grid->select(2, 1, 3, 1);
    for (QAction *action : editor->grid_popup()->actions()) {
        if (action->text() == QLatin1String("Insert Line"))
            action->trigger();
    }
    EXPECT_EQ(grid->rows(), 28);
    EXPECT_TRUE(numbered_from_one(*grid, view));
}
