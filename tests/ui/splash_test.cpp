/*
 * Takes the splash window from creation to its end: its texts and size, its single paint when
 * shown at once, and the two ways it closes, by its timer or by a click. The window deletes itself
 * on closing, so it is created with new and held in a QPointer, which turns null once the window
 * is gone. Tests that do not close the window delete it themselves.
 */
#include "ui/splash.h"

#include "core/model_constants.h"
#include "support/waits.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct PaintCounter : QObject
{
    // Returning false lets the event go on to the window, so counting does not stop the painting.
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A missing label gives a text that fails the comparison, rather than a null pointer to crash on.
QString label_text(const QWidget *window, const char *name)
{
    const auto *label = window->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST(Splash, ShowsTheProductWhatItProgramsAndItsVersionOnTop)
{
    QPointer<ui::SplashWindow> splash = new ui::SplashWindow;
    splash->show();
    EXPECT_EQ(label_text(splash, "lblProductName"), "> ZOR-XT");
    EXPECT_EQ(label_text(splash, "lblCompanyProduct(0)"), "> Programming Software");
    EXPECT_EQ(label_text(splash, "lblCompanyProduct(2)"),
        "> for " + core::xt_constants().supported_models_text);
    EXPECT_EQ(label_text(splash, "lblVersion"), "> Version: 2.4 build 4");
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->size(), QSize(568, 307));
    delete splash;
}

// Shown at once, the window is painted before the start-up goes on, and only once.
TEST(Splash, IsPaintedOnceWhenShownAtOnce)
{
    QPointer<ui::SplashWindow> splash = new ui::SplashWindow;
    PaintCounter counter;
    // The filter must be in place before the window shows. No event loop runs between the call and
    // the check, so the paint has to happen inside show_at_once itself.
    splash->installEventFilter(&counter);
    splash->show_at_once();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_TRUE(splash->isVisible());
    delete splash;
}

// The splash's own timer of 2.5 seconds closes it, and nothing before it: the test waits for the
// window's end, however long a loaded machine takes to come to it.
TEST(Splash, ClosesItselfAfterTwoAndAHalfSeconds)
{
    QPointer<ui::SplashWindow> splash = new ui::SplashWindow;
    auto *timer = splash->findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 2500);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_TRUE(timer->isActive()); // counted from the window's creation
    // The spy keeps its own record, so the count can still be read after the timer has gone with
    // its window.
    QSignalSpy fired(timer, &QTimer::timeout);
    splash->show();
    EXPECT_TRUE(splash->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&splash] { return splash.isNull(); }, test::patience_ms));
    EXPECT_EQ(fired.count(), 1);
}

TEST(Splash, ClosesAtAClickAnywhere)
{
    for (const char *name : {"frm_Splash", "lblVersion", "imgProduct"}) {
        QPointer<ui::SplashWindow> splash = new ui::SplashWindow;
        splash->show();
        // findChild searches only below the splash, so the window's own name has to be compared
        // separately.
        QWidget *target = splash->objectName() == QLatin1String(name)
            ? splash.data()
            : splash->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(target, Qt::LeftButton);
        // A deferred delete normally waits for the event loop; this delivers it at once, so the
        // pointer can be checked on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull()) << name;
    }
}

} // namespace
