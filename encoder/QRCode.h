// TQRCode: the symbol component. It holds the text to encode, every encoding
// and drawing option, all working buffers of the encoder and the raster the
// finished symbol is drawn into. The host writes properties; every write ends
// in Changed(), which calls OnChange unless an update batch is open. The host
// answers with RenderBitmap(), which regenerates and hands back the raster.
//
// One source file per stage implements the methods:
//   QRCode.cpp            component, properties, batching, Regenerate
//   InputPreparation.cpp  bytes of Data, tilde escapes, split and its check
//   VersionTable.cpp      the per-version numbers
//   Segmentation.cpp      mode segments, version choice, bit stream
//   ErrorCorrection.cpp   Reed-Solomon codewords and interleaving
//   MatrixLayout.cpp      function patterns and codeword placement
//   Masking.cpp           mask choice, penalty score, format/version info
//   simd/                 the stages' inner loops per instruction set
//   image/Drawing.cpp     picture size, modules, captions, error picture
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
#include "image/Font.h"
#include "image/Picture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TRaster;
class TTextRenderer;
struct TEncoderKernels;

inline constexpr std::uint8_t kDataBit = 1;
inline constexpr std::uint8_t kDarkBit = 2;
inline constexpr std::uint8_t kFunctionBit = 4;

inline constexpr int kMaxSymbols = 1024;

// The largest picture a run draws: no side beyond 32767 pixels (what image
// files and toolkits take) and at most 64 million pixels (192 MiB). Larger
// pictures are refused before any memory is taken for them.
inline constexpr std::int64_t kMaxPictureSide = 32767;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{64} << 20;

// The standard's quiet zone: four light modules on each side of a symbol.
inline constexpr int kStandardQuietZone = 4;
// Wider quiet zones help no reader; the bound keeps a terminal drawing and
// the pixel arithmetic small.
inline constexpr int kMaxQuietZone = 100;

class TQRCode {
public:
    using TNotifyEvent = std::function<void(TQRCode& sender)>;

    TQRCode();
    virtual ~TQRCode();
    TQRCode(const TQRCode&) = delete;
    TQRCode& operator=(const TQRCode&) = delete;

    // --- Properties with setters -------------------------------------------------

    // The text to encode, in the host code page. Setting it prepares the bytes
    // at once and always notifies, also for an unchanged text.
    const std::string& Data() const { return FData; }
    void SetData(const std::string& text);
    bool HasData() const { return !FData.empty(); }

    // 0 = L, 1 = M, 2 = Q, 3 = H. A different value is stored and notifies.
    // Values above 3 are ignored: the encoder indexes four levels only.
    std::uint8_t ECLevel() const { return FECLevel; }
    void SetECLevel(std::uint8_t level);

    // 1..40, stored and notified also when unchanged; other values ignored.
    std::int32_t MinVersion() const { return FMinVersion; }
    void SetMinVersion(std::int32_t version);

    // Module size in pixels, 1..10; equal or out-of-range values ignored.
    std::int32_t Zoom() const { return FZoom; }
    void SetZoom(std::int32_t zoom);
    // The same for hosts bound only by the picture-size limit: 1 up to
    // kMaxPictureSide; a picture past the limit then fails its run
    // (RunError). Equal or out-of-range values ignored.
    void SetZoomUnbounded(std::int32_t zoom);

    // Light modules around each symbol, 0..kMaxQuietZone (default 4, what
    // the standard asks for); equal or out-of-range values ignored.
    std::int32_t QuietZone() const { return FQuietZone; }
    void SetQuietZone(std::int32_t modules);

