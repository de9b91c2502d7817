// Reading every QR Code in a picture with zxing-cpp, for the command-line
// tool's --read and the window's picture loading.
#pragma once

#include "scan/ScanCheck.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TCodeRead {
    // The text exactly as written: bytes under a UTF-8 (or no) ECI as they
    // are; other declared character sets converted to UTF-8. Undeclared bytes
    // that are not UTF-8 are shown as the reader guesses them.
    std::string Text;
    char Level = '?';     // 'L', 'M', 'Q' or 'H'
    int Version = 0;      // 1..40, 0 when the grid could not be measured
    double Area = 0;      // pixels the symbol covers, to pick the largest
    bool Inverted = false;  // found light on dark
};

// Every QR Code found, in the reader's order. The inverted picture is tried
// only when nothing is found as it is, so dark-on-light pictures cost one
// pass.
std::vector<TCodeRead> ReadCodes(const TGreyPicture& picture);

// A picture file's bytes in (PNG, JPEG, GIF or BMP), its codes out. False
// with the reason when the bytes are no picture that can be read; true with
// no codes when the picture holds none.
bool ReadPictureCodes(std::span<const std::uint8_t> bytes, std::vector<TCodeRead>* codes, std::string* reason);

// The same across the verify plugin's plain C boundary: the tool links its
// own C++ run-time, so no std type crosses it.
struct TCodeReadEntry {
    const char* Text;
    std::size_t Size;
    char Level;
    int Version;
    double Area;
    int Inverted;
};
