/*
 * Drives the setup dialog without showing it: options go in, buttons are clicked by object name,
 * and the outcome is read from the labels, the dialog's result and the same options object. OK
 * writes the choices into that object, while Cancel leaves it as it was. Folder and file browsers
 * are answered from queues in the scripted dialogs, so an answer has to be queued before the click
 * that asks for it.
 */
#include "app/software_setup_dialog.h"

#include "core/folders.h"
#include "core/program_options.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so queued answers and recorded calls do not carry
// over from one test to the next.
class SoftwareSetupTest : public ::testing::Test
{
protected:
    // The name has to be the object name of a QLabel in the dialog, since findChild gives null for
    // any other and the callers use the pointer at once.
    QLabel *label(const app::SoftwareSetupDialog &dialog, const char *name)
    {
        return dialog.findChild<QLabel *>(QString::fromLatin1(name));
    }
    // click() runs directly connected slots before it returns, so the effect can be tested on the
    // next line.
    void click(const app::SoftwareSetupDialog &dialog, const char *name)
    {
        dialog.findChild<QPushButton *>(QString::fromLatin1(name))->click();
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(SoftwareSetupTest, OkStoresTheFiveOptionsInTheirForms)
{
    // The first three texts are the options before the dialog opens, the last three what they hold
    // after OK.
    struct Case
    {
        const char *data_folder_option, *autoload_option, *vc_option;
        const char *stored1, *stored4, *stored6;
    };
    // Only "1" comes through as "1". An unticked box is stored as "0" for the data folder but as
    // an empty text for the other two, so the last row turns "yes" into "0" and "2" into "".
    const Case cases[] = {
        {"", "", "", "0", "", ""},
        {"1", "1", "1", "1", "1", "1"},
        {"yes", "0", "2", "0", "", ""},
    };
    for (const Case &c : cases) {
        core::ProgramOptions options;
        options[core::Option::UseDataFolder] = QString::fromLatin1(c.data_folder_option);
        options[core::Option::DataFolder] = QStringLiteral("/data");
        options[core::Option::AutoloadProfile] = QString::fromLatin1(c.autoload_option);
        options[core::Option::StartProfile] = QStringLiteral("/data/a.pfl");
        options[core::Option::VirtualControlAtStart] = QString::fromLatin1(c.vc_option);
        // Slot 3 is none of the five options, so OK has to leave its text alone.
        options.stored(3) = QStringLiteral("untouched");
        app::SoftwareSetupDialog dialog(options);
        click(dialog, "SonicClick1");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(options[core::Option::UseDataFolder], QString::fromLatin1(c.stored1))
            << c.data_folder_option;
        EXPECT_EQ(options[core::Option::AutoloadProfile], QString::fromLatin1(c.stored4))
            << c.autoload_option;
        EXPECT_EQ(options[core::Option::VirtualControlAtStart], QString::fromLatin1(c.stored6))
            << c.vc_option;
        EXPECT_EQ(options[core::Option::DataFolder], QStringLiteral("/data"));
        EXPECT_EQ(options[core::Option::StartProfile], QStringLiteral("/data/a.pfl"));
        EXPECT_EQ(options.stored(3), QStringLiteral("untouched"));
    }
}

TEST_F(SoftwareSetupTest, TheButtonsSetThePathsAndCancelStoresNothing)
{
    core::ProgramOptions options;
    options[core::Option::DataFolder] = QStringLiteral("/old/folder");
    options[core::Option::StartProfile] = QStringLiteral("/old/main.pfl");
    app::SoftwareSetupDialog dialog(options);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Software Setup:"));
    QLabel *folder = label(dialog, "Label6(0)");
    QLabel *profile = label(dialog, "Label6(2)");
    EXPECT_EQ(folder->toolTip(), QStringLiteral("/old/folder"));

    // A cancelled folder browser leaves the folder as it was.
    click(dialog, "Command5(0)");
    EXPECT_EQ(dialogs.calls.back().title, QStringLiteral("Choose a folder:"));
    EXPECT_EQ(folder->text(), QStringLiteral("/old/folder"));
    dialogs.folders.push_back(QStringLiteral("/a/very/long/path/for/the/data/files/of/this/user"));
    click(dialog, "Command5(0)");
    EXPECT_EQ(folder->text(), QStringLiteral("/a/very/long/path/for/the/data/files/of/this/user"));
    EXPECT_EQ(folder->toolTip(), folder->text());
    click(dialog, "Command3");
    EXPECT_EQ(folder->text(), core::data_folder());

    // No file name is queued yet, so this browser counts as cancelled and the profile stays; the
    // second click takes the queued name.
    click(dialog, "Command4");
    EXPECT_EQ(dialogs.calls.back().kind, test::DialogCall::OpenFile);
    EXPECT_EQ(profile->text(), QStringLiteral("/old/main.pfl"));
    dialogs.file_names.push_back(QStringLiteral("/new/other.pfl"));
    click(dialog, "Command4");
    EXPECT_EQ(profile->text(), QStringLiteral("/new/other.pfl"));
    click(dialog, "Command2");
    EXPECT_EQ(profile->text(), QString());
    EXPECT_EQ(profile->toolTip(), QString());

    // The labels have changed by now, yet the options must still hold the paths they started with.
    click(dialog, "SonicClick2");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(options[core::Option::DataFolder], QStringLiteral("/old/folder"));
    EXPECT_EQ(options[core::Option::StartProfile], QStringLiteral("/old/main.pfl"));
}

TEST_F(SoftwareSetupTest, BoxesAreTickedOnlyByTheTextOne)
{
    // "True" is the telling value here: it reads like a yes, but a box is ticked for "1" alone.
    core::ProgramOptions options;
    options[core::Option::UseDataFolder] = QStringLiteral("1");
    options[core::Option::AutoloadProfile] = QStringLiteral("0");
    options[core::Option::VirtualControlAtStart] = QStringLiteral("True");
    app::SoftwareSetupDialog dialog(options);
    EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("Check2"))->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox *>(QStringLiteral("Check1"))->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox *>(QStringLiteral("Check4"))->isChecked());
}
