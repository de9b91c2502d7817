/*
 * Turns each row of a CSV file into one picture. The first record names the columns. For every
 * later row, the kind and field values are built from the command-line options overlaid with the
 * row's non-empty cells, then composed into text, rendered by one reused TQRCode, and written into
 * the output folder. The folder is opened by TFolder only when the first row reaches writing.
 * Names already written, held in taken, and the CSV file itself are refused as targets. A failing
 * row is reported and skipped, and TProgress redraws its line between messages. After the rows,
 * the folder's file system is flushed once, and the exit code tells whether all rows, some rows or
 * none succeeded.
 */
#include "cli/Batch.h"

#include "cli/Csv.h"
#include "cli/Output.h"
#include "cli/Values.h"
#include "component/QRCode.h"
#include "image/ImageFile.h"
#include "image/Raster.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Trims surrounding white space and lowercases, so " SSID " becomes "ssid". Header cells and kind
// words both pass through it.
std::string Normalised(std::string name)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), blank));
    name.erase(std::find_if_not(name.rbegin(), name.rend(), blank).base(), name.end());
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// C0 controls and DEL.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A name that stays inside the output folder and shows as written: no path,
// no control character (C1 controls in UTF-8 included).
bool IsPlainFileName(const std::string& name)
{
    // An empty name, "." and ".." would name the folder itself or its parent.
    if (name.empty() || name == "." || name == "..") return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '/' || IsControl(c)) return false;
        // UTF-8 writes U+0080..U+009F as C2 followed by 80..9F, so those byte pairs are refused.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(name[i + 1]) >= 0x80)
            return false;
    }
    return true;
}

// The output folder, made when missing (one level, as mkdir makes it).
class TFolder {
public:
    ~TFolder()
    {
        if (FFd >= 0) close(FFd);
    }
    bool Open(const std::string& path, std::string* error)
    {
        // A second call reuses the descriptor already open.
        if (FFd >= 0) return true;
        FFd = OpenOutputFolder(path);
        // Only a missing folder is created, with 0777 and the umask applying. If mkdir fails, its
        // errno is the one reported.
        if (FFd < 0 && errno == ENOENT && mkdir(path.c_str(), 0777) == 0) FFd = OpenOutputFolder(path);
        if (FFd < 0) *error = "cannot write into '" + path + "': " + std::strerror(errno);
        return FFd >= 0;
    }
    int Fd() const { return FFd; }

private:
    int FFd = -1;
};

// Progress on a terminal's error stream, at most ten times a second.
class TProgress {
public:
    explicit TProgress(TCliStreams& io) : FIo(io) {}
    void Show(long rows, long written, long failed, bool last = false)
    {
        // When the error stream is not a terminal, nothing is drawn, and only row messages appear.
        if (!FIo.ErrIsTerminal) return;
        const auto now = std::chrono::steady_clock::now();
        // Redraws at most every 100 ms, except for the final call, which is always drawn.
        if (!last && now - FShown < std::chrono::milliseconds(100)) return;
        FShown = now;
        FIo.Err() << "\r" << rows << " rows, " << written << " written, " << failed << " failed"
                << (last ? "\n" : "") << std::flush;
        // A line left without its newline must be ended by Break before any message.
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
        // A folder given as the file is refused by name before any read.
        if (std::filesystem::is_directory(o.Batch, ec))
            return Fail(io, kExitIo, "cannot read '" + o.Batch + "': " + std::strerror(EISDIR));
        file.open(o.Batch, std::ios::binary);
        if (!file) return Fail(io, kExitIo, "cannot read '" + o.Batch + "': " + std::strerror(errno));
        in = &file;
    }
    // The file being read, never to be replaced by a row's picture.
    struct stat input {};
    // Identifies the input by device and inode for the overwrite check below. It stays unknown for
    // standard input or when stat fails, and then that check is skipped.
    const bool inputKnown = o.Batch != "-" && stat(o.Batch.c_str(), &input) == 0;
    const std::string folderPath = o.Output.empty() ? std::string(".") : o.Output;
    TFolder folder;

