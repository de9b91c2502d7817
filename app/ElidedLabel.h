// A one-line label that, when narrower than its text, shows the text cut
// with "…"; text() and the accessible name stay the whole text.
#pragma once

#include <QLabel>

class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget* parent = nullptr);

    // The text as painted at the present width.
    QString ShownText() const;
    bool Elided() const { return ShownText() != text(); }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
