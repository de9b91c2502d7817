// What the window does with its picture: propose a file name, write the
// picture as PNG, GIF or BMP, put it on the clipboard, print it. Each unit
// takes a text, a path, an image or a device and never opens a dialog; errors
// come back as text (native path and the system's reason) for the caller's
// message box.
#pragma once

#include <QImage>
#include <QString>

#include <string>
#include <string_view>

class QPrinter;
struct TContentFields;

// --- File name proposal ---------------------------------------------------------

// Longest result of MakeFileName, in characters.
inline constexpr int kMaxFileNameChars = 25;

// A file-name stem from free text (UTF-8): characters of code 32 or below
// trimmed at both ends, '"' and LF removed, CR, space and * / : < > ? \ |
// each turned into "_", then cut to the first 25 characters. Characters are
// counted as UTF-8 sequences and never cut apart; nothing else is changed.
std::string MakeFileName(std::string_view text);

// The proposed file name (without extension) for a content kind (0..7) from
// its page's fields: a prefix ("", "SMS_", "Tel_", "Mail_", "Contact_",
// "URL_", "Geo_", "WIFI_") + MakeFileName of the kind's source text. SMS uses
// the raw number, "_" and the message; Geo the longitude; Contact the name;
// Wifi the SSID. An unknown kind gives "".
std::string SuggestFileName(int kind, const TContentFields& fields);

// --- Files ----------------------------------------------------------------------

enum class TImageFormat { None, Png, Gif, Bmp };

// The format named by the extension of the path's file name (from its last
// point on): ".png", ".gif", ".bmp" in any letter case; None otherwise.
TImageFormat ImageFormatOf(const QString& path);

enum class TSaveResult {
    Written,           // the file holds the picture
    UnknownExtension,  // not .png/.gif/.bmp: nothing written, nothing to report
    Failed,            // nothing changed on disk; *error says why
};

// Writes the picture in the format its extension names:
//   PNG  Qt's writer with its defaults;
//   GIF  87a, one frame, the fixed 216-colour palette of six levels per
//        component (each component c becomes 51 * ((c + 3) / 51)), no
//        dithering, in a 256-entry colour table (entries 216..255 black);
//   BMP  24-bit Windows bitmap, bottom-up, BGR.
// The bytes go to a temporary file in the target's folder that is renamed
// over the target only when complete, so a failure leaves an existing file
// as it was. A null picture fails.
TSaveResult SaveImage(const QImage& picture, const QString& path, QString* error = nullptr);

// The same with the format given, whatever the extension; None writes nothing.
TSaveResult SaveImageAs(const QImage& picture, const QString& path, TImageFormat format, QString* error = nullptr);

// The bytes of the file SaveImageAs would write; empty, with *error set to the
// reason, when the picture cannot be encoded.
QByteArray EncodeImage(const QImage& picture, TImageFormat format, QString* error = nullptr);

// --- Clipboard and printer ------------------------------------------------------

// Empties the clipboard and puts the picture on it. False without a
// clipboard (no application object) or picture.
bool CopyImageToClipboard(const QImage& picture);

// Prints the picture at the top-left corner of the printable area at about its
// screen size: each pixel becomes an fx * fy block of printer dots, with
// fx = printer dpi (x) / pixelsPerInch and fy likewise (integer divisions),
// each at least 1 so that a printer coarser than the screen still prints.
// pixelsPerInch below 1 means the primary screen's logical dpi (96 without a
// screen). The job is titled ExeBaseName() and ended on every path. False,
// with *error set, when there is no picture or the job cannot start or end.
bool PrintGraphic(QPrinter& printer, const QImage& graphic, int pixelsPerInch, QString* error = nullptr);
