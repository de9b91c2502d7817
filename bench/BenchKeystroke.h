#pragma once

// Registers the benchmarks that drive the real window; a QApplication must
// exist before they run.
void RegisterKeystrokeBenchmarks();
// A keystroke with a logo against the same without, interleaved.
void RegisterLogoBenchmarks();

// Registers the scan check on a version-1 and a version-40 picture.
void RegisterScanBenchmarks();
void RegisterReadBenchmarks();

// Registers the long run of regenerations that shows the heap stays flat.
void RegisterMemoryBenchmarks();

// Calls of the global operator new so far, counted by the benchmark program.
long AllocationCount();
