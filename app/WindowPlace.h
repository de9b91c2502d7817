// Where the main window goes: its stored (or designed) place fitted to the
// screen it is on, with no widget involved, so the rule can be tested alone.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The window's client area as stored in the settings or taken from the
// design; any numbers, even ones from a hand-edited file.
struct TWindowPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Restored = false;  // from the settings, not the design's first start
};

// The client area to give the window on a screen whose free area is
// `area`. `frame` is the window manager's frame (assumed when not
// `frameKnown`), `minimum` the layout's minimum and `wanted` its preferred
// size, which a first start takes. The size lies between the minimum and
// what the screen holds; a place from outside the screen is moved so the
// whole frame is on it.
QRect PlaceWindow(const TWindowPlace& place, const QRect& area, const QMargins& frame, bool frameKnown,
                  const QSize& minimum, const QSize& wanted);
