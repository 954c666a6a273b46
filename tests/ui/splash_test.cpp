#include "ui/splash.h"

#include "core/model_constants.h"
#include "ui/wait.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString label_text(const QWidget *window, const char *name)
{
    const auto *label = window->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST(Splash, ShowsTheProductWhatItProgramsAndItsVersionOnTop)
{
    QPointer<ui::frm_Splash> splash = new ui::frm_Splash;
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

TEST(Splash, ClosesItselfAfterTwoAndAHalfSeconds)
{
    QPointer<ui::frm_Splash> splash = new ui::frm_Splash;
    splash->show();
    ui::Waits waits;
    waits.wait_with_events(2.3);
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isVisible());
    waits.wait_with_events(0.4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST(Splash, ClosesAtAClickAnywhere)
{
    for (const char *name : {"frm_Splash", "lblVersion", "imgProduct"}) {
        QPointer<ui::frm_Splash> splash = new ui::frm_Splash;
        splash->show();
        QWidget *target = splash->objectName() == QLatin1String(name)
            ? splash.data()
            : splash->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(target, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull()) << name;
    }
}

} // namespace
