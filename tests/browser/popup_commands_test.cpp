// The pop-up commands: copy, paste and delete of groups, sites and systems, with their questions
// and refusals.
#include "browser_fixture.h"

#include "model/node_ops.h"
#include "support/scripted_dialogs.h"

using test::BrowserTest;

namespace {

// Copy, paste and delete on the three systems, extended by records that hang below a group and a
// site, so a test can see whether the children travel with their parent.
class PopupTest : public BrowserTest
{
protected:
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        load(test::three_systems());
        // These need their group and site in the tree first, so they follow the load. They go into
        // the workspace of the fixture only; a FreshBrowser has the bare three systems.
        test::add_lines(ws.tv_data,
            {{"FRQ-001-01-0001", "FRQ:1,154.4300"}, {"TFQ-002-003-001", "TFQ,type,851.0125"},
                {"MCP-002-003", "MCP,type,plan"}});
        // The browser's nodes are built from the data, so this comes after the last record is
        // added.
        browser.create_browser_tree();
    }
    void click(const char *key) { browser.node_click(QString::fromLatin1(key)); }
    void popup(const char *caption) { browser.popup_command(QString::fromLatin1(caption)); }
    // Looks in the workspace data. The browser keeps a tree of its own, so tests that care about
    // the display ask browser.nodes() as well.
    bool exists(const char *key) const { return ws.tv_data.contains(QString::fromLatin1(key)); }
};

} // namespace

TEST_F(PopupTest, SelectionCommandsRefuseAnotherKindOfNode)
{
    struct Case
    {
        const char *click; // nullptr: nothing selected
        const char *caption;
        const char *message; // nullptr: silent
    };
    // With nothing selected, or nothing copied yet, the command ends without a message; only a
    // selected node of the wrong kind earns one. The caption "-" is no command and has to be
    // ignored.
    const Case cases[] = {
        {nullptr, "Copy Group", nullptr},
        {nullptr, "Copy Site", nullptr},
        {"SIT-002-001", "Copy Group", "please select a group to copy"},
        {"GRP-002-00", "Copy Site", "please select a site to copy"},
        {"SIT-002-001", "Delete Group", "please select a group to delete."},
        {"GRP-002-00", "Delete Site", "please select a site to delete."},
        {nullptr, "Delete System", nullptr},
        {nullptr, "Paste Group", nullptr},
        {"SYS-002", "Paste Site", nullptr},
        {"SYS-002", "-", nullptr},
    };
    for (const Case &c : cases) {
        // A null click cannot be appended to a std::string, so it is replaced by a word.
        SCOPED_TRACE(std::string(c.caption) + " on " + (c.click ? c.click : "nothing"));
        // A new browser for each row keeps a selection or a copy from leaking into the next one,
        // which matters for the rows that start with nothing selected.
        test::FreshBrowser fresh(test::three_systems());
        model::Workspace &data = fresh.ws;
        browser::Browser &under_test = fresh.browser;
        if (c.click)
            under_test.node_click(QString::fromLatin1(c.click));
        const QStringList before = test::dump_nodes(data.tv_data);
        // The dialogs belong to the fixture and outlive the browser of a row, so their record is
        // emptied by hand.
        dialogs.clear();
        under_test.popup_command(QString::fromLatin1(c.caption));
        EXPECT_EQ(dialogs.messages(),
            c.message ? QStringList {QString::fromLatin1(c.message)} : QStringList {});
        // Texts and images are compared along with the keys, so a refusal that changed a node
        // without adding or removing one would show too.
        EXPECT_EQ(test::dump_nodes(data.tv_data), before);
    }
}

