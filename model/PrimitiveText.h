// One text label of an element: placed by its top-left (or top-right) corner, measured
// lazily, drawn in its own font and colour, hit-tested and stored in the element's record.
#pragma once

#include "platform/gdi/WinTypes.h"

#include <cstdint>
#include <string>

namespace orv {

class Archive;
class Canvas;
class PowerSystem;

class PrimitiveText {
public:
    // The rectangle starts as (x, y, x, y) of p (null: the origin); black text, blue when
    // selected, Arial -11.
    explicit PrimitiveText(const POINT* p = nullptr);

    // The label font: every field 0 except height -11 and the face name "Arial".
    void CreateDefaultFont();

    void SetText(const std::string& text);
    const std::string& GetText() const { return m_text; }

    // top := p.y - 18; right := p.x when right-aligned, else left := p.x.
    void SetPosition(const POINT* p);
    void SetRightAligned(bool rightAligned) { m_rightAligned = rightAligned; }
    bool IsRightAligned() const { return m_rightAligned; }
    void SetSelected(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    COLORREF GetSelectedColor() const { return m_selectedColor; }

    const LOGFONT* GetFont() const { return &m_font; }
    // A null font shows a message and changes nothing.
    void SetFont(const LOGFONT* lf);

    // Moves the rectangle; with an owner the old and the new rectangle go to its area to
    // repaint.
    void Offset(int dx, int dy, PowerSystem* owner);

    // selected := p lies in the rectangle (left and top inclusive); returns it.
    bool HitTest(const POINT* p);

    const RECT* GetRect() const { return &m_rect; }
    bool IsExtentDirty() const { return m_extentDirty; }
    // The rectangle once measured; before that, as far as the text could reach in its font.
    RECT GetReach() const;

    // Measures the text with the canvas's current font and sets the free edges.
    void RecalcExtent(Canvas* dc);
    // Draws the text at the rectangle's top-left corner in its font and colour (the
    // selected colour when selected); the canvas's font, colour and alignment come back.
    void Draw(Canvas* dc);

    // The stored record; the text is not part of it. A loaded label is measured again at
    // its first draw.
    void Serialize(Archive& ar);

private:
    bool m_rightAligned = false;
    bool m_selected = false;
    bool m_extentDirty = true;
    COLORREF m_selectedColor = 0xFF0000;
    COLORREF m_color = 0;
    LOGFONT m_font{};
    RECT m_rect{};
    std::string m_text;
};

}  // namespace orv
