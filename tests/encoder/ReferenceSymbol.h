// A symbol built module by module the way the standard describes it: the
// function patterns drawn from their images, the codeword bits placed by a
// cursor walking the two-column zigzag, each mask applied by its condition
// and scored rule by rule. Slow and plain; the encoder's packed stages and
// every kernel table are held to it.
#pragma once

#include "component/QRCode.h"
#include "encoder/MaskPatterns.h"

#include "encoder/simd/Kernels.h"

#include <cstdint>
#include <vector>

class TReferenceSymbol {
public:
    explicit TReferenceSymbol(int version);
    // All modules light data modules, no function patterns.
    static TReferenceSymbol Bare(int version);

    int Size() const { return FSize; }
    bool IsFunction(int r, int c) const { return At(r, c) & kFunctionBit; }
    bool IsDark(int r, int c) const { return At(r, c) & kDarkBit; }
    bool IsData(int r, int c) const { return At(r, c) & kDataBit; }
    std::uint8_t Flags(int r, int c) const { return At(r, c); }
    void SetDark(int r, int c, bool dark);
    void SetDataBit(int r, int c) { At(r, c) |= kDataBit; }

    // The codeword bits along the zigzag; modules after the last bit keep 0.
    void PlaceCodewords(const std::uint8_t* codewords);
    // The codewords read back along the same walk.
    std::vector<std::uint8_t> ReadCodewords() const;
    // Data modules: bit XOR the mask condition; function modules unchanged.
    void ApplyMask(int mask);
    // The score of the colours as they are (this encoder's rule 3 and 4).
    struct TScore {
        int Runs = 0, Blocks = 0, Finders = 0, Proportion = 0;
        int Total() const { return Runs + Blocks + Finders + Proportion; }
    };
    TScore Penalty() const;
    // Format information of level and mask, the dark module and, from
    // version 7, the version information.
    void PlaceFormatInfo(int level, int mask);

    // The whole encoding after the codewords: every mask scored on a copy,
    // the lowest (ties to the lower) applied unless `forced` names one.
    // Returns the scores (all 0 when forced).
    std::vector<int> Finish(const std::uint8_t* codewords, int level, int forced, int& mask);

private:
    TReferenceSymbol(int version, bool bare);
    std::uint8_t& At(int r, int c) { return FModules[static_cast<size_t>(r * FSize + c)]; }
    std::uint8_t At(int r, int c) const { return FModules[static_cast<size_t>(r * FSize + c)]; }
    // The cursor: the next data module after (row, column) along the walk.
    struct TCursor {
        int Row, Column, ColumnStep = -1, RowStep = -1;
    };
    TCursor Start() const { return {FSize - 1, FSize - 1}; }
    void Advance(TCursor& cursor) const;

    int FVersion;
    int FSize;
    std::vector<std::uint8_t> FModules;
};

// The score of the symbol's colours by each kernel table this CPU runs, in
// the order of AvailableKernels(): the colours as fixed dark modules with
// nothing free, so every mask leaves them as they are.
std::vector<int> PenaltyByEveryKernel(const TReferenceSymbol& symbol);
