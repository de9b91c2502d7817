// zbar behind a plain function: its C++ headers clash with zxing-cpp's
// error macros, so it lives in a unit of its own.
#pragma once

#include <cstdint>
#include <string>

// Reads the first QR Code of a grey picture (one byte per pixel, rows packed);
// false when zbar finds none. `binary` asks for the raw bytes instead of
// zbar's text conversion.
bool ReadWithZbar(const std::uint8_t* grey, int width, int height, bool binary, std::string& text);