// A copied group and a copied site are held side by side: copying the site second must not
// displace the group, and each paste takes its own kind.
TEST_F(PopupTest, EachKindPastesFromItsOwnCopy)
{
    click("GRP-001-01");
    popup("Copy Group");
    click("SIT-002-003");
    popup("Copy Site");
    click("SYS-001");
    // Drops the calls made by the clicks and copies, so that the next take holds those of the
    // paste alone.
    windows.take();
    popup("Paste Group");
    // The commit step, the copy of group 1 of system 1 with its channel, the refill, the new
    // group's page shown.
    EXPECT_EQ(windows.take(),
        QStringLiteral("sys.commit 1; grp.groups 1; grp.rows 1; sys.clear; sys.fill Town; "
                       "grp.fill 1 FRQ; grp.page 2; show 7"));
    // Groups 0 and 1 exist in system 1, so the copy becomes group 2, with the text of its source.
    EXPECT_EQ(model::get_node_text(QStringLiteral("GRP-001-02"), ws.tv_data),
        QStringLiteral("GIN,type,Police,.,0"));
    // The key of the channel is rewritten along with its group: FRQ-001-01-0001 turns into
    // FRQ-001-02-0001, keeping its own last number.
    EXPECT_TRUE(exists("FRQ-001-02-0001"));
    EXPECT_TRUE(browser.nodes().contains(QStringLiteral("GRP-001-02")));

    click("SYS-003");
    popup("Paste Site");
    // Both numbers change on the way to another system: site 3 of system 2 becomes site 2 of
    // system 3, where only site 1 was taken. Its frequency key TFQ-002-003-001 becomes
    // TFQ-003-002-001.
    EXPECT_EQ(model::get_node_text(QStringLiteral("SIT-003-002"), ws.tv_data),
        QStringLiteral("SIF,type,East,.,0,0"));
    EXPECT_TRUE(exists("TFQ-003-002-001"));
    EXPECT_EQ(model::get_node_text(QStringLiteral("MCP-003-002"), ws.tv_data),
        model::get_node_text(QStringLiteral("MCP-002-003"), ws.tv_data))
        << "the band plan comes with the site";
    // A paste counts as an unsaved change of the target system.
    EXPECT_TRUE(ws.system_changed(3));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(PopupTest, PastesRefuseAGoneSourceAndASiteForAConventionalSystem)
{
    click("GRP-002-01");
    popup("Copy Group");
    click("SIT-002-001");
    popup("Copy Site");
    // The sources are removed straight from the data, behind the back of the browser, so the loss
    // can only be noticed at the time of the paste.
    model::remove_node(ws.tv_data, QStringLiteral("GRP-002-01"));
    model::remove_node(ws.tv_data, QStringLiteral("SIT-002-001"));
    click("SYS-003");
    const int before = ws.tv_data.count();
    popup("Paste Group");
    popup("Paste Site");
    click("SYS-001");
    // The copied site is still gone here, yet the message is about the system: the kind of the
    // target is checked before the source is looked up.
    popup("Paste Site");
    EXPECT_EQ(dialogs.messages(),
        (QStringList {"The copied group no longer exists.", "The copied site no longer exists.",
            "error, not a trunk system."}));
    EXPECT_EQ(ws.tv_data.count(), before);
}

TEST_F(PopupTest, AGroupIsPastedOnlyIntoASystemOfItsKind)
{
    // Channels in a trunked system (or talkgroups in a conventional one) would stay out of sight
    // and be dropped by the next save.
    const struct
    {
        const char *group;
        const char *target;
        const char *message;
    } cases[] = {
        {"GRP-001-01", "SYS-002", "error, not a conventional system."},
        {"GRP-002-01", "SYS-001", "error, not a trunk system."},
    };
    // Both rows share one browser and workspace. Each row copies again, so the second paste works
    // on its own source and not on that of the first.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        dialogs.clear();
        click(c.group);
        popup("Copy Group");
        click(c.target);
        // Taken after the last click, so that the comparison covers the paste and nothing else.
        const QStringList before = test::dump_nodes(ws.tv_data);
        popup("Paste Group");
        EXPECT_EQ(dialogs.messages(), QStringList {QString::fromLatin1(c.message)});
        EXPECT_EQ(test::dump_nodes(ws.tv_data), before);
        // A refused paste must not mark anything as unsaved. As the workspace is shared, a mark
        // left by the first row would still be seen in the second.
        EXPECT_FALSE(ws.data_changed());
    }
}

TEST_F(PopupTest, WithoutTheGroupEditorDeleteGroupIsNotOffered)
{
    model::Workspace data;
    test::add_lines(data.tv_data, test::three_systems());
    test::RecordingWindows main_only;
    // No editor at all is passed, so the clicks and the tree also have to work without the system
    // and site editors.
    browser::Browser bare(data, browser::Editors {}, main_only.host);
    bare.create_browser_tree();
    bare.node_click(QStringLiteral("GRP-002-01"));
    bare.popup_command(QStringLiteral("Delete Group"));
    // The command must end before its question, not merely leave the group in place after it.
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(data.tv_data.contains(QStringLiteral("GRP-002-01")));
    // The fixture's browser, which has all three editors, serves as the counterpart: the same
    // captions are available there.
    for (const char *caption : {"Delete Group", "Edit Groups", "New Channel"}) {
        EXPECT_FALSE(bare.command_available(QString::fromLatin1(caption))) << caption;
        EXPECT_TRUE(browser.command_available(QString::fromLatin1(caption))) << caption;
    }
    // Deleting a site does not depend on an editor, so it stays available even though the site
    // editor is absent as well.
    EXPECT_TRUE(bare.command_available(QStringLiteral("Delete Site")));
}

