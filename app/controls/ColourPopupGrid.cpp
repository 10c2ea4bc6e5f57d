#include "app/controls/ColourPopupGrid.h"

#include <algorithm>
#include <utility>

namespace orv::app {

const std::array<NamedColour, kPickerColourCount> kPickerColours = {{
    {RGB(0, 0, 0), "Black"},
    {RGB(165, 42, 0), "Brown"},
    {RGB(0, 64, 64), "Dark Olive Green"},
    {RGB(0, 85, 0), "Dark Green"},
    {RGB(0, 0, 94), "Dark Teal"},
    {RGB(0, 0, 139), "Dark blue"},
    {RGB(75, 0, 130), "Indigo"},
    {RGB(40, 40, 40), "Dark grey"},

    {RGB(139, 0, 0), "Dark red"},
    {RGB(255, 104, 32), "Orange"},
    {RGB(139, 139, 0), "Dark yellow"},
    {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},
    {RGB(0, 0, 255), "Blue"},
    {RGB(123, 123, 192), "Blue-grey"},
    {RGB(102, 102, 102), "Grey - 40"},

    {RGB(255, 0, 0), "Red"},
    {RGB(255, 173, 91), "Light orange"},
    {RGB(50, 205, 50), "Lime"},
    {RGB(60, 179, 113), "Sea green"},
    {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Light blue"},
    {RGB(128, 0, 128), "Violet"},
    {RGB(127, 127, 127), "Grey - 50"},

    {RGB(255, 192, 203), "Pink"},
    {RGB(255, 215, 0), "Gold"},
    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright green"},
    {RGB(64, 224, 208), "Turquoise"},
    {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},
    {RGB(192, 192, 192), "Light grey"},

    {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},
    {RGB(255, 255, 224), "Light yellow"},
    {RGB(152, 251, 152), "Pale green "},
    {RGB(175, 238, 238), "Pale turquoise"},
    {RGB(104, 131, 139), "Pale blue"},
    {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
}};

int MetricOr(int value, int fallback) { return value > 0 ? value : fallback; }

PickerGeometry ComputePickerGeometry(int presentWidth, SIZE edge, SIZE thumb) {
    const int arrowWidth = std::max(thumb.cx, 5 * edge.cx);
    const int arrowHeight = std::max(thumb.cy, 5 * edge.cy);
    const int arrow = std::max(arrowWidth, arrowHeight);
    PickerGeometry g;
    g.size.cx = std::max(presentWidth, 2 * arrow + 2 * edge.cx);
    g.size.cy = arrow + 2 * edge.cy;
    g.arrow = RECT{g.size.cx - arrow - edge.cx, edge.cy, g.size.cx - edge.cx, g.size.cy - edge.cy};
    return g;
}

CColourPopupGrid::CColourPopupGrid(COLORREF initial, std::string autoText, std::string moreText, int edge)
    : m_nEdge(edge),
      m_strAutoText(std::move(autoText)),
      m_strMoreText(std::move(moreText)),
      m_crInitial(initial),
      m_crResult(initial) {
    m_nRows = m_nColourCount / m_nColumns + (m_nColourCount % m_nColumns ? 1 : 0);
    if (m_nCellSize - 2 * m_nEdge - 2 < 5) m_nCellSize = 2 * m_nEdge + 7;
    m_nChosenCell = FindCellFromColour(initial);
}

void CColourPopupGrid::SetWindowSize(POINT topLeft, SIZE autoTextSize, SIZE moreTextSize, const RECT& screen,
                                     int pickerHeight) {
    SIZE text{};
    if (HasAutoBox() || HasMoreBox()) {
        if (HasAutoBox()) text = autoTextSize;
        if (HasMoreBox()) {
            text.cx = std::max(text.cx, moreTextSize.cx);
            text.cy = std::max(text.cy, moreTextSize.cy);
        }
        text.cx += 2 * m_nEdge;
        text.cy += 4 * m_nEdge + 2;
    }
    m_nColumns = 8;
    m_nRows = m_nColourCount / m_nColumns + (m_nColourCount % m_nColumns ? 1 : 0);
    m_rcWindow = RECT{topLeft.x, topLeft.y, topLeft.x + m_nColumns * m_nCellSize + 2 * m_nEdge,
                      topLeft.y + m_nRows * m_nCellSize + 2 * m_nEdge};
    const auto widen = [&] {
        if (text.cx > m_rcWindow.Width()) m_rcWindow.right = m_rcWindow.left + text.cx;
    };
    const auto width = [&] { return static_cast<std::int32_t>(m_rcWindow.Width()); };
    if (HasAutoBox()) {
        widen();
        m_rcAutoBox = RECT{m_nEdge, m_nEdge, width() - m_nEdge, text.cy + 2 * m_nEdge};
        m_rcWindow.bottom += static_cast<std::int32_t>(m_rcAutoBox.Height()) + 2 * m_nEdge;
    }
    if (HasMoreBox()) {
        widen();
        const auto h = static_cast<std::int32_t>(m_rcWindow.Height());
        m_rcMoreBox = RECT{m_nEdge, h, width() - m_nEdge, h + m_nEdge + text.cy};
        m_rcWindow.bottom += static_cast<std::int32_t>(m_rcMoreBox.Height()) + 2 * m_nEdge;
    }
    // stay on the screen
    if (m_rcWindow.right > screen.right) OffsetRect(m_rcWindow, screen.right - m_rcWindow.right, 0);
    if (m_rcWindow.left < screen.left) OffsetRect(m_rcWindow, screen.left - m_rcWindow.left, 0);
    if (m_rcWindow.bottom > screen.bottom)
        OffsetRect(m_rcWindow, 0, -(static_cast<std::int32_t>(m_rcWindow.Height()) + pickerHeight));
}

bool CColourPopupGrid::CellExists(int cell) const {
    if (cell == kMoreCell) return HasMoreBox();
    if (cell == kAutoCell) return HasAutoBox();
    return cell >= 0 && cell < m_nColourCount;
}

RECT CColourPopupGrid::GetCellRect(int cell) const {
    if (cell == kMoreCell) return HasMoreBox() ? m_rcMoreBox : RECT{};
    if (cell == kAutoCell) return HasAutoBox() ? m_rcAutoBox : RECT{};
    if (cell < 0 || cell >= m_nColourCount) return RECT{};
    const int left = GetColumn(cell) * m_nCellSize + m_nEdge;
    int top = GetRow(cell) * m_nCellSize + m_nEdge;
    if (HasAutoBox()) top += static_cast<int>(m_rcAutoBox.Height()) + m_nEdge;
    return RECT{left, top, left + m_nCellSize, top + m_nCellSize};
}

RECT CColourPopupGrid::GetSwatchRect(int cell) const {
    if (cell < 0 || cell >= m_nColourCount) return RECT{};
    RECT r = GetCellRect(cell);
    InflateRect(r, -(m_nEdge + 1), -(m_nEdge + 1));
    return r;
}

int CColourPopupGrid::GetRow(int cell) const {
    if (cell == kMoreCell || cell == kAutoCell) return CellExists(cell) ? cell : kNoCell;
    if (cell < 0 || cell >= m_nColourCount) return kNoCell;
    return cell / m_nColumns;
}

int CColourPopupGrid::GetColumn(int cell) const {
    if (cell == kMoreCell || cell == kAutoCell) return CellExists(cell) ? cell : kNoCell;
    if (cell < 0 || cell >= m_nColourCount) return kNoCell;
    return cell % m_nColumns;
}

int CColourPopupGrid::GetCellIndex(int row, int column) const {
    if ((row == kMoreCell || column == kMoreCell) && HasMoreBox()) return kMoreCell;
    if ((row == kAutoCell || column == kAutoCell) && HasAutoBox()) return kAutoCell;
    if (row < 0 || column < 0 || row >= m_nRows || column >= m_nColumns) return kNoCell;
    const int cell = row * m_nColumns + column;
    return cell < m_nColourCount ? cell : kNoCell;
}

int CColourPopupGrid::FindCellFromColour(COLORREF colour) const {
    if (colour == kAutomaticColour && HasAutoBox()) return kAutoCell;
    for (int i = 0; i < m_nColourCount; ++i)
        if (kPickerColours[i].colour == colour) return i;
    return HasMoreBox() ? kMoreCell : kNoCell;
}

int CColourPopupGrid::CellAt(POINT client) const {
    if (HasAutoBox() && PtInRect(m_rcAutoBox, client)) return kAutoCell;
    for (int i = 0; i < m_nColourCount; ++i)
        if (PtInRect(GetCellRect(i), client)) return i;
    if (HasMoreBox() && PtInRect(m_rcMoreBox, client)) return kMoreCell;
    return kNoCell;
}

int CColourPopupGrid::TargetOfKey(PickerKey key) const {
    const int first = 0;
    const int last = m_nColourCount - 1;
    const int more = HasMoreBox() ? kMoreCell : kNoCell;
    const int automatic = HasAutoBox() ? kAutoCell : kNoCell;
    // the first of the candidates that exists
    const auto pick = [](std::initializer_list<int> candidates) {
        for (int c : candidates)
            if (c != kNoCell) return c;
        return kNoCell;
    };
    const int hot = m_nHotCell;
    const int r = (hot >= 0 && hot < m_nColourCount) ? GetRow(hot) : -1;
    const int c = (hot >= 0 && hot < m_nColourCount) ? GetColumn(hot) : -1;
    switch (key) {
    case PickerKey::Down:
        if (hot == kAutoCell) return first;
        if (hot == kMoreCell) return pick({automatic, first});
        return pick({GetCellIndex(r + 1, c), more, automatic, first});
    case PickerKey::Up:
        if (hot == kAutoCell) return pick({more, last});
        if (hot == kMoreCell) return last;
        return pick({r > 0 ? GetCellIndex(r - 1, c) : kNoCell, automatic, more, last});
    case PickerKey::Right:
        if (hot == kAutoCell) return first;
        if (hot == kMoreCell) return pick({automatic, first});
        return pick({c < m_nColumns - 1 ? GetCellIndex(r, c + 1) : GetCellIndex(r + 1, 0), more, automatic, first});
    case PickerKey::Left:
        if (hot == kAutoCell) return pick({more, last});
        if (hot == kMoreCell) return last;
        if (c > 0) return pick({GetCellIndex(r, c - 1), automatic, more, last});
        return pick({r > 0 ? GetCellIndex(r - 1, m_nColumns - 1) : kNoCell, automatic, more, last});
    }
    return hot;
}

COLORREF CColourPopupGrid::ChangeHotCell(int cell) {
    m_nHotCell = cell;
    if (cell == kMoreCell) return m_crInitial;
    if (cell == kAutoCell) {
        m_crResult = kAutomaticColour;
    } else if (cell >= 0 && cell < m_nColourCount) {
        m_crResult = kPickerColours[cell].colour;
    }
    return m_crResult;
}

}  // namespace orv::app
