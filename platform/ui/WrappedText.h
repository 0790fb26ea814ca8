// Windows whose layouts hold word-wrapped texts. Qt gives a window the minimum size of its layout
// without asking wrapped texts how tall they get when narrow, so such a window could be made
// small enough to cut their last lines.
#pragma once

class QWidget;

namespace qv::ui {

// Raises the window's minimum height to what its layout needs at its minimum width. Call once
// the window's layout is filled; a window without wrapped texts is left as it is.
void keepWrappedTextsWhole(QWidget* window);

}  // namespace qv::ui