    TColor ForeColor() const { return FForeColor; }
    void SetForeColor(TColor color);     // notifies only when different
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor color);     // always notifies

    // Switching it on resets the colours to black on white in one batch.
    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool value);

    // The component's own caption font. Changing it in place does not reach
    // an existing raster; SetFont copies it there too and notifies.
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font);

    // What measures and draws the captions, given by the host; nullptr (the
    // start) draws no caption text. It must outlive the component's use of
    // it, and comes along in Picture() for writers that set text.
    TTextRenderer* TextRenderer() const { return FTextRenderer; }
    void SetTextRenderer(TTextRenderer* renderer);

    const std::string& TopCaption() const { return FTopCaption; }
    void SetTopCaption(const std::string& text);
    const std::string& BottomCaption() const { return FBottomCaption; }
    void SetBottomCaption(const std::string& text);
    // 0 left, 1 right, 2 centre; any other value acts as left.
    std::uint8_t TopAlignment() const { return FTopAlignment; }
    void SetTopAlignment(std::uint8_t alignment);
    std::uint8_t BottomAlignment() const { return FBottomAlignment; }
    void SetBottomAlignment(std::uint8_t alignment);

    // Declares UTF-8 (ECI 26) at the start of every symbol whose data is
    // UTF-8 text beyond ASCII, so readers need not guess the character set.
    // On by default; off writes no declaration for any text. A different
    // value is stored and notifies.
    bool DeclareUtf8() const { return FDeclareUtf8; }
    void SetDeclareUtf8(bool value);
    // True when the next run writes the declaration: the option is on and
    // the prepared bytes are UTF-8 text with a byte of 0x80 or above.
    bool DeclaresUtf8() const { return FDeclareUtf8 && Utf8BeyondAscii; }

    // A picture in the middle of the symbol, over a cleared square whose
    // side is LogoSize percent (kMinLogoPercent..kMaxLogoPercent) of the
    // symbol's. nullptr (the start) or an empty picture: no logo, and the
    // symbol is exactly what it is without this option. The component
    // keeps the shared pixels; the host decodes the file once.
    const std::shared_ptr<const TLogoImage>& Logo() const { return FLogo; }
    void SetLogo(std::shared_ptr<const TLogoImage> logo);
    bool HasLogo() const { return FLogo && FLogo->Width > 0 && FLogo->Height > 0; }
    // Out-of-range or equal values ignored.
    std::int32_t LogoSize() const { return FLogoSize; }
    void SetLogoSize(std::int32_t percent);

    std::int32_t ActualVersion() const { return FActualVersion; }
    // The level the last symbol was made at: ECLevel, or higher where the
    // logo needed it.
    std::uint8_t ActualLevel() const { return FActualLevel; }
    // What the logo changed in the last run, for the host to show:
    // "Level raised to H for the logo", a raised version, or empty.
    const std::string& LogoNote() const { return FLogoNote; }
    std::int32_t ActualMask() const { return FActualMask; }

    TNotifyEvent OnChange;

    // --- Plain options: no check, no notification; read at the next run ----------

    std::int32_t SymbolCount = 1;       // rewritten by the split
    std::int32_t Columns = 16;          // symbols per row of the grid
    std::uint8_t AppendMode = 0;        // 0 one symbol, 1 structured append, 2 independent
    std::uint8_t CaptionNumbering = 3;  // see Regenerate
    bool TildeEscapes = false;          // set before Data; switched off on a malformed escape
    bool NativeText = false;            // keep Data in the code page (allows Kanji)
    std::int32_t ForcedMode = -1;       // -1 automatic, else 0..3 for the whole symbol
    std::int32_t ForcedMask = -1;       // -1 choose by penalty, else 0..7
    // Where the CPU has them, the encoder's inner loops use its vector and
    // bit instructions; off, it runs plain C++ only (the results are the
    // same).
    bool UseCpuExtensions = true;
    std::int32_t MarginTop = 0;
    std::int32_t MarginLeft = 0;
    std::int32_t MarginRight = 0;
    std::int32_t MarginBottom = 0;

    // The code page Data is written in; the process locale's by default.
    std::shared_ptr<const TCodePage> CodePage;

    // --- Operations ----------------------------------------------------------------

    void BeginUpdate() { ++UpdateCount; }
    void EndUpdate();
    bool IsUpdating() const { return UpdateCount > 0; }
    void Changed();

    // The raster, created empty on first use; the component keeps ownership.
    TRaster& GetBitmap();
    bool HasBitmap() const { return FBitmap != nullptr; }
    // Regenerate, then the raster.
    TRaster& RenderBitmap();
    // Lays the picture out without drawing its pixels (off by default): for
    // a host that writes the picture from Picture() alone, which would
    // otherwise fill a raster only to throw it away. The raster stays empty.
    void SetGeometryOnly(bool value) { FGeometryOnly = value; }
    bool GeometryOnly() const { return FGeometryOnly; }

    // Splits and checks the data, encodes and draws every symbol. Consumes
    // every exception of the run and draws the error picture instead.
    virtual void Regenerate();

    // Results of the last run.
    bool Completed() const { return FCompleted; }
    // Why the last run stopped when it was not the data's length: the
    // picture would be too large (or empty), a margin is negative, or an
    // option is out of range. Empty after a complete run and after data
    // that does not fit.
    const std::string& RunError() const { return FRunError; }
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

    // Picture dimensions in pixels, with the current field values.
    int QuietZonePixels() const { return FQuietZone * FZoom; }
    int SymbolWidth() const { return (Size() + 2 * FQuietZone) * FZoom; }
    int SymbolHeight() const { return SymbolWidth(); }
    int CellWidth() const { return SymbolWidth() + MarginLeft + MarginRight; }
    int CellHeight() const { return SymbolHeight() + MarginTop + MarginBottom; }
    int GridWidth() const;
    int GridHeight() const;
    // Where the last drawing put things: the top-left pixel of module (0, 0)
    // and the top-left corner of a caption's text cell.
    int ModuleLeft() const { return QuietZonePixels() + MarginLeft; }
    int ModuleTop() const { return QuietZonePixels() + MarginTop + TopCaptionHeight; }
    int CaptionLeft(bool top) const;
    int CaptionTop(bool top) const;

    // The last completed picture as geometry, for the vector writers: its
    // size, the module origin, the dark modules, the colours and the caption
    // cells, exactly as the raster has them. Captions are measured in the
    // raster's font. Empty (0 x 0) when there is no raster.
    TSymbolPicture Picture() const;

