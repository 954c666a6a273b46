// The Easy Fill dialog driven as a user would: its opening state, the range buttons and Esc, the
// key filters, when Apply is enabled, the refusal message, and a fill that the group editor's
// commit turns into channel records.
#include "editors/group_editor_fixture.h"
#include "fill_fixture.h"
#include "model/tree_fixture.h"
#include "tools/easy_fill_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using filltest::FillTest;

// Finds a control by its object name at any depth of the window. The type must fit too, but a base
// class will do, as with QWidget for a control that is only asked whether it is visible. A missing
// name is reported with its text.
template<typename T>
T *child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Bears the same name as the dialog it tests, so the dialog has to be written as
// tools::EasyFillWindow throughout.
class EasyFillWindow : public FillTest
{
protected:
    // The caller owns the window, which refers to the fixture's pages and workspace and so must go
    // before them. It is shown and made active because focus changes and visibility are part of
    // what the tests check.
    std::unique_ptr<tools::EasyFillWindow> open()
    {
        auto w = std::make_unique<tools::EasyFillWindow>(pages, ws);
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }
    static QString text(QWidget &w, const char *name) { return child<QLineEdit>(w, name)->text(); }
    static bool apply_enabled(QWidget &w) { return child<QPushButton>(w, "Command5")->isEnabled(); }
};

