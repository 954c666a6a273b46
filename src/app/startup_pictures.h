// The toolbar pictures, drawn on a worker thread while the main window builds its editors. The
// image format plugins, which the style loads for the buttons of the toolbars (and later of the
// editors' frames), are loaded there as well.
#pragma once

#include "app/toolbar_icons.h"

#include <QIcon>
#include <QImage>
#include <array>
#include <future>
#include <optional>

namespace app {

class StartupPictures
{
public:
    // Starts the drawing; on the GUI thread.
    StartupPictures();
    // Waits for the drawing to end.
    ~StartupPictures();
    StartupPictures(const StartupPictures &) = delete;
    StartupPictures &operator=(const StartupPictures &) = delete;

    // Waits for the drawing the first time.
    QIcon toolbar_icon(ToolbarIcon icon);

private:
    using Pictures = std::array<QImage, toolbar_icon_count>;

    std::future<Pictures> drawing_;
    std::optional<Pictures> drawn_;
};

} // namespace app
