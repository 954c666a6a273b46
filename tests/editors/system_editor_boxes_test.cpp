// The system and site editors' boxes as a user meets them: a value a box's field does not keep is
// written as the field keeps it and named, whichever way the box is left; the trunk page of a
// conventional system is reached by no key, wheel or click.
#include "editors/site_editor.h"
#include "editors/system_editor.h"

#include "browser/panel_values.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "support/scripted_dialogs.h"
#include "support/waits.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace editors;

namespace {

struct Editors
{
    model::Workspace ws;
    core::EditingState editing;
    test::ScriptedDialogs dialogs;
    Editors()
    {
        ws.tv_data.add_top("SYS-002", "SIN,Conventional,Fire,5,0,0,2,0");
        ws.tv_data.add_top("SYS-004", "SIN,P25 One Freq Trunk,Metro,None");
        ws.tv_data.add_child("SYS-004", "SIT-004-001", "SIF,type,North,None,0,0,AUTO");
    }
    // The window shown and active, so that keys and the focus go to it.
    static void show(QWidget &window)
    {
        window.resize(900, 620);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, test::patience_ms));
    }
    void show_system(SystemEditorWindow &w, int system)
    {
        editing.current_system_index = editing.loaded_system_index = system;
        w.clear();
        w.fill(browser::read_system_panel(ws, system));
    }
};

QLineEdit *box(QWidget &w, const char *name)
{
    auto *found = w.findChild<QLineEdit *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// How the user leaves a box typed into: Enter, a click elsewhere (the message comes once the
// focus has come to rest), or a command whose commit runs while the focus is still in the box.
enum class Leaving { Enter, Focus, Commit };

} // namespace

TEST(EditorBoxes, AValueABoxDoesNotKeepIsWrittenAsItsFieldKeepsItAndNamed)
{
    struct Case
    {
        int system;
        const char *box;
        const char *typed;
        const char *kept;
        const char *said; // "" when nothing is said
        QString key;
        int field;
    };
    const Case cases[] = {
        {2, "txt_hold", "300", "255",
            "The hold time: \"300\" is written as \"255\" (it takes 0 to 255).", "SYS-002", 4},
        {2, "txt_hold", "045", "45", "", "SYS-002", 4},
        {2, "txt_hold", "", "0", "", "SYS-002", 4},
        {2, "txt_numtag", "no", "",
            "The number tag: \"no\" is written as \"\" (it takes NONE or 0 to 999).", "SYS-002",
            19},
        {2, "txt_numtag", "none", "NONE", "", "SYS-002", 19},
        {4, "Text1", "sr", "",
            "The P25 NAC option: \"sr\" is written as \"\" (it takes SRCH or a NAC 0 to FFF).",
            "TRN-004", 25},
        {4, "Text1", "2a5", "2A5", "", "TRN-004", 25},
    };
    for (const Leaving leaving : {Leaving::Enter, Leaving::Focus, Leaving::Commit}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.box << " " << c.typed << " " << int(leaving));
            Editors t;
            SystemEditorWindow w(t.ws, t.editing, {});
            Editors::show(w);
            t.show_system(w, c.system);
            QLineEdit *line = box(w, c.box);
            line->setFocus();
            line->selectAll();
            QTest::keyClicks(line, QString::fromLatin1(c.typed));
            if (!*c.typed)
                QTest::keyClick(line, Qt::Key_Backspace);
            if (leaving == Leaving::Enter)
                QTest::keyClick(line, Qt::Key_Return);
            else if (leaving == Leaving::Focus)
                box(w, "txt_sysname")->setFocus();
            else
                w.commit(c.system);
            const QString said = QString::fromLatin1(c.said);
            if (!said.isEmpty()) {
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return !t.dialogs.last_message().isEmpty(); }, test::patience_ms));
                EXPECT_EQ(t.dialogs.messages().size(), 1);
                EXPECT_TRUE(t.dialogs.last_message().endsWith(said))
                    << t.dialogs.last_message().toStdString();
            } else {
                QCoreApplication::processEvents(); // a message to come once the focus rests
                EXPECT_EQ(t.dialogs.messages(), QStringList());
            }
            EXPECT_EQ(line->text(), c.kept);
            w.commit(c.system);
            EXPECT_EQ(
                model::get_node_text(c.key, t.ws.tv_data).section(',', c.field, c.field), c.kept);
            // Told once: the next commit has nothing more to say.
            EXPECT_LE(t.dialogs.messages().size(), 1);
        }
    }
}

