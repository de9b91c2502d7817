// Caption text for ovistrel-cli: the toolkit's text renderer, loaded from
// its plugin only when text is first measured or drawn, so pictures without
// captions never load the toolkit.
#pragma once

// Registers the loading renderer with the raster.
void UseTextPlugin();

// Loads the plugin now rather than in the middle of a picture; a plugin that
// cannot be loaded ends the process with a message and kExitIo.
void LoadTextPlugin();

// Ends what the plugin started (its GUI application), if it was loaded. The
// toolkit needs this before the process's exit handlers run.
void EndTextPlugin();
