// Marks a text of this Qt-free code that the window shows, so that the
// translation tools (lupdate) collect it under `context`. The text itself is
// unchanged: the window translates it where it shows it, with the same
// context, and the command-line tool prints it as it is.
#pragma once

#define TRANSLATABLE(context, text) text
