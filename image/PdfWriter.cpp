// The PDF writer.
#include "image/VectorOutput.h"
#include "image/VectorSyntax.h"

#include <algorithm>
#include <cstdio>

using namespace vector_syntax;

namespace {

// Paints the styled modules in module units: the cm matrix scales by the zoom (at least 1) and
// moves to module (0, 0), and /Fore is set only when its opacity is not full. q ... Q keeps both
// from reaching later drawing; StyledPostScriptPaths is handed f as the fill operator.
void AppendStyledPdf(std::string& content, const TSymbolPicture& picture, const TVectorOptions& options)
{
    const std::string zoom = Number(std::max(picture.Zoom, 1));
    content += "q " + zoom + " 0 0 " + zoom + " " + Number(picture.Left) + " " + Number(picture.Top) + " cm " +
               (options.ForeAlpha != 0xFF ? "/Fore gs " : "") + UnitColor(picture.Fore) + " rg\n";
    content += StyledPostScriptPaths(picture, "", "f\n");
    content += "Q\n";
}

}  // namespace

std::string WritePdf(const TSymbolPicture& picture, const TVectorOptions& options)
{
    const TPage page = PageOf(picture, options);
    const int width = page.Width, height = page.Height;
    const double scale = page.Scale;
    const double pageWidth = page.PointsWide(), pageHeight = page.PointsHigh();

    // Picture pixels, y downwards, as in the raster.
    std::string content = "q " + Number(scale, 6) + " 0 0 " + Number(-scale, 6) + " 0 " + Number(pageHeight, 6) +
                          " cm\n";
    // Opacities other than full are graphics states named in the page's resources.
    std::string states;
    // The /Back state is named only when a background is painted, and each state only when its
    // alpha is below full.
    if (!options.Transparent && options.BackAlpha != 0xFF) states += " /Back << /ca " + Opacity(options.BackAlpha) + " >>";
    if (options.ForeAlpha != 0xFF) states += " /Fore << /ca " + Opacity(options.ForeAlpha) + " >>";
    if (!options.Transparent)
        content += std::string(options.BackAlpha != 0xFF ? "q /Back gs " : "") + UnitColor(picture.Back) + " rg 0 0 " +
                   Number(width) + " " + Number(height) + " re f" + (options.BackAlpha != 0xFF ? " Q" : "") + "\n";
    const bool logo = HasLogo(picture);
    if (logo) {
        // The image's first row is at the top of its unit square: flipped
        // once more against the page's downward y.
        const TLogoRect r = FitLogo(picture.Logo);
        // The unit square maps to the logo rectangle with y reversed: unit y 1, where the image's
        // first row lies, lands at r.Y, and unit y 0 at r.Y + r.Height.
        content += "q " + Number(r.Width) + " 0 0 " + Number(-r.Height) + " " + Number(r.X) + " " +
                   Number(r.Y + r.Height) + " cm /Logo Do Q\n";
        std::string light;
        ForLightLogoModules(picture, [&](int x, int y, int side) {
            light += Number(x) + " " + Number(y) + " " + Number(side) + " " + Number(side) + " re\n";
        });
        if (!light.empty()) content += UnitColor(picture.Back) + " rg\n" + light + "f\n";
    }
    // Square pictures fill each dark run as a one-module-high rectangle; styled ones need no runs,
    // so runs stays empty and the block below is skipped.
    const std::vector<TModuleRun> runs = IsStyled(picture) ? std::vector<TModuleRun>() : DarkRuns(picture);
    if (IsStyled(picture)) AppendStyledPdf(content, picture, options);
    if (!runs.empty()) {
        const std::string zoom = Number(std::max(picture.Zoom, 1));
        content += "q " + zoom + " 0 0 " + zoom + " " + Number(picture.Left) + " " + Number(picture.Top) + " cm " +
                   (options.ForeAlpha != 0xFF ? "/Fore gs " : "") + UnitColor(picture.Fore) + " rg\n";
        for (const TModuleRun& run : runs)
            content += Number(run.From) + " " + Number(run.Row) + " " + Number(run.To - run.From) + " 1 re\n";
        content += "f Q\n";
    }
    content += "Q\n";
    const std::string stream = Deflate(content);
    // An empty Deflate result means the content is stored as it is, with no /Filter.
    const bool compressed = !stream.empty();

    // The second line's bytes are above 127, which by PDF convention marks the file as binary.
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    // Object numbers follow call order and each offset is taken before its object is written, so
    // the calls below must keep this order: 2 0 R, 4 0 R, /Info 5 0 R, /Logo 6 0 R and /SMask 7 0
    // R depend on it.
    const auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += Number(static_cast<int>(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(pageWidth) + " " + Number(pageHeight) +
           "] /Resources << " + (states.empty() ? "" : "/ExtGState <<" + states + " >> ") +
           (logo ? "/XObject << /Logo 6 0 R >> " : "") + ">> /Contents 4 0 R >>");
    const std::string& data = compressed ? stream : content;
    object("<< /Length " + Number(static_cast<int>(data.size())) + (compressed ? " /Filter /FlateDecode" : "") +
           " >>\nstream\n" + data + "\nendstream");
    object("<< /Producer (ovistrel) >>");
    if (logo) {
        // Colour and alpha apart: the alpha is the image's soft mask.
        const TLogoImage& image = *picture.Logo.Image;
        std::string rgb, alpha;
        rgb.reserve(image.Rgba.size() / 4 * 3);
        alpha.reserve(image.Rgba.size() / 4);
        // Splits each four-byte pixel into three colour bytes and one alpha byte; the i + 3 bound
        // skips a trailing partial pixel.
        for (std::size_t i = 0; i + 3 < image.Rgba.size(); i += 4) {
            rgb.append(reinterpret_cast<const char*>(image.Rgba.data()) + i, 3);
            alpha += static_cast<char>(image.Rgba[i + 3]);
        }
        const std::string size = " /Width " + Number(image.Width) + " /Height " + Number(image.Height) +
                                 " /BitsPerComponent 8 /Filter /FlateDecode";
        const std::string rgbStream = Deflate(rgb), alphaStream = Deflate(alpha);
        object("<< /Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size + " /SMask 7 0 R /Length " +
               Number(static_cast<int>(rgbStream.size())) + " >>\nstream\n" + rgbStream + "\nendstream");
        object("<< /Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size + " /Length " +
               Number(static_cast<int>(alphaStream.size())) + " >>\nstream\n" + alphaStream + "\nendstream");
    }

    const std::size_t xref = pdf.size();
    // Entry 0 heads the free list with generation 65535, so the table and /Size count one more
    // than the objects written.
    pdf += "xref\n0 " + Number(static_cast<int>(offsets.size() + 1)) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[24];
        // Each entry is exactly 20 bytes: ten-digit offset, five-digit generation, n and a
        // two-character line end; the buffer also fits the terminator.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + Number(static_cast<int>(offsets.size() + 1)) +
           " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}
