// A comma separates the fields of a record: a journey over the roads that write a cell or a name
// without typing it (paste, fill, the edit bar, Replace, the group's name box, a system file
// read), each carrying a comma. What the system then saves, opens again and would upload stands
// in its own fields, and the user was told wherever a text was written otherwise than given. A
// save that leaves rows out names them.
#include "window_steps.h"

#include "editors/group_editor.h"
#include "editors/system_editor.h"
#include "grid/grid_view.h"
#include "model/node_keys.h"
#include "scanner/transfer/upload_fields.h"
#include "support/test_environment.h"
#include "tools/easy_fill_window.h"
#include "tools/find_replace_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CommasJourney : public WindowTest
{
protected:
    void start_program() { open_program(QSize(1024, 768)); }
    QString line(const QString &key) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text() : QStringLiteral("<none>");
    }
    static void paste_into_box(QLineEdit *box, const QString &text)
    {
        ASSERT_NE(box, nullptr);
        QApplication::clipboard()->setText(text);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    // The message the step before gave, its head left out.
    QString told() const { return dialogs.last_message().section(QLatin1Char('\n'), 1); }
    // Quick Save All Systems, then the program started again and the file opened.
    void save_and_reopen(const QString &file)
    {
        menu("mnu_system(5)");
        ASSERT_FALSE(w->workspace().data_changed());
        ASSERT_TRUE(w->close());
        w.reset();
        start_program();
        dialogs.file_names.push_back(file);
        menu("mnu_system(0)");
    }
    // The frequency and alpha tag of each channel of the first group, "row:frequency:tag".
    QStringList first_group_channels() const
    {
        QStringList channels;
        const model::DataNode *group = w->workspace().tv_data.node(model::group_key(1, 0));
        if (!group)
            return channels;
        for (const model::DataNode *child : group->children())
            channels << child->text().section(QLatin1Char(','), 0, 2).replace(',', ':');
        return channels;
    }
};

} // namespace

TEST_F(CommasJourney, EveryRoadKeepsAValueWithACommaInItsOwnField)
{
    start_program();
    const QString fire = open_fire_system();
    const QString dispatch = model::group_key(1, 0);
    grid::GridView *view = show_first_group();
    core::TextGrid *channels = view->grid();
    editors::GroupEditorWindow *groups = w->group_editor_window();

    // Paste, a frequency and an alpha tag.
    click_cell(view, 3, "Frequency");
    QApplication::clipboard()->setText(QStringLiteral("145,5"));
    menu("mnu_edit(4)");
    EXPECT_EQ(told(),
        "Row 3, Frequency: \"145,5\" is written as \"1455.0000\" (it takes a frequency of 25 "
        "MHz or more, as 145.5000).");
    click_cell(view, 3, "Alpha Tag");
    QApplication::clipboard()->setText(QStringLiteral("Name,With,Commas"));
    menu("mnu_edit(4)");
    EXPECT_EQ(told(), "Row 3, Alpha Tag: \"Name,With,Commas\" is written as \"NameWithCommas\".");

    // Fill Down carries both to row 4.
    click_cell(view, 3, "Frequency");
    shift_click_cell(view, 4, channels->column_of(QStringLiteral("Alpha Tag")));
    menu("mnu_options1(13)");

    // The edit bar, a text pasted into its box.
    click_cell(view, 1, "Alpha Tag");
    auto *edit_text = w->findChild<QLineEdit *>(QStringLiteral("edit_text"));
    paste_into_box(edit_text, QStringLiteral("Bar,Tag"));
    QTest::keyClick(edit_text, Qt::Key_Return);
    EXPECT_EQ(told(), "Row 1, Alpha Tag: \"Bar,Tag\" is written as \"BarTag\".");

    // Replace refuses a comma rather than write it or drop it unseen.
    click_cell(view, 9, "Alpha Tag");
    menu("mnu_edit(20)");
    auto *replace = w->findChild<tools::FindReplaceDialog *>();
    ASSERT_NE(replace, nullptr);
    replace->findChild<QComboBox *>(QStringLiteral("Combo1"))
        ->setCurrentText(QStringLiteral("Alpha Tag"));
    replace->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("Mutual"));
    replace->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("Mu,tual"));
    QTest::mouseClick(
        replace->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(dialogs.last_message(),
        "1 cell(s) would not hold a valid Alpha Tag after the replace and keep their text:\n"
        "bank 1, row 9: \"Mu,tual Aid\"");
    replace->close();

    // Paste Frequencies reads a comma as no decimal point: only "155.5" is a frequency.
    click_cell(view, 6, "Frequency");
    QApplication::clipboard()->setText(QStringLiteral("146,52 155.5"));
    menu("mnu_edit(6)");

    // The group's name box.
    paste_into_box(groups->findChild<QLineEdit *>(QStringLiteral("grp_text(0)")),
        QStringLiteral("Dispatch,North"));
    EXPECT_EQ(told(), "The group name: \"Dispatch,North\" is written as \"DispatchNorth\".");

    // The system's name box.
    click_node(model::system_key(1));
    auto *system_editor = w->findChild<editors::SystemEditorWindow *>();
    ASSERT_NE(system_editor, nullptr);
    paste_into_box(system_editor->findChild<QLineEdit *>(QStringLiteral("txt_sysname")),
        QStringLiteral("County,Fire"));
    EXPECT_EQ(told(), "The name: \"County,Fire\" is written as \"CountyFire\".");

    save_and_reopen(fire);

    const struct
    {
        const char *road;
        int row;
        const char *frequency;
        const char *alpha_tag;
    } rows[] = {
        {"edit bar", 1, "154.4300", "BarTag"},
        {"system file", 2, "154.2800", "Engine 5;Rescue"},
        {"paste", 3, "1455.0000", "NameWithCommas"},
        {"fill down", 4, "1455.0000", "NameWithCommas"},
        {"paste frequencies", 6, "155.5000", ""},
        {"replace", 9, "155.7450", "Mutual Aid"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.road);
        const QString record = line(model::make_key(model::KeyKind::Channel, 1, 0, r.row));
        const QStringList fields = record.split(QLatin1Char(','));
        EXPECT_EQ(fields.size(), 18) << record.toStdString();
        EXPECT_EQ(fields.value(1), QLatin1String(r.frequency));
        EXPECT_EQ(fields.value(2), QLatin1String(r.alpha_tag));
        // The upload's channel command takes the tag as its first field, the frequency beside it.
        const QString upload = scanner::channel_upload_fields(record, {});
        if (record.section(QLatin1Char(','), 1, 1).toDouble() <= 1300) {
            EXPECT_EQ(upload.split(QLatin1Char(',')).size(), 17) << upload.toStdString();
            EXPECT_EQ(upload.section(QLatin1Char(','), 0, 0), QLatin1String(r.alpha_tag));
        }
    }
    const QStringList group = line(dispatch).split(QLatin1Char(','));
    EXPECT_EQ(group.size(), 9);
    EXPECT_EQ(group.value(2), "DispatchNorth");
    const QStringList system = line(model::system_key(1)).split(QLatin1Char(','));
    EXPECT_EQ(system.size(), 23);
    EXPECT_EQ(system.value(2), "CountyFire");
}

