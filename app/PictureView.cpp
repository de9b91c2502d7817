#include "app/PictureView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstring>

QSize ShownPictureSize(QSize picture, QSize area, bool fit, qreal pixelRatio)
{
    if (picture.isEmpty()) return {0, 0};
    if (!fit) {
        const int k = std::max(1, qRound(pixelRatio));
        return picture * k;
    }
    if (area.width() < 1 || area.height() < 1) return {0, 0};
    const int whole = std::min(area.width() / picture.width(), area.height() / picture.height());
    if (whole >= 1) return picture * whole;
    const double s = std::min(double(area.width()) / picture.width(), double(area.height()) / picture.height());
    return {std::max(1, int(std::floor(picture.width() * s))), std::max(1, int(std::floor(picture.height() * s)))};
}

namespace {

// Paints the view's picture at its top-left corner, in device pixels;
// sized to the shown picture.
class TCanvas : public QWidget {
public:
    TCanvas(const TPictureView& view, QWidget* parent) : QWidget(parent), FView(view) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QImage& picture = FView.DrawnPicture();
        if (picture.isNull() || FView.ShownSize().isEmpty()) return;
        QPainter painter(this);
        // Whole multiples stay sharp; a shrunk picture is averaged already.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const qreal ratio = devicePixelRatioF();
        painter.scale(1 / ratio, 1 / ratio);
        const QRect target(QPoint(0, 0), FView.ShownSize());
        painter.drawImage(target, picture);
        if (FView.Stale()) {
            QColor veil = palette().color(QPalette::Window);
            veil.setAlpha(170);
            painter.fillRect(target, veil);
        }
    }

private:
    const TPictureView& FView;
};

// The view as an image for assistive technology. Its scroll bars and
// canvas are parts of the picture, not controls of their own.
class TPictureAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit TPictureAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString imageDescription() const override { return text(QAccessible::Description); }
    QSize imageSize() const override
    {
        const auto* view = static_cast<const TPictureView*>(widget());
        return view->widget()->size();
    }
    QPoint imagePosition() const override
    {
        const auto* view = static_cast<const TPictureView*>(widget());
        return view->widget()->mapToGlobal(QPoint(0, 0));
    }
};

QAccessibleInterface* PictureAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TPictureView") && object && object->isWidgetType())
        return new TPictureAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

TPictureView::TPictureView(QWidget* parent) : QScrollArea(parent), FCanvas(new TCanvas(*this, this))
{
    static const bool factory = (QAccessible::installFactory(PictureAccessible), true);
    Q_UNUSED(factory);
    // The layout gives the area whatever room is left; the picture's size
    // plays no part in it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Window);
    // Nothing here to type into: Tab passes it by.
    setFocusPolicy(Qt::NoFocus);
    FCanvas->resize(0, 0);
    setWidget(FCanvas);
}

QSize TPictureView::sizeHint() const
{
    return {422, 415};
}

QSize TPictureView::minimumSizeHint() const
{
    return {120, 120};
}

void TPictureView::SetPicture(const QImage& picture)
{
    if (FPicture.size() == picture.size() && FPicture.format() == picture.format() && !FPicture.isNull()) {
        // Same size: copy the rows into the memory we have.
        const size_t bytes = static_cast<size_t>(std::min(FPicture.bytesPerLine(), picture.bytesPerLine()));
        for (int y = 0; y < picture.height(); ++y) std::memcpy(FPicture.scanLine(y), picture.constScanLine(y), bytes);
        FShrunk = QImage();
    } else {
        FPicture = picture.copy();
        FShrunk = QImage();
        Relayout();
        // A picture larger than the area starts with its middle in view.
        horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
        verticalScrollBar()->setValue(verticalScrollBar()->maximum() / 2);
    }
    FCanvas->update();
}

void TPictureView::SetStale(bool stale)
{
    if (stale == FStale) return;
    FStale = stale;
    FCanvas->update();
}

void TPictureView::SetFit(bool fit)
{
    if (fit == FFit) return;
    FFit = fit;
    setHorizontalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    Relayout();
    FCanvas->update();
}

void TPictureView::Relayout()
{
    const qreal ratio = devicePixelRatioF();
    const QSize area(int(std::floor(maximumViewportSize().width() * ratio)),
                     int(std::floor(maximumViewportSize().height() * ratio)));
    const QSize shown = ShownPictureSize(FPicture.size(), area, FFit, ratio);
    if (shown != FShown) FShrunk = QImage();
    FShown = shown;
    // Whole logical pixels that hold every device pixel of the picture.
    const QSize canvas(int(std::ceil(shown.width() / ratio)), int(std::ceil(shown.height() / ratio)));
    if (FCanvas->size() != canvas) FCanvas->resize(canvas);
}

const QImage& TPictureView::DrawnPicture() const
{
    if (FShown.isEmpty() || FShown.width() >= FPicture.width()) return FPicture;
    // Area averaging: every shown pixel is the mean of the picture pixels
    // under it, so fine module patterns give even grey, not moire.
    if (FShrunk.isNull()) FShrunk = FPicture.scaled(FShown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return FShrunk;
}

void TPictureView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (FFit) Relayout();
}

bool TPictureView::event(QEvent* event)
{
    // Moved to a screen of another pixel ratio.
    if (event->type() == QEvent::ScreenChangeInternal) Relayout();
    return QScrollArea::event(event);
}
