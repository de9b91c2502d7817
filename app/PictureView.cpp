#include "app/PictureView.h"

#include <QPainter>

#include <cstring>

TPictureView::TPictureView(QWidget* parent) : QWidget(parent)
{
    // The layout gives the area whatever room is left; the picture's size
    // plays no part in it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TPictureView::SetPicture(const QImage& picture)
{
    if (FPicture.size() == picture.size() && FPicture.format() == picture.format() && !FPicture.isNull()) {
        // Same size: copy the rows into the memory we have.
        const size_t bytes = static_cast<size_t>(std::min(FPicture.bytesPerLine(), picture.bytesPerLine()));
        for (int y = 0; y < picture.height(); ++y) std::memcpy(FPicture.scanLine(y), picture.constScanLine(y), bytes);
    } else {
        FPicture = picture.copy();
    }
    update();
}

void TPictureView::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint((width() - FPicture.width()) / 2, (height() - FPicture.height()) / 2), FPicture);
}
