// Pictures of the actions, the font button and the program. The desktop's
// icon theme is asked first; our own drawings stand in when it has none.
#pragma once

#include <QIcon>

enum class TPicture { Save, Copy, Print, Font, Fit };

// The theme icon `themeName`, else our drawing of `picture`.
QIcon ActionIcon(const char* themeName, TPicture picture);

// The program icon: the installed theme icon "ovistrel", else our drawing
// of the same symbol-like glyph as data/icons/example.karnwell.Ovistrel.svg.
QIcon AppIcon();
