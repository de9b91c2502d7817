// Batch mode: one picture per row of a CSV file.
#pragma once

#include "cli/Symbol.h"

// Reads options.Batch ("-": the input stream) as CSV with a header row of
// column names: "text" or a field option without dashes, and optionally
// "kind" and "output". Each row gets the command line's options, and its
// cells fill the fields of its kind (an empty cell keeps the command line's
// field value). The picture goes to the row's output cell, or to the file-name
// proposal of its fields + "-" + row number + extension, in the folder
// options.Output (default the current one). A failing row is reported as
// "row N: reason" (N counts the rows after the header from 1) and skipped.
// Returns kExitOk when every row was written, kExitSomeRowsFailed when some
// failed, kExitUsage for a bad header, kExitIo when the file cannot be read.
int RunBatch(const TCliOptions& options, TCliStreams& io);
