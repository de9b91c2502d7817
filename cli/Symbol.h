// What the single-symbol and batch modes share: the component set up from
// the options, the payload from the fields, and the messages of a failure.
#pragma once

#include "cli/Options.h"

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

class TQRCode;
class TTextRenderer;

// A stream made on first use. Setting up an iostream (its locale) costs a
// plain run more than encoding the symbol does, and a run that only writes
// a file never needs one.
template <typename TStream>
class TLazyStream {
public:
    TLazyStream(TStream& stream) : FStream(&stream) {}
    explicit TLazyStream(std::function<TStream&()> make) : FMake(std::move(make)) {}

    TStream& operator()()
    {
        if (FStream == nullptr) FStream = &FMake();
        return *FStream;
    }
    bool Made() const { return FStream != nullptr; }

private:
    TStream* FStream = nullptr;
    std::function<TStream&()> FMake;
};

// The streams and facts of the process a run talks to; tests pass their own.
struct TCliStreams {
    TLazyStream<std::istream> In;
    TLazyStream<std::ostream> Out;
    TLazyStream<std::ostream> Err;
    bool OutIsTerminal = false;
    bool ErrIsTerminal = false;
    // Called before a run draws captions, which need more of the system
    // than a plain symbol does: the text renderer to give the component, or
    // nullptr with *error saying why there is none. Unset, captions are
    // laid out without text.
    std::function<TTextRenderer*(std::string* error)> CaptionFonts;
};

// The text with control characters, escape sequences and bytes that are not
// UTF-8 shown as \n, \t, \r, \xHH or \u00HH, safe to print on a terminal.
std::string EscapedForTerminal(std::string_view text);

// "ovistrel-cli: " + message + newline on the error stream, the message
// escaped for a terminal; returns status.
int Fail(TCliStreams& io, int status, const std::string& message);

// With --margin below the standard's 4: a note on the error stream that
// readers may miss the symbol.
void NoteQuietZone(TCliStreams& io, const TCliOptions& options);
// A note on standard error when a module or finder style is chosen at a
// zoom that draws it square.
void NoteStyleFallback(TCliStreams& io, const TCliOptions& options);

// Applies the level, version, escapes, zoom, quiet zone, colours and captions.
void ConfigureSymbol(TQRCode& code, const TCliOptions& options);

// The payload of the fields, or the reason there is none: the invalid fields
// ("missing or invalid: --phone, --email"; column names when not
// optionStyle) or "nothing to encode" for an empty payload.
std::optional<std::string> ComposeText(TContentKind kind, const TContentFields& fields, bool optionStyle,
                                       std::string* error);

// The kind's demands on the symbol over the options (the payment's fixed
// level M, no ECI, a version cap). Returns a note when it overrode the
// user's -l or -v, else nothing.
std::string ApplyKindRules(TQRCode& code, const TCliOptions& options, TContentKind kind);
// Empty, or why the symbol just made breaks its kind's version cap.
std::string KindRuleBreach(TQRCode& code, TContentKind kind);

// After a run that did not complete: how much data there was and how much a
// symbol holds at the level, in the unit its characters allow ("the data
// does not fit: 7090 digits; at most 7089 fit at level L").
std::string DoesNotFitMessage(TQRCode& code);

// With --verify: reads the component's picture (the one written, or the one
// that would be) with zxing-cpp and zbar. Empty when both give exactly the
// payload, else one line: what went wrong, colour advice, what each reader
// made of it.
std::string VerifyPicture(TQRCode& code);
