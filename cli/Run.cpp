/*
 * Runs the command-line tool from argument list to exit status. RunCli parses the arguments and
 * dispatches to help, version, reading a picture, a batch or a single symbol, with --read taking
 * precedence over --batch. RunSingle builds one symbol: it settles a default output, reads fields
 * and text, composes the payload, loads fonts and logo, configures a TQRCode, applies the kind's
 * rules, renders, and then prints the matrix or terminal drawing and writes the picture. All
 * failures go through Fail with a TExitStatus, and most checks that can refuse the run come before
 * anything is written.
 */
#include "cli/Run.h"

#include "cli/Batch.h"
#include "cli/Input.h"
#include "cli/Output.h"
#include "cli/Read.h"
#include "cli/Terminal.h"
#include "cli/Values.h"
#include "component/QRCode.h"
#include "image/LogoFile.h"
#include "image/Raster.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifndef OVISTREL_VERSION
// Used when the build defines no version.
#define OVISTREL_VERSION "unknown"
#endif

int RunCli(std::span<const std::string> args, TCliStreams& io)
{
    const TParseResult parsed = ParseArguments(args);
    switch (parsed.Action) {
    case TParseResult::Error: return Fail(io, kExitUsage, parsed.Message);
    case TParseResult::Help:
        io.Out() << HelpText();
        io.Out().flush();
        return kExitOk;
    case TParseResult::Version:
        io.Out() << "ovistrel-cli " OVISTREL_VERSION "\n";
        io.Out().flush();
        return kExitOk;
    case TParseResult::Run: break;
    }
    if (!parsed.Options.Read.empty()) return RunRead(parsed.Options, io);
    if (!parsed.Options.Batch.empty()) {
        // A batch gets the quiet-zone and style notes once, before any of its symbols.
        NoteQuietZone(io, parsed.Options);
        NoteStyleFallback(io, parsed.Options);
        return RunBatch(parsed.Options, io);
    }
    return RunSingle(parsed.Options, io);
}

