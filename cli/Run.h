// ovistrel-cli as a function: the arguments after the program name in, the
// exit status out. main() only supplies the process's streams.
#pragma once

#include "cli/Symbol.h"

#include <span>
#include <string>

// Parses the arguments and runs the mode they ask for: help, version, one
// symbol (matrix, payload, terminal, picture file or standard output) or a
// batch. Returns a TExitStatus.
int RunCli(std::span<const std::string> args, TCliStreams& io);

// One symbol from parsed options (no --batch).
int RunSingle(const TCliOptions& options, TCliStreams& io);
