// The colour picker without windows: the button's size, the popup's layout on the screen,
// its cells and the arrow keys.
#include <gtest/gtest.h>

#include "app/controls/ColourPopupGrid.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Rectangles here are half-open: right and bottom lie one past the last pixel, so this screen is
// 1600 by 1200 and a popup may end exactly at 1600.
constexpr RECT kScreen{0, 0, 1600, 1200};
// Stand for the measured label sizes, so no font is needed. The second label is the wider one and
// sets the width both boxes are measured with.
constexpr SIZE kAutoText{60, 13};
constexpr SIZE kMoreText{90, 13};

// Builds a grid that has not been placed yet. Row count, cell size, chosen cell and opening result
// can be read at once, while rectangles need SetWindowSize first. Each flag decides whether the
// grid gets a label for that box; tests passing false expect the box to be absent.
CColourPopupGrid Grid(COLORREF initial = 0, bool autoBox = true, bool moreBox = true, int edge = 2) {
    return CColourPopupGrid(initial, autoBox ? "Automatic" : "", moreBox ? "More Colours..." : "", edge);
}

// Grid plus the placing step, for tests that look at rectangles, hit testing or keys. The opening
// colour is 0, black, which is cell 0 of the table. pickerHeight matters only when the popup has
// to go above the button.
CColourPopupGrid LaidOut(POINT at = {100, 100}, bool autoBox = true, bool moreBox = true, int pickerHeight = 20,
                         RECT screen = kScreen) {
    CColourPopupGrid g = Grid(0, autoBox, moreBox);
    g.SetWindowSize(at, kAutoText, kMoreText, screen, pickerHeight);
    return g;
}

// A metric of -1 or 0 counts as unknown and gives way to the default. The height is the arrow plus
// both edges, 16 + 2 * 2 = 20, and the arrow ends one edge before the right side, 120 - 2 = 118.
TEST(ColourPicker, ButtonHoldsTwoArrowsAndFallsBackOnUnknownMetrics) {
    const SIZE edge{MetricOr(-1, kDefaultEdge), MetricOr(-1, kDefaultEdge)};
    const SIZE thumb{MetricOr(-1, kDefaultThumb), MetricOr(0, kDefaultThumb)};
    EXPECT_EQ(edge, (SIZE{2, 2}));
    EXPECT_EQ(thumb, (SIZE{16, 16}));
    const PickerGeometry wide = ComputePickerGeometry(120, edge, thumb);
    EXPECT_EQ(wide.size, (SIZE{120, 20}));
    EXPECT_EQ(wide.arrow, (RECT{102, 2, 118, 18}));
    // A requested width of 10 is too small, so the width rises to two arrows plus both edges: 2 *
    // 16 + 2 * 2 = 36.
    const PickerGeometry narrow = ComputePickerGeometry(10, edge, thumb);
    EXPECT_EQ(narrow.size, (SIZE{36, 20}));
    // a thick edge makes the arrow five edges wide
    const PickerGeometry thick = ComputePickerGeometry(0, SIZE{4, 4}, SIZE{10, 10});
    // Five edges of 4 give an arrow of 20, more than the thumb of 10, hence 2 * 20 + 2 * 4 = 48
    // wide and 20 + 8 = 28 high. With an edge of 2 the thumb wins, as 16 exceeds 10.
    EXPECT_EQ(thick.size, (SIZE{48, 28}));
    EXPECT_EQ(thick.arrow, (RECT{24, 4, 44, 24}));
}

