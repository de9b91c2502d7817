// The component: properties and their notification rules, update batching,
// and the regeneration of one or several symbols.
#include "component/QRCode.h"
#include "encoder/LogoBudget.h"

#include "image/ModuleShapes.h"
#include "image/Raster.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>

TQRCode::TQRCode() = default;

// Defined here, where Raster.h is included, because destroying the std::unique_ptr<TRaster> member
// needs the complete type that the header only forward-declares.
TQRCode::~TQRCode() = default;

void TQRCode::SetData(const std::string& text)
{
    // The prepared text is emptied before GetPreparedText rebuilds it from the new FData, and Len
    // takes the byte count from PrepareBytes.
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
    if (version < 1 || version > kMaxVersion) return;
    FMinVersion = version;
    Changed();
}

void TQRCode::SetZoom(std::int32_t zoom)
{
    // Zoom is bounded to 1..10 here. SetZoomUnbounded allows up to kMaxPictureSide and leaves the
    // size check to the run.
    if (zoom < 1 || zoom > 10 || zoom == FZoom) return;
    FZoom = zoom;
    Changed();
}

void TQRCode::SetZoomUnbounded(std::int32_t zoom)
{
    if (zoom < 1 || zoom > kMaxPictureSide || zoom == FZoom) return;
    FZoom = zoom;
    Changed();
}

void TQRCode::SetQuietZone(std::int32_t modules)
{
    if (modules < 0 || modules > kMaxQuietZone || modules == FQuietZone) return;
    FQuietZone = modules;
    Changed();
}

void TQRCode::SetLogo(std::shared_ptr<const TLogoImage> logo)
{
    FLogo = std::move(logo);
    // LogoPercent is 0 whenever HasLogo is false, including a picture of 0 width or height, and
    // FLogoSize otherwise.
    LogoPercent = HasLogo() ? FLogoSize : 0;
    Changed();
}

void TQRCode::SetLogoSize(std::int32_t percent)
{
    if (percent < kMinLogoPercent || percent > kMaxLogoPercent || percent == FLogoSize) return;
    FLogoSize = percent;
    LogoPercent = HasLogo() ? FLogoSize : 0;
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
    // No equality check, so writing the same colour still calls Changed.
    FBackColor = color;
    Changed();
}

void TQRCode::SetModuleStyle(TModuleStyle style)
{
    if (style == FModuleStyle) return;
    FModuleStyle = style;
    Changed();
}

void TQRCode::SetFinderStyle(TFinderStyle style)
{
    if (style == FFinderStyle) return;
    FFinderStyle = style;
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
    // The flag is stored either way. Switching it off keeps whatever colours are set.
    FMonochrome = value;
    if (!value) return;
    // The batch turns the two colour setters' Changed calls into one OnChange. The TEnd destructor
    // closes the batch even if a setter throws, so UpdateCount cannot stay raised.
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
    // Without a raster yet, GetBitmap hands the font over when it creates one.
    if (FBitmap) FBitmap->SetFont(FFont);
    Changed();
}

void TQRCode::SetTextRenderer(TTextRenderer* renderer)
{
    FTextRenderer = renderer;
    if (FBitmap) FBitmap->SetTextRenderer(renderer);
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
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below 0.
    if (UpdateCount <= 0) return;
    // Only the outermost close notifies. For example, two BeginUpdate calls followed by two
    // EndUpdate calls give one Changed, at the second EndUpdate.
    if (--UpdateCount == 0) Changed();
}

void TQRCode::Changed()
{
    // A notification during a batch is dropped, not queued; the closing EndUpdate makes up for all
    // of them with one call.
    if (UpdateCount == 0 && OnChange) OnChange(*this);
}

