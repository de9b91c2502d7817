#include "app/PictureView.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstring>

namespace {

// Paints the view's picture at its top-left corner; sized to the picture.
class TCanvas : public QWidget {
public:
    TCanvas(const QImage& picture, QWidget* parent) : QWidget(parent), FPicture(picture) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (FPicture.isNull()) return;
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), FPicture);
    }

private:
    const QImage& FPicture;
};

}  // namespace

TPictureView::TPictureView(QWidget* parent) : QScrollArea(parent), FCanvas(new TCanvas(FPicture, this))
{
    // The layout gives the area whatever room is left; the picture's size
    // plays no part in it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Window);
    FCanvas->resize(0, 0);
    setWidget(FCanvas);
}

void TPictureView::SetPicture(const QImage& picture)
{
    if (FPicture.size() == picture.size() && FPicture.format() == picture.format() && !FPicture.isNull()) {
        // Same size: copy the rows into the memory we have.
        const size_t bytes = static_cast<size_t>(std::min(FPicture.bytesPerLine(), picture.bytesPerLine()));
        for (int y = 0; y < picture.height(); ++y) std::memcpy(FPicture.scanLine(y), picture.constScanLine(y), bytes);
    } else {
        FPicture = picture.copy();
        FCanvas->resize(FPicture.size());
        // A picture larger than the area starts with its middle in view.
        horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
        verticalScrollBar()->setValue(verticalScrollBar()->maximum() / 2);
    }
    FCanvas->update();
}
