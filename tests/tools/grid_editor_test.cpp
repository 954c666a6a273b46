// The table editor: the trunk frequency table as it opens, the toolbar's placing, the window's
// layout, and editing as key and mouse sequences: live preview, Escape, Tab, Enter, the arrows,
// Tab at both ends, Del, the menus, the toolbar and Paste Frequencies. Nothing is stored.
#include "grid/grid_view.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"
#include "tools/grid_editor.h"
#include "tools/grid_editor_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The shared state carries the running position from call to call, so the order of these calls
// matters. A picture of 0 makes a separator that takes 180 twips (300 to 480), while a button
// takes 450 (480 to 930). A last argument of 0 means "after the previous item".
TEST(TableToolbar, ItemsArePlacedAfterThePreviousOneOrWhereAsked)
{
    tools::ToolbarState row1;
    const tools::ToolbarItem separator = tools::place_toolbar_item(row1, 1, 0, 0);
    const tools::ToolbarItem button = tools::place_toolbar_item(row1, 1, 5, 0);
    const tools::ToolbarItem next = tools::place_toolbar_item(row1, 1, 3, 0);
    EXPECT_EQ(separator.kind, tools::ToolbarItem::Separator);
    EXPECT_EQ(separator.left, 300);
    EXPECT_EQ(button.kind, tools::ToolbarItem::Button);
    EXPECT_EQ(button.left, 480);
    EXPECT_EQ(next.left, 930);
    EXPECT_EQ(next.top, 100);

    // A non-zero last argument overrides the running position for this item. The state then stands
    // at 2930, not at 2000 plus a button's 450, so a caller can't work out the next place from the
    // item alone.
    const tools::ToolbarItem placed = tools::place_toolbar_item(row1, 1, 8, 2000);
    EXPECT_EQ(placed.left, 2000);
    EXPECT_EQ(row1.left, 2930);
    // A negative picture places nothing but still counts and moves on.
    EXPECT_EQ(tools::place_toolbar_item(row1, 1, -1, 0).kind, tools::ToolbarItem::Nothing);
    // The separator, the three buttons and the item that placed nothing make five; the last still
    // moved the position by 450, from 2930 to 3380.
    EXPECT_EQ(row1.item_count, 5);
    EXPECT_EQ(row1.left, 3380);

    // Row 2 keeps its position in a field of its own, left_row2, and its items sit 480 twips below
    // those of row 1 (580 against 100).
    tools::ToolbarState row2;
    EXPECT_EQ(tools::place_toolbar_item(row2, 2, 1, 0).top, 580);
    EXPECT_EQ(row2.left_row2, 300);
}

TEST(TableWindowLayout, FollowsTheWindowSize)
{
    // The sizes are in twips and are those the window opens with. At this size the grid is 100
    // smaller than its panel both ways (4775 to 4675, 8330 to 8230), and Cancel lies 1300 to the
    // left of Ok.
    const tools::TableWindowLayout l = tools::table_window_layout(5000, 10500);
    EXPECT_EQ(l.panel_width, 4775);
    EXPECT_EQ(l.ok_left, 3575);
    EXPECT_EQ(l.cancel_left, 2275);
    EXPECT_EQ(l.strip_top, 9035);
    EXPECT_EQ(l.panel_height, 8330);
    EXPECT_EQ(l.grid_width, 4675);
    EXPECT_EQ(l.grid_height, 8230);
}

// Keys go straight to a widget: to view() to start an edit or move the cursor, and to box() once
// the edit box is open. Each test gets a window of its own, so cell values carry over between the
// steps of one test but not between tests.
class TableEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w = std::make_unique<tools::GridEditorWindow>();
        w->show();
        w->activateWindow();
        // Focus changes need an active window, so a failure here stops the test before its body
        // runs instead of letting the key steps fail confusingly.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), test::patience_ms));
        w->grid_view()->setFocus();
    }
    core::TextGrid &table() { return w->table(); }
    QWidget *view() { return w->grid_view(); }
    QLineEdit *box() { return w->edit_box(); }
    // Row 0 holds the titles and column 0 the index, so frequencies start at row 1 of column 1.
    QString cell(int row) { return table().text(row, 1); }
    QAction *menu_item(const char *name) { return w->findChild<QAction *>(QLatin1String(name)); }
    QToolButton *toolbar_button(int n)
    {
        return w->findChild<QToolButton *>(QStringLiteral("Image1(%1)").arg(n));
    }
    // Moves the cursor through the table rather than by keys, then lets pending events run before
    // the next key or click is sent.
    void go_to(int row)
    {
        table().set_cursor(row, 1);
        QApplication::processEvents();
    }
    // The edit box must already be open, which is why the tests send the first character to view()
    // and the rest through here.
    void type_in_box(const char *keys)
    {
        for (const char *k = keys; *k; ++k)
            QTest::keyClick(box(), *k);
    }

    // Members are destroyed in reverse order, so the window goes before the scripted dialogs and
    // the environment it runs in. Keep w last.
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<tools::GridEditorWindow> w;
};

