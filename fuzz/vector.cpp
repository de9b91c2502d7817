// The SVG, EPS and PDF writers on any picture geometry and captions. The SVG
// is well-formed XML whose <text> elements carry the captions; the EPS has
// balanced, escaped string literals that hold the captions in Latin-1 and
// names without delimiters; the PDF's cross-reference table points at its
// objects. No writer prints a number that is not one.
#include "fuzz/FuzzSupport.h"
#include "image/VectorOutput.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Decoding turns any malformed sequence into replacement characters, so encoding the result again
// gives back the same bytes only when the input was valid UTF-8.
bool ValidUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUtf8() ==
           QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Flags a spelling only as a token of its own. It must follow the text's start, a blank, '-', '[',
// '(', a quote or a line feed, and its three letters must be followed by a blank, line feed,
// quote, ']' or the end. So " -inf]" fails, while "banana" and "infant" pass. Callers pad
// attribute values with blanks so that a bare value counts as a token.
void CheckNumbers(const std::string& out, const char* format)
{
    for (const char* bad : {"nan", "inf", "NaN", "Inf"}) {
        // Only as a token of its own: a caption may hold the letters.
        for (std::size_t at = out.find(bad); at != std::string::npos; at = out.find(bad, at + 1)) {
            const bool start = at == 0 || std::string_view(" -[(\"\n").find(out[at - 1]) != std::string_view::npos;
            const char after = at + 3 < out.size() ? out[at + 3] : ' ';
            FUZZ_CHECK(!(start && std::string_view(" \n\"]").find(after) != std::string_view::npos),
                       "%s writes %s as a number", format, bad);
        }
    }
}

// Reads the whole SVG once. It checks numbers in every attribute except the font family and
// gathers the text of each <text> element in document order for comparison with the captions.
void CheckSvg(const std::string& svg, const TSymbolPicture& picture)
{
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    std::vector<QString> texts;
    while (!xml.atEnd()) {
        xml.readNext();
        // Numbers are in the attributes, the captions' words elsewhere.
        if (xml.isStartElement())
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() != QLatin1String("font-family"))
                    CheckNumbers(" " + a.value().toString().toStdString() + " ", "SVG");
        // Takes the text of nested elements as well, so a caption split across child elements
        // still reads back whole.
        if (xml.isStartElement() && xml.name() == QLatin1String("text"))
            texts.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    // Also catches a document that ends before its elements close, since the reader reports that
    // as an error at the end.
    FUZZ_CHECK(!xml.hasError(), "SVG is not well-formed: %s at line %lld", qPrintable(xml.errorString()),
               static_cast<long long>(xml.lineNumber()));
    // One <text> element per caption, in the captions' order. A writer that drops an empty caption
    // or adds a label fails here.
    FUZZ_CHECK(texts.size() == picture.Captions.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = picture.Captions[i].Text;
        // Text XML carries as it is: valid UTF-8 without control characters
        // (a parser reads a line break of any kind as a line feed).
        bool plain = ValidUtf8(text);
        for (unsigned char c : text) plain = plain && (c >= 0x20 || c == '\t') && c != 0x7F;
        if (plain)
            FUZZ_CHECK(texts[i] == QString::fromStdString(text), "caption %zu reads back as %s", i,
                       qPrintable(texts[i]));
    }
}

// The string literals of a PostScript program, decoded, in order; the
// program without them in `code`.
std::vector<std::string> PsStrings(const std::string& eps, std::string& code)
{
    std::vector<std::string> strings;
    std::size_t i = 0;
    // A '%' starts a comment up to the line end. It goes to `code` unread, so parentheses inside a
    // comment are not taken for strings.
    while (i < eps.size()) {
        const char c = eps[i];
        if (c == '%') {
            while (i < eps.size() && eps[i] != '\n') code += eps[i++];
            continue;
        }
        FUZZ_CHECK(c != ')', "a ')' outside a string at %zu", i);
        if (c != '(') {
            code += c;
            ++i;
            continue;
        }
        // The literal leaves "()" in `code`, so the program around it still has a token where the
        // string stood.
        code += "()";
        std::string s;
        // Unescaped '(' is refused below, so the depth never passes 1 and the first unescaped ')'
        // closes the literal.
        int depth = 1;
        ++i;
        while (true) {
            FUZZ_CHECK(i < eps.size(), "a string literal runs to the end");
            const char d = eps[i++];
            if (d == '\\') {
                FUZZ_CHECK(i < eps.size());
                // An octal escape takes up to three digits. For example "\351" gives 3*64 + 5*8 +
                // 1 = 233, the Latin-1 'é'.
                if (eps[i] >= '0' && eps[i] <= '7') {
                    int value = 0, n = 0;
                    while (n < 3 && i < eps.size() && eps[i] >= '0' && eps[i] <= '7') value = value * 8 + (eps[i++] - '0'), ++n;
                    s += static_cast<char>(value);
                } else {
                    FUZZ_CHECK(std::string_view("()\\").find(eps[i]) != std::string_view::npos, "escape \\%c", eps[i]);
                    s += eps[i++];
                }
                continue;
            }
            FUZZ_CHECK(d != '(', "an unescaped '(' in a string");
            if (d == ')' && --depth == 0) break;
            // Raw bytes outside printable ASCII would depend on the
            // interpreter's reading of line ends and 8-bit text.
            FUZZ_CHECK(static_cast<unsigned char>(d) >= 0x20 && static_cast<unsigned char>(d) < 0x7F,
                       "a raw byte %02x in a string", static_cast<unsigned char>(d));
            s += d;
        }
        strings.push_back(s);
    }
    return strings;
}

void CheckEps(const std::string& eps, const TSymbolPicture& picture, std::string& code)
{
    // rfind at position 0 is a prefix test: the header must be the file's first bytes.
    FUZZ_CHECK(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0) == 0);
    FUZZ_CHECK(eps.size() >= 6 && eps.compare(eps.size() - 6, 6, "%%EOF\n") == 0);
    const std::vector<std::string> strings = PsStrings(eps, code);
    FUZZ_CHECK(strings.size() == picture.Captions.size(), "%zu strings for %zu captions", strings.size(),
               picture.Captions.size());
    // Each decoded string must equal its caption in Latin-1, with code points above 0xFF as '?'.
    // Captions that are not valid UTF-8 are skipped.
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::string& text = picture.Captions[i].Text;
        if (!ValidUtf8(text)) continue;
        std::string latin1;
        for (const char32_t p : QString::fromStdString(text).toUcs4()) latin1 += p > 0xFF ? '?' : static_cast<char>(p);
        FUZZ_CHECK(strings[i] == latin1, "caption %zu is written as another text", i);
    }
    // Each caption's font: "gsave /Name /Fallback size F".
    for (std::size_t at = eps.find("\ngsave /"); at != std::string::npos; at = eps.find("\ngsave /", at + 1)) {
        // at + 8 is just past "\ngsave /", the first byte of the font name. The name runs to the
        // next blank.
        const std::size_t end = eps.find(' ', at + 8);
        FUZZ_CHECK(end != std::string::npos);
        for (std::size_t k = at + 8; k < end; ++k)
            FUZZ_CHECK(eps[k] > 0x20 && eps[k] < 0x7F && std::string_view("()<>[]{}/%").find(eps[k]) == std::string_view::npos,
                       "a font name with the byte %02x", static_cast<unsigned char>(eps[k]));
    }
}

