// Pictures of the actions, the font button and the program. The desktop's
// icon theme is asked first; the pictures built into the program (app/icons,
// data/icons) stand in when it has none.
#pragma once

#include <QIcon>

// The theme icon `themeName`, else our picture of the same name.
QIcon ActionIcon(const char* themeName);

// The installed theme icon of the program, else the same picture built in.
QIcon AppIcon();
