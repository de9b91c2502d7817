// The picture area: shows one picture centred and unscaled, cut at the
// edges when it is larger than the area. It keeps its own copy of the
// picture; a new picture of the same size reuses that copy's memory, and the
// area's layout never changes with the picture.
#pragma once

#include <QImage>
#include <QWidget>

class TPictureView : public QWidget {
public:
    explicit TPictureView(QWidget* parent = nullptr);

    // Copies the picture and repaints.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return FPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FPicture;
};
