// Every window and dialog the menus reach, opened on a screen of 1024 x 768: its frame lies within
// the screen's available area (so its title bar is on the screen) and every caption is whole.
#include "app/app_fixture.h"
#include "browser/browser.h"
#include "ui/caption_width.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Gives position and then size, not the far corner: QRect(0, 0, 1024, 768) reads "0,0 1024x768".
QString shown(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The search for children is recursive, so it also finds widgets inside dialogs parented to the
// window; comparing window() leaves those out. isVisibleTo() drops what is hidden within the
// window, such as the contents of a tab page not on show.
bool belongs_to(const QWidget *widget, const QWidget *window)
{
    return widget->window() == window && widget->isVisibleTo(window);
}

// True when the widget lies wholly within each widget it stands in, up to its window; a scrolled
// view shows the rest of its contents as the user scrolls.
bool within_window(const QWidget *widget)
{
    // Each geometry() is relative to the direct parent, so every step compares it with that
    // parent's rect(). The climb ends at the window itself, which has no parent to fit into here;
    // its frame is compared with the screen in misfits().
    for (const QWidget *w = widget; !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        // Scrolled contents are children of the viewport, which is itself a child of the scroll
        // area. This has to come before the containment test, because contents taller than their
        // viewport would fail it. QMdiArea is a scroll area too, so widgets inside an editor also
        // end their climb here, and misfits() measures the editors separately.
        if (qobject_cast<const QAbstractScrollArea *>(parent->parentWidget())
            && parent
                == static_cast<const QAbstractScrollArea *>(parent->parentWidget())->viewport())
            return true;
        if (!parent->rect().contains(w->geometry()))
            return false;
    }
    return true;
}

// What keeps the window from being seen and read whole at this screen size.
QStringList misfits(QWidget *window)
{
    // One line of text for each misfit; an empty list means that the window fits.
    QStringList found;
    const QRect available = window->screen()->availableGeometry();
    if (!available.contains(window->frameGeometry()))
        found << QStringLiteral("frame %1 outside the screen's %2")
                     .arg(shown(window->frameGeometry()), shown(available));
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!belongs_to(button, window) || button->text().isEmpty())
            continue;
        if (!within_window(button))
            found << QStringLiteral("\"%1\" (%2) reaches beyond its window's edge")
                         .arg(button->text(), button->objectName());
        else if (button->width() < ui::caption_width(button))
            found << QStringLiteral("\"%1\" (%2) is %3 px wide of the %4 its caption needs")
                         .arg(button->text(), button->objectName())
                         .arg(button->width())
                         .arg(ui::caption_width(button));
    }
    for (const QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (!belongs_to(box, window) || box->isReadOnly())
            continue;
        if (!within_window(box))
            found
                << QStringLiteral("box %1 reaches beyond its window's edge").arg(box->objectName());
        // Room for a few characters at least.
        const int characters = std::min(box->maxLength(), 3);
        // With digits 8 px wide and no text margins, a box of unlimited length needs 3 * 8 + 6 =
        // 30 px, and one limited to a single character needs 8 + 6 = 14 px.
        const int needed =
            box->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0')))
            + box->textMargins().left() + box->textMargins().right() + 6;
        if (box->width() < needed)
            found << QStringLiteral("box %1 is %2 px wide, too narrow to read")
                         .arg(box->objectName())
                         .arg(box->width());
    }
    // The editors stand whole in the work area: it is no place to scroll an editor about in.
    for (const QMdiArea *area : window->findChildren<QMdiArea *>()) {
        for (const QMdiSubWindow *editor : area->subWindowList()) {
            if (editor->isVisible() && !area->viewport()->rect().contains(editor->geometry()))
                found << QStringLiteral("editor %1 (%2) is larger than the work area's %3")
                             .arg(editor->objectName(), shown(editor->geometry()),
                                 shown(area->viewport()->rect()));
        }
    }
    for (const QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (!belongs_to(bar, window))
            continue;
        for (QAction *action : bar->actions()) {
            // A toolbar hides the buttons it has no room for while their actions stay visible, and
            // that difference marks an overflow. Actions hidden on purpose, and those without a
            // widget on the bar, do not count.
            const QWidget *button = bar->widgetForAction(action);
            if (action->isVisible() && button && !button->isVisible())
                found << QStringLiteral("toolbar button \"%1\" hidden behind the overflow arrow")
                             .arg(action->text());
        }
    }
    return found;
}

