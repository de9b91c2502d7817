/*
 * Reads the QR Codes of a picture and prints them, one per line, either as raw text or as a JSON
 * object. The picture comes from a named file or from standard input, each read under the same
 * size bound. Each decoded code's text goes through content recognition, and CodeJson joins the
 * text, kind, fields, unloaded names, level and version into one line. Failures to read, to decode
 * or to find any code end with kExitNothingRead, and failures to write end with kExitIo.
 */
#include "cli/Read.h"

#include "cli/Input.h"
#include "scan/PictureFile.h"
#include "scan/ReadCodes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Escapes quote, backslash and the C0 controls and DEL as JSON needs; bytes of 0x80 and above are
// copied unchanged.
std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

// Every field of the kind under its option name; choices as their words,
// switches as true or false.
std::string FieldsJson(const TRecognised& r)
{
    std::string out;
    // Fields follow the table's order, and only the specs of the recognised kind are kept.
    for (const TFieldSpec& spec : kFieldTable) {
        if (spec.Kind != r.Kind) continue;
        std::string value;
        // A spec with none of Text, Choice or Switch set yields an empty string.
        if (spec.Text != nullptr) {
            value = r.Fields.*spec.Text;
        } else if (spec.Choice != nullptr) {
            const int index = r.Fields.*spec.Choice;
            // An index outside the word list, such as 2 with two words, yields an empty string
            // instead of reading past the list.
            value = index >= 0 && static_cast<std::size_t>(index) < spec.Words.size() ? spec.Words[static_cast<std::size_t>(index)] : "";
        } else if (spec.Switch != nullptr) {
            value = r.Fields.*spec.Switch ? "true" : "false";
        }
        // Every entry after the first gets a leading comma.
        out += (out.empty() ? "" : ",") + JsonString(spec.Name) + ":" + JsonString(value);
    }
    return "{" + out + "}";
}

}  // namespace

std::string CodeJson(const std::string& text, const TRecognised& recognised, char level, int version)
{
    std::string notLoaded;
    for (const std::string& name : recognised.NotLoaded) notLoaded += (notLoaded.empty() ? "" : ",") + JsonString(name);
    return "{\"text\":" + JsonString(text) + ",\"kind\":" + JsonString(KindName(recognised.Kind)) +
           ",\"fields\":" + FieldsJson(recognised) + ",\"not-loaded\":[" + notLoaded + "]" +
           ",\"level\":" + (level == '?' ? std::string("null") : JsonString(std::string(1, level))) +
           ",\"version\":" + (version > 0 ? std::to_string(version) : std::string("null")) + "}";
}

int RunRead(const TCliOptions& o, TCliStreams& io)
{
    // "-" selects standard input, and the message names it as such.
    const bool fromStdin = o.Read == "-";
    const std::string shown = fromStdin ? std::string("standard input") : o.Read;
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (fromStdin) {
        std::string text;
        // Cleared so that only an errno set by this read shows in the message.
        errno = 0;
        switch (ReadBounded(io.In(), kMaxPictureFileBytes, text)) {
        case TReadStatus::Ok: break;
        case TReadStatus::TooLarge: return Fail(io, kExitNothingRead, "standard input holds more than 256 MiB");
        case TReadStatus::Failed:
            return Fail(io, kExitNothingRead,
                        std::string("cannot read standard input: ") + (errno ? std::strerror(errno) : "read error"));
        }
        // The bounded stream read fills a string, which is copied into the byte vector the decoder
        // takes.
        bytes.assign(text.begin(), text.end());
    } else if (!ReadFileBounded(o.Read, kMaxPictureFileBytes, &bytes, &reason)) {
        return Fail(io, kExitNothingRead, "cannot read " + shown + ": " + reason);
    }
    std::vector<TCodeRead> codes;
    // A decoder failure and a picture holding no code give different messages with the same exit
    // status.
    if (!ReadPictureCodes(bytes, &codes, &reason)) return Fail(io, kExitNothingRead, "cannot read " + shown + ": " + reason);
    if (codes.empty()) return Fail(io, kExitNothingRead, "no QR Code found in " + shown);
    for (const TCodeRead& code : codes) {
        // Recognition runs only for JSON, once for each code.
        if (o.Json)
            io.Out() << CodeJson(code.Text, RecogniseContent(code.Text), code.Level, code.Version) << "\n";
        else
            io.Out() << code.Text << "\n";
    }
    io.Out().flush();
    // Output failure is kExitIo, kept apart from the input failures above.
    if (!io.Out()) return Fail(io, kExitIo, "cannot write to standard output");
    return kExitOk;
}
