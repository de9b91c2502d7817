// Conversions between the component's plain font and colour values and the
// toolkit's types.
#pragma once

#include "image/Font.h"

#include <QColor>
#include <QFont>

// 0x00BBGGRR to a colour; system colour codes (negative) read as black.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// Height < 0 is the character height in pixels; > 0 the cell height.
QFont ToQFont(const TFont& font);
// The attributes of a toolkit font, keeping the given colour.
TFont FromQFont(const QFont& font, TColor color);