// With ZOR_SCREENSHOT_DIR set to a folder, each window is kept there as a picture to look at.
void save_picture(QWidget *window)
{
    const QString folder = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    // QPixmap::save() does not create folders. The file is named after the window's object name,
    // so a window opened by a later command replaces its earlier picture.
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + window->objectName() + QStringLiteral(".png"));
}

// Takes the measure of every window as it shows, and closes it again: a modal one ends its
// exec, a modeless one goes once the command has returned.
class WindowWatch : public QObject
{
public:
    explicit WindowWatch(QWidget *main_window)
        : main_window_(main_window)
    {
        // A filter on the application sees the events of all widgets in this thread, so a window
        // is caught whichever code creates it, even while run_command() is still blocked in a
        // modal dialog.
        qApp->installEventFilter(this);
    }
    ~WindowWatch() override { qApp->removeEventFilter(this); }

    // Object names, added when a window is measured rather than when its Show event arrives; the
    // test waits for the expected name to turn up here.
    QStringList seen;
    QStringList problems;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow()
            || window == main_window_ || window->windowType() == Qt::Popup
            || window->windowType() == Qt::ToolTip)
            return false;
        QPointer<QWidget> guarded(window);
        // The zero timer fires once control is back in an event loop, with the Show event fully
        // handled; for a modal dialog that is the loop of its own exec. The window may be deleted
        // before then, hence the QPointer, and having this object as context cancels the call if
        // the watch goes first.
        QTimer::singleShot(0, this, [this, guarded] { measure_and_close(guarded, 0); });
        return false;
    }

private:
    // Attempt 0 measures and closes; later attempts only close. A window that stays visible is
    // tried again every 50 ms up to attempt 100, about 5 seconds in all, and then left open.
    void measure_and_close(QPointer<QWidget> window, int attempt)
    {
        if (!window || !window->isVisible())
            return;
        // Measuring on the retries as well would list the same window and its problems again.
        if (attempt == 0) {
            const QString name = window->objectName();
            seen << name;
            for (const QString &problem : misfits(window))
                problems << name + QStringLiteral(": ") + problem;
            save_picture(window);
        }
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->reject();
        else
            window->close();
        // Some windows refuse a close in their first moments.
        if (window && window->isVisible() && attempt < 100)
            QTimer::singleShot(
                50, this, [this, window, attempt] { measure_and_close(window, attempt + 1); });
    }

    // Left alone by the filter, since closing it would take away the window that the commands run
    // on.
    QWidget *main_window_;
};

class ScreenFit : public AppTest
{
protected:
    // A conventional and a trunked system, with the first group of the first on show.
    std::unique_ptr<app::MainWindow> start_with_systems()
    {
        auto w = restart();
        for (const char *name : {"fire.rsf", "metro.rsf"}) {
            // The program opens a copy in the test's own folder, so the shared fixture stays
            // untouched. The path has to be queued in the dialogs before the menu command that
            // asks for it.
            const QString path = env.path(QString::fromLatin1(name));
            QFile::copy(test::fixture(QString::fromLatin1(name)), path);
            dialogs.file_names.push_back(path);
            w->run_system_menu(0);
        }
        w->browser().node_click(QStringLiteral("GRP-001-00"));
        dialogs.clear();
        return w;
    }
};