// Opens the dialog twice, with edits in between, to show that nothing typed or ticked is carried
// over to the next opening.
TEST_F(EasyFillWindow, OpensWithItsDefaultsEveryTime)
{
    // Opening must set this to 1 by itself. The fixture's value is already 1, so it is overwritten
    // here to make the check mean something.
    ws.first_channel_number = 0;
    for (int opening = 0; opening < 2; ++opening) {
        auto w = open();
        EXPECT_EQ(ws.first_channel_number, 1);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Easy Fill Current Bank:"));
        EXPECT_EQ(text(*w, "Text1"), QStringLiteral("1"));
        EXPECT_EQ(text(*w, "Text2"), QStringLiteral("100"));
        EXPECT_EQ(text(*w, "Text6"), QStringLiteral("406.0000"));
        EXPECT_EQ(text(*w, "Text3"), QString());
        EXPECT_EQ(child<QComboBox>(*w, "Combo3")->currentText(), QStringLiteral("10.0"));
        EXPECT_EQ(child<QComboBox>(*w, "ec(11)")->currentText(), QStringLiteral("Auto"));
        EXPECT_EQ(child<QComboBox>(*w, "ec(11)")->count(), 6);
        EXPECT_EQ(child<QComboBox>(*w, "ec(4)")->currentText(), QStringLiteral("On"));
        // This list opens with no entry chosen, unlike the others, which start on a value.
        EXPECT_EQ(child<QComboBox>(*w, "ec(6)")->currentIndex(), -1);
        EXPECT_EQ(child<QComboBox>(*w, "ctc")->currentText(), QStringLiteral("Search"));
        EXPECT_EQ(child<QComboBox>(*w, "ctc")->count(), 163);
        EXPECT_TRUE(apply_enabled(*w));
        for (QCheckBox *box : w->findChildren<QCheckBox *>())
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        // The choices the channel grid has columns for.
        const std::pair<const char *, bool> shown[] = {{"ef(11)", true}, {"ef(8)", true},
            {"Check1", true}, {"ef(0)", true}, {"ef(4)", true}, {"ef(3)", false}, {"ef(6)", false},
            {"ef(5)", false}, {"Check4", false}, {"Command6", false}};
        // A parent that is hidden would make these invisible too, so the check relies on open()
        // having shown the window.
        for (const auto &[name, visible] : shown)
            EXPECT_EQ(child<QWidget>(*w, name)->isVisible(), visible) << name;
        EXPECT_EQ(child<QCheckBox>(*w, "ef(4)")->text(), QStringLiteral("LockOut"));

        // Edits that the next opening forgets.
        child<QLineEdit>(*w, "Text1")->setText(QStringLiteral("7"));
        child<QCheckBox>(*w, "ef(1)")->setChecked(true);
        child<QComboBox>(*w, "Combo3")->setCurrentIndex(0);
        // Closes the window without filling: the system stays unmarked despite the ticked box.
        child<QPushButton>(*w, "Command3")->click();
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(ws.first_channel_number, 1);
    EXPECT_FALSE(ws.data_changed());
}

// The range buttons write both boxes, and Esc brings a range back instead of closing the dialog.
TEST_F(EasyFillWindow, RangeButtonsAndEsc)
{
    auto w = open();
    // With page 5 on show the range still starts at 1, so rows are counted within the page and not
    // across the bank's pages.
    pages.shown = 5;
    child<QPushButton>(*w, "Command2")->click();
    EXPECT_EQ(
        std::pair(text(*w, "Text1"), text(*w, "Text2")), std::pair(QString("1"), QString("10")));
    child<QPushButton>(*w, "Command7")->click();
    EXPECT_EQ(text(*w, "Text2"), QStringLiteral("200"));
    child<QLineEdit>(*w, "Text2")->setText(QStringLiteral("3"));
    // Esc normally rejects a QDialog. Here, pressed in a different box, it replaces the typed 3
    // with 200, the value Command7 gave, and the window stays open.
    QTest::keyClick(child<QLineEdit>(*w, "Text6"), Qt::Key_Escape);
    EXPECT_EQ(
        std::pair(text(*w, "Text1"), text(*w, "Text2")), std::pair(QString("1"), QString("200")));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(EasyFillWindow, KeyFiltersMarkNothing)
{
    auto w = open();
    // What is typed key by key and what may remain. Text6 keeps digits, a point and a minus sign;
    // the tag box Text3 keeps blanks but drops comma, quotes, colon, equals sign, backslash and
    // bar.
    struct
    {
        const char *box;
        const char *typed;
        const char *kept;
    } cases[] = {
        {"Text1", "1a2,.", "12"},
        {"Text6", "4a0-6,.5", "40-6.5"},
        {"Text4", "x1/2", "12"},
        {"Text3", "Fire, \"Eng\":1=\\2|", "Fire Eng12"},
    };
    for (const auto &c : cases) {
        QLineEdit *box = child<QLineEdit>(*w, c.box);
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, QLatin1String(c.typed));
        // Enter in a line edit would normally press a dialog's default button, so it is sent after
        // each text to show that the window neither fills nor closes.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), QLatin1String(c.kept)) << c.box;
    }
    EXPECT_TRUE(w->isVisible()); // Enter clicked nothing
    EXPECT_FALSE(ws.data_changed());

    QLineEdit *tag = child<QLineEdit>(*w, "Text3");
    // setText does not go through the key filter, but the length limit still holds. The box takes
    // 17 characters, one more than the 16 a name holds; the cut to 16 is left to the fill.
    tag->setText(QString(20, QLatin1Char('A')));
    EXPECT_EQ(tag->text().size(), 17);
    EXPECT_EQ(child<QLabel>(*w, "Label7")->text(), QStringLiteral("17"));
    // Taking the frequencies as tags only disables the tag box. Its text is kept and usable again
    // once the box is unticked.
    child<QCheckBox>(*w, "Check2")->setChecked(true);
    EXPECT_FALSE(tag->isEnabled());
    EXPECT_EQ(tag->text().size(), 17);
    child<QCheckBox>(*w, "Check2")->setChecked(false);
    EXPECT_TRUE(tag->isEnabled());
}

TEST_F(EasyFillWindow, LeavingStartNormalisesIt)
{
    auto w = open();
    QLineEdit *start = child<QLineEdit>(*w, "Text6");
    // A valid start gets four decimals, while an empty one and one outside the bands are left as
    // they are, to be refused at Apply.
    const std::pair<const char *, const char *> cases[] = {
        {"146.52", "146.5200"}, {"", ""}, {"1400", "1400"}};
    for (const auto &[typed, shown] : cases) {
        start->setText(QLatin1String(typed));
        start->setFocus();
        // The text is put in order when the focus leaves the box, so another control has to take
        // the focus before the check.
        child<QLineEdit>(*w, "Text2")->setFocus();
        EXPECT_EQ(start->text(), QLatin1String(shown)) << typed;
    }
}

// A click on Apply disables it until a choice changes that would make a new fill differ in its
// range or ticked columns; the two lists hold the changes that count and those that do not.
TEST_F(EasyFillWindow, ApplyIsEnabledAgainByRangeAndFillChoices)
{
    auto w = open();
    QPushButton *apply = child<QPushButton>(*w, "Command5");
    // Each change must give the control a new value, since Qt sends no change signal when the same
    // text or index is set again.
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"From", [&] { child<QLineEdit>(*w, "Text1")->setText("2"); }},
        {"To", [&] { child<QLineEdit>(*w, "Text2")->setText("9"); }},
        {"a fill box", [&] { child<QCheckBox>(*w, "ef(0)")->setChecked(true); }},
        {"a value list", [&] { child<QComboBox>(*w, "ec(4)")->setCurrentIndex(1); }},
        {"the mode list", [&] { child<QComboBox>(*w, "ec(11)")->setCurrentIndex(2); }},
    };
    const std::vector<std::pair<const char *, std::function<void()>>> ignored = {
        {"the tag", [&] { child<QLineEdit>(*w, "Text3")->setText("X"); }},
        {"the step", [&] { child<QComboBox>(*w, "Combo3")->setCurrentIndex(2); }},
        {"the tone", [&] { child<QComboBox>(*w, "ctc")->setCurrentIndex(2); }},
        {"Stop:", [&] { child<QCheckBox>(*w, "Check3")->setChecked(true); }},
        {"Fill Series", [&] { child<QCheckBox>(*w, "check3d1")->setChecked(true); }},
    };
    // Runs first, on purpose before the changes that enable Apply. Once the first click has
    // disabled the button, the later clicks do nothing, so Apply must stay disabled through the
    // whole loop.
    for (const auto &[name, change] : ignored) {
        apply->click();
        EXPECT_FALSE(apply->isEnabled());
        change();
        EXPECT_FALSE(apply->isEnabled()) << name;
    }
    for (const auto &[name, change] : cases) {
        apply->click();
        EXPECT_FALSE(apply->isEnabled());
        change();
        EXPECT_TRUE(apply->isEnabled()) << name;
    }
    // The frequencies taken as tags untick "Alpha Tag:", which enables Apply again.
    child<QCheckBox>(*w, "ef(1)")->setChecked(true);
    child<QCheckBox>(*w, "ef(2)")->setChecked(true);
    child<QCheckBox>(*w, "Check2")->setChecked(true);
    // A click otherwise leaves Apply disabled. This one writes tags from the frequencies, and the
    // tick it removes counts as a changed fill box.
    apply->click();
    EXPECT_FALSE(child<QCheckBox>(*w, "ef(2)")->isChecked());
    EXPECT_TRUE(apply->isEnabled());
}

