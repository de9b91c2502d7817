// The picture area: shows one picture centred and unscaled; a picture larger
// than the area can be scrolled. It keeps its own copy of the picture; a new
// picture of the same size reuses that copy's memory and leaves the layout
// alone.
#pragma once

#include <QImage>
#include <QScrollArea>

class TPictureView : public QScrollArea {
public:
    explicit TPictureView(QWidget* parent = nullptr);

    // Copies the picture and repaints.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return FPicture; }

private:
    QImage FPicture;
    QWidget* FCanvas;
};
