#include "app/WindowPlace.h"

#include <algorithm>

QRect PlaceWindow(const TWindowPlace& place, const QRect& area, const QMargins& frame, bool frameKnown,
                  const QSize& minimum, const QSize& wanted)
{
    const QSize room(std::max(1, area.width() - frame.left() - frame.right()),
                     std::max(1, area.height() - frame.top() - frame.bottom()));
    // Stored numbers are clamped before any of them is used.
    QSize size(std::clamp(place.Width, 1, room.width()), std::clamp(place.Height, 1, room.height()));
    if (!place.Restored) size = size.expandedTo(wanted);
    size = size.expandedTo(minimum).boundedTo(room);
    // A place inside the screen stays as it is; the assumed frame only
    // decides where one from outside lands.
    const bool inside = place.Left >= area.left() && place.Top >= area.top() &&
                        place.Left <= area.left() + area.width() - size.width() &&
                        place.Top <= area.top() + area.height() - size.height();
    if (inside && !frameKnown) return {QPoint(place.Left, place.Top), size};
    const int left = std::clamp(place.Left, area.left() + frame.left(),
                                std::max(area.left() + frame.left(), area.left() + area.width() - frame.right() - size.width()));
    const int top = std::clamp(place.Top, area.top() + frame.top(),
                               std::max(area.top() + frame.top(), area.top() + area.height() - frame.bottom() - size.height()));
    return {QPoint(left, top), size};
}