TEST_F(PopupTest, PastesRefuseASourceDeletedEvenWhenItsNumberIsTakenAgain)
{
    struct Case
    {
        const char *kind;
        std::vector<const char *> steps; // "key" clicks, "+caption" adds, anything else pop-ups
        const char *message;
        const char *not_pasted;
    };
    // Each row deletes the copied item and then adds another that takes over its number, for
    // example a new site 3 in system 2. The old key exists again at the paste, so looking up the
    // key alone would copy the wrong item. The system is clicked again after a delete because the
    // view reset clears the current one.
    const Case cases[] = {
        {"group",
            {"GRP-002-01", "Copy Group", "Delete Group", "SYS-002", "+New Group", "SYS-003",
                "Paste Group"},
            "The copied group no longer exists.", "GRP-003-01"},
        {"site",
            {"SIT-002-003", "Copy Site", "Delete Site", "SYS-002", "+New Site", "SYS-003",
                "Paste Site"},
            "The copied site no longer exists.", "SIT-003-002"},
        {"system",
            {"SYS-003", "Copy System", "Delete System", "+New P25 Trunk System", "Paste System"},
            "The copied system no longer exists.", "SYS-004"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        test::FreshBrowser fresh(test::three_systems());
        // Delete Group asks the group editor which page is on show, and the recording editor
        // answers -1 unless told otherwise.
        fresh.windows.group.shown_talkgroup_page = 1;
        for (const char *step : c.steps) {
            const QString text = QString::fromLatin1(step);
            // Cleared before every step, so only the messages of the final paste are left for the
            // check. The Yes is laid out afresh each time for the delete steps that ask.
            dialogs.clear();
            dialogs.answers = {core::Answer::Yes};
            // A node key has a hyphen and no blank, which tells it from the captions; the leading
            // plus is cut off before the caption is passed on.
            if (text.contains(QLatin1Char('-')) && !text.contains(QLatin1Char(' ')))
                fresh.browser.node_click(text);
            else if (text.startsWith(QLatin1Char('+')))
                fresh.browser.add_command(text.mid(1));
            else
                fresh.browser.popup_command(text);
        }
        EXPECT_EQ(dialogs.messages(), QStringList {QString::fromLatin1(c.message)});
        // The key is the next free one at the target, the place where a wrongly accepted paste
        // would appear: system 3 has only group 0, so that would be GRP-003-01.
        EXPECT_FALSE(fresh.ws.tv_data.contains(QString::fromLatin1(c.not_pasted)));
    }
}

TEST_F(PopupTest, CopyAndPasteSystem)
{
    popup("Paste System");
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 1) << "nothing was copied yet";
    // The quick key 5 of the first system is part of its node text, while a "." in that field adds
    // nothing.
    EXPECT_EQ(test::system_texts(browser.nodes()), (QStringList {"Town [Q5]", "County", "State"}));

    click("SYS-002");
    popup("Copy System");
    // The click before only loads the system, so this commit comes from the copy: what is still in
    // the editors is written back first and becomes part of the copy.
    EXPECT_TRUE(windows.log.contains(QStringLiteral("sys.commit 2")));
    popup("Paste System");
    EXPECT_EQ(test::system_texts(browser.nodes()),
        (QStringList {"Town [Q5]", "County", "State", "County"}));
    // Only the system part of the keys below changes, from TFQ-002-003-001 to TFQ-004-003-001.
    EXPECT_TRUE(exists("TFQ-004-003-001"));
    EXPECT_TRUE(ws.system_changed(4));
}