// One click with a reversed range, a start outside the bands and a ticked stop without a
// frequency: the boxes are corrected, the mode is filled, and only the frequencies are refused,
// with a single message.
TEST_F(EasyFillWindow, ApplyWritesBackTheBoxesAndRefusesABadStart)
{
    auto w = open();
    child<QLineEdit>(*w, "Text1")->setText("4");
    child<QLineEdit>(*w, "Text2")->setText("3");
    child<QLineEdit>(*w, "Text6")->setText("1400");
    child<QCheckBox>(*w, "Check3")->setChecked(true);
    child<QCheckBox>(*w, "ef(1)")->setChecked(true);
    child<QCheckBox>(*w, "ef(11)")->setChecked(true);
    child<QComboBox>(*w, "ec(11)")->setCurrentText("AM");
    child<QPushButton>(*w, "Command5")->click();
    EXPECT_EQ(text(*w, "Text1"), QStringLiteral("3"));
    EXPECT_EQ(text(*w, "Text2"), QStringLiteral("4"));
    EXPECT_FALSE(child<QCheckBox>(*w, "Check3")->isChecked());
    EXPECT_EQ(dialogs.messages(),
        QStringList {"The start frequency is empty or outside the scanner's bands: no "
                     "frequencies were filled."});
    // Row 3 keeps the fixture's frequency, while row 4 has the new mode, so the refusal did not
    // end the whole fill.
    EXPECT_EQ(channels(0).text(3, 1), QStringLiteral("151.0000"));
    EXPECT_EQ(channels(0).text(4, 7), QStringLiteral("AM"));
    EXPECT_TRUE(ws.system_changed(3));
}

