#include "cli/TextPlugin.h"
#include "cli/Options.h"
#include "cli/PluginPath.h"
#include "image/TextRenderer.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kPluginName = "ovistrel-captions.so";
constexpr const char* kEntryName = "OvistrelTextRenderer";
constexpr const char* kEndName = "OvistrelTextRendererEnd";

std::string LoadPlugin(TTextRenderer** renderer, void (**end)())
{
    std::string reasons;
    void* entry = nullptr;
    void* library = OpenPlugin(kPluginName, kEntryName, &entry, &reasons);
    if (library != nullptr) {
        *end = reinterpret_cast<void (*)()>(dlsym(library, kEndName));
        if ((*renderer = reinterpret_cast<TTextRenderer* (*)()>(entry)()) != nullptr) return {};
        reasons = "no text renderer in " + std::string(kPluginName);
        dlclose(library);
    }
    return "cannot load the caption fonts (" + reasons + ")";
}

class TPluginTextRenderer : public TTextRenderer {
public:
    int TextWidth(const TFont& font, std::string_view text) override { return Require().TextWidth(font, text); }
    int TextHeight(const TFont& font, std::string_view text) override { return Require().TextHeight(font, text); }
    void DrawText(std::uint8_t* bits, int width, int height, std::ptrdiff_t stride, int x, int y, const TFont& font,
                  std::string_view text) override
    {
        Require().DrawText(bits, width, height, stride, x, y, font, text);
    }
    TTextFacts Facts(const TFont& font) override { return Require().Facts(font); }
    std::string PdfWithText(const TSymbolPicture& picture, const TVectorOptions& options) override
    {
        return Require().PdfWithText(picture, options);
    }

    // Text without a font engine would give a wrong picture; stop instead.
    TTextRenderer& Require()
    {
        if (FRenderer == nullptr) {
            const std::string reason = LoadPlugin(&FRenderer, &FEnd);
            if (!reason.empty()) {
                std::fprintf(stderr, "ovistrel-cli: %s\n", reason.c_str());
                std::exit(kExitIo);
            }
        }
        return *FRenderer;
    }

    void End()
    {
        if (FEnd != nullptr) FEnd();
        FEnd = nullptr;
        FRenderer = nullptr;
    }

private:
    TTextRenderer* FRenderer = nullptr;
    void (*FEnd)() = nullptr;
};

TPluginTextRenderer gRenderer;

}  // namespace

void UseTextPlugin()
{
    SetTextRenderer(&gRenderer);
}

void LoadTextPlugin()
{
    gRenderer.Require();
}

void EndTextPlugin()
{
    gRenderer.End();
}
