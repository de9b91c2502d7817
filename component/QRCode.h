// TQRCode: the symbol component. It composes the encoder (encoder/Encoder.h:
// the stages and their fixed buffers) with the drawing (image/: geometry,
// the module painter, the raster) and adds the host's side: every drawing
// option, the raster the finished symbols are drawn into, and notification.
// The host writes properties; every write ends in Changed(), which calls
// OnChange unless an update batch is open. The host answers with
// RenderBitmap(), which regenerates and hands back the raster.
//
//   QRCode.cpp   properties, batching, Regenerate
//   Drawing.cpp  picture size, modules, captions, error picture
#pragma once

#include "encoder/Encoder.h"
#include "image/Font.h"
#include "image/Geometry.h"
#include "image/ModuleStyle.h"
#include "image/Picture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TRaster;
class TStyleMasks;
class TTextRenderer;

class TQRCode : public TQREncoder {
public:
    using TNotifyEvent = std::function<void(TQRCode& sender)>;

    TQRCode();
    virtual ~TQRCode();
    TQRCode(const TQRCode&) = delete;
    TQRCode& operator=(const TQRCode&) = delete;

    // --- Properties with setters -------------------------------------------------

    // The text to encode, in the host code page. Setting it prepares the bytes
    // at once and always notifies, also for an unchanged text.
    void SetData(const std::string& text);

    // 0 = L, 1 = M, 2 = Q, 3 = H. A different value is stored and notifies.
    // Values above 3 are ignored: the encoder indexes four levels only.
    void SetECLevel(std::uint8_t level);

    // 1..40, stored and notified also when unchanged; other values ignored.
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

    // How dark modules and finder eyes are drawn; square by default. A
    // different value is stored and notifies.
    TModuleStyle ModuleStyle() const { return FModuleStyle; }
    void SetModuleStyle(TModuleStyle style);
    TFinderStyle FinderStyle() const { return FFinderStyle; }
    void SetFinderStyle(TFinderStyle style);
    // The styles the picture is drawn in, and so written and checked in:
    // the chosen ones from kMinStyledZoom on, square below.
    TModuleStyle DrawnModuleStyle() const { return FZoom >= kMinStyledZoom ? FModuleStyle : TModuleStyle::Square; }
    TFinderStyle DrawnFinderStyle() const { return FZoom >= kMinStyledZoom ? FFinderStyle : TFinderStyle::Square; }
    // A style other than square is chosen but drawn square for the zoom.
    bool StyleFallsBack() const
    {
        return FZoom < kMinStyledZoom && (FModuleStyle != TModuleStyle::Square || FFinderStyle != TFinderStyle::Square);
    }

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

    // A picture in the middle of the symbol, over a cleared square whose
    // side is LogoSize percent (kMinLogoPercent..kMaxLogoPercent) of the
    // symbol's. nullptr (the start) or an empty picture: no logo, and the
    // symbol is exactly what it is without this option. The component
    // keeps the shared pixels; the host decodes the file once. The level
    // and version the square needed: ActualLevel(), LogoNote().
    const std::shared_ptr<const TLogoImage>& Logo() const { return FLogo; }
    void SetLogo(std::shared_ptr<const TLogoImage> logo);
    bool HasLogo() const { return FLogo && FLogo->Width > 0 && FLogo->Height > 0; }
    // Out-of-range or equal values ignored.
    std::int32_t LogoSize() const { return FLogoSize; }
    void SetLogoSize(std::int32_t percent);

    // Whether to declare UTF-8 text beyond ASCII (see TQREncoder). A
    // different value is stored and notifies.
    void SetDeclareUtf8(bool value);

    TNotifyEvent OnChange;

    // --- Plain options: no check, no notification; read at the next run ----------

    // The encoder's own (SymbolCount, Columns, AppendMode, TildeEscapes,
    // NativeText, ForcedMode, ForcedMask, UseCpuExtensions, CodePage), and:
    std::uint8_t CaptionNumbering = 3;  // see Regenerate
    std::int32_t MarginTop = 0;
    std::int32_t MarginLeft = 0;
    std::int32_t MarginRight = 0;
    std::int32_t MarginBottom = 0;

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
    // A styled picture is always drawn: its writers take its pixels.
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
    // Per-symbol pipeline: encoding, then drawing; Completed is true when
    // it got through the drawing.
    void EncodeSymbol();

    // Drawing (Drawing.cpp).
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
    // The modules in the drawn styles; false when the symbol does not lie
    // wholly in the raster (then drawn square).
    bool DrawStyledModules();
    void DrawCaptions();
    // No pixels are drawn this run: geometry only, and nothing styled.
    bool DrawsNothing() const
    {
        return FGeometryOnly && DrawnModuleStyle() == TModuleStyle::Square &&
               DrawnFinderStyle() == TFinderStyle::Square;
    }
    void DrawErrorPicture();
    // The logo over its cleared square, and where it goes (Logo.cpp).
    void DrawLogo();
    TLogoPlacement LogoPlacement() const;

    // --- State -----------------------------------------------------------------------
    TFont FFont;
    TTextRenderer* FTextRenderer = nullptr;
    std::unique_ptr<TRaster> FBitmap;
    TModuleStyle FModuleStyle = TModuleStyle::Square;
    TFinderStyle FFinderStyle = TFinderStyle::Square;
    // The antialiasing masks of the last styled zoom, made when first drawn.
    std::unique_ptr<TStyleMasks> FStyleMasks;
    bool InErrorPicture = false;
    bool FMonochrome = true;
    bool FCompleted = false;
    bool FGeometryOnly = false;
    std::int32_t FPictureWidth = 0, FPictureHeight = 0;  // as laid out, drawn or not
    std::int32_t FZoom = 3;
    std::int32_t FQuietZone = kStandardQuietZone;
    std::int32_t UpdateCount = 0;
    TColor FForeColor = clBlack;
    TColor FBackColor = clWhite;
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
    // The logo scaled to its rectangle at the last drawing, premultiplied.
    std::vector<std::uint8_t> FLogoScaled;
    const TLogoImage* FLogoScaledFrom = nullptr;
    int FLogoScaledWidth = 0, FLogoScaledHeight = 0;
};
