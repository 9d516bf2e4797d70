#pragma once

#include <QRect>

class QWidget;

// The windows' sizes and positions are designed at 120 pixels per inch and
// scaled to the logical resolution of the screen they appear on.
inline constexpr int kDesignPixelsPerInch = 120;

// A design length in the screen's logical pixels, rounded to the nearest.
int scaledPx(int designPx);

// A design rectangle in the screen's logical pixels.  Its edges are scaled
// and rounded, not its size, so that rectangles that adjoin in the design
// adjoin on the screen and one that ends at the client area's edge still
// does.
QRect scaledRect(QRect designRect);

// Places a top-level window: designRect.topLeft() is where its frame goes,
// designRect.size() is its client area below the menu bar (a main window's
// menu bar, when drawn inside the window, is added to the height).
void applyDesignGeometry(QWidget* window, QRect designRect);
