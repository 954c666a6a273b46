#include "app_fixture.h"
#include "rr/import/import_window.h"

#include <QApplication>
#include <QEvent>

TEST_F(AppTest, RadioReferenceImportOpensOneFreshWindow)
{
    auto w = restart();
    const qsizetype windows_before = QApplication::topLevelWidgets().size();
    ASSERT_TRUE(item(*w, QStringLiteral("mnu_rrc"))->isEnabled());
    ASSERT_TRUE(item(*w, QStringLiteral("CandyButton1(30)"))->isEnabled());
    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_rrc")));
    auto *first = w->findChild<rr::import::ImportWindow *>(QStringLiteral("FrmImportRR"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // The toolbar's "RR" closes the open window and shows a new one.
    item(*w, QStringLiteral("CandyButton1(30)"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto windows = w->findChildren<rr::import::ImportWindow *>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_NE(windows[0], first);
    EXPECT_TRUE(windows[0]->isVisible());
    windows[0]->close();
    // Nothing of the two windows stays once they are gone, not even a part they never showed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows_before);
}
