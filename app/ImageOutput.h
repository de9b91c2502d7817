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

// --- Clipboard and printer ------------------------------------------------------

// Empties the clipboard and puts the picture on it in every flavour a paste
// target may want: an image, image/png and image/svg+xml (from `symbol`,
// at the size and background of `options`), and `text`, the payload, as
// text/plain. False without a clipboard or picture.
bool CopyPictureToClipboard(const QImage& picture, const TSymbolPicture& symbol, const QString& text,
                            const TVectorOptions& options);

// Prints the picture at the top-left corner of the printable area at about its
// screen size: each pixel becomes an fx * fy block of printer dots, with
// fx = printer dpi (x) / pixelsPerInch and fy likewise (integer divisions),
// each at least 1 so that a printer coarser than the screen still prints.
// pixelsPerInch below 1 means the primary screen's logical dpi (96 without a
// screen). The job is titled ExeBaseName() and ended on every path. False,
// with *error set, when there is no picture or the job cannot start or end.
bool PrintGraphic(QPrinter& printer, const QImage& graphic, int pixelsPerInch, QString* error = nullptr);
