/*
 * Loads the caption text renderer from a shared plugin on first request and adapts the plugin's
 * table of C functions to TTextRenderer. LoadTextPlugin runs Load at most once per process and
 * keeps the outcome in gLoaded: either a failure message, or the table together with a
 * TPluginTextRenderer built over it. Later calls return that same renderer or the same failure.
 * Each renderer method converts the TFont to the plugin's plain font struct and forwards the call
 * through the table. EndTextPlugin calls the table's End only when Start succeeded.
 */
#include "cli/TextPlugin.h"
#include "cli/PluginPath.h"
#include "image/Picture.h"
#include "image/TextPluginAbi.h"
#include "image/TextRenderer.h"
#include "image/VectorOutput.h"

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kPluginName = "ovistrel-captions.so";

// The plain font borrows a pointer into font.Name, so it is valid only while that font lives. Each
// method builds it fresh for a single call.
TTextPluginFont PlainFont(const TFont& font)
{
    return {font.Name.data(), font.Name.size(), font.Height,   font.Charset, font.Color,
            font.Bold,        font.Italic,      font.Underline, font.StrikeOut};
}

// The renderer interface over the plugin's table of C functions.
class TPluginTextRenderer final : public TTextRenderer {
public:
    // Only a reference to the table is kept; this file never closes the library that holds it.
    explicit TPluginTextRenderer(const TTextPlugin& table) : FTable(table) {}

    int TextWidth(const TFont& font, std::string_view text) override
    {
        const TTextPluginFont plain = PlainFont(font);
        return FTable.TextWidth(&plain, text.data(), text.size());
    }
    int TextHeight(const TFont& font, std::string_view text) override
    {
        const TTextPluginFont plain = PlainFont(font);
        return FTable.TextHeight(&plain, text.data(), text.size());
    }
    std::string DrawText(std::uint8_t* bits, int width, int height, std::ptrdiff_t stride, int x, int y,
                         const TFont& font, std::string_view text) override
    {
        const TTextPluginFont plain = PlainFont(font);
        const TTextPluginPixels pixels{bits, width, height, stride};
        const char* reason = FTable.DrawText(&pixels, x, y, &plain, text.data(), text.size());
        // The plugin reports failure with a non-null reason; null becomes the empty string, which
        // means success.
        return reason != nullptr ? reason : "";
    }
    TTextFacts Facts(const TFont& font) override
    {
        const TTextPluginFont plain = PlainFont(font);
        TTextPluginFacts facts{};
        FTable.Facts(&plain, &facts);
        // The last byte is forced to NUL, so a plugin that fills the whole buffer cannot make the
        // string constructor read past its end.
        facts.PostScriptName[sizeof facts.PostScriptName - 1] = '\0';
        return {facts.Ascent, facts.PixelSize, facts.PostScriptName};
    }
    std::string PdfWithText(const TSymbolPicture& picture, const TVectorOptions& options) override
    {
        std::vector<TTextPluginCaption> captions;
        for (const TPictureCaption& c : picture.Captions)
            captions.push_back({c.Text.data(), c.Text.size(), c.X, c.Y, c.Ascent, c.PixelSize, PlainFont(c.Font)});
        // Light modules are flattened into row, column pairs; the count passed is half the
        // vector's size.
        std::vector<std::int32_t> light;
        for (const auto& [row, column] : picture.Logo.LightModules) {
            light.push_back(row);
            light.push_back(column);
        }
        const TLogoImage* logo = picture.Logo.Image.get();
        // The logo is passed only when its RGBA bytes match width times height times four (a 10x10
        // logo needs 400). Otherwise the plugin gets a null pointer and zero sizes. Likewise,
        // Modules is passed as 0 unless Dark holds exactly Modules squared entries.
        const bool hasLogo = logo != nullptr && logo->Width > 0 && logo->Height > 0 &&
                             logo->Rgba.size() == static_cast<std::size_t>(logo->Width) * logo->Height * 4;
        const TTextPluginPicture plain{picture.Width,
                                       picture.Height,
                                       picture.Zoom,
                                       picture.Left,
                                       picture.Top,
                                       picture.Dark.size() == static_cast<std::size_t>(picture.Modules) *
                                                                      static_cast<std::size_t>(picture.Modules)
                                           ? picture.Modules
                                           : 0,
                                       picture.Dark.data(),
                                       picture.Fore,
                                       picture.Back,
                                       captions.data(),
                                       captions.size(),
                                       options.PixelMm,
                                       options.Transparent,
                                       static_cast<std::uint8_t>(picture.Style),
                                       static_cast<std::uint8_t>(picture.Finder),
                                       hasLogo ? logo->Rgba.data() : nullptr,
                                       hasLogo ? logo->Width : 0,
                                       hasLogo ? logo->Height : 0,
                                       picture.Logo.X,
                                       picture.Logo.Y,
                                       picture.Logo.Side,
                                       light.data(),
                                       light.size() / 2};
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        // Both a reported reason and null data give an empty string, which callers see as having
        // no PDF.
        if (FTable.PdfWithText(&plain, &data, &size) != nullptr || data == nullptr) return {};
        return std::string(reinterpret_cast<const char*>(data), size);
    }

