// ovistrel-cli --read: the QR Codes in a picture, as text or as JSON lines
// with the kind and fields they would fill.
#pragma once

#include "cli/Symbol.h"
#include "content/Recognise.h"

#include <string>

// Prints every code of the picture named by options.Read ("-": standard
// input). kExitNothingRead with a message when the picture is missing,
// unreadable or holds no code.
int RunRead(const TCliOptions& options, TCliStreams& io);

// One code as a JSON object on one line: "text", "kind", "fields" (by option
// name without dashes), "not-loaded", "level" and "version" (null when not
// measured).
std::string CodeJson(const std::string& text, const TRecognised& recognised, char level, int version);
