// Where ovistrel-cli looks for its plugins: beside the program (the build
// tree), then the plugin folder relative to the program (a package unpacked
// or installed under another prefix), then that of the configured prefix.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> PluginPaths(const char* name);

// Opens the plugin `name` from the first of PluginPaths(name) that exists;
// a tool never falls back to a plugin further down the list, which may be
// an installed one of another version. Before it is mapped the file must be
// a whole ELF shared object of this machine (a cut-off file would fault the
// process on first touch), and it is mapped from a sealed copy in memory, so
// a file rewritten while the tool runs cannot fault it either. The plugin
// must export the tool's version. The library handle, or nullptr with
// *reason saying what was wrong with which file.
void* OpenPlugin(const char* name, std::string* reason);
