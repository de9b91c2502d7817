// The picture area: shows one picture centred, either unscaled ("one picture
// pixel, one screen pixel") or, in the Fit view, scaled to the largest size
// that fits the area: by whole multiples, or down by nearest-neighbour
// sampling, never smoothed. Every picture pixel covers whole device pixels,
// also on a HiDPI screen. A picture larger than the area can be scrolled. It
// keeps its own copy of the picture; a new picture of the same size reuses
// that copy's memory and leaves the layout alone.
#pragma once

#include <QImage>
#include <QScrollArea>

class TPictureView : public QScrollArea {
public:
    explicit TPictureView(QWidget* parent = nullptr);

    // Copies the picture and repaints.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return FPicture; }

    // A stale picture is shown greyed: it no longer matches the form.
    void SetStale(bool stale);
    bool Stale() const { return FStale; }

    void SetFit(bool fit);
    bool Fit() const { return FFit; }

    // The picture's size on screen, in device pixels.
    QSize ShownSize() const { return FShown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Relayout();

    QImage FPicture;
    QWidget* FCanvas;
    bool FStale = false;
    bool FFit = false;
    QSize FShown;
};

// The size, in device pixels, of a picture shown in an area of `area` device
// pixels: with `fit`, the largest whole multiple of the picture that fits, or
// when even 1:1 does not fit, the largest size of the same proportions that
// does; without, `pixelRatio` (rounded, at least 1) device pixels per picture
// pixel.
QSize ShownPictureSize(QSize picture, QSize area, bool fit, qreal pixelRatio);
