// Every road into a name box (typed keys, the paste keys, the box's context menu, a drop, an input
// method) passes the characters typing gives a name: no comma, line feed, TAB or other control
// character reaches a system, site, group or bank name, the site's upload line or the saved file,
// and a text that came otherwise than typed is told as the box wrote it.
#include "window_steps.h"

#include "editors/site_editor.h"
#include "editors/system_editor.h"
#include "model/node_keys.h"
#include "scanner/transfer/upload_fields.h"
#include "support/test_environment.h"
#include "support/text_roads.h"
#include "tools/bank_names_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

namespace {

class NameBoxesJourney : public WindowTest
{
protected:
    void start_program() { open_program(QSize(1024, 768)); }
    // The fixture "metro.rsf" (a trunked system with sites) in the documents folder, opened.
    QString open_metro_system()
    {
        const QString metro = env.path(QStringLiteral("metro.rsf"));
        QFile::remove(metro);
        EXPECT_TRUE(QFile::copy(test::fixture(QStringLiteral("metro.rsf")), metro));
        dialogs.file_names.push_back(metro);
        menu("mnu_system(0)");
        return metro;
    }
    template<typename Editor>
    QLineEdit *name_box_of_editor() const
    {
        auto *editor = w->findChild<Editor *>();
        return editor ? editor->template findChild<QLineEdit *>(QStringLiteral("txt_sysname"))
                      : nullptr;
    }
    // Each text by each road into the box: the box holds the text's name characters, and the
    // roads other than typing tell the box (`place`) and what it wrote.
    void check_every_road(QLineEdit *box, const QString &place)
    {
        ASSERT_NE(box, nullptr) << place.toStdString();
        const char *const texts[] = {"Ab,Cd", "Ab\nCd", "Ab\tCd",
            "Ab\x01"
            "Cd"};
        for (const test::TextRoad road : test::every_text_road) {
            for (const char *text : texts) {
                SCOPED_TRACE(place.toStdString() + ", " + test::road_name(road) + ", "
                    + QString::fromLatin1(text).toUtf8().toPercentEncoding().toStdString());
                box->clear();
                const qsizetype told = dialogs.messages().size();
                test::enter_text(box, road, QString::fromLatin1(text));
                // A message comes once the edit is done.
                QCoreApplication::sendPostedEvents();
                EXPECT_EQ(box->text(), QStringLiteral("AbCd"));
                if (road == test::TextRoad::Typed)
                    continue;
                EXPECT_EQ(dialogs.messages().size(), told + 1);
                EXPECT_TRUE(dialogs.last_message().contains(
                    place + QStringLiteral(": \"") + QString::fromLatin1(text)))
                    << dialogs.last_message().toStdString();
                EXPECT_TRUE(dialogs.last_message().endsWith(QStringLiteral(" \"AbCd\".")));
            }
        }
    }
};

} // namespace

TEST_F(NameBoxesJourney, EveryRoadIntoEveryNameBoxKeepsOnlyNameCharacters)
{
    start_program();
    open_metro_system();

    click_node(model::system_key(1));
    check_every_road(name_box_of_editor<editors::SystemEditorWindow>(), QStringLiteral("The name"));
    click_node(model::site_key(1, 1));
    check_every_road(name_box_of_editor<editors::SiteEditorWindow>(), QStringLiteral("The name"));
    click_node(model::group_key(1, 0));
    check_every_road(
        w->findChild<QLineEdit *>(QStringLiteral("grp_text(0)")), QStringLiteral("The group name"));

    // The Setup menu's "Groups" set-up, a modal dialog.
    bool groups_checked = false;
    QTimer::singleShot(0, w.get(), [&] {
        auto *groups = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(groups, nullptr);
        check_every_road(groups->findChild<QLineEdit *>(QStringLiteral("Text1(0)")),
            QStringLiteral("Group 0 name"));
        groups_checked = true;
        groups->reject();
    });
    menu("mnu_setup1(16)");
    EXPECT_TRUE(groups_checked);

    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_setup1(0)"))); // Bank Names
    auto *banks = w->findChild<tools::BankNamesDialog *>();
    ASSERT_NE(banks, nullptr);
    check_every_road(
        banks->findChild<QLineEdit *>(QStringLiteral("Text1(1)")), QStringLiteral("Bank name 1"));
    banks->close();
}

// A site name pasted through the box's context menu with a TAB, a control character and a line
// feed in it: the user is told, and the saved file, the system opened again and the site's upload
// line hold the name without them.
TEST_F(NameBoxesJourney, ASiteNamePastedFromTheContextMenuIsSavedAndSentWithoutControlCharacters)
{
    start_program();
    const QString metro = open_metro_system();
    const QString site = model::site_key(1, 1);
    click_node(site);
    QLineEdit *name = name_box_of_editor<editors::SiteEditorWindow>();
    ASSERT_NE(name, nullptr);
    test::enter_text(name, test::TextRoad::ContextMenu, QStringLiteral("Ridge\tTop\x01\nEast"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialogs.last_message().section(QLatin1Char('\n'), 1),
        "The name: \"Ridge\tTop\x01\nEast\" is written as \"RidgeTopEast\".");

    menu("mnu_system(5)"); // Quick Save All Systems
    ASSERT_FALSE(w->workspace().data_changed());
    QFile file(metro);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains("[SITEDATA],SIF,type,RidgeTopEast,12,"));
    EXPECT_FALSE(saved.contains('\t'));
    EXPECT_FALSE(saved.contains('\x01'));
    ASSERT_TRUE(w->close());
    w.reset();

    start_program();
    dialogs.file_names.push_back(metro);
    menu("mnu_system(0)");
    const model::DataNode *node = w->workspace().tv_data.node(site);
    ASSERT_NE(node, nullptr);
    const QString record = node->text();
    EXPECT_EQ(record.section(QLatin1Char(','), 2, 2), "RidgeTopEast");
    EXPECT_EQ(record.split(QLatin1Char(',')).size(), 21) << record.toStdString();
    // The upload's "SIF" takes the name first, then 18 fields more.
    const QString upload = scanner::site_fields(record);
    EXPECT_EQ(upload.split(QLatin1Char(',')).size(), 19) << upload.toStdString();
    EXPECT_EQ(upload.section(QLatin1Char(','), 0, 0), "RidgeTopEast");
}
