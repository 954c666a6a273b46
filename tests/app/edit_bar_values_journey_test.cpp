// Every road into a grid cell names a value it writes otherwise than given: the group editor's
// edit bar with the words a paste uses for the same value, and the cell's own editor as well,
// whose Escape still gives the cell back. A save and a new start read back what was written, with
// nothing more to say.
#include "journey_fixture.h"

#include <QClipboard>
#include <QLineEdit>

namespace {

class EditBarValuesJourney : public Journey
{
protected:
    QLineEdit *bar_text() const
    {
        return groups()->findChild<QLineEdit *>(QStringLiteral("edit_text"));
    }
    // The text pasted into the edit bar's box with Ctrl+V, then Enter.
    void paste_into_bar(const QString &text)
    {
        QLineEdit *box = bar_text();
        ASSERT_NE(box, nullptr);
        QApplication::clipboard()->setText(text);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Return);
    }
    std::string channel_field(int row, int n) const
    {
        return field(model::make_key(model::KeyKind::Channel, 1, 0, row), n);
    }
};

} // namespace

// The first group of the fixture: 154.4300 and 154.2800 in rows 1 and 2, 453.1000 with the
// NumberTag 12 in row 5, 155.7450 without a P25NAC in row 9.
TEST_P(EditBarValuesJourney, EveryRoadNamesAValueHeldToItsColumn)
{
    start_program();
    open_fire_system();
    grid::GridView *view = show_first_group();
    core::TextGrid *channels = view->grid();
    const int number_tag = channels->column_of(QStringLiteral("NumberTag"));
    const int nac = channels->column_of(QStringLiteral("P25NAC"));

    // A paste of "1e3" into row 3's NumberTag names it.
    click_cell(view, 3, "NumberTag");
    QApplication::clipboard()->setText(QStringLiteral("1e3"));
    dialogs.clear();
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    const QString pasted = dialogs.last_message();
    EXPECT_EQ(pasted,
        "These texts were written otherwise than given: a field of a list or a range holds only a "
        "value of it.\n"
        "Row 3, NumberTag: \"1e3\" is written as \"999\" (it takes none or 0 to 999).");

    // The same text through the edit bar into rows 1 and 2: the same words for their place.
    click_cell(view, 1, "NumberTag");
    shift_click_cell(view, 2, number_tag);
    dialogs.clear();
    paste_into_bar(QStringLiteral("1e3"));
    EXPECT_EQ(dialogs.messages(),
        QStringList {
            QString(pasted).replace(QStringLiteral("Row 3"), QStringLiteral("Rows 1 to 2"))});
    EXPECT_EQ(channels->text(1, number_tag), "999");
    EXPECT_EQ(channels->text(2, number_tag), "999");

    // A NAC with a letter no NAC holds, through the bar: the NAC it becomes is named.
    click_cell(view, 9, "P25NAC");
    dialogs.clear();
    paste_into_bar(QStringLiteral("2g5"));
    EXPECT_EQ(dialogs.messages(),
        QStringList {"These texts were written otherwise than given: a field of a list or a range "
                     "holds only a value of it.\n"
                     "Row 9, P25NAC: \"2g5\" is written as \"25\" (it takes Search, SRCH, a "
                     "hexadecimal NAC 0 to 1000 or a digital code (CC 5))."});
    // A number in another form of the same value is no change to tell.
    click_cell(view, 9, "NumberTag");
    dialogs.clear();
    paste_into_bar(QStringLiteral("007"));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(channels->text(9, number_tag), "7");

    // The cell's own editor (F2), "1e3" pasted into it: Escape gives the cell its 12 back, with
    // nothing to say; Enter keeps 999 and names it as the bar does.
    const auto paste_into_cell_editor = [&](Qt::Key end) {
        click_cell(view, 5, "NumberTag");
        QTest::keyClick(view, Qt::Key_F2);
        auto *editor = groups()->findChild<QLineEdit *>(QStringLiteral("txt_conv"));
        ASSERT_TRUE(editor && editor->isVisible());
        QApplication::clipboard()->setText(QStringLiteral("1e3"));
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, end);
    };
    dialogs.clear();
    paste_into_cell_editor(Qt::Key_Escape);
    EXPECT_EQ(channels->text(5, number_tag), "12");
    EXPECT_EQ(dialogs.messages(), QStringList());
    paste_into_cell_editor(Qt::Key_Return);
    EXPECT_EQ(channels->text(5, number_tag), "999");
    EXPECT_EQ(dialogs.messages(),
        QStringList {QString(pasted).replace(QStringLiteral("Row 3"), QStringLiteral("Row 5"))});

    dialogs.clear();
    save_close_reopen();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(channel_field(1, number_tag), "999");
    EXPECT_EQ(channel_field(2, number_tag), "999");
    EXPECT_EQ(channel_field(5, number_tag), "999");
    EXPECT_EQ(channel_field(9, number_tag), "7");
    EXPECT_EQ(channel_field(9, nac), "25");
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditBarValuesJourney, ::testing::Values(QSize(1024, 768)));