// Eight columns of 18 plus an edge of 2 on both sides give 148, and five rows give 94. Cell 39 is
// row 4, column 7, so it starts at 2 + 7 * 18 = 128 and 2 + 4 * 18 = 74.
TEST(ColourPicker, GridOfEdgeTwoIs148By94WithTwelvePixelSwatches) {
    CColourPopupGrid g = LaidOut({100, 100}, false, false);
    EXPECT_EQ(g.m_nRows, 5);
    EXPECT_EQ(g.m_nCellSize, 18);
    EXPECT_EQ(g.m_rcWindow, (RECT{100, 100, 248, 194}));
    EXPECT_EQ(g.GetCellRect(0), (RECT{2, 2, 20, 20}));
    EXPECT_EQ(g.GetCellRect(39), (RECT{128, 74, 146, 92}));
    // The swatch is the cell inset by 3 on each side: cell 9 spans 20 to 38, its swatch 23 to 35.
    EXPECT_EQ(g.GetSwatchRect(9), (RECT{23, 23, 35, 35}));
    // An absent box has an empty rectangle, so asking for it is allowed and yields no area.
    EXPECT_EQ(g.GetCellRect(kAutoCell), RECT{});
    EXPECT_EQ(g.GetCellRect(kMoreCell), RECT{});
}

TEST(ColourPicker, BoxesSitAboveAndBelowTheGrid) {
    CColourPopupGrid g = LaidOut({100, 100});
    // text 90 x 13 measured: box text 94 x 23
    EXPECT_EQ(g.m_rcAutoBox, (RECT{2, 2, 146, 27}));
    // The upper box pushes the grid down to its own bottom plus one edge, 27 + 2 = 29. The grid
    // then ends at 29 + 90 = 119, and the lower box starts 4 below that, at 123.
    EXPECT_EQ(g.GetCellRect(0), (RECT{2, 29, 20, 47}));
    EXPECT_EQ(g.GetCellRect(39), (RECT{128, 101, 146, 119}));
    EXPECT_EQ(g.m_rcMoreBox, (RECT{2, 123, 146, 148}));
    EXPECT_EQ(g.m_rcWindow, (RECT{100, 100, 248, 252}));
    EXPECT_EQ(g.ClientSize(), (SIZE{148, 152}));

    // a text wider than the grid widens the popup
    CColourPopupGrid wide = Grid();
    wide.SetWindowSize({0, 0}, SIZE{200, 13}, kMoreText, kScreen, 20);
    // 200 of text plus 4 of padding make 204, which exceeds the 148 the grid needs. The box still
    // stops one edge short of the window, at 202.
    EXPECT_EQ(wide.m_rcWindow.Width(), 204);
    EXPECT_EQ(wide.m_rcAutoBox.right, 202);
}

// The cell stays at 18 up to an edge of 5 and then grows by two pixels for each further edge
// pixel: 19 at 6, 23 at 8.
TEST(ColourPicker, CellSizeGrowsWithAThickEdge) {
    struct Case {
        int edge, cell;
    } cases[] = {{1, 18}, {2, 18}, {5, 18}, {6, 19}, {8, 23}};
    for (const Case& c : cases) EXPECT_EQ(Grid(0, true, true, c.edge).m_nCellSize, c.cell) << "edge " << c.edge;
}

// Sideways the popup is shifted until it fits: 1600 - 148 = 1452. Downwards it is not shifted but
// moved above the picker: 1100 + 152 passes 1200, so its bottom goes to 1100 - 20 = 1080 and its
// top to 928. The corner case applies both rules, and the second display shows that the screen's
// own left edge is the limit, not 0.
TEST(ColourPicker, PopupStaysOnTheScreenOfThePicker) {
    struct Case {
        const char* what;
        POINT at;
        RECT screen;
        RECT expected;
    } cases[] = {
        {"room everywhere", {100, 100}, kScreen, {100, 100, 248, 252}},
        {"right edge", {1500, 100}, kScreen, {1452, 100, 1600, 252}},
        {"left of the screen", {-30, 100}, kScreen, {0, 100, 148, 252}},
        {"bottom: above the picker", {100, 1100}, kScreen, {100, 928, 248, 1080}},
        {"second display to the right", {1590, 100}, {1600, 0, 3200, 1200}, {1600, 100, 1748, 252}},
        {"corner", {1590, 1190}, kScreen, {1452, 1018, 1600, 1170}},
    };
    for (const Case& c : cases) EXPECT_EQ(LaidOut(c.at, true, true, 20, c.screen).m_rcWindow, c.expected) << c.what;
}