TRaster& TQRCode::GetBitmap()
{
    // The raster is created lazily and takes the current font and renderer, so the setters only
    // need to reach an existing raster.
    if (!FBitmap) {
        FBitmap = std::make_unique<TRaster>();
        FBitmap->SetFont(FFont);
        FBitmap->SetTextRenderer(FTextRenderer);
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
    // Columns are capped at the symbol count: 3 symbols in 5 columns make a grid 3 cells wide.
    return std::min(Columns, SymbolCount) * CellWidth();
}

int TQRCode::GridHeight() const
{
    // This guards the division below. Otherwise rows are rounded up: 7 symbols in 3 columns make 3
    // rows.
    if (Columns < 1) return 0;
    return (SymbolCount + Columns - 1) / Columns * CellHeight();
}

namespace {

// Caption of symbol number `index` from the caption text saved before the run.
void NumberCaption(std::string& caption, const std::string& saved, int numbering, int index)
{
    // Twelve characters hold any 32-bit int, sign and terminating zero included.
    char digits[12];
    const int n = std::snprintf(digits, sizeof digits, "%d", index);
    const std::string_view number(digits, static_cast<size_t>(n));
    // For index 2 and saved text "Box": numbering 1 gives "2 Box", 2 gives "Box 2", and any other
    // value gives "Box". An empty saved text gives "2".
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

void TQRCode::NumberCaptions(int index)
{
    // Only a grid of two or more symbols is numbered, and only for numbering 1..3. Otherwise the
    // captions stay as the host wrote them.
    if (SymbolCount <= 1 || CaptionNumbering < 1 || CaptionNumbering > 3) return;
    NumberCaption(FTopCaption, SavedTopCaption, CaptionNumbering, index);
    NumberCaption(FBottomCaption, SavedBottomCaption, CaptionNumbering, index);
}

void TQRCode::Regenerate()
{
    FCompleted = false;
    FRunError.clear();
    FLogoNote.clear();
    // The run starts from the host's level; FActualLevel reports what the last run used.
    FActualLevel = FECLevel;
    try {
        SplitData();
        ValidateSplit();

        SymbolIndex = 1;
        const std::int32_t left0 = MarginLeft;
        const std::int32_t top0 = MarginTop;
        const std::int32_t minVersion = FMinVersion;
        RunMarginLeft = left0;
        RunMarginTop = top0;
        // Margins, captions and the smallest version hold the current
        // symbol's values during the run; whatever ends it, the host sees
        // its own values again.
        SavedTopCaption.assign(FTopCaption);
        SavedBottomCaption.assign(FBottomCaption);
        // The destructor runs on the early return, on every break and during unwinding before a
        // catch handler is entered. So DrawErrorPicture and the host both see the restored fields.
        struct TRestore {
            TQRCode& Q;
            std::int32_t Left, Top, MinVersion;
            std::uint8_t Level;
            ~TRestore()
            {
                Q.FECLevel = Level;
                Q.FBottomCaption.assign(Q.SavedBottomCaption);
                Q.FTopCaption.assign(Q.SavedTopCaption);
                Q.MarginTop = Top;
                Q.MarginLeft = Left;
                Q.FMinVersion = MinVersion;
            }
        } restore{*this, left0, top0, minVersion, FECLevel};

        // The symbols of a grid all take the version of the part that needs
        // the largest, so every cell has the same size and no symbol runs
        // into its neighbour. A part that does not fit stops the pass; the
        // run below then stops at the same part.
        if (SymbolCount > 1 && ForcedMode == -1) {
            // Even at the smallest version and without captions a grid
            // may be past the picture size limit: no need to look further.
            const std::int64_t symbol = std::int64_t{VersionTable[FMinVersion].Size + 2 * FQuietZone} * FZoom;
            const std::int64_t columns = std::min(Columns, SymbolCount);
            const std::int64_t rows = (SymbolCount + Columns - 1) / Columns;
            const std::int64_t width = columns * std::max<std::int64_t>(symbol + left0 + MarginRight, 1);
            const std::int64_t height = rows * std::max<std::int64_t>(symbol + top0 + MarginBottom, 1);
            if (!WithinPictureLimits(width, height)) {
                // Called only to set RunError; FCompleted stays false.
                PictureFits(width, height);
                return;
            }
            // This pre-pass raises FMinVersion part by part, so the run below encodes every part
            // at least at the largest version any part needed.
            for (; SymbolIndex <= SymbolCount; ++SymbolIndex) {
                SymbolLength = Offset[SymbolIndex] - Offset[SymbolIndex - 1];
                if (SymbolLength > kMaxInputBytes) break;
                std::copy_n(DataBuffer.begin() + Offset[SymbolIndex - 1], SymbolLength, SymbolData.begin());
                if (EncodeWithLogo() == -1) break;
                FMinVersion = std::max(FMinVersion, FActualVersion);
            }
            // The drawing run starts again from the first part.
            SymbolIndex = 1;
        }

        CellLeft = CellTop = 0;
        while (SymbolIndex <= SymbolCount) {
            FCompleted = false;
            // The first symbol's SizePicture lays out the cells; the grid
            // fits the size limit, so the corners fit 32 bits.
            const int column = (SymbolIndex - 1) % Columns;
            const int row = (SymbolIndex - 1) / Columns;
            CellLeft = column * GridCellWidth;
            CellTop = row * GridCellHeight;
            // The sum is taken in 64 bits, then narrowed to the 32-bit margin field.
            MarginLeft = static_cast<std::int32_t>(std::int64_t{CellLeft} + left0);
            MarginTop = static_cast<std::int32_t>(std::int64_t{CellTop} + top0);
            NumberCaptions(SymbolIndex);
            SymbolLength = Offset[SymbolIndex] - Offset[SymbolIndex - 1];
            if (SymbolLength > kMaxInputBytes) break;
            std::copy_n(DataBuffer.begin() + Offset[SymbolIndex - 1], SymbolLength, SymbolData.begin());
            EncodeSymbol();
            // The first symbol that fails ends the run, and Completed() stays false.
            if (!FCompleted) break;
            ++SymbolIndex;
        }
    } catch (const std::exception& e) {
        FRunError = e.what();
        DrawErrorPicture();
    } catch (...) {
        FRunError = "the symbol could not be made";
        DrawErrorPicture();
    }
}

void TQRCode::EncodeSymbol()
{
    // A stage that fails returns early and leaves FCompleted false; only a symbol that gets
    // through all four steps counts as complete.
    if (!EncodeMatrix()) return;
    if (!SizePicture()) return;
    DrawModules();
    DrawCaptions();
    FCompleted = true;
}
