// Reading a logo file for the window: PNG, JPEG, GIF and BMP through Qt's
// image readers, SVG drawn by QtSvg into a raster. The picture's size is
// read from its header and checked before a pixel is decoded.
#pragma once

#include "image/Picture.h"

#include <QString>

// The side an SVG logo is drawn at (its longer side): sharp at every zoom,
// since a 30 % logo at zoom 10 is 550 pixels.
inline constexpr int kSvgLogoSide = 1024;

// The open dialog's filter for logo files.
QString LogoFileFilter();

// Decodes `path` into `logo`; on failure false and a reason that names the
// file, and `logo` is left as it was.
bool LoadWindowLogo(const QString& path, TLogoImage& logo, QString& reason);
