// TQREncoder: the encoding stages and all their working buffers, from the
// text to the finished module matrix of one symbol at a time. It knows
// nothing of pictures: the component (component/QRCode.h) composes it with
// the drawing and reads the result through the module view.
//
// One source file per stage implements the methods:
//   InputPreparation.cpp  bytes of Data, tilde escapes, split and its check
//   VersionTable.cpp      the per-version numbers
//   Segmentation.cpp      mode segments, version choice, bit stream
//   ErrorCorrection.cpp   Reed-Solomon codewords and interleaving
//   MatrixLayout.cpp      function patterns and codeword placement
//   Masking.cpp           mask choice, penalty score, format/version info
//   simd/                 the stages' inner loops per instruction set
//
// ModuleMatrix flags, one byte per module:
//
//     bit 2   bit 1   bit 0
//   +-------+-------+-------+
//   |  fn   | dark  | data  |     4 = function module (never masked)
//   +-------+-------+-------+     2 = the module's final colour is dark
//                                 1 = unmasked codeword bit (data modules)
//   function modules hold 4 or 6, data modules 0..3.
#pragma once

#include "encoder/CodePage.h"
#include "encoder/PackedRows.h"
#include "encoder/VersionTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TEncoderKernels;

inline constexpr std::uint8_t kDataBit = 1;
inline constexpr std::uint8_t kDarkBit = 2;
inline constexpr std::uint8_t kFunctionBit = 4;

inline constexpr int kMaxSymbols = 1024;

// The finished symbol as a reader of modules sees it: its size, version and
// mask, and the module bytes, row r at Cells + r * Stride, dark where
// kDarkBit is set. Valid until the next symbol is encoded.
struct TModuleView {
    int Size = 0;  // modules per side
    int Version = 0;
    int Mask = -1;
    const std::uint8_t* Cells = nullptr;
    std::ptrdiff_t Stride = 0;

    bool Dark(int row, int column) const { return Cells[row * Stride + column] & kDarkBit; }
};

class TQREncoder {
public:
    TQREncoder();
    ~TQREncoder();
    TQREncoder(const TQREncoder&) = delete;
    TQREncoder& operator=(const TQREncoder&) = delete;

    // --- Options the stages read (the component's setters write them) -------------

    // The text to encode, in the host code page.
    const std::string& Data() const { return FData; }
    bool HasData() const { return !FData.empty(); }
    // 0 = L, 1 = M, 2 = Q, 3 = H.
    std::uint8_t ECLevel() const { return FECLevel; }
    // 1..40.
    std::int32_t MinVersion() const { return FMinVersion; }

    // Declares UTF-8 (ECI 26) at the start of every symbol whose data is
    // UTF-8 text beyond ASCII, so readers need not guess the character set.
    // On by default; off writes no declaration for any text.
    bool DeclareUtf8() const { return FDeclareUtf8; }
    // True when the next run writes the declaration: the option is on and
    // the prepared bytes are UTF-8 text with a byte of 0x80 or above.
    bool DeclaresUtf8() const { return FDeclareUtf8 && Utf8BeyondAscii; }

    std::int32_t ActualVersion() const { return FActualVersion; }
    // The level the last symbol was made at: ECLevel, or higher where a
    // logo square needed it.
    std::uint8_t ActualLevel() const { return FActualLevel; }
    // What the logo square changed in the last run, for the host to show:
    // "Level raised to H for the logo", a raised version, or empty.
    const std::string& LogoNote() const { return FLogoNote; }
    std::int32_t ActualMask() const { return FActualMask; }

    // --- Plain options: no check, no notification; read at the next run ----------

    std::int32_t SymbolCount = 1;       // rewritten by the split
    std::int32_t Columns = 16;          // symbols per row of the grid
    std::uint8_t AppendMode = 0;        // 0 one symbol, 1 structured append, 2 independent
    bool TildeEscapes = false;          // set before Data; switched off on a malformed escape
    bool NativeText = false;            // keep Data in the code page (allows Kanji)
    std::int32_t ForcedMode = -1;       // -1 automatic, else 0..3 for the whole symbol
    std::int32_t ForcedMask = -1;       // -1 choose by penalty, else 0..7
    // Where the CPU has them, the encoder's inner loops use its vector and
    // bit instructions; off, it runs plain C++ only (the results are the
    // same).
    bool UseCpuExtensions = true;

