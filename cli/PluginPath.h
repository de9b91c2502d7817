// Where ovistrel-cli looks for its plugins: beside the program (the build
// tree), then the plugin folder relative to the program (a package unpacked
// or installed under another prefix), then that of the configured prefix.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> PluginPaths(const char* name);
