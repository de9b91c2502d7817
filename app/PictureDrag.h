// Dragging the picture out of the window: the data other programs get. An
// image editor takes the PNG bytes, a file manager or a mail program the
// file:// URL of a PNG copy under the user's cache folder.
#pragma once

#include <QString>

class QImage;
class QMimeData;

// <cache folder>/drag: QStandardPaths::CacheLocation, for the copies.
QString DragFolder();

// The drag's data: the picture as image/png bytes and the URL of a PNG file
// holding the same bytes, named `name`.png (the save dialog's proposal;
// "qrcode" when empty). The file goes into a new folder of its own, made
// inside `folder` with no rights for others, so it can replace no file at
// all, whoever made it. Such folders of earlier drags older than a day are
// removed. Null, with *error set, when there is no picture or the copy
// cannot be written; the caller owns the result.
QMimeData* PictureDragData(const QImage& picture, const QString& name, const QString& folder,
                           QString* error = nullptr);
