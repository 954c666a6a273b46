// The group editor's edit bar through the main window: whatever changes the grid under the cell
// the user is on (a sort, a paste, an inserted row, emptied cells, Easy Fill, the toolbar's Check),
// the bar shows what that cell holds, and a value typed into the bar goes into that cell alone.
#include "journey_fixture.h"

#include "tools/easy_fill_window.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <utility>

namespace {

enum class Change { Sort, Menu, EasyFill };

struct GridChange
{
    const char *name;
    // The row of the "Frequency" cell clicked.
    int row;
    // A double-click on the column's title, the menu item or toolbar button of that name, or
    // Easy Fill's frequencies from its start in rows 1 and 2.
    Change change;
    const char *item;
    // What the cursor cell holds after the change, and the frequencies of the first five rows
    // once "151.43" was typed into the bar and saved.
    const char *shown;
    std::vector<const char *> saved;
};

class EditBarAfterGridChange : public Journey
{
protected:
    QLineEdit *bar_text() const
    {
        return groups()->findChild<QLineEdit *>(QStringLiteral("edit_text"));
    }
    // The fixture system with its first channel's frequency as a file may hold it, not as the
    // grids write it.
    void open_system_with_short_frequency()
    {
        open_fixture_with("fire.rsf", "\"154.4300\"", "\"154.43\"");
    }
    // In the Easy Fill window that is open: frequencies from its start into rows 1 and 2, Apply,
    // Cancel.
    void easy_fill_first_rows()
    {
        auto *fill = w->findChild<tools::EasyFillWindow *>();
        ASSERT_NE(fill, nullptr);
        const auto click = [fill](const char *name) {
            auto *button = fill->findChild<QAbstractButton *>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        };
        for (const auto &[box, text] : {std::pair {"Text1", "1"}, std::pair {"Text2", "2"}}) {
            auto *line = fill->findChild<QLineEdit *>(QLatin1String(box));
            ASSERT_NE(line, nullptr) << box;
            line->selectAll();
            QTest::keyClicks(line, QLatin1String(text));
        }
        click("ef(1)"); // Frequency
        click("Command5"); // Apply
        click("Command3"); // Cancel
    }
    static void double_click_title(grid::GridView *view, const QString &title)
    {
        QHeaderView *header = view->horizontalHeader();
        const int section = view->grid()->column_of(title) - 1;
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }
};

// "460.5000" stands on the clipboard.
const GridChange changes[] = {
    {"Sort", 1, Change::Sort, "", "154.2800",
        {"151.4300", "154.4300", "155.7450", "453.1000", "<none>"}},
    {"Paste", 2, Change::Menu, "mnu_edit(4)", "460.5000",
        {"154.4300", "151.4300", "<none>", "<none>", "453.1000"}},
    {"InsertEmptyLine", 1, Change::Menu, "mnu_options1(1)", "",
        {"151.4300", "154.4300", "154.2800", "<none>", "<none>"}},
    {"Delete", 2, Change::Menu, "mnu_edit(8)", "",
        {"154.4300", "151.4300", "<none>", "<none>", "453.1000"}},
    {"EasyFill", 1, Change::EasyFill, "mnu_options1(10)", "0406.00000",
        {"151.4300", "0406.01000", "<none>", "<none>", "453.1000"}},
    {"Check", 1, Change::Menu, "CandyButton1(29)", "154.4300",
        {"151.4300", "154.2800", "<none>", "<none>", "453.1000"}},
};

} // namespace

// The first group of the file: 154.43 (as the file has it, opened as 154.4300), 154.2800, rows 3
// and 4 empty, 453.1000 in row 5, ... 155.7450 in row 9.
TEST_P(EditBarAfterGridChange, BarShowsAndWritesTheCurrentCell)
{
    for (const GridChange &c : changes) {
        SCOPED_TRACE(c.name);
        journey::end(w);
        start_program();
        open_system_with_short_frequency();
        grid::GridView *view = show_first_group();
        core::TextGrid *grid = view->grid();
        click_cell(view, c.row, "Frequency");
        ASSERT_NE(bar_text(), nullptr);
        ASSERT_EQ(bar_text()->text(), grid->text(grid->row(), grid->col()));

        QApplication::clipboard()->setText(QStringLiteral("460.5000"));
        if (c.change == Change::Sort)
            double_click_title(view, QStringLiteral("Frequency"));
        else
            menu(c.item);
        if (c.change == Change::EasyFill)
            easy_fill_first_rows();
        const QString cell = grid->text(grid->row(), grid->col());
        EXPECT_EQ(cell.toStdString(), c.shown);
        EXPECT_EQ(bar_text()->text().toStdString(), cell.toStdString());

        // A value typed into the bar and Enter: the cell the bar showed takes it.
        type_into(groups(), QStringLiteral("edit_text"), QStringLiteral("151.43\n"));
        save_close_reopen();
        std::vector<std::string> saved;
        for (int row = 1; row <= int(c.saved.size()); ++row)
            saved.push_back(field(model::make_key(model::KeyKind::Channel, 1, 0, row), 1));
        EXPECT_EQ(saved, std::vector<std::string>(c.saved.begin(), c.saved.end()));
    }
}

// A sort puts another channel under the cursor; a key typed into that cell and Escape give back
// the value the cell holds now, not the one it held before the sort.
TEST_P(EditBarAfterGridChange, EscapeAfterASortGivesBackTheCellsOwnValue)
{
    start_program();
    open_system_with_short_frequency();
    grid::GridView *view = show_first_group();
    core::TextGrid *grid = view->grid();
    click_cell(view, 1, "Frequency");
    double_click_title(view, QStringLiteral("Frequency"));
    ASSERT_EQ(grid->text(1, 1), "154.2800");
    view->setFocus();
    type(QStringLiteral("9"));
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->text(1, 1), "154.2800");

    save_close_reopen();
    std::vector<std::string> saved;
    for (int row = 1; row <= 4; ++row)
        saved.push_back(field(model::make_key(model::KeyKind::Channel, 1, 0, row), 1));
    EXPECT_EQ(saved, std::vector<std::string>({"154.2800", "154.4300", "155.7450", "453.1000"}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditBarAfterGridChange, ::testing::Values(QSize(1024, 768)));
