/*
 * Holds one label's anchor corner, font and colours, and draws it through a canvas. Changing the
 * text, font, colour or position only marks the extent as stale, and the free edges are set at the
 * next Draw, because measuring needs a canvas with the label's font selected. Until then GetReach
 * estimates generously, while HitTest and Offset use the rectangle as it stands.
 */
#include "model/PrimitiveText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "model/Archive.h"
#include "model/INotifier.h"
#include "model/PowerSystem.h"
#include "platform/gdi/Canvas.h"

namespace orv {

namespace {

// A label set at a point sits this far above it.
constexpr std::int32_t kLabelRise = 18;

}  // namespace

PrimitiveText::PrimitiveText(const POINT* p) {
    if (p != nullptr)
        m_rect = RECT{p->x, p->y, p->x, p->y};
    CreateDefaultFont();
}

void PrimitiveText::CreateDefaultFont() {
    m_font = MakeLogFont(-11, "Arial");
}

void PrimitiveText::SetText(const std::string& text) {
    m_text = text;
    m_extentDirty = true;
}

void PrimitiveText::SetPosition(const POINT* p) {
    if (p == nullptr)
        return;
    // A point at y 100 gives top 82. The bottom and the edge opposite the anchor keep their old
    // values until RecalcExtent runs.
    m_rect.top = WrapSub(p->y, kLabelRise);
    if (m_rightAligned)
        m_rect.right = p->x;
    else
        m_rect.left = p->x;
    m_extentDirty = true;
}

void PrimitiveText::SetColor(COLORREF color) {
    m_color = color;
    m_extentDirty = true;
}

void PrimitiveText::SetFont(const LOGFONT* lf) {
    if (lf == nullptr) {
        Notify("LogFont = NULL", "PrimitiveText::SetFont");
        return;
    }
    m_font = *lf;
    // Keep the face name terminated whatever the caller's array held.
    m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_extentDirty = true;
}

void PrimitiveText::Offset(int dx, int dy, PowerSystem* owner) {
    // The old area has to be reported before the shift, since m_rect is the only record of it.
    if (owner != nullptr)
        owner->InvalidateElementRect(&m_rect, nullptr);
    OffsetRect(m_rect, dx, dy);
    if (owner != nullptr)
        owner->InvalidateElementRect(&m_rect, nullptr);
}

bool PrimitiveText::HitTest(const POINT* p) {
    // The test doubles as the selection: a miss or a null point clears it, and Draw picks its
    // colour from it.
    m_selected = p != nullptr && PtInRect(m_rect, *p);
    return m_selected;
}

RECT PrimitiveText::GetReach() const {
    if (!m_extentDirty)
        return m_rect;
    // no character is wider than twice the font's height
    const std::int64_t height = 2 * std::max<std::int64_t>(16, std::abs(std::int64_t{m_font.lfHeight}));
    // Height -11 counts as 16 and doubles to 32, so five characters reach 32 * 6 = 192 pixels. The
    // extra character keeps the width above zero for an empty text.
    const std::int64_t width = height * (static_cast<std::int64_t>(m_text.size()) + 1);
    const auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    RECT r = m_rect;
    if (m_rightAligned)
        r.left = clamp(std::int64_t{r.right} - width);
    else
        r.right = clamp(std::int64_t{r.left} + width);
    r.bottom = clamp(std::int64_t{r.top} + height);
    return r;
}

void PrimitiveText::RecalcExtent(Canvas* dc) {
    if (dc == nullptr)
        return;
    // Measures in whatever font the canvas holds, so the label's font must be selected first, as
    // Draw does.
    const SIZE extent = dc->GetTextExtent(m_text);
    if (m_rightAligned)
        m_rect.left = WrapSub(m_rect.right, extent.cx);
    else
        m_rect.right = WrapAdd(m_rect.left, extent.cx);
    m_rect.bottom = WrapAdd(m_rect.top, extent.cy);
    m_extentDirty = false;
}

void PrimitiveText::Draw(Canvas* dc) {
    if (dc == nullptr)
        return;
    const LOGFONT oldFont = dc->SelectFont(m_font);
    if (m_extentDirty)
        RecalcExtent(dc);
    const COLORREF oldColor = dc->SetTextColor(m_selected ? m_selectedColor : m_color);
    // The rectangle's top-left corner is where the text goes, whatever alignment the
    // canvas was left with.
    const unsigned oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
    dc->TextOut(m_rect.left, m_rect.top, m_text);
    dc->SetTextAlign(oldAlign);
    dc->SetTextColor(oldColor);
    dc->SelectFont(oldFont);
}

void PrimitiveText::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteByte(m_rightAligned ? 1 : 0);
        ar.WriteByte(m_selected ? 1 : 0);
        ar.WriteByte(m_extentDirty ? 1 : 0);
        ar.WriteRect(m_rect);
        ar.WriteColor(m_color);
        ar.WriteColor(m_selectedColor);
        ar.WriteLogFont(m_font);
        return;
    }
    // Read everything before changing anything, so a short record leaves the label as it was.
    const std::uint8_t rightAligned = ar.ReadByte();
    const std::uint8_t selected = ar.ReadByte();
    // The byte must still be consumed, or the rectangle after it would be read one byte early.
    ar.ReadByte();  // the extent is measured again whatever the file says
    const RECT rect = ar.ReadRect();
    const COLORREF color = ar.ReadColor();
    const COLORREF selectedColor = ar.ReadColor();
    const LOGFONT font = ar.ReadLogFont();

    // Just the value 1 counts as true; a stored 2 loads as false.
    m_rightAligned = rightAligned == 1;
    m_selected = selected == 1;
    m_extentDirty = true;
    m_rect = rect;
    m_color = color;
    m_selectedColor = selectedColor;
    m_font = font;
}

}  // namespace orv
