// The PDF writer.
#include "image/VectorOutput.h"
#include "image/VectorSyntax.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

using namespace vector_syntax;

namespace {

// --- PDF bytes ------------------------------------------------------------------

std::string Deflate(const std::string& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

void AppendStyledPdf(std::string& content, const TSymbolPicture& picture, const TVectorOptions& options)
{
    const std::string zoom = Number(std::max(picture.Zoom, 1));
    content += "q " + zoom + " 0 0 " + zoom + " " + Number(picture.Left) + " " + Number(picture.Top) + " cm " +
               (options.ForeAlpha != 0xFF ? "/Fore gs " : "") + UnitColor(picture.Fore) + " rg\n";
    for (const TOutline& layer : {DataOutline(picture), FinderOutline(picture)})
        if (!layer.empty()) content += PostScriptPath(layer) + "f\n";
    content += "Q\n";
}

}  // namespace

std::string WritePdf(const TSymbolPicture& picture, const TVectorOptions& options)
{
    const int width = Side(picture.Width), height = Side(picture.Height);
    const double scale = PixelPoints(options);
    const double pageWidth = width * scale, pageHeight = height * scale;

    // Picture pixels, y downwards, as in the raster.
    std::string content = "q " + Number(scale, 6) + " 0 0 " + Number(-scale, 6) + " 0 " + Number(pageHeight, 6) +
                          " cm\n";
    // Opacities other than full are graphics states named in the page's resources.
    std::string states;
    if (!options.Transparent && options.BackAlpha != 0xFF) states += " /Back << /ca " + Opacity(options.BackAlpha) + " >>";
    if (options.ForeAlpha != 0xFF) states += " /Fore << /ca " + Opacity(options.ForeAlpha) + " >>";
    if (!options.Transparent)
        content += std::string(options.BackAlpha != 0xFF ? "q /Back gs " : "") + UnitColor(picture.Back) + " rg 0 0 " +
                   Number(width) + " " + Number(height) + " re f" + (options.BackAlpha != 0xFF ? " Q" : "") + "\n";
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
    const bool compressed = !stream.empty();

    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    const auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += Number(static_cast<int>(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(pageWidth) + " " + Number(pageHeight) +
           "] /Resources << " + (states.empty() ? "" : "/ExtGState <<" + states + " >> ") + ">> /Contents 4 0 R >>");
    const std::string& data = compressed ? stream : content;
    object("<< /Length " + Number(static_cast<int>(data.size())) + (compressed ? " /Filter /FlateDecode" : "") +
           " >>\nstream\n" + data + "\nendstream");
    object("<< /Producer (ovistrel) >>");

    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + Number(static_cast<int>(offsets.size() + 1)) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + Number(static_cast<int>(offsets.size() + 1)) +
           " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}
