#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// A dialog-like window's design reproduced on the screen, whatever its
// resolution:
//   - every control keeps its designed place and size, scaled from the
//     design's 120 pixels per inch (scaledRect), so the arrangement and its
//     proportions stay as designed;
//   - the design's font, "MS Sans Serif" at 14 pixels, is taken where it is
//     installed; elsewhere a face of the same build stands in;
//   - the font is made smaller where a caption would not fit the room the
//     design gives it: a label up to the next control on its right or the
//     client area's edge, a button or check box its own caption area;
//   - labels size themselves to their caption, as designed.

// The design's font family, or the stand-ins in the order of preference.
// Qt takes the first one installed, without listing every font there is.
QStringList designFontFamilies();

// The design's font at the screen's resolution: 14 pixels at 120 pixels per
// inch is 8.4 points.
inline constexpr qreal kDesignFontPoints = 14.0 * 72.0 / 120.0;

// The base font in the design's family and size.
QFont designFont(QFont base);

// Lays out the window's direct children from their design rectangles (their
// geometry as the window definition sets it) and sets the window's font.
// designWindowRect: where the window goes and its client area's size.
void layOutDesign(QWidget* window, QRect designWindowRect);