    // The code page Data is written in; the process locale's by default.
    std::shared_ptr<const TCodePage> CodePage;

    // --- Results ---------------------------------------------------------------------

    const std::string& GetPreparedText();
    // The bytes the symbols carry: the prepared text with escapes decoded.
    std::string_view PreparedBytes() const
    {
        return {reinterpret_cast<const char*>(DataBuffer.data()), static_cast<size_t>(Len)};
    }

    // Module readers for the current symbol.
    bool IsDark(int row, int column) const { return ModuleMatrix[row * kMaxSymbolSize + column] & kDarkBit; }
    bool IsDataBitSet(int row, int column) const { return ModuleMatrix[row * kMaxSymbolSize + column] & kDataBit; }
    bool IsFunctionModule(int row, int column) const
    {
        return row >= 0 && row < kMaxSymbolSize && column >= 0 && column < kMaxSymbolSize &&
               (ModuleMatrix[row * kMaxSymbolSize + column] & kFunctionBit);
    }
    // Modules per side of the current symbol.
    int Size() const { return VersionTable[FActualVersion].Size; }
    const TVersionInfo& VersionInfo(int version) const { return VersionTable[version]; }
    // The current symbol's modules.
    TModuleView Modules() const
    {
        return {Size(), FActualVersion, FActualMask, ModuleMatrix.data(), kMaxSymbolSize};
    }

protected:
    // The encoding of one symbol: SymbolData to the finished ModuleMatrix;
    // false when the data does not fit (or does not suit ForcedMode).
    bool EncodeMatrix();
    // The stages after the codewords: the laid-out, masked and finished
    // modules in ModuleMatrix.
    void LayOut();

    // Input preparation.
    // Fills DataBuffer and notes whether the bytes are UTF-8 beyond ASCII.
    std::int32_t PrepareBytes();
    std::int32_t PrepareByteBuffer();
    static std::int32_t FindCharFrom(char c, const std::string& text, std::int32_t start);
    void SplitData();
    void ValidateSplit();

    // Segmentation and bit stream. Results 0 success, -1 does not fit.
    std::int32_t EncodeAuto();
    std::int32_t EncodeSegmented();
    // Whether one byte segment of the whole symbol fits the given version.
    bool ByteSegmentFits(int version) const;
    std::int32_t EncodeForced();
    // Clears the stream and writes the structured-append header and the
    // UTF-8 declaration where they apply.
    void StartBitStream();
    void PutBits(int n, std::uint32_t value);
    int FreeBits() const;
    int CharClass(int position, int remaining) const;
    int SegmentBits(int mode, int n) const;
    void ClassifySymbolData();
    int ScanSegment(int start, int remaining, int& mode) const;
    bool PutSegmentData(int mode, int start, int n);
    void PutTerminatorAndPad();

    // The encoding stages, in the order EncodeMatrix runs them. Their inner
    // loops are kernels (encoder/simd/Kernels.h), chosen once per process.
    //
    // Error correction: CodewordBuf from DataBuf, each block divided into
    // ECBuf, then both interleaved (or, where a kernel divides all blocks
    // side by side, straight into the interleaved order).
    void EncodeCodewords();
    void ComputeErrorCorrection();
    void InterleaveCodewords();
    void InterleaveData();  // the data codewords alone

    // Matrix layout on packed rows: the function modules as PackedFree (the
    // modules a mask may change) and PackedFixed (the dark function
    // modules), then the codeword bits as PackedData.
    void PlaceFunctionPatterns();
    void PlaceCodewords();

    // Masking: the lowest-scoring mask (or ForcedMask) into FActualMask,
    // the masked colours into PackedDark, format and version information
    // into it, and the finished modules into ModuleMatrix.
    void ChooseMask();
    void ScoreMasks(std::int32_t scores[8]);
    void ApplyMask();
    void PlaceFormatInfo();
    void WriteModules();