int RunSingle(const TCliOptions& options, TCliStreams& io)
{
    // A copy, since the terminal style may be filled in below.
    TCliOptions o = options;
    // With nothing asked for, a terminal gets the symbol drawn; anything
    // else would get text or bytes the user did not choose.
    if (!o.Matrix && !o.Payload && o.Output.empty() && o.Terminal == TTerminalStyle::None) {
        // Without a terminal on standard output there is no safe default, so this is a usage
        // error.
        if (!io.OutIsTerminal)
            return Fail(io, kExitUsage, "nothing to do: give -o FILE, -o -, --terminal, --matrix or --payload");
        o.Terminal = TTerminalStyle::Utf8;
    }
    // The quiet-zone note matters for a picture or a terminal drawing; the style note only for a
    // picture file.
    if (!o.Output.empty() || o.Terminal != TTerminalStyle::None) NoteQuietZone(io, o);
    if (!o.Output.empty()) NoteStyleFallback(io, o);

    std::string error;
    std::optional<TContentFields> fields = FieldsOfKind(o.Kind, o.Fields, true, &error);
    if (!fields) return Fail(io, kExitUsage, error);
    if (o.Kind == TContentKind::Text) {
        // Text is read from standard input both when it is absent and when it is "-".
        if (o.Text && *o.Text != "-") {
            fields->Memo = *o.Text;
        } else {
            // Reset so the failure message reports only an errno from this read.
            errno = 0;
            switch (ReadBounded(io.In(), kMaxStandardInputBytes, fields->Memo)) {
            case TReadStatus::Ok: break;
            case TReadStatus::TooLarge:
                return Fail(io, kExitUsage, "standard input holds more than 10 MiB, far more than a symbol holds");
            case TReadStatus::Failed:
                return Fail(io, kExitIo,
                            std::string("cannot read standard input: ") + (errno ? std::strerror(errno) : "read error"));
            }
        }
    }

    const std::optional<std::string> text = ComposeText(o.Kind, *fields, true, &error);
    if (!text) return Fail(io, kExitUsage, error);
    if (o.Payload) {
        io.Out() << *text << "\n";
        io.Out().flush();
        // Payload alone stops here, before any symbol is built; with other outputs the run
        // continues.
        if (!o.Matrix && o.Output.empty() && o.Terminal == TTerminalStyle::None) return kExitOk;
    }

    TTextRenderer* fonts = nullptr;
    // Fonts are loaded only when a caption exists and the streams supply a loader; otherwise the
    // renderer stays null.
    if ((!o.Top.empty() || !o.Bottom.empty()) && io.CaptionFonts) {
        fonts = io.CaptionFonts(&error);
        if (fonts == nullptr) return Fail(io, kExitIo, error);
    }
    // Read before anything is made: a logo that cannot be read stops the
    // run with nothing written.
    std::shared_ptr<TLogoImage> logo;
    if (!o.Logo.empty()) {
        logo = std::make_shared<TLogoImage>();
        if (!LoadLogoFile(o.Logo, *logo, error)) return Fail(io, kExitIo, error);
    }
    auto code = std::make_unique<TQRCode>();
    code->SetTextRenderer(fonts);
    ConfigureSymbol(*code, o);
    if (logo) {
        // The logo settings go in as one update.
        code->BeginUpdate();
        code->SetLogoSize(o.LogoSize);
        code->SetLogo(std::move(logo));
        // The writers take the logo from the drawn pixels.
        code->SetGeometryOnly(false);
        code->EndUpdate();
    }
    // Runs after ConfigureSymbol so the kind's level, ECI and version limit override the options;
    // its note warns but does not stop the run.
    if (const std::string note = ApplyKindRules(*code, o, o.Kind); !note.empty())
        io.Err() << "ovistrel-cli: " << note << "\n";
    code->SetData(*text);
    code->RenderBitmap();
    // A picture past the size limit is refused like data past the capacity.
    if (!code->Completed())
        return Fail(io, kExitDoesNotFit, code->RunError().empty() ? DoesNotFitMessage(*code) : code->RunError());
    // The version limit is checked after rendering, as only then is the chosen version known.
    if (const std::string breach = KindRuleBreach(*code, o.Kind); !breach.empty())
        return Fail(io, kExitDoesNotFit, breach);
    if (!code->LogoNote().empty()) io.Err() << "ovistrel-cli: " << code->LogoNote() << "\n";

    // Shared by the matrix print and the terminal drawing.
    auto isDark = [&](int r, int c) { return code->IsDark(r, c); };
    if (o.Matrix) {
        io.Out() << "version " << code->ActualVersion() << " mask " << code->ActualMask() << "\n";
        const int n = code->Size();
        // The buffer ends in a newline at index n that the loop never overwrites; for n = 21 each
        // row prints as 21 digits and a newline.
        std::string line(static_cast<std::size_t>(n) + 1, '\n');
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) line[static_cast<std::size_t>(c)] = isDark(r, c) ? '1' : '0';
            io.Out() << line;
        }
    }
    if (o.Terminal != TTerminalStyle::None) {
        // Colour escapes only where a terminal reads them, and not when the
        // user asked for none.
        const bool colours = io.OutIsTerminal && std::getenv("NO_COLOR") == nullptr;
        // The Ansi style forces colour escapes even off a terminal or with NO_COLOR set.
        io.Out() << RenderTerminal(o.Terminal, code->Size(), isDark, colours || o.Terminal == TTerminalStyle::Ansi,
                                   o.Margin);
    }
    // Flushed only if the output stream was created, so a file-only run does not open standard
    // output.
    if (io.Out.Made()) io.Out().flush();
    // Checked before the picture is written, so one that does not read back
    // replaces nothing.
    if (o.Verify && !o.Output.empty()) {
        const std::string reason = VerifyPicture(*code);
        if (!reason.empty()) return Fail(io, kExitIo, reason);
    }
    if (!o.Output.empty()) {
        const bool toStdout = o.Output == "-";
        TImageFormat format = o.Format;
        // With no format given, standard output gets PNG and a file gets the format its name
        // implies.
        if (format == TImageFormat::None) format = toStdout ? TImageFormat::Png : ImageFormatOf(o.Output);
        const TVectorOptions vector = OutputOptionsOf(o);
        const bool written = toStdout ? WritePictureStream(*code, format, vector, io.Out(), &error)
                                      : WritePictureFile(*code, format, vector, o.Output, &error);
        // The BMP note follows a successful write only.
        if (written && o.Transparent && format == TImageFormat::Bmp)
            io.Err() << "ovistrel-cli: BMP has no transparency; the background is drawn\n";
        if (!written) return Fail(io, kExitIo, error);
    }
    // Catches a failed write to standard output from the matrix, terminal or payload prints.
    if (io.Out.Made() && !io.Out()) return Fail(io, kExitIo, "cannot write to standard output");
    // Without a picture file, verification runs after the terminal or matrix output has been
    // shown.
    if (o.Verify && o.Output.empty()) {
        const std::string reason = VerifyPicture(*code);
        if (!reason.empty()) return Fail(io, kExitIo, reason);
    }
    return kExitOk;
}
