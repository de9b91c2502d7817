// Where the settings file lives: a folder named after the executable under
// the user's configuration folder, e.g. ~/.config/ovistrel/ovistrel.ini.
#pragma once

#include <QString>

// The running executable's file name without folder and extension, lower-cased.
// Also the print job's title.
QString ExeBaseName();

// The user's configuration folder (XDG_CONFIG_HOME, usually ~/.config); else
// the home folder; else the executable's folder; then ExeBaseName() and "/".
// The folder and its missing parents are created on every call; a failure to
// create them is not reported (writing the file reports it).
QString GetSettingsFolder();

// GetSettingsFolder() + ExeBaseName() + ".ini".
QString GetSettingsFileName();