TEST_F(TableEditor, OpensOnAnEmptyTrunkFrequencyTable)
{
    EXPECT_EQ(w->windowTitle(), "Trunkfrequency Editor");
    // There are 15 twips to a pixel, and the integer division gives 333 by 700 pixels.
    EXPECT_EQ(w->size(), QSize(5000 / 15, 10500 / 15));
    // One title row plus 32 frequency rows.
    EXPECT_EQ(table().rows(), 33);
    EXPECT_EQ(table().cols(), 2);
    EXPECT_EQ(table().title(0), "Index");
    EXPECT_EQ(table().title(1), "Frequency");
    for (int r = 1; r <= 32; ++r) {
        EXPECT_EQ(table().text(r, 0), QString::number(r));
        EXPECT_EQ(cell(r), "");
    }
    EXPECT_FALSE(box()->isVisible());
    // The five buttons at 300, 750, 1200, 1650 and 2100 twips.
    const char *tips[] = {"Cut", "Copy", "Paste", "Move Channel Up", "Move Channel Down"};
    const char *keys[] = {"K5", "K3", "K28", "K1", "K8"};
    for (int n = 1; n <= 5; ++n) {
        QToolButton *button = toolbar_button(n);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->x(), (300 + 450 * (n - 1)) / 15);
        EXPECT_EQ(button->toolTip(), QLatin1String(tips[n - 1]));
        EXPECT_EQ(button->property("Tag").toString(), QLatin1String(keys[n - 1]));
    }
    const QPushButton *ok = w->findChild<QPushButton *>("Command1");
    const QPushButton *cancel = w->findChild<QPushButton *>("Command2");
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_LT(cancel->x(), ok->x());
}

TEST_F(TableEditor, TypingShowsTheNormalisedValueAndEscapeRestoresTheCell)
{
    // The old value must be there before the edit starts, as it is what Escape has to bring back.
    table().set_text(3, 1, "851.0125");
    go_to(3);
    QTest::keyClick(view(), '4');
    EXPECT_TRUE(box()->isVisible());
    // The key that opens the edit replaces the old text instead of adding to it. The cell shows a
    // lone "4" as typed, but "406" becomes "406.0000" while the box keeps the plain text.
    EXPECT_EQ(box()->text(), "4");
    EXPECT_EQ(cell(3), "4");
    type_in_box("06");
    EXPECT_EQ(box()->text(), "406");
    EXPECT_EQ(cell(3), "406.0000");
    QTest::keyClick(box(), '/'); // refused in the box
    QTest::keyClick(box(), ' ');
    EXPECT_EQ(box()->text(), "406");
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(cell(3), "851.0125");
    EXPECT_TRUE(w->isVisible()); // Escape does not close the window
}

