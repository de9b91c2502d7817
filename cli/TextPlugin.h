// Caption text for ovistrel-cli: the toolkit's text renderer, loaded from
// its plugin only when a run draws captions, so pictures without captions
// never load the toolkit.
#pragma once

#include <string>

class TTextRenderer;

// Loads and starts the plugin on the first call: the renderer to give the
// components, or nullptr with *error saying why there is none (the same on
// every later call).
TTextRenderer* LoadTextPlugin(std::string* error);

// Ends what the plugin started (its GUI application), if it was loaded. The
// toolkit needs this before the process's exit handlers run.
void EndTextPlugin();
