// Logo budget: where a centred logo square goes in a symbol, which
// codewords it damages, and whether every Reed-Solomon block keeps enough of
// its correction capacity to stand it. Works from the version table alone
// (its own placement walk, sharing nothing with the encoder's kernels), so
// it answers for any version and level without a symbol being encoded.
#pragma once

#include <cstdint>

// The logo's side as a share of the symbol's width without the quiet zone.
inline constexpr int kMinLogoPercent = 5;
inline constexpr int kMaxLogoPercent = 30;
inline constexpr int kDefaultLogoPercent = 20;

// The square in module coordinates: rows and columns First .. First + Side - 1
// are cleared (the logo plus one light module on each side); the logo is
// drawn in LogoFirst .. LogoFirst + LogoSide - 1.
struct TLogoSquare {
    int First = 0, Side = 0;
    int LogoFirst = 0, LogoSide = 0;
};

// The square of a logo of `percent` (1..100) in a symbol of `version`: the
// logo's side is percent of the symbol's side rounded up to whole modules,
// and up once more to an odd count so it sits exactly in the middle of the
// odd-sized symbol.
TLogoSquare LogoSquareFor(int version, int percent);

// Whether (row, column) lies in the square. Its data modules are cleared;
// an alignment pattern under it stays whole and is drawn over the logo:
// zbar looks for every alignment pattern of versions 7 and up to lay its
// sampling grid, and with the centre one gone it took a logo's edge for it
// and read nothing at zoom 5 and more. The square never reaches the
// bottom-right alignment pattern or any other function pattern.
bool LogoClears(const TLogoSquare& square, int row, int column);

// What the square does to one version and level.
struct TLogoDamage {
    bool Placeable = false;   // clear of finders, separators, timing, format and version information
    int WorstBlockDamage = 0; // most damaged codewords in any one block
    int WorstBlockAllowed = 0;// what that block may take after its reserve
    bool Fits = false;        // placeable and every block within its allowance
};

// Counts the damaged codewords of every block. Version 1..40, level 0..3
// (L, M, Q, H), percent 1..100.
TLogoDamage LogoDamage(int version, int level, int percent);

// The damage a block of `correctable` codewords may take: the rest is kept
// for print and camera damage (see LogoBudget.cpp).
int LogoAllowance(int correctable);

// LogoDamage(...).Fits from a table built once per process (thread-safe);
// percent kMinLogoPercent..kMaxLogoPercent, anything else false.
bool LogoFits(int version, int level, int percent);
