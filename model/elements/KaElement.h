// The concrete base of every diagram element: name, id, list kind, owner model, the two
// ends with the ids attached there, the bounding rectangle, the in-service flag, pen and
// brush, and the text labels with one visibility flag each.
//
// Connections are ids only: an element asks its owner for the element of an id each time it
// needs it (FindElement), and gets null for 0, -1 and unknown ids.
#pragma once

#include "model/ElementKind.h"
#include "model/elements/FontSetting.h"
#include "model/elements/IKaElement.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv {

class PrimitiveText;
struct BusDirection;

class KaElement : public IKaElement {
public:
    // The class tag of the abstract base.
    static constexpr int kBaseClassType = 18;
    // Squared distance below which a free end counts as lying at a bar edge.
    static constexpr std::int64_t kFreeEndReach = 50;
    // Colours of a selected and of an overloaded element.
    static constexpr COLORREF kSelectedColor = 0xFF0000;
    static constexpr COLORREF kOverloadColor = 0x0000FF;
    // Bounds applied to what a document may carry.
    static constexpr int kMaxPenWidth = 100;
    static constexpr int kMaxFontHeight = 500;  // pixels, either sign
    static constexpr int kMaxFontWeight = 1000;

    // Placing: owner, id, the two points, the list kind. Pen and brush from the owner's
    // settings (line colour and width; fill: the line colour for buses, the background colour
    // otherwise). The class computes the rectangle, creates its labels and calls
    // ApplyLabelFonts.
    KaElement(PowerSystem* owner, int id, const POINT* p0, const POINT* p1, int listKind);
    // Loading: empty name and labels, no owner; Serialize fills the rest.
    KaElement();
    ~KaElement() override;

    KaElement(const KaElement&) = delete;
    KaElement& operator=(const KaElement&) = delete;

    // ---- IKaElement ----
    int GetLineWidth() override;
    void SetLineWidth(int width) override;
    void RefreshLabels(const double* values) override;
    void GetDataAndLabelFlags(double** data, LabelFlags** flags) override;
    double* GetData() override;
    void SendChangeCommand() override;
    char* GetNameBuffer() override;
    void SetBarLength(int length) override;
    int GetBarLength() override;
    bool IsRemoteMode() override;
    char* GetConnectedName(int end) override;
    int GetType(bool exact) override;
    COLORREF GetColor() override;
    // A name with a control character (it would break a remote command line) is refused
    // and the previous name kept.
    void SetName(const std::string& name) override;
    static bool IsAcceptableName(const std::string& name);
    bool FillSolverRecord(void* record) override;
    std::string& GetName() override;
    void GetConnectedElements(std::vector<IKaElement*>& out) override;
    int GetID() override;
    IKaElement* FindElement(int id) override;
    double GetBaseMVA() override;
    int IsInService() override;
    // The base record; every class appends its own after calling this.
    void Serialize(Archive& ar) override;
    int GetClassType() override;
    void SetInService(bool on) override;
    int* GetConnectionIds() override;
    void SetOwner(PowerSystem* owner) override;
    bool WriteCDFRecord(std::string& card, int* swing) override;
    bool EditProperties() override;
    bool EditFormat() override;
    void DisconnectAll() override;
    bool DeleteSelectedLabel() override;
    void SetSelected(bool on) override;
    bool HitTest(const POINT* p) override;
    bool AutoConnect() override;
    bool HitTestFreeEnd(const RECT* bar, int* end) override;
    void MoveConnectionPoint(int id, const POINT* delta) override;
    bool Connect(int id, const POINT* point) override;
    void Disconnect(int id) override;
    void Draw(Canvas* dc) override;
    void SetFillColor(COLORREF color) override;
    POINT* GetConnectionPoint(int endOrId) override;
    void SetConnectionPoint(const POINT* p, int end) override;
    RECT* GetBoundingRect() override;
    bool OnPlacementEvent(int event, int flags, const POINT* p) override;
    void Move(int dx, int dy) override;
    bool GetUserFlag() override;
    void SetUserFlag(std::uint8_t flag) override;
    void SetID(int id) override;
    POINT* GetCenter() override;
    std::int64_t DistanceTo(const POINT* p, POINT* nearest) override;
    RECT* GetFullRect(RECT* out) override;
    bool MayDrawInto(const RECT& box) override;
    void Delete() override;

