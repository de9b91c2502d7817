// The main window's place on its screen, from stored numbers of any kind.
#include "app/WindowPlace.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const QRect kArea(0, 0, 1280, 1000);    // the screen's free area
const QMargins kFrame(4, 30, 4, 4);     // title bar and borders
const QSize kMinimum(600, 500);
const QSize kWanted(900, 700);

struct TPlaceCase {
    const char* Name;
    TWindowPlace Stored;
    bool FrameKnown;
    QRect Expected;
};

// The room for the client area is 1272 x 966 (the screen less the frame).
const TPlaceCase kPlaceCases[] = {
    {"inside stays where it is", {100, 80, 800, 600, true}, false, {100, 80, 800, 600}},
    {"inside at the corner, frame assumed", {0, 0, 800, 600, true}, false, {0, 0, 800, 600}},
    {"inside at the corner, frame known", {0, 0, 800, 600, true}, true, {4, 30, 800, 600}},
    {"first start takes the layout's size", {50, 40, 300, 200, false}, false, {50, 40, 900, 700}},
    {"smaller than the minimum grows", {10, 10, 100, 100, true}, false, {10, 10, 600, 500}},
    {"larger than the screen fills the room", {0, 0, 5000, 4000, true}, false, {0, 0, 1272, 966}},
    {"far right comes back", {30000, -500, 800, 600, true}, false, {476, 30, 800, 600}},
    {"largest integers", {INT_MAX, INT_MAX, INT_MAX, INT_MAX, true}, false, {4, 30, 1272, 966}},
    {"smallest integers", {INT_MIN, INT_MIN, INT_MIN, INT_MIN, true}, false, {4, 30, 600, 500}},
};

TEST(WindowPlace, StoredNumbersAreFittedToTheScreen)
{
    for (const TPlaceCase& c : kPlaceCases) {
        SCOPED_TRACE(c.Name);
        const QRect placed = PlaceWindow(c.Stored, kArea, kFrame, c.FrameKnown, kMinimum, kWanted);
        EXPECT_EQ(placed, c.Expected);
        // Whatever came in, the frame is on the screen.
        EXPECT_TRUE(kArea.contains(placed.marginsAdded(c.FrameKnown ? kFrame : QMargins()))) << c.Name;
    }
}

TEST(WindowPlace, AScreenSmallerThanTheMinimumStillHoldsTheWindow)
{
    const QRect small(0, 0, 500, 400);
    const QRect placed = PlaceWindow({0, 0, 800, 600, true}, small, kFrame, true, kMinimum, kWanted);
    EXPECT_TRUE(small.contains(placed.marginsAdded(kFrame)));
}

}  // namespace
