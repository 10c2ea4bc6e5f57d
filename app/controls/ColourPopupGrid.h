// The colour picker's geometry and keys without windows: the 40 named colours, the size
// of the picker button, and the popup's layout, cells, hit tests, highlight and arrow
// keys. The picker and its popup window draw and react on top of this.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/gdi/WinTypes.h"

namespace orv::app {

// Notifications of the picker (the colour travels with them).
inline constexpr int UM_PICKER_CHANGED = 2025;
inline constexpr int UM_PICKER_DROPDOWN = 2026;
inline constexpr int UM_PICKER_CLOSEUP = 2027;
inline constexpr int UM_PICKER_OK = 2028;
inline constexpr int UM_PICKER_CANCEL = 2029;

// What the "Automatic" box yields; a picker holding it draws the button face.
inline constexpr COLORREF kAutomaticColour = 0xFF000000;

struct NamedColour {
    COLORREF colour;
    const char* name;
};
inline constexpr int kPickerColourCount = 40;
// Row-major, 8 columns.
extern const std::array<NamedColour, kPickerColourCount> kPickerColours;

// System metrics the toolkit may not know (-1) fall back to these.
inline constexpr int kDefaultEdge = 2;
inline constexpr int kDefaultThumb = 16;
int MetricOr(int value, int fallback);

// The picker button: its size from the present width and the system metrics, and its
// arrow area in client coordinates.
struct PickerGeometry {
    SIZE size;
    RECT arrow;
};
PickerGeometry ComputePickerGeometry(int presentWidth, SIZE edge, SIZE thumb);

// Arrow keys of the popup.
enum class PickerKey { Down, Up, Right, Left };

// Cell numbers: 0..39 colours, -1 none, -2 "More Colours...", -3 "Automatic".
inline constexpr int kNoCell = -1;
inline constexpr int kMoreCell = -2;
inline constexpr int kAutoCell = -3;

class CColourPopupGrid {
public:
    // A box exists only when its text is not empty.
    CColourPopupGrid(COLORREF initial, std::string autoText, std::string moreText, int edge);

    bool HasAutoBox() const { return !m_strAutoText.empty(); }
    bool HasMoreBox() const { return !m_strMoreText.empty(); }

    // Lays the popup out from its top-left corner (screen coordinates), the measured sizes
    // of the two box texts, the screen area it must stay in and the height of the picker
    // it opens from (it opens above the picker when there is no room below).
    void SetWindowSize(POINT topLeft, SIZE autoTextSize, SIZE moreTextSize, const RECT& screen,
                       int pickerHeight);

    // Cell rectangles in client coordinates; empty for a cell that does not exist.
    RECT GetCellRect(int cell) const;
    // The colour swatch inside a colour cell.
    RECT GetSwatchRect(int cell) const;
    int GetRow(int cell) const;
    int GetColumn(int cell) const;
    int GetCellIndex(int row, int column) const;
    // The cell of a colour: -3 for the automatic colour with an "Automatic" box, else the
    // first entry of that colour, else -2 with a "More Colours..." box, else -1.
    int FindCellFromColour(COLORREF colour) const;
    // The cell whose rectangle holds the client point; -1 for none.
    int CellAt(POINT client) const;
    bool CellExists(int cell) const;
    // The cell an arrow key moves the highlight to.
    int TargetOfKey(PickerKey key) const;

    // Highlights a cell; the colour to report as the highlight (for "More Colours..." the
    // opening colour, the result left alone).
    COLORREF ChangeHotCell(int cell);

    // Client size of the popup.
    SIZE ClientSize() const {
        return SIZE{static_cast<std::int32_t>(m_rcWindow.Width()), static_cast<std::int32_t>(m_rcWindow.Height())};
    }

    int m_nColourCount = kPickerColourCount;
    int m_nColumns = 8;
    int m_nRows = 5;
    int m_nCellSize = 18;
    int m_nEdge = kDefaultEdge;
    int m_nHotCell = kNoCell;
    int m_nChosenCell = kNoCell;
    std::string m_strAutoText;
    std::string m_strMoreText;
    RECT m_rcAutoBox{};
    RECT m_rcMoreBox{};
    RECT m_rcWindow{};  // screen coordinates
    COLORREF m_crInitial;
    COLORREF m_crResult;
};

}  // namespace orv::app