    TCsvReader reader(*in);
    TCsvRecord record;
    const std::string source = o.Batch == "-" ? std::string("standard input") : "'" + o.Batch + "'";
    // No record and no read error means the input holds nothing but empty lines.
    if (!reader.Next(record)) {
        if (!reader.ReadError().empty()) return Fail(io, kExitIo, "cannot read " + source + ": " + reader.ReadError());
        return Fail(io, kExitUsage, "the CSV file is empty; its first row must name the columns");
    }
    if (!record.Error.empty()) return Fail(io, kExitUsage, "the header row of the CSV file is malformed: " + record.Error);

    // Column roles from the header.
    std::vector<std::string> columns;
    // -1 stands for a column the header does not name.
    int kindColumn = -1, outputColumn = -1;
    for (const std::string& cell : record.Fields) {
        const std::string name = Normalised(cell);
        // Duplicates are found after normalising, so "SSID" and " ssid" clash.
        if (std::find(columns.begin(), columns.end(), name) != columns.end())
            return Fail(io, kExitUsage, "the CSV header names the column '" + name + "' twice");
        if (name == "kind") kindColumn = static_cast<int>(columns.size());
        else if (name == "output") outputColumn = static_cast<int>(columns.size());
        else if (!IsFieldName(name))
            return Fail(io, kExitUsage, "unknown column '" + name +
                                            "' in the CSV header; columns are text, kind, output and the field "
                                            "options without dashes (ssid, password, ...)");
        // kind and output are pushed too, so a column's index matches the cell's index in every
        // record.
        columns.push_back(name);
    }

    // Fonts are loaded only when a caption is asked for and the streams supply a loader. A failure
    // ends the run before any row.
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
    // 64 MiB for both thresholds keeps picture-sized buffers inside the heap between rows.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
    // One symbol for every row, configured once from the options. Each row changes only its kind
    // rules and data.
    auto code = std::make_unique<TQRCode>();
    code->SetTextRenderer(fonts);
    ConfigureSymbol(*code, o);
    const TImageFormat defaultFormat = o.Format != TImageFormat::None ? o.Format : TImageFormat::Png;

