#include "app/mdi_editor2008.h"

#include <QMdiArea>
#include <gtest/gtest.h>

TEST(MainWindow, IsAnMdiFrameCaptionedWithTheProductName)
{
    app::mdi_editor2008 window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ZOR-XT"));
    EXPECT_NE(window.findChild<QMdiArea *>(QStringLiteral("mdi_area")), nullptr);
}
