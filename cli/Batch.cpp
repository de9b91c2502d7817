#include "cli/Batch.h"

#include "cli/Csv.h"
#include "cli/Output.h"
#include "encoder/QRCode.h"
#include "image/Raster.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

std::string Normalised(std::string name)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), blank));
    name.erase(std::find_if_not(name.rbegin(), name.rend(), blank).base(), name.end());
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Progress on a terminal's error stream, at most ten times a second.
class TProgress {
public:
    explicit TProgress(TCliStreams& io) : FIo(io) {}
    void Show(long rows, long failed, bool last = false)
    {
        if (!FIo.ErrIsTerminal) return;
        const auto now = std::chrono::steady_clock::now();
        if (!last && now - FShown < std::chrono::milliseconds(100)) return;
        FShown = now;
        FIo.Err() << "\r" << rows << " rows, " << rows - failed << " written, " << failed << " failed"
                << (last ? "\n" : "") << std::flush;
        FDirty = !last;
    }
    // Ends the progress line before a message is printed under it.
    void Break()
    {
        if (FDirty) FIo.Err() << "\n";
        FDirty = false;
    }

private:
    TCliStreams& FIo;
    std::chrono::steady_clock::time_point FShown{};
    bool FDirty = false;
};

}  // namespace

int RunBatch(const TCliOptions& o, TCliStreams& io)
{
    std::ifstream file;
    std::istream* in = &io.In();
    if (o.Batch != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(o.Batch, ec))
            return Fail(io, kExitIo, "cannot read '" + o.Batch + "': " + std::strerror(EISDIR));
        file.open(o.Batch, std::ios::binary);
        if (!file) return Fail(io, kExitIo, "cannot read '" + o.Batch + "': " + std::strerror(errno));
        in = &file;
    }
    const std::filesystem::path folder = o.Output.empty() ? std::filesystem::path(".") : std::filesystem::path(o.Output);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return Fail(io, kExitIo, "cannot write into '" + folder.string() + "': " +
                                     (std::filesystem::exists(folder, ec) ? "not a folder" : "no such folder"));

    TCsvReader reader(*in);
    TCsvRecord record;
    const std::string source = o.Batch == "-" ? std::string("standard input") : "'" + o.Batch + "'";
    if (!reader.Next(record)) {
        if (!reader.ReadError().empty()) return Fail(io, kExitIo, "cannot read " + source + ": " + reader.ReadError());
        return Fail(io, kExitUsage, "the CSV file is empty; its first row must name the columns");
    }
    if (!record.Error.empty()) return Fail(io, kExitUsage, "the header row of the CSV file is malformed: " + record.Error);

    // Column roles from the header.
    std::vector<std::string> columns;
    int kindColumn = -1, outputColumn = -1;
    for (const std::string& cell : record.Fields) {
        const std::string name = Normalised(cell);
        if (std::find(columns.begin(), columns.end(), name) != columns.end())
            return Fail(io, kExitUsage, "the CSV header names the column '" + name + "' twice");
        if (name == "kind") kindColumn = static_cast<int>(columns.size());
        else if (name == "output") outputColumn = static_cast<int>(columns.size());
        else if (!IsFieldName(name))
            return Fail(io, kExitUsage, "unknown column '" + name +
                                            "' in the CSV header; columns are text, kind, output and the field "
                                            "options without dashes (ssid, password, ...)");
        columns.push_back(name);
    }

    TTextRenderer* fonts = nullptr;
    if ((!o.Top.empty() || !o.Bottom.empty()) && io.CaptionFonts) {
        std::string error;
        fonts = io.CaptionFonts(&error);
        if (fonts == nullptr) return Fail(io, kExitIo, error);
    }
