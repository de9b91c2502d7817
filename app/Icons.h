// Pictures of the actions, the font button and the program. The desktop's
// icon theme is asked first; our own drawings stand in when it has none.
#pragma once

#include <QIcon>
#include <QImage>

#include <cstddef>
#include <vector>

enum class TPicture { Save, Copy, Print, Font, Fit };
inline constexpr std::size_t kPictureCount = 5;

// Our drawing of `picture` at each size the icon offers. Any thread may
// draw it; icons themselves belong to the user-interface thread.
std::vector<QImage> DrawnPictures(TPicture picture);

// The theme icon `themeName`, else `drawn`, our drawing of the picture.
QIcon ActionIcon(const char* themeName, const std::vector<QImage>& drawn);

// The program icon: the installed theme icon "ovistrel", else our drawing
// of the same symbol-like glyph as data/icons/example.karnwell.Ovistrel.svg.
QIcon AppIcon();
