// The fixture of the user journeys through the main window: the program started at the journey's
// size, clicks on the browser, buttons, menu items and grid cells, typed keys, and the records
// compared after saving, closing, starting again and reopening.
#pragma once

#include "window_steps.h"

#include "browser/browser.h"
#include "browser/browser_view.h"
#include "editors/group_editor.h"
#include "editors/site_editor.h"
#include "grid/grid_view.h"
#include "model/node_keys.h"
#include "model/node_ops.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class Journey : public WindowTest, public ::testing::WithParamInterface<QSize>
{
protected:
    // The program started again, at the journey's size, active for the keys.
    void start_program() { open_program(GetParam()); }
    // A click on a button of the window (by default the main window).
    void press(const char *button, QWidget *window = nullptr)
    {
        auto *found =
            (window ? window : w.get())->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    // --- the editors ---
    editors::GroupEditorWindow *groups() const { return w->group_editor_window(); }
    editors::SiteEditorWindow *site_editor() const
    {
        return qobject_cast<editors::SiteEditorWindow *>(w->site_editor_frame()->widget());
    }
    QWidget *system_editor() const { return w->system_editor_frame()->widget(); }
    // Clicks into a named text box, selects what it holds and types the text over it.
    void type_into(QWidget *window, const QString &box, const QString &text)
    {
        auto *line = window->findChild<QLineEdit *>(box);
        ASSERT_NE(line, nullptr) << box.toStdString();
        ASSERT_TRUE(line->isVisible()) << box.toStdString();
        QTest::mouseClick(line, Qt::LeftButton);
        line->selectAll();
        type(text);
    }

    // A click on the tab with the text.
    static void click_tab(QTabWidget *tabs, const char *text)
    {
        ASSERT_NE(tabs, nullptr);
        QTabBar *bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == QLatin1String(text)) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return;
            }
        }
        FAIL() << "no tab " << text;
    }
    // --- the records ---
    // Field n of a record, "<none>" without the record.
    std::string field(const QString &key, int n) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text().section(QLatin1Char(','), n, n).toStdString() : "<none>";
    }
    QString record(const QString &key) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text() : QStringLiteral("<none>");
    }
    // The records as system files keep them, one block per system in the order of their records
    // (a profile lists them in the browser's order): the system record and trunk settings, the
    // sites with their frequencies and band plans, the groups in order (by the fields a file
    // keeps: a file numbers the groups by their place) with their channels or talkgroups.
    QStringList records() const
    {
        const model::DataTree &tree = w->workspace().tv_data;
        QStringList blocks;
        for (const model::DataNode *system : tree.top_level()) {
            QStringList lines {system->text()};
            const QString number = system->key().mid(4);
            lines << model::get_node_text(QStringLiteral("TRN-") + number, tree);
            for (const model::DataNode *child : system->children()) {
                const QString key = child->key();
                if (key.startsWith(QLatin1String("SIT-"))) {
                    lines << child->text()
                          << QStringLiteral("  plan ")
                            + model::get_node_text(QStringLiteral("MCP") + key.mid(3), tree);
                } else if (key.startsWith(QLatin1String("GRP-"))) {
                    lines << QStringLiteral("group ") + child->text().section(QLatin1Char(','), 2);
                } else {
                    continue;
                }
                for (const model::DataNode *record : child->children())
                    lines << QStringLiteral("  ") + record->text();
            }
            blocks << lines.join(QLatin1Char('\n'));
        }
        blocks.sort();
        return blocks;
    }
    QString profile() const { return env.path(QStringLiteral("journey.pfl")); }
    // File > Save Profile As, the program closed without a question, started again and the profile
    // opened: the records read back are those that were saved.
    void save_close_reopen()
    {
        const QStringList saved = save_close_open();
        EXPECT_EQ(records().join(QLatin1Char('\n')).toStdString(),
            saved.join(QLatin1Char('\n')).toStdString());
    }
    // The same steps without the comparison: the records as they were saved.
    QStringList save_close_open()
    {
        dialogs.file_names.push_back(profile());
        menu("mnu_profile(2)");
        EXPECT_FALSE(w->workspace().data_changed());
        const QStringList saved = records();
        const int asked = dialogs.count(test::DialogCall::Message);
        EXPECT_TRUE(w->close());
        EXPECT_EQ(dialogs.count(test::DialogCall::Message), asked) << "no question at the close";
        w.reset();
        start_program();
        dialogs.file_names.push_back(profile());
        menu("mnu_profile(0)");
        return saved;
    }
};
