// The hidden bank entries of the Setup and Edit menus open the bank names set-up and the memory
// manager on the main window's data.
#include "app_fixture.h"
#include "tools/bank_edit_dialog.h"
#include "tools/bank_names_dialog.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Checks that menu entries kept out of sight still exist with their captions and that two of them
// open their dialogs when run by name. A bank name written to the workspace before the first
// dialog opens must then appear in both: as the text of a line edit, and in the bank list as entry
// 1, marked EMPTY. The dialogs are looked up as children of the main window after run_command()
// returns, so they must still be open then.
class BankMenus : public AppTest
{
};

TEST_F(BankMenus, TheHiddenEntriesOpenTheBankTools)
{
    auto w = restart();
    const std::pair<const char *, const char *> entries[] = {{"mnu_setup1(0)", "Bank Names"},
        {"mnu_edit(16)", "Copy/Move/Swap Channels"}, {"mnu_edit(17)", "Copy/Move/Swap Banks"}};
    for (const auto &[name, caption] : entries) {
        QAction *action = item(*w, QLatin1String(name));
        ASSERT_TRUE(action) << name;
        EXPECT_EQ(action->text(), QLatin1String(caption));
        EXPECT_FALSE(action->isVisible()) << name;
    }
    EXPECT_FALSE(w->run_command("mnu_edit(16)"));

    w->workspace().bank_names[1] = "Fire";
    EXPECT_TRUE(w->run_command("mnu_setup1(0)"));
    auto *names = w->findChild<tools::BankNamesDialog *>();
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->isVisible());
    EXPECT_EQ(names->findChild<QLineEdit *>("Text1(1)")->text(), "Fire");
    names->close();

    EXPECT_TRUE(w->run_command("mnu_edit(17)"));
    auto *banks = w->findChild<tools::BankEditDialog *>();
    ASSERT_TRUE(banks);
    EXPECT_TRUE(banks->isVisible());
    EXPECT_EQ(banks->findChild<QComboBox *>("Combo1(0)")->itemText(1), "1: Fire  -  EMPTY");
    banks->close();
}

} // namespace
