// The picture area: shows one picture centred, either unscaled ("one picture
// pixel, one screen pixel") or, in the Fit view, scaled to the largest size
// that fits the area: by whole multiples, unsmoothed, or, where even 1:1 is
// too large, shrunk by averaging (sampling would leave moire). Unscaled and
// enlarged, every picture pixel covers whole device pixels, also on a HiDPI
// screen. A picture larger than the area can be scrolled. It
// keeps its own copy of the picture; a new picture of the same size reuses
// that copy's memory and leaves the layout alone.
#pragma once

#include <QImage>
#include <QScrollArea>

// For assistive technology the view is one image: its accessible name and
// description (set by the window) say what it shows; it has no children.
class TPictureView : public QScrollArea {
    Q_OBJECT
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

    // What the view draws: the picture itself, enlarged by whole multiples
    // when drawn, or, while Fit shrinks it, the picture averaged down to
    // ShownSize().
    const QImage& DrawnPicture() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Relayout();

    QImage FPicture;
    mutable QImage FShrunk;  // FPicture averaged down to FShown; null when stale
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