TEST_F(TableEditor, TheKeysThatCloseTheEditBox)
{
    // Tab: the text as typed.
    go_to(1);
    QTest::keyClick(view(), '1');
    type_in_box("23");
    QTest::keyClick(box(), Qt::Key_Tab);
    EXPECT_FALSE(box()->isVisible());
    // The live value of three digits would carry four decimals, as "406" does, so a plain "123"
    // shows that Tab writes the box's text back unchanged. The Backspace steps at the end rely on
    // this value.
    EXPECT_EQ(cell(1), "123");
    EXPECT_EQ(table().row(), 1);
    // Enter: normalised, then the next row.
    go_to(2);
    QTest::keyClick(view(), '1');
    type_in_box("54.43");
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(cell(2), "154.4300");
    // The cursor has moved on to row 3, where the next edit starts without a go_to.
    EXPECT_EQ(table().row(), 3);
    EXPECT_FALSE(box()->isVisible());
    // Down and Up: normalised, then the row below or above.
    QTest::keyClick(view(), '4');
    type_in_box("60");
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(cell(3), "460.0000");
    EXPECT_EQ(table().row(), 4);
    QTest::keyClick(view(), '4');
    type_in_box("61");
    QTest::keyClick(box(), Qt::Key_Up);
    EXPECT_EQ(cell(4), "461.0000");
    EXPECT_EQ(table().row(), 3);
    // Losing the focus: the live value stays.
    QTest::keyClick(view(), '4');
    type_in_box("62");
    // Only the focus moves; the button isn't clicked, so the window stays open and the edit ends
    // without a key.
    w->findChild<QPushButton *>("Command2")->setFocus();
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(cell(3), "462.0000");
    // Backspace removes the character before the caret from the cell too.
    go_to(1);
    // Backspace on the table opens the box on the cell's text less its last character: "123", left
    // in row 1 by Tab, becomes "12".
    QTest::keyClick(view(), Qt::Key_Backspace);
    EXPECT_EQ(box()->text(), "12");
    EXPECT_EQ(cell(1), "12");
    QTest::keyClick(box(), Qt::Key_Home);
    // Home and Right put the caret after the "1", so Backspace removes that and leaves "2", not
    // the last character.
    QTest::keyClick(box(), Qt::Key_Right);
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_EQ(box()->text(), "2");
    EXPECT_EQ(cell(1), "2");
}

TEST_F(TableEditor, KeysOnTheTable)
{
    table().set_text(1, 1, "851.0125");
    go_to(1);
    QTest::keyClick(view(), 'a'); // letters do nothing on the frequency column
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(cell(1), "851.0125");
    QTest::keyClick(view(), Qt::Key_Return); // down, no edit box
    EXPECT_EQ(table().row(), 2);
    EXPECT_FALSE(box()->isVisible());
    QTest::keyClick(view(), Qt::Key_Tab);
    EXPECT_EQ(table().row(), 3);
    // From row 3 the three steps go to 2, then 1, then stay at 1 without moving to the index
    // column.
    QTest::keyClick(view(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_Tab, Qt::ShiftModifier); // row 1 stays
    EXPECT_EQ(table().row(), 1);
    EXPECT_EQ(table().col(), 1);
    go_to(32);
    QTest::keyClick(view(), Qt::Key_Tab); // the last row stays; Tab adds no row
    EXPECT_EQ(table().row(), 32);
    EXPECT_EQ(table().rows(), 33);
    // Enter and Tab differ at the end of the table: Tab left 33 rows, Enter makes 34 and puts the
    // cursor on the new row 33.
    QTest::keyClick(view(), Qt::Key_Return); // Enter on the last row adds one
    EXPECT_EQ(table().rows(), 34);
    EXPECT_EQ(table().row(), 33);
    QTest::keyClick(view(), '/'); // not above "9": an edit holding "/"
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->text(), "/");
    EXPECT_EQ(cell(33), "/");
    QTest::keyClick(box(), Qt::Key_Escape);
    // F2 opens the box on the cell's present text. It is empty here because Escape has just taken
    // the "/" back out of the new row.
    QTest::keyClick(view(), Qt::Key_F2);
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->text(), "");
}

TEST_F(TableEditor, DeleteEmptiesCellsOrEditsTheBox)
{
    table().set_text(1, 1, "851.0125");
    table().set_text(2, 1, "852.0125");
    table().select(1, 1, 2, 1);
    QApplication::processEvents();
    QAction *del = menu_item("mnu_del");
    EXPECT_EQ(del->shortcut(), QKeySequence(Qt::Key_Delete));
    del->trigger();
    EXPECT_EQ(cell(1), "");
    EXPECT_EQ(cell(2), "");

    table().set_text(3, 1, "853.0125");
    go_to(3);
    QTest::keyClick(view(), Qt::Key_F2);
    // While the box is open the action is off, so its Delete shortcut can't take the key from the
    // box and empty the cell instead.
    EXPECT_FALSE(del->isEnabled());
    QTest::keyClick(box(), Qt::Key_Home);
    QTest::keyClick(box(), Qt::Key_Delete);
    EXPECT_EQ(box()->text(), "53.0125");
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_TRUE(del->isEnabled());
}

