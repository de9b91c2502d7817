/*
 * Paints the label's text cut at the right with an ellipsis to fit the contents width, while
 * text() keeps the whole text.
 */
#include "app/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString TElidedLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize TElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis; the rest of the width is the layout's to give.
    const QSize hint = QLabel::minimumSizeHint();
    // The hint is at most the width of "M…"; a shorter text keeps its own smaller hint.
    return {std::min(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("M\u2026"))), hint.height()};
}

void TElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), ShownText(), foregroundRole());
}
