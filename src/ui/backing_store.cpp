/*
 * Brings a window's pixel store to the window's size and maps its memory before the first paint,
 * returning false where a step can't be done.
 */
#include "ui/backing_store.h"

#include "core/heap.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <QWidget>

namespace ui {

bool ready_backing_store(QWidget *window)
{
    QBackingStore *store = window ? window->backingStore() : nullptr;
    if (!store)
        return false;
    if (store->size() != window->size())
        store->resize(window->size());
    QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    // The cast relies on the device type checked just above.
    auto *image = static_cast<QImage *>(device);
    return !image->isNull() && core::map_in_at_once(image->bits(), size_t(image->sizeInBytes()));
}

} // namespace ui
