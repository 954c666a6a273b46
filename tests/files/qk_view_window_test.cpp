/*
 * Drives the QuickKey layout window the way a user would and checks what its lists show and what
 * reaches the system, site and group records. The editing tests select rows, send a drop to a
 * list, and then leave the layout by Ok, Cancel, a page or view switch, or printing. Moves stay in
 * the lists until one of these steps writes them to the workspace, and Cancel is the one that does
 * not. List texts are therefore compared before that step and record fields after it.
 */
#include "files_fixture.h"

#include "files/print_commands.h"
#include "files/qk_view_window.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using files::QuickKeyViewWindow;

class QuickKeyViewer : public test::FilesTest
{
protected:
    QuickKeyViewer()
    {
        // All three records carry 5 in field 3, counted from 0, so they share one key list and can
        // be moved together.
        for (int n = 3; n <= 5; ++n)
            ws.tv_data.add_top(model::system_key(n),
                QStringLiteral("SIN,Conventional,Conv %1,5,0,0,2,0,r,r,r,r,.,0,r,r,r,r,r,0,0,0,400")
                    .arg(n));
        // The window reads the workspace, so the tables must know the added systems before it is
        // constructed.
        model::rebuild_tables(ws);
        window = std::make_unique<QuickKeyViewWindow>(ws);
        window->show();
    }

    QStringList texts(int list) const
    {
        QStringList out;
        for (int row = 0; row < window->list(list)->count(); ++row)
            out << window->list(list)->item(row)->text();
        return out;
    }
    QString caption(int list) const
    {
        return window->findChild<QLabel *>(QStringLiteral("Label1(%1)").arg(list))->text();
    }
    // Reads the key from the record, not from the window; "." stands for no key.
    QString key_field(const QString &key) const
    {
        return core::field_of(ws.tv_data.node(key)->text(), 3);
    }
    // Replaces the selection, so rows chosen in an earlier step are not moved again. The rows must
    // exist, since item() gives null past the end.
    void select(int list, std::initializer_list<int> rows)
    {
        window->list(list)->clearSelection();
        for (int row : rows)
            window->list(list)->item(row)->setSelected(true);
    }
    // A drop on a list's viewport as the drag system delivers it.
    void drop(int target, QMimeData *data)
    {
        // Item views take drag and drop events on their viewport. The enter event goes first, as
        // in a real drag.
        QWidget *viewport = window->list(target)->viewport();
        const QPointF at(10, 10);
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent event(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        // A drop event does not own its mime data, and sendEvent returns only after the handling,
        // so the data can go here. Callers pass a heap object and must not use it again.
        delete data;
    }
    void drag(int source, int target)
    {
        drop(target, files::QuickKeyList::drag_data(window.get(), source));
    }
    void click(const QString &name)
    {
        QTest::mouseClick(window->findChild<QAbstractButton *>(name), Qt::LeftButton);
    }

    std::unique_ptr<QuickKeyViewWindow> window;
};

TEST_F(QuickKeyViewer, OpensOnTheSystemViewOfThePageZero)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QuickKey Layout Viewer And Editor:"));
    EXPECT_EQ(caption(0), QStringLiteral("QuickKey:0"));
    EXPECT_EQ(caption(9), QStringLiteral("QuickKey:9"));
    EXPECT_EQ(caption(10), QStringLiteral("No Key Assigned:"));
    EXPECT_EQ(texts(3), QStringList {QStringLiteral("Metro Fire")});
    EXPECT_EQ(texts(5),
        (QStringList {
            QStringLiteral("Conv 3"), QStringLiteral("Conv 4"), QStringLiteral("Conv 5")}));
    // The county's other site has key 12, which belongs to page 1, so South stands here alone.
    EXPECT_EQ(texts(10), QStringList {QStringLiteral("S:South/County Trunk")});
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Group Qkeys for System: County Trunk"));
    EXPECT_EQ(window->findChild<QRadioButton *>(QStringLiteral("Option1(9)"))->text(),
        QStringLiteral("90 - 99"));
}