protected:
    // Per-symbol pipeline; Completed is true when it got through the drawing.
    void EncodeSymbol();
    // The encoding half of it: SymbolData to the finished ModuleMatrix;
    // false when the data does not fit (or does not suit ForcedMode).
    bool EncodeMatrix();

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

    // The kernel table this component runs: the process's choice, or the
    // portable one when UseCpuExtensions is off.
    const TEncoderKernels& ActiveKernels() const;
    // Set by tests to run one particular table.
    const TEncoderKernels* KernelOverride = nullptr;

    // Drawing (image/Drawing.cpp).
    void ResizeBitmap(int width, int height);
    // Sizes and clears the raster for the whole grid (first symbol only);
    // false, with RunError, when the picture would be past the size limit
    // or a margin is negative.
    bool SizePicture();
    // Whether a picture of this size may be drawn; sets RunError when not.
    bool PictureFits(std::int64_t width, std::int64_t height);
    // The captions of symbol `index` of a grid, numbered from the saved texts.
    void NumberCaptions(int index);
    void DrawModules();
    void DrawCaptions();
    void DrawErrorPicture();

    // Logo (encoder/LogoPlacement.cpp). Encodes the symbol at the lowest
    // level from ECLevel up, then the lowest version, whose every block
    // keeps its reserve under the logo; without a logo, just encodes.
    // Throws with the largest size that fits when none does.
    std::int32_t EncodeWithLogo();
    // Clears the dark modules under the square from ModuleMatrix.
    void ClearLogoArea();
    void DrawLogo();
    TLogoPlacement LogoPlacement() const;

    const TVersionInfo& Info() const { return VersionTable[FActualVersion]; }
    const TLevelInfo& Level() const { return VersionTable[FActualVersion].Levels[FECLevel]; }

    // --- State -----------------------------------------------------------------------
    TFont FFont;
    TTextRenderer* FTextRenderer = nullptr;
    std::unique_ptr<TRaster> FBitmap;
    std::vector<std::uint8_t> DataBuffer;  // Len bytes + 4 zero bytes
    bool InErrorPicture = false;
    bool FMonochrome = true;
    bool FCompleted = false;
    bool FGeometryOnly = false;
    std::int32_t FPictureWidth = 0, FPictureHeight = 0;  // as laid out, drawn or not
    bool FDeclareUtf8 = true;
    bool Utf8BeyondAscii = false;  // set with the prepared bytes
    std::int32_t Len = 0;
    std::int32_t Parity = 0;
    std::uint8_t FECLevel = 0;
    std::int32_t FZoom = 3;
    std::int32_t FQuietZone = kStandardQuietZone;
    std::int32_t FActualMask = -1;
    std::int32_t FActualVersion = 1;
    std::int32_t FMinVersion = 1;
    std::int32_t UpdateCount = 0;
    std::int32_t SymbolLength = 0;
    std::int32_t StreamByte = 0;
    std::int32_t StreamBit = 7;
    std::int32_t SymbolIndex = 1;
    TColor FForeColor = clBlack;
    TColor FBackColor = clWhite;
    std::string PreparedText;
    std::string FData;
    std::string FTopCaption;
    std::string FBottomCaption;
    std::uint8_t FTopAlignment = 0;
    std::uint8_t FBottomAlignment = 0;
    // Caption texts and metrics kept across one run (reused, so a run with
    // captions allocates nothing once they have grown).
    std::string SavedTopCaption;
    std::string SavedBottomCaption;
    std::int32_t TopCaptionWidth = 0;
    std::int32_t TopCaptionHeight = 0;
    std::int32_t BottomCaptionWidth = 0;
    std::int32_t BottomCaptionHeight = 0;
    // The grid's cell (symbol, margins and caption bands) as SizePicture
    // laid it out, and the current symbol's cell corner.
    std::int32_t GridCellWidth = 0;
    std::int32_t GridCellHeight = 0;
    std::int32_t CellLeft = 0;
    std::int32_t CellTop = 0;
    std::int32_t RunMarginLeft = 0;  // the host's margins during a run
    std::int32_t RunMarginTop = 0;
    std::string FRunError;
    std::shared_ptr<const TLogoImage> FLogo;
    std::int32_t FLogoSize = 20;
    std::uint8_t FActualLevel = 0;
    std::string FLogoNote;
    // The logo scaled to its rectangle at the last drawing, premultiplied.
    std::vector<std::uint8_t> FLogoScaled;
    const TLogoImage* FLogoScaledFrom = nullptr;
    int FLogoScaledWidth = 0, FLogoScaledHeight = 0;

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