TEST_F(PopupTest, DeleteSystemAsksOnlyWithUnsavedChanges)
{
    struct Case
    {
        const char *name;
        bool changed;
        // No value means that no question is expected and no answer is laid out.
        std::optional<core::Answer> answer;
        bool removed;
    };
    const Case cases[] = {
        {"no unsaved changes", false, std::nullopt, true},
        {"answer No", true, core::Answer::No, false},
        {"answer Cancel", true, core::Answer::Cancel, false},
        {"answer Yes", true, core::Answer::Yes, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::FreshBrowser fresh(test::three_systems());
        model::Workspace &data = fresh.ws;
        test::RecordingWindows &calls = fresh.windows;
        browser::Browser &under_test = fresh.browser;
        under_test.node_click(QStringLiteral("SYS-002"));
        data.system_file_paths[2] = QStringLiteral("county.rsf");
        // System 3 is marked as well, so that after the removal of system 2 something is left that
        // must stay unsaved.
        if (c.changed) {
            data.mark_changed(2);
            data.mark_changed(3);
        }
        dialogs.clear();
        if (c.answer)
            dialogs.answers.push_back(*c.answer);
        under_test.popup_command(QStringLiteral("Delete System"));

        EXPECT_EQ(dialogs.count(test::DialogCall::Message), c.changed ? 1 : 0);
        if (c.changed) {
            const test::DialogCall &question = dialogs.calls.front();
            EXPECT_EQ(question.text,
                QStringLiteral("This will remove the selected System from the browser.\nIf not "
                               "saved, data is lost!\nContinue?"));
            EXPECT_EQ(question.buttons, core::Buttons::YesNoCancel);
            EXPECT_EQ(question.icon, core::Icon::Critical);
            EXPECT_EQ(question.title, QStringLiteral("Warning"));
        }
        // The editors are committed in every row, also when the answer then keeps the system.
        EXPECT_TRUE(calls.log.contains(QStringLiteral("sys.commit 2")));
        EXPECT_EQ(data.tv_data.contains(QStringLiteral("TFQ-002-003-001"))
                || data.tv_data.contains(QStringLiteral("SYS-002")),
            !c.removed);
        EXPECT_EQ(
            test::system_texts(under_test.nodes()).contains(QStringLiteral("County")), !c.removed);
        // Another system's changes stay unsaved whatever the answer.
        EXPECT_EQ(data.data_changed(), c.changed);
        // A removed system must not leave its mark behind; the mark is kept by number, and a later
        // system could get the same one.
        EXPECT_FALSE(data.system_changed(2) && c.removed);
        // The file path goes exactly when the system goes; after No or Cancel it has to be still
        // there.
        EXPECT_EQ(data.system_file_paths[2].isEmpty(), c.removed);
        // Zero means nothing is loaded, so a later click cannot commit the editors into the
        // removed system.
        EXPECT_EQ(under_test.session().loaded_system_index(), c.removed ? 0 : 2);
    }
}

TEST_F(PopupTest, DeleteGroupRemovesThePageOnShowAfterTheQuestion)
{
    click("GRP-002-01");
    windows.group.shown_talkgroup_page = 1;
    // The answers are used up in order: No for the first command, Yes for the second.
    dialogs.answers = {core::Answer::No, core::Answer::Yes};
    popup("Delete Group");
    EXPECT_TRUE(exists("GRP-002-01"));
    // Drops the calls of the click and of the refused delete, so the check at the end sees only
    // the delete that went through.
    windows.take();
    popup("Delete Group");
    EXPECT_EQ(dialogs.messages(),
        (QStringList {"This will delete the current group, data will be lost! Continue?",
            "This will delete the current group, data will be lost! Continue?"}));
    EXPECT_EQ(dialogs.calls.back().buttons, core::Buttons::YesNo);
    // With No as the default button, a hasty Enter keeps the group.
    EXPECT_EQ(dialogs.calls.back().default_button, core::Answer::No);
    EXPECT_FALSE(exists("GRP-002-01"));
    // The neighbouring group keeps its number; the groups are not renumbered after a delete.
    EXPECT_TRUE(exists("GRP-002-00"));
    EXPECT_TRUE(ws.system_changed(2));
    EXPECT_FALSE(browser.nodes().contains(QStringLiteral("GRP-002-01")));
    // The commit step first, the view reset after.
    EXPECT_EQ(windows.take(),
        QStringLiteral("sys.commit 2; grp.groups 2; grp.rows 2; sys.clear; sys.fill ; "
                       "grp.fill 2 FRQ; hide; sys.refresh; site.refresh"));
}

TEST_F(PopupTest, DeleteSiteRemovesTheSiteAndItsBandPlan)
{
    click("SIT-002-003");
    dialogs.answers = {core::Answer::Yes};
    popup("Delete Site");
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("This will delete the current site, data will be lost! Continue?"));
    EXPECT_FALSE(exists("SIT-002-003"));
    // The frequencies of the site go with it, and so does the band plan, a record of its own that
    // shares the system and site numbers in its key.
    EXPECT_FALSE(exists("TFQ-002-003-001"));
    EXPECT_FALSE(exists("MCP-002-003"));
    EXPECT_TRUE(exists("SIT-002-001"));
    EXPECT_TRUE(ws.system_changed(2));
    // The delete ends in a view reset, which leaves no system loaded.
    EXPECT_EQ(browser.session().loaded_system_index(), 0);
}

TEST_F(PopupTest, EditGroupsOpensTheGroupNamesOfTheCurrentSystem)
{
    // Nothing was clicked yet, so there is no current system and the command must not reach the
    // editor.
    popup("Edit Groups");
    EXPECT_EQ(windows.take(), QString());
    click("SYS-002");
    windows.take();
    popup("Edit Groups");
    // The command only opens the names: no commit and no refill goes with it.
    EXPECT_EQ(windows.take(), QStringLiteral("grp.edit"));
}
