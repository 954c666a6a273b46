// The toolbar's Check and Find Duplicates run in one go and take no input until they end (Find
// Duplicates until its window is up): the wait pointer and the status text are painted before the
// work starts, so that a long check or search shows at once that it runs.
#include "window_steps.h"

#include <QAction>
#include <QCursor>
#include <QEvent>

namespace {

// The texts of a label as they are painted, each with whether the wait pointer was up.
class PaintedTexts : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const QCursor *pointer = QApplication::overrideCursor();
            const bool waiting = pointer && pointer->shape() == Qt::WaitCursor;
            painted << static_cast<QLabel *>(watched)->text()
                    + QLatin1String(waiting ? " (waiting)" : "");
        }
        return false;
    }
    QStringList painted;
};

class WorkUnderWayJourney : public WindowTest
{
};

} // namespace

TEST_F(WorkUnderWayJourney, CheckPaintsItsStatusUnderTheWaitPointerBeforeItStarts)
{
    open_program(QSize(1024, 768));
    open_fire_system();
    show_first_group();
    auto *status = w->findChild<QLabel *>(QStringLiteral("StatusBar1_panel1"));
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(status->isVisible());
    PaintedTexts watch;
    status->installEventFilter(&watch);
    QAction *check = w->findChild<QAction *>(QStringLiteral("CandyButton1(29)"));
    ASSERT_NE(check, nullptr);
    check->trigger();
    status->removeEventFilter(&watch);
    EXPECT_EQ(watch.painted, QStringList {QStringLiteral("Checking the grids... (waiting)")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WorkUnderWayJourney, FindDuplicatesPaintsItsStatusBeforeTheEditorsCommit)
{
    open_program(QSize(1024, 768));
    open_fire_system();
    show_first_group();
    auto *status = w->findChild<QLabel *>(QStringLiteral("StatusBar1_panel1"));
    ASSERT_NE(status, nullptr);
    PaintedTexts watch;
    status->installEventFilter(&watch);
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_options2(1)")));
    status->removeEventFilter(&watch);
    ASSERT_FALSE(watch.painted.isEmpty());
    EXPECT_EQ(watch.painted.first(), QStringLiteral("Searching for duplicates... (waiting)"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (QDialog *results : w->findChildren<QDialog *>())
        results->close();
}
