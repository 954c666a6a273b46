// The pictures of the browser's image list, drawn by the program: folders for the level nodes
// and conventional systems, one colour per trunking family, a mast for sites and banks for groups.
#pragma once

#include <QHash>
#include <QIcon>

namespace browser {

// The drawn icons of one tree view, each drawn once.
class BrowserIcons
{
public:
    // The icon of a node: the image, and the selected image for a selected node. Unknown indexes
    // give an empty picture.
    QIcon icon(int image, int selected_image);

private:
    QHash<int, QIcon> drawn_;
};

} // namespace browser