// Cell 10 is row 1, column 2, because 10 = 1 * 8 + 2. A box has no row or column of its own, so
// its index stands in for both, provided the box exists.
TEST(ColourPicker, RowsColumnsAndIndexes) {
    const CColourPopupGrid both = LaidOut();
    const CColourPopupGrid none = LaidOut({0, 0}, false, false);
    EXPECT_EQ(both.GetRow(10), 1);
    EXPECT_EQ(both.GetColumn(10), 2);
    EXPECT_EQ(both.GetRow(kMoreCell), kMoreCell);
    EXPECT_EQ(both.GetColumn(kAutoCell), kAutoCell);
    EXPECT_EQ(none.GetRow(kMoreCell), kNoCell);
    EXPECT_EQ(both.GetRow(40), kNoCell);
    EXPECT_EQ(both.GetRow(-4), kNoCell);

    EXPECT_EQ(both.GetCellIndex(4, 7), 39);
    EXPECT_EQ(both.GetCellIndex(5, 0), kNoCell);
    EXPECT_EQ(both.GetCellIndex(0, 8), kNoCell);
    EXPECT_EQ(both.GetCellIndex(-1, 3), kNoCell);
    // A box index given as row or as column decides the result, whatever the other argument holds.
    EXPECT_EQ(both.GetCellIndex(kMoreCell, 3), kMoreCell);
    EXPECT_EQ(both.GetCellIndex(2, kAutoCell), kAutoCell);
    EXPECT_EQ(none.GetCellIndex(kMoreCell, 3), kNoCell);
}

// The table is searched for the opening colour; one that is not found falls to the lower box, or
// to no cell when that box is absent. The automatic colour takes the same path when there is no
// box for it.
TEST(ColourPicker, ChosenCellOfTheOpeningColour) {
    EXPECT_EQ(Grid(RGB(0, 0, 0)).m_nChosenCell, 0);
    EXPECT_EQ(Grid(RGB(255, 255, 255)).m_nChosenCell, 39);
    EXPECT_EQ(Grid(RGB(152, 251, 152)).m_nChosenCell, 35);
    EXPECT_EQ(Grid(RGB(1, 2, 3)).m_nChosenCell, kMoreCell) << "a colour not in the table";
    EXPECT_EQ(Grid(kAutomaticColour).m_nChosenCell, kAutoCell);
    EXPECT_EQ(Grid(kAutomaticColour, false, true).m_nChosenCell, kMoreCell);
    EXPECT_EQ(Grid(RGB(1, 2, 3), false, false).m_nChosenCell, kNoCell);
    EXPECT_EQ(Grid(RGB(1, 2, 3)).m_nHotCell, kNoCell) << "nothing highlighted at first";
    // The trailing space belongs to the name, so a comparison against a trimmed text fails.
    EXPECT_STREQ(kPickerColours[35].name, "Pale green ");
    EXPECT_STREQ(kPickerColours[15].name, "Grey - 40");
}

TEST(ColourPicker, CellUnderThePoint) {
    const CColourPopupGrid g = LaidOut();
    EXPECT_EQ(g.CellAt({2, 29}), 0);
    // Pixel 19 is the last of cell 0, which spans 2 to 20, and pixel 20 already belongs to cell 1,
    // so neighbours never share a pixel.
    EXPECT_EQ(g.CellAt({19, 46}), 0);
    EXPECT_EQ(g.CellAt({20, 46}), 1);
    EXPECT_EQ(g.CellAt({145, 118}), 39);
    EXPECT_EQ(g.CellAt({70, 10}), kAutoCell);
    EXPECT_EQ(g.CellAt({70, 130}), kMoreCell);
    EXPECT_EQ(g.CellAt({0, 0}), kNoCell) << "the border";
    EXPECT_EQ(g.CellAt({70, 120}), kNoCell) << "between the grid and the lower box";
    EXPECT_EQ(g.CellAt({70, 150}), kNoCell) << "the margin below";
}

