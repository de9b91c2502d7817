// Pictures of the actions, the font button and the program. The desktop's
// icon theme is asked first; where it has none, the program draws its own
// action pictures and uses the program picture built in (data/icons).
#pragma once

#include <QIcon>

class QWidget;

// The theme icon `themeName`, else our picture of the same name, drawn in
// the text colour of `inkOf`'s palette (the default palette's when null).
QIcon ActionIcon(const char* themeName, const QWidget* inkOf = nullptr);

// The installed theme icon of the program, else the same picture built in.
QIcon AppIcon();
