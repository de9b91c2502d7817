// What the window does with its picture: propose a file name (content/
// FileName.h), write the picture as PNG, GIF or BMP (through the toolkit-free
// writers), put it on the clipboard, print it. Each unit
// takes a text, a path, an image or a device and never opens a dialog; errors
// come back as text (native path and the system's reason) for the caller's
// message box.
#pragma once

#include "content/FileName.h"
#include "image/ImageFile.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

// --- Files ---------------------------------------------------------------------

// The format named by the path's extension; see image/ImageFile.h.
TImageFormat ImageFormatOf(const QString& path);

// Writes the picture through the shared writers of image/ImageFile.h, in the
// format its extension names, replacing the target only when complete. A
// null picture fails; *error names the native path and the reason.
TSaveResult SaveImage(const QImage& picture, const QString& path, QString* error = nullptr);

// The same for every format: the raster formats write `picture`, the
// drawings (SVG, PDF, EPS) `symbol`, the same picture as geometry, at the
// printed size and background of `options`.
TSaveResult SavePicture(const QImage& picture, const TSymbolPicture* symbol, const QString& path,
                        const TVectorOptions& options, QString* error = nullptr);

// --- Save dialog ---------------------------------------------------------------

// The extensions of the save dialog's file types, in the dialog's order
// ("bmp", "gif", ...): those of ImageFormats().
QStringList FileTypeSuffixes();

// The file type (1-based index into `suffixes`) whose extension ends the
// name, letter case ignored; 0 when it ends in none of them.
int FileTypeOf(const QString& name, const QStringList& suffixes);

// The name a save dialog answer stands for: as typed when it ends in one of
// the types' extensions or in that of an image format no type writes
// (".jpg" stays an error the caller reports); otherwise, also for names
// like "example.org" or "13.405", with the extension of type `fileType`
// (1-based; out of range: the first) appended.
QString WithFileTypeExtension(const QString& name, const QStringList& suffixes, int fileType);

// --- Clipboard and printer ------------------------------------------------------

// Empties the clipboard and puts the picture on it in every flavour a paste
// target may want: an image, image/png and image/svg+xml (from `symbol`,
// at the size and background of `options`), and `text`, the payload, as
// text/plain. False without a clipboard or picture.
bool CopyPictureToClipboard(const QImage& picture, const TSymbolPicture& symbol, const QString& text,
                            const TVectorOptions& options);

// Prints the picture as a drawing, never as an image: background and
// modules as filled rectangles, captions as text. It keeps about its screen
// size: each picture pixel becomes an fx * fy block of printer dots, with
// fx = printer dpi (x) / pixelsPerInch and fy likewise (integer divisions),
// each at least 1 so that a printer coarser than the screen still prints.
// Its top-left corner sits at the page's margins, at least
// kMinPrintMarginMm from the paper's edges and inside the printable area; a
// picture larger than the room there is made smaller to fit. pixelsPerInch
// below 1 means the primary screen's logical dpi (96 without a screen). The
// job is titled ExeBaseName() and ended on every path. False, with *error
// set, when there is no picture or the job cannot start or end; "No printer
// is installed" when there is neither a printer nor a file to print into.
inline constexpr double kMinPrintMarginMm = 10;
bool PrintGraphic(QPrinter& printer, const TSymbolPicture& picture, int pixelsPerInch, QString* error = nullptr);

// A printer whose job could not start stays active in Qt and refuses every
// later change, so the next print dialog could change nothing. A fresh
// printer with its choices: printer or file, page, copies, colour, duplex
// and resolution.
std::unique_ptr<QPrinter> RenewedPrinter(const QPrinter& printer);
