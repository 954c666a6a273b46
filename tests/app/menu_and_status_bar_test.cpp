// The main window as a user sees it while a command runs and while a cell is entered: a save
// chosen in the File menu begins only once the menu is off the screen and the window painted
// where it stood; the help of the column entered stands whole in the status bar at 1024 pixels.
#include "window_steps.h"

#include "core/column_help.h"

#include <QMenu>
#include <QMenuBar>

namespace {

class MenuAndStatusBarTest : public WindowTest
{
};

// Counts the paints of the main window and its children where the menu stood, once the menu has
// hidden (a status text painted elsewhere does not count).
class PaintsAfterHide : public QObject
{
public:
    PaintsAfterHide(QWidget *window, QMenu *menu)
        : window_(window)
        , menu_(menu)
        , menu_place_(menu->geometry())
    {
        qApp->installEventFilter(this);
    }
    ~PaintsAfterHide() override { qApp->removeEventFilter(this); }

    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == menu_ && event->type() == QEvent::Hide)
            hidden_ = true;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (hidden_ && event->type() == QEvent::Paint && widget && widget->window() == window_
            && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).intersects(menu_place_))
            ++paints;
        return false;
    }

private:
    QWidget *window_;
    QMenu *menu_;
    QRect menu_place_;
    bool hidden_ = false;
};

} // namespace

// Quick Save All Systems clicked in the open File menu: when the click returns, the menu is hidden,
// the window has been painted again and the save has not begun; it runs on the next turn of the
// event loop and saves the system.
TEST_F(MenuAndStatusBarTest, QuickSaveFromTheMenuRunsOnceTheMenuIsGone)
{
    open_program(QSize(1024, 768));
    const QString fire = open_fire_system();
    QFile::remove(fire);
    auto *file_menu = w->findChild<QMenu *>(QStringLiteral("mnu_file"));
    ASSERT_NE(file_menu, nullptr);
    QAction *quick_save = item(*w, QStringLiteral("mnu_system(5)"));
    ASSERT_NE(quick_save, nullptr);

    file_menu->popup(w->mapToGlobal(QPoint(10, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file_menu, test::patience_ms));
    PaintsAfterHide paints(w.get(), file_menu);
    QTest::mouseClick(
        file_menu, Qt::LeftButton, {}, file_menu->actionGeometry(quick_save).center());

    EXPECT_FALSE(file_menu->isVisible());
    EXPECT_GT(paints.paints, 0) << "the window was not painted where the menu stood";
    EXPECT_FALSE(QFile::exists(fire)) << "the save ran before the window was painted";
    EXPECT_NE(status(*w), "Done saving");

    QCoreApplication::sendPostedEvents(w.get(), QEvent::MetaCall);
    EXPECT_TRUE(QFile::exists(fire));
    EXPECT_EQ(status(*w), "Done saving");
}

// The talkgroup column's help, the longest, entered at 1024 pixels: the status bar's panel shows
// it whole, wrapped, within the window.
TEST_F(MenuAndStatusBarTest, TheTalkgroupHelpStandsWholeInTheStatusBarAt1024)
{
    open_program(QSize(1024, 768));
    menu("mnu_add1(4)"); // New Motorola Trunk System
    click_node(model::group_key(1, 0));
    editors::GroupEditorWindow *groups = w->group_editor_window();
    click_cell(groups->view_of(groups->talkgroup_grid(0)), 1, "Talkgroup");

    auto *help = w->findChild<QLabel *>(QStringLiteral("StatusBar1_panel5"));
    ASSERT_NE(help, nullptr);
    const QString text = core::column_help_text(QStringLiteral("Talkgroup"));
    ASSERT_EQ(help->text(), text);
    const QRect room = help->contentsRect();
    const QRect needed = help->fontMetrics().boundingRect(
        room, int(help->alignment()) | (help->wordWrap() ? Qt::TextWordWrap : 0), text);
    EXPECT_LE(needed.width(), room.width()) << text.toStdString();
    EXPECT_LE(needed.height(), room.height()) << text.toStdString();
    const QRect on_window(help->mapTo(w.get(), QPoint(0, 0)), help->size());
    EXPECT_TRUE(w->rect().contains(on_window));
}
