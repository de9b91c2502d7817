// Shared by the fuzz targets: a failed check that stops the fuzzer with the
// input, the toolkit for caption fonts, and reading symbols back.
#pragma once

#include <functional>
#include <optional>
#include <string>

// Prints the broken invariant and aborts, so libFuzzer keeps the input.
[[noreturn]] void FuzzFail(const char* condition, const char* format, ...) __attribute__((format(printf, 2, 3)));
#define FUZZ_CHECK(cond, ...)                          \
    do {                                               \
        if (!(cond)) FuzzFail(#cond, "" __VA_ARGS__); \
    } while (0)

class TTextRenderer;

// A GUI application on the offscreen platform, made once; the Qt text
// renderer, for the components that draw captions.
TTextRenderer& UseOffscreenGui();

// Reads a symbol of `size` modules, given as module colours, with zxing-cpp:
// the modules are drawn with a four-module quiet zone, two pixels each. The
// bytes the symbol carries; nothing when it is not read.
std::optional<std::string> ReadModules(int size, const std::function<bool(int row, int column)>& isDark);
