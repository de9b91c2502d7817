// Pictures of the actions, the font button and the program. The desktop's
// icon theme is asked first; our own drawings stand in when it has none.
#pragma once

#include <QIcon>
#include <QImage>

#include <vector>

enum class TPicture { Save, Copy, Print, Font, Fit };

// Our drawing of `picture` at each size the icon offers. Any thread may
// draw it; icons themselves belong to the user-interface thread.
std::vector<QImage> DrawnPictures(TPicture picture);

// The theme icon `themeName`, else our drawing of `picture` (`drawn` when
// it is drawn already).
QIcon ActionIcon(const char* themeName, TPicture picture);
QIcon ActionIcon(const char* themeName, const std::vector<QImage>& drawn);

// The program icon: the installed theme icon "ovistrel", else our drawing
// of the same symbol-like glyph as data/icons/example.karnwell.Ovistrel.svg.
QIcon AppIcon();
