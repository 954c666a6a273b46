// The site editor's frequency grid driven by keys and clicks, offscreen: which editor serves which
// column, writing and dropping a value, Tab between cells over the type's hidden columns, the
// pop-up; and the quick-key picker that shows while its strip is pointed at.
#include "editors/site_editor.h"
#include "editors/system_editor.h"

#include "grid_cursor.h"

#include "browser/panel_values.h"
#include "core/grid_columns.h"
#include "editors/quick_key_picker.h"
#include "editors/system_panel.h"
#include "grid/grid_view.h"
#include "model/node_ops.h"
#include "model/records.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace editors;

namespace {

class SiteGridTest : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    model::Workspace ws;
    core::EditingState editing;
    std::unique_ptr<SiteEditorWindow> editor;
    core::TextGrid *grid = nullptr;
    grid::GridView *view = nullptr;
    QLineEdit *txt_conv = nullptr;
    QComboBox *cmb_conv = nullptr;

    void SetUp() override
    {
        ws.tv_data.add_top("SYS-004", "SIN,Edacs Scat,Metro,None");
        ws.tv_data.add_child("SYS-004", "SIT-004-001", "SIF,type,North,None,0,0,AUTO");
        ws.tv_data.add_child("SIT-004-001", "TFQ-004-001-001", "TFQ,type,851.0125,1,,,,2,,");
        editing.current_system_index = editing.loaded_system_index = 4;
        editor = std::make_unique<SiteEditorWindow>(ws, editing, EditorHooks());
        editor->show_type_columns(type_layout(model::system_type_code("Edacs Scat")));
        editor->fill_frequencies(4, 1);
        editor->clear();
        editor->fill(browser::read_site_panel(ws, 4, 1));
        editor->resize(900, 600);
        editor->findChild<QTabWidget *>("systab1")->setCurrentIndex(1);
        editor->show();
        QApplication::setActiveWindow(editor.get());
        grid = &editor->frequency_grid();
        view = editor->frequency_view();
        txt_conv = editor->findChild<QLineEdit *>("txt_conv");
        cmb_conv = editor->findChild<QComboBox *>("cmb_conv");
        view->setFocus();
        QApplication::processEvents();
        ws.clear_all_changes();
    }

    void go(int row, const char *title) { test::go(*grid, row, title); }
    QString cell(int row, const char *title) const { return test::cell(*grid, row, title); }
};

} // namespace

TEST_F(SiteGridTest, TextEditorOpensOnATypedKeyAndEnterWrites)
{
    go(2, "Frequency");
    EXPECT_EQ(editor->findChild<QLabel *>("Labellen")->text(), "-");
    QTest::keyClick(view, Qt::Key_A); // the column refuses letters
    EXPECT_FALSE(txt_conv->isVisible());

    QTest::keyClick(view, Qt::Key_8);
    ASSERT_TRUE(txt_conv->isVisible());
    EXPECT_EQ(txt_conv->parentWidget(), view->viewport());
    EXPECT_EQ(txt_conv->geometry(), view->visualRect(view->cursor_index()));
    QTest::keyClicks(txt_conv, "54.5x");
    EXPECT_EQ(txt_conv->text(), "854.5");
    QTest::keyClick(txt_conv, Qt::Key_Return);
    EXPECT_FALSE(txt_conv->isVisible());
    EXPECT_EQ(cell(2, "Frequency"), "854.5000");
    EXPECT_TRUE(ws.system_changed(4));

    // The commit writes the new row as its own record.
    editor->commit(4, 1);
    EXPECT_EQ(model::get_node_text("TFQ-004-001-002", ws.tv_data), "TFQ,type,854.5000,,,,,,,");
}

TEST_F(SiteGridTest, EscapePutsBackTheCellAndItsUnchangedState)
{
    go(1, "LCN");
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_TRUE(txt_conv->isVisible());
    EXPECT_EQ(txt_conv->maxLength(), 4);
    EXPECT_EQ(txt_conv->text(), "1");
    QTest::keyClicks(txt_conv, "7");
    EXPECT_EQ(cell(1, "LCN"), "17");
    QTest::keyClick(txt_conv, Qt::Key_Escape);
    EXPECT_FALSE(txt_conv->isVisible());
    EXPECT_EQ(cell(1, "LCN"), "1");
    EXPECT_FALSE(ws.data_changed());
}

TEST_F(SiteGridTest, ListColumnsOpenTheListAndSwitchColumnsSwitch)
{
    go(1, "Volume Offset");
    QTest::keyClick(view, Qt::Key_E); // no typed start in a list column
    EXPECT_FALSE(cmb_conv->isVisible());
    QTest::mouseDClick(
        view->viewport(), Qt::LeftButton, {}, view->visualRect(view->cursor_index()).center());
    ASSERT_TRUE(cmb_conv->isVisible());
    EXPECT_EQ(cmb_conv->currentText(), "2");
    cmb_conv->setCurrentIndex(cmb_conv->findText("-1"));
    QTest::keyClick(cmb_conv, Qt::Key_Return);
    EXPECT_FALSE(cmb_conv->isVisible());
    EXPECT_EQ(cell(1, "Volume Offset"), "-1");

    // A hidden On/Off column still switches in place through F2.
    go(1, "LockOut");
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(cell(1, "LockOut"), "On");
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(cell(1, "LockOut"), "Off");
    EXPECT_TRUE(ws.system_changed(4));
}

