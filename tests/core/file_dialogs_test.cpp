#include "core/file_dialogs.h"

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
    const struct
    {
        FileKind kind;
        const char *filter;
        const char *title;
        const char *suffix;
    } cases[] = {
        {FileKind::SystemFile, "RS Data Files (*.rsf);;All Files (*.*)", "", ""},
        {FileKind::GroupWebPage, "HTML Files (*.html);;All Files (*.*)",
            "Export Current Grid to Web Page:", "HTML"},
        {FileKind::Profile, "ZEDOZ Profile Files (*.pfl)", "", ""},
        {FileKind::ConfigFile, "ZEDOZ Config Files (*.cgf)", "", ""},
        {FileKind::OldMemoryFile,
            "ZOR396/330 Files (*.mem);;ZOR996/15 Files (*.m96);;All Files (*.*)", "", ""},
        {FileKind::LockoutList, "ZOR LO lists Files (*.lls);;All Files (*.*)", "", ""},
        {FileKind::CsvFile, "Comma Separated Files (*.csv)", "", ""},
    };
    for (const auto &c : cases) {
        for (const FileDialogMode mode : {FileDialogMode::Open, FileDialogMode::Save}) {
            dialogs.clear();
            dialogs.file_names = {"/data/chosen"};
            const core::ShownGroupPage shown {"Fire", GridPage::Channels};
            EXPECT_EQ(
                core::file_dialog(mode, c.kind, options, false, {}, {}, shown), "/data/chosen");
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
    dialogs.file_names = {"/a/page.html", "/a/myprofile"};
    core::file_dialog(FileDialogMode::Save, FileKind::GroupWebPage, options, false, {}, {},
        {"Ops", GridPage::Channels});
    // A typed name without extension comes back as typed: profiles have no default extension.
    EXPECT_EQ(core::file_dialog(FileDialogMode::Save, FileKind::Profile, options), "/a/myprofile");
    const test::DialogCall &call = dialogs.calls.back();
    EXPECT_EQ(call.title, "");
    EXPECT_EQ(call.default_suffix, "");
    EXPECT_EQ(call.proposed, "");
}

TEST_F(FileDialogs, StartFolderAndCancel)
{
    const struct
    {
        const char *option1;
        const char *option2;
        bool use_folder;
        const char *expected;
    } cases[] = {
        {"", "/data/all", false, ""},
        {"0", "/data/all", false, ""},
        {"1", "/data/all", false, "/data/all"},
        {"1", "/data/all", true, "/given"},
        {"", "", true, "/given"},
    };
    for (const auto &c : cases) {
        options[core::Option::UseDataFolder] = c.option1;
        options[core::Option::DataFolder] = c.option2;
        dialogs.clear();
        // Cancelled: the empty text.
        EXPECT_EQ(core::file_dialog(FileDialogMode::Open, FileKind::SystemFile, options,
                      c.use_folder, "/given", "Open System"),
            "");
        EXPECT_EQ(dialogs.calls.at(0).folder, c.expected) << c.option1 << " " << c.use_folder;
        EXPECT_EQ(dialogs.calls.at(0).title, "Open System");
    }
}

} // namespace
