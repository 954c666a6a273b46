// The bank names set-up: the eleven tools on all forty boxes, "Copy All", what Ok stores in the
// bank names and the "bnames" settings, Cancel, and the key filter of the boxes.
#include "core/settings.h"
#include "model/workspace.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "tools/bank_names.h"
#include "tools/bank_names_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tools::BankNameTool;

TEST(BankNameTools, EachToolRewritesABoxAsItsCaptionSays)
{
    struct Case
    {
        BankNameTool tool;
        const char *before;
        const char *after;
    };
    // Blanks at the ends go before a name is placed, and 16 is the width. Center puts (16 -
    // length) / 2 blanks in front, rounded down, and none behind: "Metro" gets 5, "  ab  " gets 7
    // after trimming, fifteen letters get 0. Longer text is cut to 16. MixedCase goes by position,
    // blanks counted, so "a b" becomes "A B". ProperCase starts a word after a blank but not after
    // a hyphen.
    const Case cases[] = {
        {BankNameTool::Center, "Metro", "     Metro"},
        {BankNameTool::Center, "Fifteen letters", "Fifteen letters"},
        {BankNameTool::Center, "", ""},
        {BankNameTool::Center, "  ab  ", "       ab"},
        {BankNameTool::Center, "Twenty characters!!!", "Twenty character"},
        {BankNameTool::JustifyRight, "", "                "},
        {BankNameTool::JustifyRight, "ab", "              ab"},
        {BankNameTool::JustifyLeft, "   Fire", "Fire"},
        {BankNameTool::JustifyLeft, "Twenty characters  x", "Twenty character"},
        {BankNameTool::MixedCase, "scanner", "ScAnNeR"},
        {BankNameTool::MixedCase, "a b", "A B"},
        {BankNameTool::ProperCase, "cOUNTY fire-dept", "County Fire-dept"},
        {BankNameTool::UpperCase, "Fire 2", "FIRE 2"},
        {BankNameTool::LowerCase, "Fire 2", "fire 2"},
        {BankNameTool::ClearAll, "Fire", ""},
        {BankNameTool::Default, "Fire", "Bank: 7"},
    };
    for (const Case &c : cases) {
        // The 7 is the number of the box, which just the Default tool shows in its result; the 16
        // is the width.
        EXPECT_EQ(tools::bank_name_tool_text(c.tool, QLatin1String(c.before), 7, 16),
            QLatin1String(c.after))
            << tools::bank_name_tool_caption(c.tool).toStdString() << " on '" << c.before << "'";
    }
}

class BankNamesDialogTest : public ::testing::Test
{
protected:
    BankNamesDialogTest()
    {
        // Lower-case names that carry their own number, so that a change of case and a mix-up of
        // boxes both show.
        for (int i = 0; i < 40; ++i)
            ws.bank_names[i] = QStringLiteral("bank %1").arg(i);
        // 28 characters, of which the first 16 are "A very long name".
        ws.bank_names[3] = QStringLiteral("A very long name from a file");
        ws.bank_names[5] = QString();
    }
    QLineEdit *box(tools::BankNamesDialog &d, int i)
    {
        return d.findChild<QLineEdit *>(QStringLiteral("Text1(%1)").arg(i));
    }
    // The button is found by the numeric value of the tool, so the values of the enum have to
    // match the numbers in the object names.
    QPushButton *tool(tools::BankNamesDialog &d, BankNameTool t)
    {
        return d.findChild<QPushButton *>(QStringLiteral("Command3(%1)").arg(int(t)));
    }
    static QString stored(const QString &name)
    {
        return core::get_setting(name, QStringLiteral("<none>x"), QStringLiteral("bnames"));
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    model::Workspace ws;
};

TEST_F(BankNamesDialogTest, OpensWithTheNamesAndTheirCountsOnFortyBoxes)
{
    tools::BankNamesDialog d(ws);
    EXPECT_EQ(d.windowTitle(), "Setup Banks: (software only!)");
    EXPECT_EQ(box(d, 39)->text(), "bank 39");
    EXPECT_EQ(box(d, 3)->text(), "A very long name from a file"); // whole, though past 16
    // Counts the whole text, not the 16 characters that Ok will store.
    EXPECT_EQ(d.findChild<QLabel *>("Label2(3)")->text(), "28");
    EXPECT_EQ(d.findChild<QLabel *>("Label1(25)")->text(), "Bank 25 :");
    EXPECT_FALSE(d.findChild<QCheckBox *>("Check1")->isChecked());
    d.show();
    // Twenty of the forty boxes show at first. The others exist as well and can be found by name,
    // which the tests of the tools rely on.
    EXPECT_TRUE(box(d, 19)->isVisible());
    EXPECT_FALSE(box(d, 20)->isVisible());
}

TEST_F(BankNamesDialogTest, ToolsActOnEveryBoxHiddenOnesIncludedAndStoreNothing)
{
    tools::BankNamesDialog d(ws);
    tool(d, BankNameTool::UpperCase)->click();
    EXPECT_EQ(box(d, 0)->text(), "BANK 0");
    EXPECT_EQ(box(d, 39)->text(), "BANK 39");
    tool(d, BankNameTool::JustifyRight)->click();
    // This box was empty; justified to the right it becomes 16 blanks, and its count follows.
    EXPECT_EQ(box(d, 5)->text(), QString(16, QLatin1Char(' ')));
    EXPECT_EQ(d.findChild<QLabel *>("Label2(5)")->text(), "16");
    tool(d, BankNameTool::Default)->click();
    EXPECT_EQ(box(d, 30)->text(), "Bank: 30");
    // The tools rewrite the boxes alone. The workspace keeps its names until Ok.
    EXPECT_EQ(ws.bank_names[30], "bank 30");
    EXPECT_FALSE(ws.data_changed());
}

TEST_F(BankNamesDialogTest, CopyAllPutsTheFirstTenBoxesOnTheClipboard)
{
    tools::BankNamesDialog d(ws);
    tool(d, BankNameTool::CopyAll)->click();
    QString expected;
    for (int i = 0; i < 10; ++i)
        expected += box(d, i)->text() + "\r\n";
    // The text ends with a line break after the tenth name as well, hence ten breaks and not nine.
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), 10);
}

