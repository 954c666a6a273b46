// A top-level window's first paint fills all its pixels: a large window's store, mapped in a page
// at a fault each as the fill first touches it, costs more than the paint itself on a virtual
// machine.
#pragma once

class QWidget;

namespace ui {

// Sizes the window's backing store to the window now, as its first paint would, and has its
// pixels mapped in at once. Does nothing for a window that has no native window yet, nor where the
// store is no image in this process's memory (the paint then goes as ever). A paint at another
// size makes a new store, as it would anyway. True when the pixels were mapped in.
bool ready_backing_store(QWidget *window);

} // namespace ui