    // The kernel table this encoder runs: the process's choice, or the
    // portable one when UseCpuExtensions is off.
    const TEncoderKernels& ActiveKernels() const;
    // Set by tests to run one particular table.
    const TEncoderKernels* KernelOverride = nullptr;

    // Logo square (LogoPlacement.cpp). With LogoPercent set, encodes the
    // symbol at the lowest level from ECLevel up, then the lowest version,
    // whose every block keeps its reserve under the square; without, just
    // encodes. Throws with the largest size that fits when none does.
    std::int32_t EncodeWithLogo();
    // Clears the dark data modules under the square from ModuleMatrix.
    void ClearLogoArea();

    const TVersionInfo& Info() const { return VersionTable[FActualVersion]; }
    const TLevelInfo& Level() const { return VersionTable[FActualVersion].Levels[FECLevel]; }

    // --- State -----------------------------------------------------------------------
    std::vector<std::uint8_t> DataBuffer;  // Len bytes + 4 zero bytes
    bool FDeclareUtf8 = true;
    bool Utf8BeyondAscii = false;  // set with the prepared bytes
    std::int32_t Len = 0;
    std::int32_t Parity = 0;
    std::uint8_t FECLevel = 0;
    std::int32_t FActualMask = -1;
    std::int32_t FActualVersion = 1;
    std::int32_t FMinVersion = 1;
    std::int32_t SymbolLength = 0;
    std::int32_t StreamByte = 0;
    std::int32_t StreamBit = 7;
    std::int32_t SymbolIndex = 1;
    std::string PreparedText;
    std::string FData;
    // The side of a centred square kept free for a logo, in percent of the
    // symbol's (kMinLogoPercent..kMaxLogoPercent in LogoBudget.h); 0 for
    // none. The component sets it with its logo.
    std::int32_t LogoPercent = 0;
    std::uint8_t FActualLevel = 0;
    std::string FLogoNote;

    std::array<std::int32_t, kMaxSymbols + 1> Offset{};
    // The work areas below are written before they are read, so they are
    // left uninitialised: a new component then touches only the pages its
    // symbols use (each fresh page costs a fault), not all ~90 KiB.
    std::array<std::uint8_t, kMaxInputBytes> SymbolData;
    std::array<std::int8_t, kMaxInputBytes> CharClasses;  // CharClass of every SymbolData byte
    std::array<std::uint8_t, kMaxECCodewords> ECBuf;
    std::array<std::uint8_t, kMaxDataCodewords> DataBuf;
    // Spare bytes at the end let placement read whole words past the last
    // codeword, and the side-by-side division store whole registers.
    std::array<std::uint8_t, kMaxTotalCodewords + 32> CodewordBuf;
    static constexpr const TVersionTable& VersionTable = kVersionTable;
    // Rows are written up to the next multiple of eight columns; the eight
    // spare bytes at the end take the last row's spill. Only the current
    // symbol's rows are kept meaningful.
    std::array<std::uint8_t, kMaxSymbolSize * kMaxSymbolSize + 8> ModuleMatrix;

    // The mask choice's view of the matrix, one packed row per symbol row:
    // the data bits, the modules a mask may change, the fixed dark function
    // modules, and the colours under the mask being scored.
    std::array<TPackedRow, kMaxSymbolSize> PackedData;
    std::array<TPackedRow, kMaxSymbolSize> PackedFree;
    std::array<TPackedRow, kMaxSymbolSize> PackedFixed;
    std::array<TPackedRow, kMaxSymbolSize> PackedDark;
    // The version whose function modules PackedFree and PackedFixed hold (0
    // for none): they depend on nothing else, so the next symbol of the same
    // version keeps them.
    std::int32_t FunctionRowsVersion = 0;
    // Placement's work area: the data bits column by column (bit i of
    // column j is row i), turned into PackedData 64 x 64 bits at a time.
    std::array<TPackedRow, 3 * 64> PackedColumns;
};