TEST_F(ScreenFit, TheScreenIsTheOneTheWindowsAreMeasuredOn)
{
    // The other tests here compare frames with whatever screen they get, so their results speak
    // for 1024 x 768 only while this holds.
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
}

TEST_F(ScreenFit, MainWindowWithTheGroupEditorShowsEveryToolbarButtonAndCaption)
{
    auto w = start_with_systems();
    // Lets pending events, layout work among them, run before the picture and the measurements are
    // taken.
    QTest::qWait(0);
    save_picture(w.get());
    const QStringList problems = misfits(w.get());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScreenFit, EveryWindowTheMenusOpenFitsTheScreen)
{
    auto w = start_with_systems();
    struct Opening
    {
        const char *command;
        const char *window;
    };
    // Each command is paired with the object name of the window it must bring up. Several commands
    // share a window, such as "com396" for both download and upload.
    const Opening openings[] = {
        {"mnu_profile(3)", "frm_profcreator"},
        {"mnu_edit(19)", "frm_find"},
        {"mnu_options2(0)", "frm_find_enh"},
        {"mnu_options1(7)", "frm_find_enh"},
        {"mnu_options1(10)", "frm_efill"},
        {"mnu_al_cur(2)", "frm_justify"},
        {"mnu_al_cur1(2)", "frm_justify"},
        {"mnu_setup1(10)", "frm_softset"},
        {"mnu_setup1(14)", "frm_gps"},
        {"mnu_setup1(16)", "frm_groupies"},
        {"mnu_setup1(18)", "frm_superedit"},
        {"mnu_setup1(19)", "frm_superedit"},
        {"mnu_qkey0(0)", "frm_qkview"},
        {"mnu_qkey0(1)", "frm_sysqkeys"},
        {"mnu_rrc", "FrmImportRR"},
        {"mnu_scan_down", "com396"},
        {"mnu_scan_upload", "com396"},
        {"mnu_comset", "frm_comsetup"},
        {"mnu_cfedit(0)", "frm_bandplan"},
        {"mnu_cfedit(1)", "frm_config"},
        {"mnu_scanner_misc(7)", "frm_bandscope"},
        {"mnu_scanner_misc(8)", "frm_lo_editor"},
        {"mnu_scanner_misc(5)", "frm_lcd"},
        {"mnu_tools1(2)", "frm_calc"},
        {"mnu_tools1(4)", "frm_gpslookup"},
        {"mnu_tools1(5)", "frm_rr_search"},
    };
    for (const Opening &opening : openings) {
        SCOPED_TRACE(opening.command);
        // A new watch for each command keeps "seen" from being satisfied by an earlier command
        // that opened the same window. It must exist before the command runs, because a modal
        // window shows, is measured and is rejected inside that call.
        WindowWatch watch(w.get());
        // Puts the browser back on the same group, so that no command depends on where the
        // previous one left the selection.
        w->browser().node_click(QStringLiteral("GRP-001-00"));
        ASSERT_TRUE(w->run_command(QString::fromLatin1(opening.command)));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return watch.seen.contains(QString::fromLatin1(opening.window)); },
            test::patience_ms))
            << "seen: " << watch.seen.join(QStringLiteral(", ")).toStdString();
        // Everything it opened has gone again.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The watch must outlive the windows it closes: its retry timers end with it, and
                // the next watch reacts only to new Show events. Popups are passed over because
                // the filter does not close them.
                for (QWidget *window : QApplication::topLevelWidgets())
                    if (window != w.get() && window->isVisible()
                        && window->windowType() != Qt::Popup)
                        return false;
                return true;
            },
            test::patience_ms));
        // Checked only after all windows have gone, so that a second window opened by the same
        // command is included. A misfit does not end the loop, and the remaining commands are
        // still measured.
        EXPECT_TRUE(watch.problems.isEmpty())
            << watch.problems.join(QLatin1Char('\n')).toStdString();
        dialogs.clear();
    }
}

} // namespace
