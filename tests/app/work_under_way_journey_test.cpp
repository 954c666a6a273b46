// The toolbar's Check runs in one go and takes no input until it ends: the wait pointer and its
// status text are painted before its work starts, so that a long check shows at once that it runs.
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