// The site editor's hold time is held and named as the system's is.
TEST(EditorBoxes, TheSiteHoldTimeIsNamedAsTheSystemsIs)
{
    Editors t;
    t.editing.current_system_index = 4;
    SiteEditorWindow w(t.ws, t.editing, {});
    Editors::show(w);
    w.fill_frequencies(4, 1);
    w.clear();
    w.fill(browser::read_site_panel(t.ws, 4, 1));
    QLineEdit *hold = box(w, "txt_hold");
    hold->setFocus();
    hold->selectAll();
    QTest::keyClicks(hold, "999");
    QTest::keyClick(hold, Qt::Key_Return);
    EXPECT_TRUE(t.dialogs.last_message().endsWith(
        "The hold time: \"999\" is written as \"255\" (it takes 0 to 255)."))
        << t.dialogs.last_message().toStdString();
    w.commit(4, 1);
    EXPECT_EQ(model::get_node_text("SIT-004-001", t.ws.tv_data).section(',', 4, 4), "255");
}

// A conventional system has no trunk page: no key, wheel or click of the tab bar brings it to the
// front, while a trunked system's is reached by each.
TEST(EditorBoxes, ATabTakenAwayIsReachedByNoKeyWheelOrClick)
{
    Editors t;
    SystemEditorWindow w(t.ws, t.editing, {});
    Editors::show(w);
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("systab1"));
    ASSERT_NE(tabs, nullptr);
    QTabBar *bar = tabs->tabBar();
    const auto wheel = [bar](int steps) {
        const QPointF at = bar->tabRect(0).center();
        QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, steps * 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
    };
    const std::vector<std::pair<const char *, std::function<void()>>> roads {
        {"Right", [bar] { QTest::keyClick(bar, Qt::Key_Right); }},
        {"Ctrl+Tab", [tabs] { QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier); }},
        {"wheel down", [&wheel] { wheel(-1); }},
        {"wheel up", [&wheel] { wheel(1); }},
        {"click", [bar] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center()); }},
    };
    for (const int system : {2, 4}) {
        const bool trunked = system == 4;
        t.show_system(w, system);
        for (const auto &[name, road] : roads) {
            SCOPED_TRACE(testing::Message() << system << " " << name);
            tabs->setCurrentIndex(0);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
            road();
            if (trunked && std::string(name) == "wheel up")
                continue; // up from the first tab goes nowhere
            EXPECT_EQ(tabs->currentIndex(), trunked ? 1 : 0);
            EXPECT_EQ(tabs->widget(1)->isVisible(), trunked);
        }
    }
}

// "Load Defaults" resets the settings, not the file the system came from: the label keeps it and
// the commit writes it back, so the next save goes there.
TEST(EditorBoxes, LoadDefaultsKeepsTheSystemsFile)
{
    Editors t;
    t.ws.system_file_paths[2] = "/data/fire.rsf";
    SystemEditorWindow w(t.ws, t.editing, {});
    t.show_system(w, 2);
    w.findChild<QPushButton *>(QStringLiteral("cmd_default"))->click();
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lbl_filename"))->text(), "/data/fire.rsf");
    EXPECT_EQ(box(w, "txt_sysname")->text(), "");
    w.commit(2);
    EXPECT_EQ(t.ws.system_file_paths[2], "/data/fire.rsf");
    EXPECT_EQ(model::get_node_text("SYS-002", t.ws.tv_data).section(',', 2, 2), "");
}

// A paste a box refuses whole leaves what the box holds, and says so.
TEST(EditorBoxes, APasteABoxRefusesIsNamedAndTheBoxKeepsItsValue)
{
    Editors t;
    SystemEditorWindow w(t.ws, t.editing, {});
    Editors::show(w);
    t.show_system(w, 2);
    QLineEdit *tag = box(w, "txt_numtag");
    tag->setFocus();
    QTest::keyClicks(tag, "12");
    QApplication::clipboard()->setText("abc");
    tag->selectAll();
    QTest::keyClick(tag, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.dialogs.last_message(),
        "The number tag: \"abc\" was not pasted (it takes NONE or 0 to 999).");
    EXPECT_EQ(tag->text(), "12");
    w.commit(2);
    EXPECT_EQ(model::get_node_text("SYS-002", t.ws.tv_data).section(',', 19, 19), "12");
}