void CheckPdf(const std::string& pdf)
{
    FUZZ_CHECK(pdf.rfind("%PDF-1.4\n", 0) == 0);
    // The last "startxref" is used. The number after it (10 bytes on) is the byte offset of the
    // cross-reference table.
    const std::size_t start = pdf.rfind("startxref\n");
    FUZZ_CHECK(start != std::string::npos);
    const std::size_t xref = std::strtoull(pdf.c_str() + start + 10, nullptr, 10);
    FUZZ_CHECK(pdf.compare(xref, 5, "xref\n") == 0, "startxref points elsewhere");
    // If find returns npos, adding 1 wraps to 0. In that case the compares below simply fail
    // rather than reading out of range.
    std::size_t line = pdf.find('\n', pdf.find('\n', xref) + 1) + 1;  // past "xref" and "0 N"
    line = pdf.find('\n', line) + 1;                                   // past the free entry
    // Entries are read in order, numbering objects from 1. Each offset must land exactly on "N 0
    // obj\n" for its own N.
    for (int object = 1; pdf.compare(line, 7, "trailer") != 0; ++object) {
        const std::size_t offset = std::strtoull(pdf.c_str() + line, nullptr, 10);
        const std::string head = std::to_string(object) + " 0 obj\n";
        FUZZ_CHECK(pdf.compare(offset, head.size(), head) == 0, "object %d is not where the table says", object);
        line = pdf.find('\n', line) + 1;
        // A zero here means no further line feed was found, so a table without "trailer" stops
        // instead of looping.
        FUZZ_CHECK(line != 0 && line < pdf.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    FuzzedDataProvider fdp(input, size);
    TSymbolPicture p;
    // Ranges reach below zero for sizes, zoom and positions, and past what a symbol has. Each
    // writer therefore sees degenerate geometry too.
    p.Width = fdp.ConsumeIntegralInRange(-5, 4000);
    p.Height = fdp.ConsumeIntegralInRange(-5, 4000);
    p.Zoom = fdp.ConsumeIntegralInRange(-1, 12);
    p.Left = fdp.ConsumeIntegralInRange(-50, 600);
    p.Top = fdp.ConsumeIntegralInRange(-50, 600);
    p.Modules = fdp.ConsumeIntegralInRange(0, 177);
    p.Fore = fdp.ConsumeIntegral<std::int32_t>();
    p.Back = fdp.ConsumeIntegral<std::int32_t>();
    // One flag per module, row by row: Modules² entries.
    p.Dark.resize(static_cast<std::size_t>(p.Modules) * p.Modules);
    const std::vector<std::uint8_t> bits = fdp.ConsumeBytes<std::uint8_t>(p.Dark.size() / 8 + 1);
    for (std::size_t i = 0; i < p.Dark.size(); ++i)
        p.Dark[i] = i / 8 < bits.size() ? (bits[i / 8] >> (i % 8)) & 1 : (i * 7 % 3 == 0);
    TVectorOptions options;
    // Four cases: PixelMm left at its default, zero, negative, or a positive size from 0.0001 to
    // 100.
    switch (fdp.ConsumeIntegralInRange(0, 3)) {
    case 0: break;
    case 1: options.PixelMm = 0; break;
    case 2: options.PixelMm = -fdp.ConsumeFloatingPointInRange(0.0, 10.0); break;
    default: options.PixelMm = fdp.ConsumeFloatingPointInRange(1e-4, 100.0); break;
    }
    options.Transparent = fdp.ConsumeBool();
    const int captions = fdp.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < captions; ++i) {
        TPictureCaption c;
        c.X = fdp.ConsumeIntegralInRange(-100, 4000);
        c.Y = fdp.ConsumeIntegralInRange(-100, 4000);
        c.Width = fdp.ConsumeIntegralInRange(-10, 4000);
        c.Height = fdp.ConsumeIntegralInRange(-10, 600);
        c.Ascent = fdp.ConsumeIntegralInRange(-10, 600);
        c.PixelSize = fdp.ConsumeIntegralInRange(-10, 600);
        c.Font.Height = fdp.ConsumeIntegralInRange(-600, 600);
        c.Font.Color = fdp.ConsumeIntegral<std::int32_t>();
        c.Font.Bold = fdp.ConsumeBool();
        c.Font.Italic = fdp.ConsumeBool();
        c.Font.Underline = fdp.ConsumeBool();
        c.Font.StrikeOut = fdp.ConsumeBool();
        // Names and texts are arbitrary bytes, so invalid UTF-8 and control characters reach the
        // writers.
        c.Font.Name = fdp.ConsumeRandomLengthString(40);
        c.PostScriptName = fdp.ConsumeRandomLengthString(40);
        c.Text = fdp.ConsumeRandomLengthString(200);
        p.Captions.push_back(std::move(c));
    }

    // The SVG is checked for every input, whatever script its captions use.
    const std::string svg = WriteSvg(p, options);
    CheckSvg(svg, p);
    const std::string eps = WriteEps(p, options);
    // Without a text renderer a caption beyond Latin-1 has no outlines: no
    // file rather than '?' in its place.
    const bool beyondLatin1 = std::any_of(p.Captions.begin(), p.Captions.end(), [](const TPictureCaption& c) {
        // Invalid UTF-8 counts as beyond Latin-1, so the EPS must then be empty too.
        if (!ValidUtf8(c.Text)) return true;
        for (const char32_t point : QString::fromStdString(c.Text).toUcs4())
            if (point > 0xFF) return true;
        return false;
    });
    if (beyondLatin1) {
        FUZZ_CHECK(eps.empty(), "a caption beyond Latin-1 written without outlines");
    } else {
        std::string code;  // the captions' texts may spell "nan"; the program around them not
        CheckEps(eps, p, code);
        CheckNumbers(code, "EPS");
    }
    // The PDF's structure is checked for every input, captions or not.
    const std::string pdf = WritePdf(p, options);
    CheckPdf(pdf);
    return 0;
}