TEST_F(SiteGridTest, TabSkipsHiddenColumnsAndWrapsRows)
{
    go(5, "LCN");
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(grid->title(grid->col()), "NumberTag"); // "LockOut" and "Record" are hidden

    // NXDN shows "RAN" last: Tab there goes on to the next row and Shift+Tab comes back.
    editor->show_type_columns(type_layout(model::system_type_code("NXDN")));
    go(5, "RAN");
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(grid->row(), 6);
    EXPECT_EQ(grid->col(), 1);
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->row(), 5);
    EXPECT_EQ(grid->title(grid->col()), "RAN");
}

TEST_F(SiteGridTest, RightButtonOpensThePopupAndLeavingACellClosesTheEditor)
{
    go(1, "Frequency");
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_TRUE(txt_conv->isVisible());
    go(3, "Frequency");
    EXPECT_FALSE(txt_conv->isVisible());

    auto *popup = editor->findChild<QMenu *>("ppop(0)");
    ASSERT_NE(popup, nullptr);
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
}

// Delete empties the selected cells; so does Backspace, but where the column takes it as an edit
// of the cell's text. The rows are numbered as their records are, from 1.
TEST_F(SiteGridTest, DeleteAndBackspaceEmptyCellsAndRowsCountFromOne)
{
    EXPECT_EQ(grid->text(1, 0), "1");
    EXPECT_EQ(grid->text(256, 0), "256");
    EXPECT_EQ(view->model()->headerData(0, Qt::Vertical).toString(), "1");

    grid->set_text(2, 1, "99999.000");
    grid->set_text(3, 1, "853.0125");
    grid->set_text(3, 2, "44");
    go(1, "Frequency");
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(cell(1, "Frequency"), "");
    EXPECT_EQ(cell(1, "LCN"), "1");
    EXPECT_TRUE(ws.data_changed());
    EXPECT_TRUE(ws.system_changed(4));

    go(2, "Frequency");
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(cell(2, "Frequency"), "");
    EXPECT_FALSE(txt_conv->isVisible());

    // "LCN" takes Backspace as an edit: the last digit goes and the editor opens.
    go(3, "LCN");
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(txt_conv->text(), "4");
    QTest::keyClick(txt_conv, Qt::Key_Escape);
    EXPECT_EQ(cell(3, "LCN"), "44");

    // A selection over both columns: both are emptied.
    grid->select(3, 1, 3, 2);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(cell(3, "Frequency"), "");
    EXPECT_EQ(cell(3, "LCN"), "");

    editor->commit(4, 1);
    EXPECT_TRUE(ws.tv_data.node("SIT-004-001")->children().empty());
}

TEST(QuickKeyPicker, PanelShowsWhilePointedAtAndHidesOverThePage)
{
    test::TempEnvironment env;
    model::Workspace ws;
    core::EditingState editing;
    SystemEditorWindow w(ws, editing, EditorHooks());
    w.resize(900, 620);
    w.show();
    QuickKeyPicker *picker = w.picker();
    QWidget *panel = picker->panel();
    EXPECT_FALSE(panel->isVisible());

    const auto move_over = [](QWidget *target) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    };
    const QSize measured = panel->size();
    move_over(picker);
    EXPECT_TRUE(panel->isVisible());
    // The keys, made as the panel first shows, take the room the panel (and the strip's width)
    // was measured with.
    EXPECT_EQ(panel->size(), measured);
    // Below the strip, over the page.
    EXPECT_EQ(
        panel->mapTo(&w, QPoint(0, 0)).y(), picker->mapTo(&w, QPoint(0, picker->height())).y());
    move_over(picker->key_label(5)); // over a key it stays
    EXPECT_TRUE(panel->isVisible());
    move_over(w.findChild<QWidget *>("Picture1_0"));
    EXPECT_FALSE(panel->isVisible());

    QTest::mousePress(w.findChild<QLabel *>("Label11"), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    move_over(&w);
    EXPECT_FALSE(panel->isVisible());
}

TEST(QuickKeyPicker, KeysShowTheLastCountsWhenThePanelShows)
{
    QWidget host;
    QuickKeyPicker picker(&host, &host);
    host.show();
    std::array<int, 101> counts {};
    counts[7] = 1;
    counts[8] = 2;
    picker.show_counts(counts, 7); // the panel is hidden
    counts[7] = 2;
    picker.show_counts(counts, 8);
    EXPECT_TRUE(picker.key_label(8)->property("framed").toBool());
    EXPECT_FALSE(picker.key_label(7)->property("framed").toBool());

    const auto sheet = [&picker](int key) { return picker.key_label(key)->styleSheet(); };
    picker.show_panel();
    EXPECT_EQ(sheet(7), "background-color: " + quick_key_color(2).name() + "; border: none;");
    EXPECT_EQ(
        sheet(8), "background-color: " + quick_key_color(2).name() + "; border: 1px solid black;");
    EXPECT_EQ(sheet(9), "background-color: " + quick_key_color(0).name() + "; border: none;");

    // While it shows, a change shows at once.
    counts[9] = 1;
    picker.show_counts(counts, 9);
    EXPECT_EQ(
        sheet(9), "background-color: " + quick_key_color(1).name() + "; border: 1px solid black;");
    EXPECT_EQ(sheet(8), "background-color: " + quick_key_color(2).name() + "; border: none;");
}
