#include "core/file_dialogs.h"

#include "core/folders.h"
#include "core/program_options.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

using core::FileDialogMode;
using core::FileKind;
using core::GridPage;

namespace {

class FileDialogs : public ::testing::Test
{
protected:
    core::ProgramOptions options;
    test::ScriptedDialogs dialogs;
};

TEST_F(FileDialogs, EveryKindGivesItsFilterTitleAndExtension)
{
    // The suffix is what a typed name without extension gets. The old memory files have two
    // extensions in their filter, so no single one can be added and theirs is empty.
    const struct
    {
        FileKind kind;
        const char *filter;
        const char *title;
        const char *suffix;
    } cases[] = {
        {FileKind::SystemFile, "RS Data Files (*.rsf);;All Files (*.*)", "", "rsf"},
        {FileKind::GroupWebPage, "HTML Files (*.html);;All Files (*.*)",
            "Export Current Grid to Web Page:", "HTML"},
        {FileKind::Profile, "ZEDOZ Profile Files (*.pfl)", "", "pfl"},
        {FileKind::ConfigFile, "ZEDOZ Config Files (*.cgf)", "", "cgf"},
        {FileKind::OldMemoryFile,
            "ZOR396/330 Files (*.mem);;ZOR996/15 Files (*.m96);;All Files (*.*)", "", ""},
        {FileKind::LockoutList, "ZOR LO lists Files (*.lls);;All Files (*.*)", "", "lls"},
        {FileKind::CsvFile, "Comma Separated Files (*.csv)", "", "csv"},
    };
    for (const auto &c : cases) {
        for (const FileDialogMode mode : {FileDialogMode::Open, FileDialogMode::Save}) {
            dialogs.clear();
            // The name already has an extension, so saving returns it unchanged although ".x"
            // belongs to none of the kinds.
            dialogs.file_names = {"/data/chosen.x"};
            // The shown group is passed for all kinds, which proves that the others ignore it.
            const core::ShownGroupPage shown {"Fire", GridPage::Channels};
            EXPECT_EQ(
                core::file_dialog(mode, c.kind, options, false, {}, {}, shown), "/data/chosen.x");
            // Asserted because front() below needs a recorded call.
            ASSERT_EQ(dialogs.calls.size(), 1u);
            const test::DialogCall &call = dialogs.calls.front();
            EXPECT_EQ(call.kind,
                mode == FileDialogMode::Open ? test::DialogCall::OpenFile
                                             : test::DialogCall::SaveFile);
            EXPECT_EQ(call.filter, c.filter);
            EXPECT_EQ(call.title, c.title);
            EXPECT_EQ(call.default_suffix, c.suffix);
            // Only the web page of a group gets a proposed name.
            EXPECT_EQ(
                call.proposed, c.kind == FileKind::GroupWebPage ? "Fire_frequencies.html" : "")
                << c.filter;
        }
    }
}

TEST_F(FileDialogs, TheGroupWebPageIsNamedAfterTheShownGroup)
{
    const struct
    {
        const char *group;
        GridPage page;
        const char *proposed;
    } cases[] = {
        {"Fire.Dept", GridPage::Channels, "Fire_Dept_frequencies.html"},
        {"Ops 1", GridPage::Talkgroups, "Ops 1_talkgroups.html"},
        {"My.Sys: 1", GridPage::Channels, "My_Sys 1_frequencies.html"},
        {"a/b\\c*?<>|\"d", GridPage::Talkgroups, "abcd_talkgroups.html"},
        {"Ops", GridPage::None, "Ops"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::group_web_page_name({c.group, c.page}), c.proposed) << c.group;
}

TEST_F(FileDialogs, NothingCarriesOverFromAnEarlierDialog)
{
    // The answers are used in order, one for each dialog. The web page comes first because it is
    // the kind that sets a title, a suffix and a proposed name, all of which would show in the
    // profile dialog if they were kept.
    dialogs.file_names = {"/a/page.html", "/a/myprofile.pfl"};
    core::file_dialog(FileDialogMode::Save, FileKind::GroupWebPage, options, false, {}, {},
        {"Ops", GridPage::Channels});
    core::file_dialog(FileDialogMode::Save, FileKind::Profile, options);
    const test::DialogCall &call = dialogs.calls.back();
    EXPECT_EQ(call.title, "");
    EXPECT_EQ(call.default_suffix, "pfl");
    EXPECT_EQ(call.proposed, "");
}

TEST_F(FileDialogs, ASavedNameTypedWithoutExtensionGetsTheKinds)
{
    // Any extension the user typed stays, even one of another kind. It is looked for in the file
    // name only, so the dot in "/d.x/Fire" does not count and ".rsf" is added. A cancelled dialog
    // must stay empty and not turn into a bare ".rsf".
    const struct
    {
        FileKind kind;
        const char *typed;
        const char *saved;
    } cases[] = {
        {FileKind::SystemFile, "/d/Fire", "/d/Fire.rsf"},
        {FileKind::SystemFile, "/d/Fire.txt", "/d/Fire.txt"},
        {FileKind::SystemFile, "/d.x/Fire", "/d.x/Fire.rsf"},
        {FileKind::Profile, "/d/all", "/d/all.pfl"},
        {FileKind::CsvFile, "/d/grid", "/d/grid.csv"},
        {FileKind::GroupWebPage, "/d/page", "/d/page.HTML"},
        {FileKind::OldMemoryFile, "/d/old", "/d/old"},
        {FileKind::SystemFile, "", ""},
    };
    for (const auto &c : cases) {
        dialogs.file_names = {c.typed};
        EXPECT_EQ(core::file_dialog(FileDialogMode::Save, c.kind, options), c.saved) << c.typed;
    }
    // An opened file is taken as it is named.
    dialogs.file_names = {"/d/Fire"};
    EXPECT_EQ(core::file_dialog(FileDialogMode::Open, FileKind::SystemFile, options), "/d/Fire");
}

TEST_F(FileDialogs, StartFolderAndCancel)
{
    // A folder given by the caller wins over the option, and the option's folder counts only while
    // its switch is "1". A null expected value stands for the data folder, which is known only at
    // run time.
    const struct
    {
        const char *use_folder_option;
        const char *folder_option;
        bool use_folder;
        const char *expected;
    } cases[] = {
        {"", "/data/all", false, nullptr},
        {"0", "/data/all", false, nullptr},
        {"1", "/data/all", false, "/data/all"},
        {"1", "/data/all", true, "/given"},
        {"", "", true, "/given"},
    };
    for (const auto &c : cases) {
        // Both options are written in each round, so no row depends on the one before it.
        options[core::Option::UseDataFolder] = c.use_folder_option;
        options[core::Option::DataFolder] = c.folder_option;
        dialogs.clear();
        // Cancelled: the empty text.
        EXPECT_EQ(core::file_dialog(FileDialogMode::Open, FileKind::SystemFile, options,
                      c.use_folder, "/given", "Open System"),
            "");
        // Without a chosen folder the dialog opens in the data folder.
        const QString expected = c.expected ? QString::fromLatin1(c.expected) : core::data_folder();
        EXPECT_EQ(dialogs.calls.at(0).folder, expected)
            << c.use_folder_option << " " << c.use_folder;
        EXPECT_EQ(dialogs.calls.at(0).title, "Open System");
    }
}

} // namespace
