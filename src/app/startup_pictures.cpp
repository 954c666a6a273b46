#include "app/startup_pictures.h"

#include <QImageReader>
#include <system_error>

namespace app {

StartupPictures::StartupPictures()
{
    const QImage::Format format = toolbar_picture_format();
    const auto draw = [format] {
        // Listing the readable formats loads every image format plugin.
        QImageReader::supportedImageFormats();
        Pictures pictures;
        for (int i = 0; i < toolbar_icon_count; ++i)
            pictures[size_t(i)] = draw_toolbar_picture(format, ToolbarIcon(i));
        return pictures;
    };
    try {
        drawing_ = std::async(std::launch::async, draw);
    } catch (const std::system_error &) {
        // No thread to spare: the pictures are drawn when first asked for.
        drawing_ = std::async(std::launch::deferred, draw);
    }
}

StartupPictures::~StartupPictures()
{
    if (drawing_.valid())
        drawing_.wait();
}

QIcon StartupPictures::toolbar_icon(ToolbarIcon icon)
{
    if (!drawn_)
        drawn_ = drawing_.get();
    return app::toolbar_icon((*drawn_)[size_t(icon)]);
}

} // namespace app
