// The width a button needs to show its whole caption, for windows that place their buttons by
// hand: a caption set in a wider font than the design's keeps its whole text.
#pragma once

class QAbstractButton;

namespace ui {

// The caption's text (and picture) with the style's margins around it; a push button's least
// width of a dialog button is left out.
int caption_width(const QAbstractButton *button);

} // namespace ui