TEST_F(QuickKeyViewer, DropsMoveTheSelectedItemsOfTheDragSourceOnly)
{
    select(5, {0, 1, 2});
    drag(5, 7);
    EXPECT_TRUE(texts(5).isEmpty());
    // The moved rows arrive in reverse: rows 0, 1, 2 of list 5 land as 2, 1, 0.
    EXPECT_EQ(texts(7),
        (QStringList {
            QStringLiteral("Conv 5"), QStringLiteral("Conv 4"), QStringLiteral("Conv 3")}));
    // On its own list, or from another window or application: nothing moves.
    select(7, {0});
    drag(7, 7);
    // Both windows share the workspace, so only the source window named in the drag data tells
    // this drag from one of the first window's own.
    QuickKeyViewWindow other(ws);
    drop(2, files::QuickKeyList::drag_data(&other, 7));
    auto *foreign = new QMimeData;
    foreign->setText(QStringLiteral("Conv 5"));
    drop(2, foreign);
    EXPECT_EQ(texts(7).size(), 3);
    EXPECT_TRUE(texts(2).isEmpty());
    // A click shows the item's text below the lists.
    QTest::mouseClick(window->list(3)->viewport(), Qt::LeftButton, {},
        window->list(3)->visualItemRect(window->list(3)->item(0)).center());
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Label4"))->text(),
        QStringLiteral("Metro Fire"));
    // Nothing reaches the records before a write-back.
    EXPECT_EQ(key_field(model::system_key(3)), QStringLiteral("5"));

    click(QStringLiteral("Command1")); // Ok
    for (int n = 3; n <= 5; ++n)
        EXPECT_EQ(key_field(model::system_key(n)), QStringLiteral("7")) << n;
    // Metro kept its key and so is not marked as changed below, while system 3 went from 5 to 7
    // and is. Keys of a page that was not shown, such as 12, survive the write.
    EXPECT_EQ(key_field(model::system_key(metro)), QStringLiteral("3"));
    EXPECT_EQ(key_field(model::site_key(county, 2)), QStringLiteral("."));
    EXPECT_EQ(key_field(model::site_key(county, 1)), QStringLiteral("12")); // another page
    EXPECT_TRUE(ws.system_changed(3));
    EXPECT_FALSE(ws.system_changed(metro));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(QuickKeyViewer, PageAndViewSwitchesWriteTheLayoutCancelDoesNot)
{
    select(3, {0});
    drag(3, 10); // Metro Fire to "No Key Assigned:"
    click(QStringLiteral("Option1(1)"));
    EXPECT_EQ(key_field(model::system_key(metro)), QStringLiteral("."));
    // On page 1 list 2 shows key 1 * 10 + 2 = 12. Items without a key are listed on either page.
    EXPECT_EQ(caption(2), QStringLiteral("QuickKey:12"));
    EXPECT_EQ(texts(2), QStringList {QStringLiteral("S:North/County Trunk")});
    EXPECT_EQ(texts(10),
        (QStringList {QStringLiteral("Metro Fire"), QStringLiteral("S:South/County Trunk")}));
    // Metro Fire onto key 14, then the group view of Metro Fire.
    select(10, {0});
    drag(10, 4);
    window->choose_view(1);
    EXPECT_EQ(key_field(model::system_key(metro)), QStringLiteral("14"));
    // The page is remembered while the group view hides its buttons, so the system view can return
    // to it.
    EXPECT_EQ(window->current_page(), 1);
    EXPECT_FALSE(window->findChild<QRadioButton *>(QStringLiteral("Option1(0)"))->isVisible());
    // Group lists are shifted by one: list 0 is key 1, list 1 is key 2, and list 9 is key 0.
    EXPECT_EQ(caption(0), QStringLiteral("Group QuickKey:1"));
    EXPECT_EQ(caption(9), QStringLiteral("Group QuickKey: 0"));
    EXPECT_EQ(texts(0), QStringList {QStringLiteral("Dispatch")});
    EXPECT_EQ(texts(10), (QStringList {QStringLiteral("Empty"), QStringLiteral("Long")}));

    // Back to the system view: the page shown before, the group keys written.
    select(0, {0});
    drag(0, 9);
    window->choose_view(0);
    EXPECT_EQ(key_field(model::group_key(metro, 0)), QStringLiteral("0"));
    EXPECT_EQ(key_field(model::group_key(metro, 1)), QStringLiteral("."));
    EXPECT_EQ(caption(4), QStringLiteral("QuickKey:14"));
    EXPECT_EQ(texts(4), QStringList {QStringLiteral("Metro Fire")});

    // Moved, then cancelled: the record keeps what was written before.
    select(4, {0});
    drag(4, 10);
    click(QStringLiteral("Command3"));
    EXPECT_EQ(key_field(model::system_key(metro)), QStringLiteral("14"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->current_view(), 0);
}

TEST_F(QuickKeyViewer, PrintOverviewWritesBackThenPrintsOnePage)
{
    select(3, {0});
    drag(3, 9);
    const QString pdf = env.path(QStringLiteral("overview.pdf"));
    // The printer choice is answered from this queue, so the target is added before the click.
    dialogs.printers.push_back(test::pdf_target(pdf));
    click(QStringLiteral("Command2"));
    EXPECT_EQ(key_field(model::system_key(metro)), QStringLiteral("9"));
    EXPECT_TRUE(window->isVisible());
    const auto pages = test::pdf_pages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // The page's first text line is skipped. The overview covers the keys of other pages too, in
    // rising order, and leaves out keys without items and items without a key, such as the South
    // site.
    EXPECT_EQ(test::text_lines(pages[0]).mid(1),
        (QStringList {QStringLiteral("Quickkey Overview:"), QStringLiteral("Quickkey: 5"),
            QStringLiteral("Conv 3"), QStringLiteral("Conv 4"), QStringLiteral("Conv 5"),
            QStringLiteral("Quickkey: 9"), QStringLiteral("Metro Fire"),
            QStringLiteral("Quickkey: 12"), QStringLiteral("Site: North")}));

    // In a group view the group overview; a cancelled printer prints nothing but the keys are
    // written all the same.
    window->choose_view(1);
    // Row 0 is "Empty", and list 1 stands for group key 2. No printer is queued this time.
    select(10, {0});
    drag(10, 1);
    click(QStringLiteral("Command2"));
    EXPECT_EQ(key_field(model::group_key(metro, 1)), QStringLiteral("2"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

} // namespace

namespace {

// Saves pictures of both views and a printed overview page when ZOR_SCREENSHOTS names a folder.
TEST_F(QuickKeyViewer, Screenshots)
{
    const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP();
    // Lets the event loop run, so the window can be laid out and painted before it is grabbed.
    QTest::qWait(50);
    window->grab().save(QDir(folder).filePath(QStringLiteral("qkview-systems.png")));
    window->choose_view(1);
    QTest::qWait(50);
    window->grab().save(QDir(folder).filePath(QStringLiteral("qkview-groups.png")));
    // The overview follows the view shown, so the system view is restored before printing.
    window->choose_view(0);
    dialogs.printers.push_back(
        test::pdf_target(QDir(folder).filePath(QStringLiteral("qkview-overview.pdf"))));
    window->print_overview();
    show_system(metro);
    auto ctx = context();
    dialogs.printers.push_back(
        test::pdf_target(QDir(folder).filePath(QStringLiteral("bank-page.pdf"))));
    files::print_current_grid(ctx);
}

} // namespace
