// A line with a fixed-tap transformer (class tag 11, list kind 10): the line with a
// two-circle transformer symbol on its first segment and a fifth label for the tap ratio.
#pragma once

#include "model/elements/KaLine.h"

namespace orv {

class KaFixedTapTransformer : public KaLine {
public:
    static constexpr int kTransformerLabelCount = 5;
    // Default position of the symbol along the first segment (fraction of its length).
    static constexpr double kDefaultSymbolPosition = 0.1;
    // Radius of the two circles.
    static constexpr int kCircleRadius = 10;
    // Squared length of the first segment below which no symbol is drawn.
    static constexpr std::int64_t kMinSymbolSegment = 2000;

    // Placing at p (the first node), as a line.
    KaFixedTapTransformer(PowerSystem* owner, int id, const POINT* p);
    // Loading.
    KaFixedTapTransformer();
    ~KaFixedTapTransformer() override;

    // ---- IKaElement ----
    // The line's labels, then the ratio label "n=<From tap>/<To tap>" in drawing order.
    void RefreshLabels(const double* values) override;
    // 11 exact, else the list kind 10.
    int GetType(bool exact) override;
    void Serialize(Archive& ar) override;
    int GetClassType() override;
    // The line's attachment; the ratio label follows the symbol.
    bool AutoConnect() override;

    // ---- KaElement ----
    // max(|Sij|, |Sji|) above the notification level (when one is set).
    bool IsOverloaded() override;
    void DrawShape(Canvas* dc) override;

    int GetTransformerKind() override;

    double GetSymbolPosition() const { return m_symbolPosition; }
    void SetSymbolPosition(double f) { m_symbolPosition = f; }
    // The circle centres of the last drawing; (-1, -1) until the symbol is first drawn.
    POINT GetFirstCircleCentre() const { return m_circle1; }
    POINT GetSecondCircleCentre() const { return m_circle2; }
    // The two circle centres for the current first segment; false when it is too short
    // for a symbol.
    bool ComputeSymbolCentres(POINT* c1, POINT* c2) const;

protected:
    // Label 4 beside the symbol.
    void PlaceRatioLabel();

    double m_symbolPosition = kDefaultSymbolPosition;
    POINT m_circle1{-1, -1};
    POINT m_circle2{-1, -1};
};

}  // namespace orv