// Easy Fill's tag box holds a pasted tag to the characters typing gives it, as every name box
// does, and says so; the fill, with a start it refuses, tags both channels of its range, and the
// save keeps every channel of the group.
TEST_F(CommasJourney, AnEasyFillTagPastedWithACommaCostsNoChannel)
{
    start_program();
    const QString fire = open_fire_system();
    show_first_group();
    menu("mnu_options1(10)"); // Easy Fill Channels
    auto *fill = w->findChild<tools::EasyFillWindow *>();
    ASSERT_NE(fill, nullptr);
    const auto box = [fill](const char *name) {
        return fill->findChild<QLineEdit *>(QLatin1String(name));
    };
    const auto click = [fill](const char *name) {
        auto *button = fill->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    };
    box("Text2")->selectAll();
    QTest::keyClicks(box("Text2"), QStringLiteral("2"));
    click("ef(2)"); // Alpha Tag
    paste_into_box(box("Text3"), QStringLiteral("Fill,Comma"));
    EXPECT_EQ(told(), "The alpha tag: \"Fill,Comma\" is written as \"FillComma\".");
    EXPECT_EQ(box("Text3")->text(), "FillComma");
    click("ef(1)"); // Frequency, from a start outside the scanner's bands
    box("Text6")->selectAll();
    QTest::keyClicks(box("Text6"), QStringLiteral("20"));
    click("Command5"); // Apply
    EXPECT_EQ(dialogs.last_message(),
        "The start frequency is empty or outside the scanner's "
        "bands: no frequencies were filled.");
    click("Command3"); // Cancel
    dialogs.clear();

    save_and_reopen(fire);
    EXPECT_EQ(dialogs.messages(), QStringList {});
    EXPECT_EQ(first_group_channels(),
        QStringList({"FRQ:1:154.4300:FillComma", "FRQ:2:154.2800:FillComma",
            "FRQ:5:453.1000:P25 Ops", "FRQ:9:155.7450:Mutual Aid"}));
}

// A row that holds an alpha tag but no frequency is not written: the save names it, once, with
// its group, and the file holds every other row.
TEST_F(CommasJourney, TheSaveNamesTheRowsWithATagButNoFrequency)
{
    start_program();
    const QString fire = open_fire_system();
    grid::GridView *view = show_first_group();
    click_cell(view, 3, "Alpha Tag");
    type(QStringLiteral("Spare 3\n"));
    click_cell(view, 4, "Alpha Tag");
    type(QStringLiteral("Spare 4\n"));
    dialogs.clear();

    save_and_reopen(fire);
    EXPECT_EQ(dialogs.messages(),
        QStringList {"A row without a frequency is not written, whatever else it holds. These rows "
                     "hold no frequency and were not written: group 0, rows 3 to 4."});
    EXPECT_EQ(first_group_channels(),
        QStringList({"FRQ:1:154.4300:Fire Dispatch", "FRQ:2:154.2800:Engine 5;Rescue",
            "FRQ:5:453.1000:P25 Ops", "FRQ:9:155.7450:Mutual Aid"}));
}
