// A free annotation: one label showing the element's name, no data, no connections, no
// symbol. Class tag 15, list kind 15.
#pragma once

#include "model/elements/KaElement.h"

namespace orv {

class KaFreeText : public KaElement {
public:
    static constexpr int kClassTag = 15;

    // Placing at p: both ends at p, one visible label with its top-left corner at p.
    KaFreeText(PowerSystem* owner, int id, const POINT* p);
    // Loading: one label at (0, 0); Serialize fills the rest.
    KaFreeText();
    ~KaFreeText() override;

    int GetClassType() override;
    // Label 0 shows the name.
    void RefreshLabels(const double* values) override;
    void SetName(const std::string& name) override;
    // Base record, then label 0's record.
    void Serialize(Archive& ar) override;
    // Asks the view for the free element dialog; true when accepted.
    bool EditProperties() override;
    // Deletes every label, then one visible label at p.
    void PlaceLabels(const POINT* p) override;
    // A free text is only its label; while selected as a whole it shows the corner handles.
    void DrawShape(Canvas* dc) override;
    // The element rectangle follows the label (as last measured), so the whole text can be
    // selected, moved and deleted.
    void RecalcBoundingRect() override;
    // Draws the label, then takes its measured rectangle as the element rectangle.
    void Draw(Canvas* dc) override;
};

}  // namespace orv
