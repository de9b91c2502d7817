// The action pictures that the window falls back on where the desktop's
// icon theme has none, drawn on a 24 x 24 grid. Their outlines and glyphs
// take an ink, so that they follow the palette's text colour.
#pragma once

#include <QColor>
#include <QRectF>

#include <initializer_list>
#include <vector>

class QPainter;

// The ink the stored pictures (app/icons/*.png) are drawn in.
extern const QColor kDefaultInk;

struct TIconPicture {
    const char* Name;  // the theme's name for it
    std::initializer_list<int> Sizes;  // the sizes stored as files
};
std::vector<TIconPicture> IconPictures();

// Draws the picture of theme name `name` into `box`; false for a name it
// does not know.
bool DrawIconPicture(QPainter& painter, const char* name, const QRectF& box, const QColor& ink);
