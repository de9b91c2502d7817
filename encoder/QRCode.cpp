// The component: properties and their notification rules, update batching,
// and the regeneration of one or several symbols.
#include "encoder/QRCode.h"

#include "image/Raster.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

TQRCode::TQRCode() : CodePage(TCodePage::System())
{
    // DataBuffer holds Len bytes followed by four zero bytes, so an empty component starts with
    // just those four.
    DataBuffer.assign(4, 0);
    InitVersionTable(VersionTable);
}

TQRCode::~TQRCode() = default;

void TQRCode::SetData(const std::string& text)
{
    // PreparedText is emptied before GetPreparedText runs on the new FData. PrepareBytes then
    // fills DataBuffer and returns the byte count kept in Len. Changed runs even for an unchanged
    // text.
    PreparedText.clear();
    FData = text;
    GetPreparedText();
    Len = PrepareBytes();
    Changed();
}

void TQRCode::SetECLevel(std::uint8_t level)
{
    // Only four levels exist; anything else would index past the tables.
    if (level > 3 || level == FECLevel) return;
    FECLevel = level;
    Changed();
}

void TQRCode::SetMinVersion(std::int32_t version)
{
    // Unlike the other checked setters, an unchanged version is stored again and still notifies.
    if (version < 1 || version > kMaxVersion) return;
    FMinVersion = version;
    Changed();
}

void TQRCode::SetZoom(std::int32_t zoom)
{
    if (zoom < 1 || zoom > 10 || zoom == FZoom) return;
    FZoom = zoom;
    Changed();
}

void TQRCode::SetForeColor(TColor color)
{
    if (color == FForeColor) return;
    FForeColor = color;
    Changed();
}

void TQRCode::SetBackColor(TColor color)
{
    // There is no equality check, so every call notifies.
    FBackColor = color;
    Changed();
}

void TQRCode::SetDeclareUtf8(bool value)
{
    if (value == FDeclareUtf8) return;
    FDeclareUtf8 = value;
    Changed();
}

void TQRCode::SetMonochrome(bool value)
{
    FMonochrome = value;
    if (!value) return;
    // The batch turns the two colour setters' notifications into one, sent when EndUpdate brings
    // UpdateCount back to 0. TEnd closes the batch even if a setter throws. If the host already
    // has a batch open, nothing is sent until it closes.
    BeginUpdate();
    struct TEnd {
        TQRCode& Owner;
        ~TEnd() { Owner.EndUpdate(); }
    } end{*this};
    SetForeColor(clBlack);
    SetBackColor(clWhite);
}

void TQRCode::SetFont(const TFont& font)
{
    FFont = font;
    // Only an existing raster gets the font here; a raster created later receives it in GetBitmap.
    if (FBitmap) FBitmap->SetFont(FFont);
    Changed();
}

void TQRCode::SetTopCaption(const std::string& text)
{
    FTopCaption = text;
    Changed();
}

void TQRCode::SetBottomCaption(const std::string& text)
{
    FBottomCaption = text;
    Changed();
}

void TQRCode::SetTopAlignment(std::uint8_t alignment)
{
    FTopAlignment = alignment;
    Changed();
}

void TQRCode::SetBottomAlignment(std::uint8_t alignment)
{
    FBottomAlignment = alignment;
    Changed();
}

void TQRCode::EndUpdate()
{
    // An unmatched EndUpdate is ignored, so UpdateCount never goes below 0.
    if (UpdateCount <= 0) return;
    if (--UpdateCount == 0) Changed();
}

void TQRCode::Changed()
{
    if (UpdateCount == 0 && OnChange) OnChange(*this);
}

TRaster& TQRCode::GetBitmap()
{
    // The raster is created on first use and starts with the component's font.
    if (!FBitmap) {
        FBitmap = std::make_unique<TRaster>();
        FBitmap->SetFont(FFont);
    }
    return *FBitmap;
}

TRaster& TQRCode::RenderBitmap()
{
    Regenerate();
    return GetBitmap();
}

int TQRCode::GridWidth() const
{
    // The grid is only as wide as the symbols it holds: 3 symbols with 16 columns give 3 cells.
    return std::min(Columns, SymbolCount) * CellWidth();
}