#ifdef __GLIBC__
    // Every row frees the same few buffers of a picture's size; returning
    // them to the system and faulting them in again cost more than the row.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
    auto code = std::make_unique<TQRCode>();
    code->SetTextRenderer(fonts);
    ConfigureSymbol(*code, o);
    const TPictureFormat defaultFormat = o.Format != TPictureFormat::None ? o.Format : TPictureFormat::Png;

    TProgress progress(io);
    long row = 0, failed = 0;
    std::map<std::string, std::string> values;
    std::string error, path;
    auto rowFailed = [&](const std::string& reason) {
        ++failed;
        progress.Break();
        Fail(io, kExitSomeRowsFailed, "row " + std::to_string(row) + ": " + reason);
    };
    while (reader.Next(record)) {
        ++row;
        progress.Show(row - 1, failed);
        if (!record.Error.empty()) {
            rowFailed("malformed CSV (line " + std::to_string(record.Line) + "): " + record.Error);
            continue;
        }
        if (record.Fields.size() != columns.size()) {
            rowFailed(std::to_string(record.Fields.size()) + (record.Fields.size() == 1 ? " field" : " fields") +
                      " where the header names " + std::to_string(columns.size()));
            continue;
        }
        TContentKind kind = o.Kind;
        if (kindColumn >= 0 && !record.Fields[static_cast<std::size_t>(kindColumn)].empty()) {
            const std::string& word = record.Fields[static_cast<std::size_t>(kindColumn)];
            const auto named = KindByName(Normalised(word));
            if (!named) {
                rowFailed("kind must be one of text, sms, phone, email, contact, url, geo, wifi, not '" + word + "'");
                continue;
            }
            kind = *named;
        }
        values = o.Fields;
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (static_cast<int>(c) != kindColumn && static_cast<int>(c) != outputColumn &&
                !record.Fields[c].empty())
                values[columns[c]] = record.Fields[c];
        const std::optional<TContentFields> fields = FieldsOfKind(kind, values, false, &error);
        if (!fields) {
            rowFailed(error);
            continue;
        }
        const std::optional<std::string> text = ComposeText(kind, *fields, false, &error);
        if (!text) {
            rowFailed(error);
            continue;
        }

        TPictureFormat format = defaultFormat;
        const std::string* named = outputColumn >= 0 ? &record.Fields[static_cast<std::size_t>(outputColumn)] : nullptr;
        if (named != nullptr && !named->empty()) {
            const TPictureFormat byName = FormatOfPath(*named);
            if (byName == TPictureFormat::None && o.Format == TPictureFormat::None) {
                rowFailed("output must name a .png, .gif, .bmp, .svg, .pdf or .eps file, not '" + *named + "'");
                continue;
            }
            if (byName != TPictureFormat::None) format = byName;
            path = (folder / *named).string();
        } else {
            std::string stem = ProposedFileName(kind, *fields);
            if (stem.empty()) stem = "row";
            path = (folder / (stem + "-" + std::to_string(row) + "." + FormatName(format))).string();
        }

        code->SetData(*text);
        code->RenderBitmap();
        if (!code->Completed()) {
            rowFailed(code->RunError().empty() ? DoesNotFitMessage(*code) : code->RunError());
            continue;
        }
        if (!WritePictureFile(*code, format, OutputOptionsOf(o), path, &error)) {
            rowFailed(error);
            continue;
        }
        if (o.Verify) {
            const std::string reason = VerifyPicture(*code);
            if (!reason.empty()) rowFailed(reason);
        }
    }
    if (!reader.ReadError().empty() || in->bad()) {
        progress.Break();
        return Fail(io, kExitIo, "cannot read " + source + " after row " + std::to_string(row) + ": " +
                                     (reader.ReadError().empty() ? "read error" : reader.ReadError()));
    }
    progress.Show(row, failed, true);
    if (failed > 0) {
        Fail(io, kExitSomeRowsFailed,
             std::to_string(failed) + " of " + std::to_string(row) + " rows failed; the others were written");
        return kExitSomeRowsFailed;
    }
    return kExitOk;
}