    // ---- added by the base ----
    // Creates the labels of classes whose labels follow a point (free text, line family).
    virtual void PlaceLabels(const POINT* p);
    virtual bool IsOverloaded();
    // The symbol, drawn with the pen and brush that Draw selected (base: end 0 to end 1).
    virtual void DrawShape(Canvas* dc);
    virtual void RecalcBoundingRect();
    // end -1 means end 1; true when that end holds 0.
    virtual bool IsEndFree(int end);
    // Lines bring end 0 and end 1 up to their polyline.
    virtual void UpdateEndPoints();
    // The elements at both ends forget this one; both ends become 0.
    virtual void DetachFromNeighbours();
    // The elements at both ends move by (dx, dy).
    virtual void MoveConnectedElements(int dx, int dy);
    // 3 x 3 squares at the corners of the rectangle: top-left, top-right, bottom-left,
    // bottom-right.
    virtual void DrawSelectionHandles(Canvas* dc);
    // Buses: the loading-direction factors go to the first attached generator and load
    // (KaBus::SetDirections overrides it); nothing for every other element.
    virtual void SetDirections(const BusDirection* d);

    // ---- non-virtual helpers ----
    // Squared distance from p to the segment a-b (64-bit), nearest point written; the
    // nearest point's coordinates round to nearest with exact halves going down.
    static std::int64_t DistanceToSegment(const POINT* a, const POINT* b, const POINT* p,
                                          POINT* nearest);
    // Line colour := c; the pen takes it, and for buses the brush too.
    void SetColor(COLORREF c);
    // Every label gets the owner's label font and label colour.
    void ApplyLabelFonts();

    // After loading: label flags as long as the labels, the selected label a real one, and
    // label fonts within sane sizes (a document may carry anything). The model calls it for
    // every loaded element before giving it its owner.
    void SanitizeLoadedState();
    // The font with height, width, weight, escapement and orientation brought within the
    // bounds a loaded label (or the model's label font) may have.
    static LOGFONT BoundedFont(LOGFONT font);

    // ---- state for the classes, the model and the tests ----
    PowerSystem* GetOwner() const { return m_owner; }
    int GetListKind() const { return m_listKind; }
    const Pen& GetPen() const { return m_pen; }
    const Brush& GetBrush() const { return m_brush; }
    bool IsSelected() const { return m_selected; }
    int GetSelectedLabel() const { return m_selectedLabel; }
    std::uint8_t GetSideFlag() const { return m_sideFlag; }
    void SetSideFlag(std::uint8_t flag) { m_sideFlag = flag ? 1 : 0; }
    int GetLabelCount() const { return m_labelCount; }
    const POINT& GetEnd(int end) const { return m_ends[end == 0 ? 0 : 1]; }
    std::size_t GetLabelTotal() const { return m_labels.size(); }
    // Label i, or null when there is no such label.
    PrimitiveText* GetLabel(std::size_t i) const;
    const LabelFlags& GetLabelFlags() const { return m_labelVisible; }

protected:
    // Selects the first label that holds p (hidden ones included) and deselects the others;
    // false, and no label selected, when none holds it.
    bool SelectLabelAt(const POINT* p);
    // Deletes every label and its flag.
    void ClearLabels();
    // Appends a label with its top-left corner at p and its visibility flag; returns it.
    PrimitiveText* AppendLabel(const POINT* p, std::uint8_t visible);
    // Keeps the flags as long as the labels: missing flags hide, surplus flags go, and a
    // selected label that does not exist is cleared. Classes that rebuild their labels after
    // reading call it.
    void ReconcileLabelFlags();
    // The owner's repaint area gets r (inflated by 1 pixel); nothing without an owner.
    void InvalidateRect(const RECT& r);

    Pen m_pen;
    Brush m_brush;
    COLORREF m_lineColor = 0;
    POINT m_center{};
    std::string m_name;
    int m_listKind = 0;
    PowerSystem* m_owner = nullptr;
    POINT m_ends[2] = {};
    int m_connectedIds[2] = {0, 0};
    RECT m_rect{};
    std::int8_t m_inService = 1;
    int m_id = 0;
    std::vector<std::unique_ptr<PrimitiveText>> m_labels;
    LabelFlags m_labelVisible;
    std::int8_t m_selectedLabel = -1;
    std::uint8_t m_sideFlag = 0;
    bool m_selected = false;
    bool m_userFlag = true;
    // Number of labels the line family writes in its record.
    int m_labelCount = 0;
};

}  // namespace orv
