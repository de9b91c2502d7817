#pragma once

// Registers the benchmarks that drive the real window; a QApplication must
// exist before they run.
void RegisterKeystrokeBenchmarks();