TEST_F(BankNamesDialogTest, OkStoresTheNamesAndWithGlobalNamesTheSettings)
{
    // Unticked first: nothing but "global_names" is stored yet.
    for (const bool global : {false, true}) {
        SCOPED_TRACE(global);
        // A workspace per round, so the second does not start from names the first has stored. The
        // settings are shared by both rounds, which is why the unticked one has to come first.
        model::Workspace w;
        w.bank_names = ws.bank_names;
        tools::BankNamesDialog d(w);
        d.findChild<QCheckBox *>("Check1")->setChecked(global);
        box(d, 7)->setText("Seven");
        d.findChild<QPushButton *>("Command1")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(w.bank_names[7], "Seven");
        EXPECT_EQ(w.bank_names[5], " "); // an empty box becomes one blank
        // Cut to 16 characters for the workspace, while the settings below keep the text of the
        // box whole.
        EXPECT_EQ(w.bank_names[3], "A very long name");
        EXPECT_EQ(w.bank_names[40], ""); // past the boxes
        EXPECT_TRUE(w.data_changed());
        EXPECT_EQ(w.use_global_bank_names, global);
        EXPECT_EQ(stored("global_names"), global ? "True" : "False");
        // The store keeps no outer blanks: the blank of an empty box reads back empty.
        EXPECT_EQ(stored("bank_name5"), global ? "" : "<none>");
        EXPECT_EQ(stored("bank_name3"), global ? "A very long name from a file" : "<none>");
        EXPECT_EQ(stored("bank_name39"), global ? "bank 39" : "<none>");
        // The tick comes back at the next opening of the run.
        tools::BankNamesDialog again(w);
        EXPECT_EQ(again.findChild<QCheckBox *>("Check1")->isChecked(), global);
    }
}

TEST_F(BankNamesDialogTest, CancelAfterToolsAndTypingChangesNothing)
{
    // A copy of the names, to compare with after Cancel.
    const QStringList before = ws.bank_names;
    tools::BankNamesDialog d(ws);
    d.findChild<QCheckBox *>("Check1")->setChecked(true);
    tool(d, BankNameTool::ClearAll)->click();
    QTest::keyClicks(box(d, 2), "x");
    // Cancel is one of the tool buttons, but it closes the dialog instead of rewriting the boxes.
    tool(d, BankNameTool::Cancel)->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(ws.bank_names, before);
    // Not even the tick is stored, unlike after Ok, which writes "global_names" in both states.
    EXPECT_EQ(stored("global_names"), "<none>");
    EXPECT_FALSE(ws.data_changed());
    EXPECT_FALSE(ws.use_global_bank_names);
}

TEST_F(BankNamesDialogTest, TheBoxesRefuseTheSeparatorsOfTheFiles)
{
    tools::BankNamesDialog d(ws);
    QLineEdit *name = box(d, 1);
    name->clear();
    // The comma, colon, quote, equals sign, backslash and tilde are dropped one by one while the
    // letters around them go in, which leaves "abcdefgh".
    QTest::keyClicks(name, "a,b:c\"d=e\\fg~h");
    // An accented letter is sent as an event built by hand that carries its text; it is refused
    // too.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xe9)));
    QApplication::sendEvent(name, &accented);
    EXPECT_EQ(name->text(), "abcdefgh");
    // The filter must let editing keys through, or a name could not be corrected.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "abcdefg");
}

} // namespace