int TQRCode::GridHeight() const
{
    if (Columns < 1) return 0;
    // Rows are a ceiling division, so 20 symbols in 16 columns give 2 rows. The Columns check
    // avoids a division by zero.
    return (SymbolCount + Columns - 1) / Columns * CellHeight();
}

namespace {

// Caption of symbol number `index` from the caption text saved before the run.
void NumberCaption(std::string& caption, const std::string& saved, int numbering, int index)
{
    // Twelve bytes fit any 32-bit int, its sign and the terminator.
    char digits[12];
    const int n = std::snprintf(digits, sizeof digits, "%d", index);
    const std::string_view number(digits, static_cast<size_t>(n));
    // Without a saved caption the number stands alone. Numbering 1 puts it first and 2 puts it
    // last ("Part" and index 3 give "Part 3"). Any other value keeps the saved text.
    if (saved.empty()) {
        caption.assign(number);
    } else if (numbering == 1) {
        caption.assign(number).append(" ").append(saved);
    } else if (numbering == 2) {
        caption.assign(saved).append(" ").append(number);
    } else {
        caption.assign(saved);
    }
}

}  // namespace

void TQRCode::Regenerate()
{
    FCompleted = false;
    try {
        SplitData();
        ValidateSplit();

        SymbolIndex = 1;
        const std::int32_t left0 = MarginLeft;
        const std::int32_t top0 = MarginTop;
        // Margins and captions hold the current symbol's values during the
        // run; whatever ends it, the host sees its own values again.
        SavedTopCaption.assign(FTopCaption);
        SavedBottomCaption.assign(FBottomCaption);
        struct TRestore {
            TQRCode& Q;
            std::int32_t Left, Top;
            ~TRestore()
            {
                Q.FBottomCaption.assign(Q.SavedBottomCaption);
                Q.FTopCaption.assign(Q.SavedTopCaption);
                Q.MarginTop = Top;
                Q.MarginLeft = Left;
            }
        } restore{*this, left0, top0};

        while (SymbolIndex <= SymbolCount) {
            FCompleted = false;
            // Symbols fill the grid row by row: with 16 columns, index 18 is column 1, row 1.
            const int column = (SymbolIndex - 1) % Columns;
            const int row = (SymbolIndex - 1) / Columns;
            // The left margin becomes the symbol's pixel offset: left0 10, SymbolWidth 99 and
            // MarginRight 5 put column 1 at 10 + 114 = 124.
            MarginLeft = left0 + column * (SymbolWidth() + left0 + MarginRight);
            MarginTop = top0 + row * (SymbolHeight() + top0 + MarginBottom);
            if (SymbolCount > 1 && CaptionNumbering >= 1 && CaptionNumbering <= 3) {
                NumberCaption(FTopCaption, SavedTopCaption, CaptionNumbering, SymbolIndex);
                NumberCaption(FBottomCaption, SavedBottomCaption, CaptionNumbering, SymbolIndex);
            }
            SymbolLength = Offset[SymbolIndex] - Offset[SymbolIndex - 1];
            // A longer symbol would overrun SymbolData, so the run stops with Completed false.
            if (SymbolLength > kMaxInputBytes) break;
            std::copy_n(DataBuffer.begin() + Offset[SymbolIndex - 1], SymbolLength, SymbolData.begin());
            EncodeSymbol();
            // The run ends at the first symbol that did not get through encoding and drawing.
            if (!FCompleted) break;
            ++SymbolIndex;
        }
    } catch (...) {
        DrawErrorPicture();
    }
}

bool TQRCode::EncodeMatrix()
{
    // The codewords exist before interleaving, function modules are placed before the codeword
    // bits that avoid them, and the mask is chosen before the format information that records it.
    const std::int32_t result = ForcedMode == -1 ? EncodeAuto() : EncodeForced();
    if (result == -1) return false;
    ComputeErrorCorrection();
    InterleaveCodewords();
    PlaceFunctionPatterns();
    PlaceCodewords();
    ChooseMask();
    PlaceFormatInfo();
    return true;
}

void TQRCode::EncodeSymbol()
{
    if (!EncodeMatrix()) return;
    SizePicture();
    DrawModules();
    DrawCaptions();
    FCompleted = true;
}
