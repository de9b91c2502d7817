// The command line of ovistrel-cli as data: the options a run takes, the
// parser that fills them from the arguments, and the help text. Pure
// functions, no I/O and no exit, so tests and fuzzers call them directly.
//
// Adding an option: a member in TCliOptions, one row in kOptionTable
// (Options.cpp) with its help line and a setter, and its use in the mode
// that reads it, and its entry in the manual page (a test checks that every
// option of --help is there). The help text, the unknown-option hints and the
// bash completion's option list all come from the table.
#pragma once

#include "content/Content.h"
#include "image/ImageFile.h"
#include "image/VectorOutput.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Exit status of every mode.
enum TExitStatus : int {
    kExitOk = 0,
    kExitDoesNotFit = 1,    // the data does not fit one symbol
    kExitUsage = 2,         // bad usage, an invalid field, nothing to encode
    kExitIo = 3,            // input unreadable, output unwritable or, with --verify, unreadable
    kExitSomeRowsFailed = 4, // batch: some rows failed, the rest were written
    kExitNothingRead = 5    // --read: no code found, or the picture is missing or unreadable
};

enum class TTerminalStyle { None, Utf8, Ansi, Ascii };

struct TCliOptions {
    // Symbol
    int Level = 0;            // 0 L, 1 M, 2 Q, 3 H
    bool LevelGiven = false;  // -l was on the command line
    int MinVersion = 1;       // 1..40
    bool Tilde = false;       // ~hex~ escapes in the text
    bool Eci = true;          // declare UTF-8 for text beyond ASCII (--eci auto)
    // Picture
    int Zoom = 3;             // pixels per module, 1..kMaxPictureSide (the picture-size limit bounds it)
    int Margin = 4;           // quiet zone in modules, 0..kMaxQuietZone
    TModuleStyle Style = TModuleStyle::Square;  // --style
    TFinderStyle Finder = TFinderStyle::Square; // --finder
    std::optional<std::uint32_t> Fore, Back;  // TColor 0x00BBGGRR
    std::uint8_t ForeAlpha = 0xFF, BackAlpha = 0xFF;  // opacity, from RRGGBBAA
    std::string Top, Bottom;  // captions
    int Align = 2;            // 0 left, 1 right, 2 centre
    std::string FontFamily;
    double FontSize = 0;      // points; 0 keeps the component's font
    std::string Logo;         // --logo: a PNG drawn in the middle; empty for none
    int LogoSize = 20;        // --logo-size: percent of the symbol's side, 5..30
    // Content
    TContentKind Kind = TContentKind::Text;
    std::map<std::string, std::string> Fields;  // field option name -> value, kind applied later
    std::optional<std::string> Text;            // the TEXT argument; absent or "-" reads standard input
    // What to do
    bool Matrix = false;      // print the module matrix
    bool Payload = false;     // print the composed payload
    std::string Output;       // -o FILE, "-" for standard output; in batch mode a folder
    TImageFormat Format = TImageFormat::None;  // --format
    double ModuleMm = 0;       // --module-mm: printed module size; 0 none
    int Dpi = 0;               // --dpi: resolution of the pixels; 0 none
    bool Transparent = false;  // --transparent
    TTerminalStyle Terminal = TTerminalStyle::None;
    std::string Batch;        // --batch FILE.csv, "-" for standard input
    bool Verify = false;      // read the picture back with both readers
    std::string Read;         // --read FILE: print the codes in a picture; "-" reads standard input
    bool Json = false;        // --json: with --read, one JSON object per code
};

struct TParseResult {
    enum TAction { Run, Help, Version, Error } Action = Run;
    TCliOptions Options;
    std::string Message;      // the one-line cause, for Error
};

// Parses the arguments after the program name. Long options are written in
// full (--name VALUE or --name=VALUE); abbreviations are refused with the
// options they could mean. Short options take their value attached (-lH) or
// as the next argument. "--" ends the options; "-" alone is the TEXT that
// reads standard input. At most one TEXT. The kind may come anywhere: field
// options are checked against it after the whole line is read.
TParseResult ParseArguments(std::span<const std::string> args);

// Printed size, background and opacities of the files: --module-mm over
// --dpi over 96 dpi; a background of alpha 00 is --transparent.
TVectorOptions OutputOptionsOf(const TCliOptions& options);
// Why the format cannot carry the colours' alpha (GIF: a background fully
// transparent or opaque, opaque modules; EPS: opaque modules; BMP: nothing
// but opaque), or empty when it can.
std::string AlphaRefusal(TImageFormat format, std::uint8_t foreAlpha, std::uint8_t backAlpha);

// --help: every option of the table with its help line. The bash completion
// and the manual-page test read the option names from it.
std::string HelpText();
