// Where ovistrel-cli looks for its plugins: beside the program (the build
// tree), then the plugin folder relative to the program (a package unpacked
// or installed under another prefix), then that of the configured prefix.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> PluginPaths(const char* name);

// Opens the first plugin of PluginPaths(name) that exports `entry`: the
// library handle with *symbol set, or nullptr with *reasons saying why each
// place failed.
void* OpenPlugin(const char* name, const char* entry, void** symbol, std::string* reasons);