// The moves form a ring: upper box, cells 0 to 39, lower box, and round again, skipping absent
// boxes. Left and Right go by index across row ends, so 8 leads to 7. Up and Down keep the column
// inside the grid only; leaving a box or wrapping enters at cell 0 or 39, so Up from 2 without
// boxes gives 39, not 34.
TEST(ColourPicker, ArrowKeysMoveTheHighlight) {
    struct Case {
        bool autoBox, moreBox;
        int from;
        PickerKey key;
        int to;
    } cases[] = {
        {true, true, 7, PickerKey::Right, 8},
        {true, true, 39, PickerKey::Right, kMoreCell},
        {true, true, kMoreCell, PickerKey::Right, kAutoCell},
        {true, true, kAutoCell, PickerKey::Right, 0},
        {true, true, 3, PickerKey::Up, kAutoCell},
        {true, true, 11, PickerKey::Up, 3},
        {true, true, kAutoCell, PickerKey::Up, kMoreCell},
        {true, true, kMoreCell, PickerKey::Up, 39},
        {true, true, kMoreCell, PickerKey::Down, kAutoCell},
        {true, true, kAutoCell, PickerKey::Down, 0},
        {true, true, 35, PickerKey::Down, kMoreCell},
        {true, true, 4, PickerKey::Down, 12},
        {true, true, 8, PickerKey::Left, 7},
        {true, true, 9, PickerKey::Left, 8},
        {true, true, 0, PickerKey::Left, kAutoCell},
        {true, true, kAutoCell, PickerKey::Left, kMoreCell},
        {true, true, kMoreCell, PickerKey::Left, 39},
        // nothing highlighted: row -1, column -1
        {true, true, kNoCell, PickerKey::Down, kMoreCell},
        {true, true, kNoCell, PickerKey::Up, kAutoCell},
        {true, true, kNoCell, PickerKey::Right, kMoreCell},
        {true, true, kNoCell, PickerKey::Left, kAutoCell},
        // without boxes the moves wrap over the grid
        {false, false, 39, PickerKey::Right, 0},
        {false, false, 36, PickerKey::Down, 0},
        {false, false, 2, PickerKey::Up, 39},
        {false, false, 0, PickerKey::Left, 39},
        {false, false, kNoCell, PickerKey::Down, 0},
        // one box only
        {true, false, 39, PickerKey::Right, kAutoCell},
        {true, false, kAutoCell, PickerKey::Up, 39},
        {false, true, kMoreCell, PickerKey::Down, 0},
        {false, true, 5, PickerKey::Up, kMoreCell},
    };
    for (const Case& c : cases) {
        CColourPopupGrid g = LaidOut({0, 0}, c.autoBox, c.moreBox);
        // Set directly rather than through ChangeHotCell, so that any start, even no cell, can be
        // tried without touching the result colour.
        g.m_nHotCell = c.from;
        EXPECT_EQ(g.TargetOfKey(c.key), c.to)
            << "from " << c.from << " key " << int(c.key) << " boxes " << c.autoBox << c.moreBox;
    }
}

// ChangeHotCell returns the colour to display, which can differ from m_crResult, the colour to
// report. The two part on the lower box, so the steps must run in this order: cell 5 first sets a
// result that the lower box must then leave in place.
TEST(ColourPicker, HighlightSetsTheResultExceptOnMoreColours) {
    CColourPopupGrid g = Grid(RGB(1, 2, 3));
    EXPECT_EQ(g.m_crResult, RGB(1, 2, 3)) << "Enter at once reports the opening colour";
    EXPECT_EQ(g.ChangeHotCell(5), RGB(0, 0, 139));
    EXPECT_EQ(g.m_crResult, RGB(0, 0, 139));
    EXPECT_EQ(g.ChangeHotCell(kMoreCell), RGB(1, 2, 3)) << "the opening colour is shown";
    EXPECT_EQ(g.m_crResult, RGB(0, 0, 139)) << "and the result left alone";
    EXPECT_EQ(g.ChangeHotCell(kAutoCell), kAutomaticColour);
    EXPECT_EQ(g.m_crResult, kAutomaticColour);
    EXPECT_EQ(g.m_nHotCell, kAutoCell);
    EXPECT_EQ(g.m_nChosenCell, kMoreCell) << "the chosen cell stays";
}

}  // namespace
}  // namespace orv::test