TEST_F(TableEditor, MenusPopUpAndToolbarWorkOnTheTable)
{
    QStringList captions;
    auto *popup = w->findChild<QMenu *>("mnu_pop");
    for (QAction *action : popup->actions())
        captions << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(captions,
        QStringList({"Cut", "Copy", "Paste", "-", "Paste Frequencies", "-", "Fill Down"}));
    // The point is in viewport coordinates, which is why the click goes to the viewport and not to
    // the view itself.
    const QPoint inside = w->grid_view()->visualRect(w->grid_view()->cursor_index()).center();
    QTest::mouseClick(w->grid_view()->viewport(), Qt::RightButton, {}, inside);
    EXPECT_TRUE(popup->isVisible());
    popup->close();

    table().set_text(1, 1, "851.0125");
    table().set_text(2, 1, "852.0125");
    go_to(1);
    menu_item("mnu_copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "851.0125");
    go_to(4);
    toolbar_button(3)->click(); // Paste
    EXPECT_EQ(cell(4), "851.0125");
    // Fill Down copies the top cell of the selection, row 4 as just pasted, into the rows below
    // it.
    table().select(4, 1, 6, 1);
    menu_item("mnu_fd")->trigger();
    EXPECT_EQ(cell(6), "851.0125");
    go_to(2);
    toolbar_button(4)->click(); // Move Channel Up
    EXPECT_EQ(cell(1), "852.0125");
    EXPECT_EQ(cell(2), "851.0125");
    // The cursor follows the moved channel, so Move Channel Down can put it back without a go_to
    // in between.
    EXPECT_EQ(table().row(), 1);
    toolbar_button(5)->click(); // Move Channel Down
    EXPECT_EQ(cell(1), "851.0125");
    go_to(6);
    toolbar_button(1)->click(); // Cut
    EXPECT_EQ(cell(6), "");
}

TEST_F(TableEditor, TheHoverFrameShowsOverAButtonUntilTheTimerTicks)
{
    auto *frame = w->findChild<QFrame *>("Shape1");
    QToolButton *button = toolbar_button(2);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->geometry().contains(button->geometry()));
    // A short interval and a fresh start make the tick come at once, instead of after the window's
    // own delay.
    w->hover_timer()->setInterval(1);
    w->hover_timer()->start();
    QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), test::patience_ms);
    EXPECT_FALSE(w->hover_timer()->isActive());
}

TEST_F(TableEditor, PasteFrequenciesFillsAtMostThirtyTwoRows)
{
    QStringList many;
    // The values run from 451.0000 to 490.0000; the first 32, up to 482.0000, fill the table and
    // the other eight are dropped with one warning.
    for (int k = 0; k < 40; ++k)
        many << QStringLiteral("%1.0000").arg(451 + k);
    QApplication::clipboard()->setText(many.join(' '));
    w->paste_frequencies();
    EXPECT_EQ(dialogs.messages(), QStringList {"Warning: you can only paste 32 frequencies"});
    for (int r = 1; r <= 32; ++r)
        EXPECT_EQ(cell(r), many[r - 1]);
    EXPECT_EQ(table().rows(), 33);

    dialogs.clear();
    table().set_text(5, 1, "kept");
    // The line break and the spaces both separate values. The repeated 460.5000 is taken once and
    // "a" is skipped, so three rows are written and rows 4 and 5 keep what they had.
    QApplication::clipboard()->setText("460.5000\r\n460.5000 461.0000 a 462.0000");
    menu_item("mnu_paste_f")->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(cell(1), "460.5000");
    EXPECT_EQ(cell(2), "461.0000");
    EXPECT_EQ(cell(3), "462.0000");
    EXPECT_EQ(cell(4), many[3]);
    EXPECT_EQ(cell(5), "kept");
}

TEST_F(TableEditor, OkRepairsTheTableCancelDoesNotAndNothingIsStored)
{
    table().set_text(1, 1, "123");
    table().set_text(2, 1, "/");
    w->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(cell(1), "123");
    EXPECT_EQ(w->result(), QDialog::Rejected);

    // The fixture owns the window, so it outlives Cancel and can be shown again with the
    // unrepaired cells still in it.
    w->show();
    w->findChild<QPushButton *>("Command1")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(cell(1), "123.0000");
    // "123" can be completed to a frequency, but "/" can't, so Ok empties that cell.
    EXPECT_EQ(cell(2), "");

    // A second window opened after Ok starts empty, which shows that the accepted table wasn't
    // kept anywhere.
    tools::GridEditorWindow again;
    EXPECT_EQ(again.table().text(1, 1), "");
}

} // namespace
