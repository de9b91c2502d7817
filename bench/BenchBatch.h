#pragma once

// Batch mode of ovistrel-cli: a 10 000-row CSV of version-5 symbols to PNG files.
void RegisterBatchBenchmarks();