    bool TextOutline(const TFont& font, int pixelSize, std::string_view text,
                     std::vector<TOutlineElement>& outline) override
    {
        const TTextPluginFont plain = PlainFont(font);
        const TTextPluginOutlineElement* elements = nullptr;
        std::size_t count = 0;
        // When the plugin fails, outline is left as it was; it is cleared only after the call
        // succeeds.
        if (FTable.TextOutline(&plain, pixelSize, text.data(), text.size(), &elements, &count) != nullptr) return false;
        outline.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const TTextPluginOutlineElement& e = elements[i];
            // Kinds beyond Close are rejected before the cast. Elements already appended stay in
            // outline.
            if (e.Kind > TOutlineElement::Close) return false;
            outline.push_back({static_cast<TOutlineElement::TKind>(e.Kind), {e.X[0], e.X[1], e.X[2]},
                               {e.Y[0], e.Y[1], e.Y[2]}});
        }
        return true;
    }

private:
    const TTextPlugin& FTable;
};

// Tried makes loading happen once even when it fails. Failure stays empty on success.
struct TLoaded {
    const TTextPlugin* Table = nullptr;
    std::unique_ptr<TPluginTextRenderer> Renderer;
    std::string Failure;
    bool Tried = false;
};

TLoaded gLoaded;

std::string Load()
{
    std::string reason;
    void* library = OpenPlugin(kPluginName, &reason);
    if (library == nullptr) return reason;
    using TEntry = const TTextPlugin* (*)();
    const auto entry = reinterpret_cast<TEntry>(dlsym(library, OVISTREL_TEXT_PLUGIN_SYMBOL));
    const TTextPlugin* table = entry != nullptr ? entry() : nullptr;
    if (table == nullptr) return std::string(kPluginName) + " has no table of text functions";
    // Both the interface number and the table's size must match what the tool was built with
    // before any function is called.
    if (table->Abi != kTextPluginAbi || table->Size != sizeof(TTextPlugin))
        return std::string(kPluginName) + " speaks interface " + std::to_string(table->Abi) + ", the tool " +
               std::to_string(kTextPluginAbi);
    // A non-null result from Start is its failure reason. In that case the table is not stored, so
    // EndTextPlugin never calls End for it.
    if (const char* failure = table->Start()) return failure;
    gLoaded.Table = table;
    gLoaded.Renderer = std::make_unique<TPluginTextRenderer>(*table);
    return {};
}

}  // namespace

TTextRenderer* LoadTextPlugin(std::string* error)
{
    if (!gLoaded.Tried) {
        gLoaded.Tried = true;
        const std::string reason = Load();
        if (!reason.empty()) gLoaded.Failure = "cannot load the caption fonts (" + reason + ")";
    }
    // *error is written on every call and is empty when the renderer loaded.
    if (error != nullptr) *error = gLoaded.Failure;
    return gLoaded.Renderer.get();
}

void EndTextPlugin()
{
    if (gLoaded.Table != nullptr) gLoaded.Table->End();
    // Clearing Table means a second call does not run End again.
    gLoaded.Table = nullptr;
}