// Apply fills rows 1 and 2 with 67.0 and 69.3. OK then fills rows 2 and 3, starting again at 67.0,
// so row 2 changes from 69.3 to 67.0 and row 3 gets 69.3. Row 4 is in neither range and keeps
// 100.0.
TEST_F(EasyFillWindow, OkFillsAgainAndCloses)
{
    auto w = open();
    child<QLineEdit>(*w, "Text2")->setText("2");
    child<QCheckBox>(*w, "ef(8)")->setChecked(true);
    child<QCheckBox>(*w, "Check1")->setChecked(true);
    child<QComboBox>(*w, "ctc")->setCurrentIndex(1);
    child<QPushButton>(*w, "Command5")->click();
    child<QLineEdit>(*w, "Text1")->setText("2");
    child<QLineEdit>(*w, "Text2")->setText("3");
    child<QPushButton>(*w, "Command4")->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const core::TextGrid &g = channels(0);
    EXPECT_EQ((QStringList {g.text(1, 4), g.text(2, 4), g.text(3, 4), g.text(4, 4)}),
        (QStringList {"67.0", "67.0", "69.3", "100.0"}));
}

// With the real group editor: the fill reaches the data tree as channel records at the commit.
class EasyFillCommit : public test::GroupEditorTest
{
};

TEST_F(EasyFillCommit, CommitGivesTheChannelRecords)
{
    // The group editor stands in the place of the fake pages, so the fill works on the grids that
    // the commit later reads.
    tools::EasyFillWindow w(*editor, ws);
    w.show();
    child<QLineEdit>(w, "Text1")->setText("2");
    child<QLineEdit>(w, "Text2")->setText("3");
    child<QLineEdit>(w, "Text6")->setText("460.0125");
    child<QComboBox>(w, "Combo3")->setCurrentText("12.5");
    child<QCheckBox>(w, "ef(1)")->setChecked(true);
    child<QCheckBox>(w, "ef(2)")->setChecked(true);
    child<QCheckBox>(w, "check3d1")->setChecked(true);
    // The series counts the number at the end on, giving "Unit 7" in row 2 and "Unit 8" in row 3,
    // beside 460.0125 and 460.0125 + 0.0125 = 460.025.
    child<QLineEdit>(w, "Text3")->setText("Unit 7");
    child<QCheckBox>(w, "ef(4)")->setChecked(true);
    child<QComboBox>(w, "ec(4)")->setCurrentText("Off");
    child<QPushButton>(w, "Command4")->click();
    EXPECT_TRUE(ws.system_changed(1));
    // The fill changes only the grid and marks the system; the records in the tree follow with
    // this commit, so the lines must be read after it.
    editor->commit_rows(1);
    const QStringList lines = group_lines("GRP-001-00");
    // Stops the test here if lines are missing, since mid() would quietly return a shorter list
    // and hide the cause.
    ASSERT_GE(lines.size(), 4);
    // Row 1 lies outside the range and keeps its full record. Rows 2 and 3 had no channel before,
    // so the fields no fill wrote stay empty instead of taking defaults.
    EXPECT_EQ(lines.mid(1, 3),
        (QStringList {
            "FRQ-001-00-0001=FRQ:1,154.4300,Engine 1,Off,Search,Off,Off,FM,On,Off,Off,Off,Auto,"
            "All,,1,0,Off",
            // The texts as the fill wrote them; the grid's Check normalises them.
            "FRQ-001-00-0002=FRQ:2,0460.01250,Unit 7,Off,,,,,,,,,,,,,,",
            "FRQ-001-00-0003=FRQ:3,0460.02500,Unit 8,Off,,,,,,,,,,,,,,",
        }));
}

} // namespace
