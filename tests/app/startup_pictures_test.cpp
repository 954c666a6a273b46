#include "app/startup_pictures.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The pictures drawn on the worker thread are those the GUI thread draws, pixel for pixel, in the
// normal and the disabled look.
TEST(StartupPictures, ToolbarIconsMatchThoseDrawnOnTheGuiThread)
{
    app::StartupPictures pictures;
    const QImage::Format format = app::toolbar_picture_format();
    for (int i = 0; i < app::toolbar_icon_count; ++i) {
        const auto icon = app::ToolbarIcon(i);
        const QIcon drawn_here = app::toolbar_icon(app::draw_toolbar_picture(format, icon));
        const QIcon drawn_there = pictures.toolbar_icon(icon);
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QImage expected = drawn_here.pixmap(24, 24, mode).toImage();
            EXPECT_FALSE(expected.isNull()) << i;
            EXPECT_EQ(drawn_there.pixmap(24, 24, mode).toImage(), expected) << i << " " << mode;
        }
    }
}

} // namespace
