#include "model/elements/KaFreeText.h"

#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "platform/gdi/Canvas.h"

namespace orv {

KaFreeText::KaFreeText(PowerSystem* owner, int id, const POINT* p)
    : KaElement(owner, id, p, p, kKindFreeText) {
    const POINT at = p ? *p : POINT{};
    PlaceLabels(&at);
    ApplyLabelFonts();
    // Reads the rectangle of label 0, so it has to follow PlaceLabels.
    RecalcBoundingRect();
}

KaFreeText::KaFreeText() {
    const POINT origin{};
    PlaceLabels(&origin);
    m_listKind = kKindFreeText;
}

KaFreeText::~KaFreeText() = default;

int KaFreeText::GetClassType() {
    return kClassTag;
}

void KaFreeText::PlaceLabels(const POINT* p) {
    ClearLabels();
    AppendLabel(p, 1);
}

void KaFreeText::RefreshLabels(const double*) {
    if (PrimitiveText* label = GetLabel(0))
        label->SetText(m_name);
}

void KaFreeText::SetName(const std::string& name) {
    KaElement::SetName(name);
    RefreshLabels(nullptr);
}

void KaFreeText::Serialize(Archive& ar) {
    KaElement::Serialize(ar);
    if (PrimitiveText* label = GetLabel(0))
        label->Serialize(ar);
    if (ar.IsLoading()) {
        ReconcileLabelFlags();
        // The text is not stored: it comes back from the name.
        RefreshLabels(nullptr);
    }
}

bool KaFreeText::EditProperties() {
    if (m_owner == nullptr)
        return false;
    // A result of 1 alone counts as accepted.
    return m_owner->RequestElementProperties(this, 0) == 1;
}

void KaFreeText::DrawShape(Canvas* dc) {
    // the label was just drawn and measured: the marks follow a renamed text at once
    RecalcBoundingRect();
    if (m_selected)
        DrawSelectionHandles(dc);
}

void KaFreeText::RecalcBoundingRect() {
    // Without a label the previous rectangle stays in place.
    if (const PrimitiveText* label = GetLabel(0))
        m_rect = *label->GetRect();
}

void KaFreeText::Draw(Canvas* dc) {
    KaElement::Draw(dc);
    // Drawing measured the label; the element covers it from now on.
    RecalcBoundingRect();
}

}  // namespace orv