    TProgress progress(io);
    long row = 0, failed = 0, written = 0;
    bool noted = false;  // a kind's rule overrode an option; said once
    std::map<std::string, std::string> values;
    std::map<std::string, long> taken;  // output name -> the row that wrote it
    std::string error, name;
    // Counts the failure, ends the progress line and prints "row N: reason". Fail's return value
    // is ignored, so the loop goes on.
    auto rowFailed = [&](const std::string& reason) {
        ++failed;
        progress.Break();
        Fail(io, kExitSomeRowsFailed, "row " + std::to_string(row) + ": " + reason);
    };
    while (reader.Next(record)) {
        // Malformed rows take a number too, so N matches the record's position after the header.
        ++row;
        // Shows the rows finished before this one.
        progress.Show(row - 1, written, failed);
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
        // An empty kind cell keeps the command line's kind.
        if (kindColumn >= 0 && !record.Fields[static_cast<std::size_t>(kindColumn)].empty()) {
            const std::string& word = record.Fields[static_cast<std::size_t>(kindColumn)];
            const auto named = KindByName(Normalised(word));
            if (!named) {
                std::string kinds;
                for (int k = 0; k < kKindCount; ++k) kinds += std::string(k ? ", " : "") + kKindNames[k];
                rowFailed("kind must be one of " + kinds + ", not '" + word + "'");
                continue;
            }
            kind = *named;
        }
        // Restarts from the command line's fields on every row, so a cell from an earlier row
        // never leaks into a later one.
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

        TImageFormat format = defaultFormat;
        const std::string* named = outputColumn >= 0 ? &record.Fields[static_cast<std::size_t>(outputColumn)] : nullptr;
        if (named != nullptr && !named->empty()) {
            // A CSV from someone else must not reach past the folder.
            if (!IsPlainFileName(*named)) {
                rowFailed("output must be a plain file name");
                continue;
            }
            const TImageFormat byName = ImageFormatOf(*named);
            // An unknown extension is accepted only when a format option is given. A known
            // extension wins even over that option, so "a.gif" with a PNG option gives GIF.
            if (byName == TImageFormat::None && o.Format == TImageFormat::None) {
                rowFailed("output must name a .png, .gif, .bmp, .svg, .pdf or .eps file, not '" + *named + "'");
                continue;
            }
            if (byName != TImageFormat::None) format = byName;
            name = *named;
        } else {
            std::string stem = ProposedFileName(kind, *fields);
            for (char& c : stem)
                if (IsControl(static_cast<unsigned char>(c))) c = '_';
            // For example, stem "office" on row 3 becomes "office-3." plus the format's suffix.
            if (stem.empty()) stem = "row";
            name = stem + "-" + std::to_string(row) + "." + ImageFormatSuffix(format);
        }
        // A name made from the content can meet a typed one; the first picture stays.
        if (const auto earlier = taken.find(name); earlier != taken.end()) {
            // Names enter taken only after a successful write, so a failed row does not reserve
            // its name.
            rowFailed("output '" + name + "' is already the picture of row " + std::to_string(earlier->second));
            continue;
        }
        // Opened here, after every per-row check, so a run whose rows all fail earlier never
        // creates the folder.
        if (!folder.Open(folderPath, &error)) {
            progress.Break();
            return Fail(io, kExitIo, error);
        }
        struct stat target {};
        // The entry itself is compared, not what a link points to. A hard link to the CSV file
        // matches.
        if (inputKnown && fstatat(folder.Fd(), name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0 &&
            target.st_dev == input.st_dev && target.st_ino == input.st_ino) {
            rowFailed("output '" + name + "' is the CSV file being read");
            continue;
        }

        // The note is printed once per run, the first time any row's kind rule overrides an
        // option.
        if (const std::string note = ApplyKindRules(*code, o, kind); !note.empty() && !noted) {
            progress.Break();
            io.Err() << "ovistrel-cli: " << note << "\n";
            noted = true;
        }
        code->SetData(*text);
        code->RenderBitmap();
        if (!code->Completed()) {
            // A run error is shown when there is one. Otherwise the data did not fit the symbol.
            rowFailed(code->RunError().empty() ? DoesNotFitMessage(*code) : code->RunError());
            continue;
        }
        if (const std::string breach = KindRuleBreach(*code, kind); !breach.empty()) {
            rowFailed(breach);
            continue;
        }
        // Checked before writing, so a picture that does not read back
        // replaces nothing.
        if (o.Verify) {
            const std::string reason = VerifyPicture(*code);
            if (!reason.empty()) {
                rowFailed(reason);
                continue;
            }
        }
        // The joined path is only for messages. Writing goes through the folder's descriptor.
        const std::string shown = (std::filesystem::path(folderPath) / name).string();
        if (!WritePictureInFolder(*code, format, OutputOptionsOf(o), folder.Fd(), name, shown, &error, false)) {
            rowFailed(error);
            continue;
        }
        ++written;
        // Recorded after the write, for the duplicate check of later rows.
        taken.emplace(name, row);
    }
    // The new pictures on disk in one flush; each replaced one was flushed
    // before it took the old one's place. A folder open only by path cannot
    // name its file system: then every one is flushed.
    if (written > 0) {
        // written > 0 means the folder was opened, so its descriptor is valid here.
        const int flushed = syncfs(folder.Fd());
        if (flushed != 0 && errno == EBADF) sync();
        else if (flushed != 0) {
            progress.Break();
            return Fail(io, kExitIo, "cannot flush the pictures in '" + folderPath + "' to disk: " + std::strerror(errno));
        }
    }
    // A read failure after some rows still returns kExitIo, and the pictures already written stay.
    if (!reader.ReadError().empty() || in->bad()) {
        progress.Break();
        return Fail(io, kExitIo, "cannot read " + source + " after row " + std::to_string(row) + ": " +
                                     (reader.ReadError().empty() ? "read error" : reader.ReadError()));
    }
    // A header with no rows after it is a usage error.
    if (row == 0) return Fail(io, kExitUsage, "the CSV file has a header row but no rows");

    // The final progress line always draws and ends with a newline.
    progress.Show(row, written, failed, true);
    if (failed > 0) {
        Fail(io, kExitSomeRowsFailed,
             std::to_string(failed) + " of " + std::to_string(row) + " rows failed; " + std::to_string(written) +
                 (written == 1 ? " picture was" : " pictures were") + " written");
        return kExitSomeRowsFailed;
    }
    return kExitOk;
}
