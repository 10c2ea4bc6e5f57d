// The interface of every diagram element. Elements never hold pointers to each other:
// each end holds the id of the element attached there (0 = free end, -1 = an end that
// takes no connection) and the owner model looks ids up (PowerSystem::GetElementById).
#pragma once

#include "platform/gdi/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

class Archive;
class Canvas;
class PowerSystem;

// The label-visible flags of an element, one byte per label.
using LabelFlags = std::vector<std::uint8_t>;

class IKaElement {
public:
    // ---- pen, labels and data ----
    virtual int GetLineWidth() = 0;
    virtual void SetLineWidth(int width) = 0;
    // Rebuilds the label texts from the name and the data; values (or null) as per class.
    virtual void RefreshLabels(const double* values) = 0;
    // Writes the first double of the data block and the label-visible flags; classes without
    // data leave both untouched, so callers set them to null first.
    virtual void GetDataAndLabelFlags(double** data, LabelFlags** flags) = 0;
    virtual double* GetData() = 0;
    // Sends the element's change command to the remote solver (remote mode only).
    virtual void SendChangeCommand() = 0;
    // The name's characters; stays valid until the name changes.
    virtual char* GetNameBuffer() = 0;
    virtual void SetBarLength(int length) = 0;
    virtual int GetBarLength() = 0;
    virtual bool IsRemoteMode() = 0;
    // Name of the element at end 0 or 1; null for any other end, a free end or an unknown id.
    virtual char* GetConnectedName(int end) = 0;
    // The list kind; exact = true lets transformers answer 11 or 12.
    virtual int GetType(bool exact) = 0;
    virtual COLORREF GetColor() = 0;
    virtual void SetName(const std::string& name) = 0;
    // Fills the element's solver record into an area of at least sizeof(SolverRecordArea);
    // false when the element gives none.
    virtual bool FillSolverRecord(void* record) = 0;
    virtual std::string& GetName() = 0;
    // Appends the elements at end 0 and end 1 (buses: their neighbouring buses).
    virtual void GetConnectedElements(std::vector<IKaElement*>& out) = 0;
    virtual int GetID() = 0;
    virtual IKaElement* FindElement(int id) = 0;
    virtual double GetBaseMVA() = 0;
    virtual int IsInService() = 0;
    virtual void Serialize(Archive& ar) = 0;
    // The class tag written before the element in the document (18 for the base).
    virtual int GetClassType() = 0;
    virtual void SetInService(bool on) = 0;
    // The two connected ids, end 0 first.
    virtual int* GetConnectionIds() = 0;
    virtual void SetOwner(PowerSystem* owner) = 0;
    // Formats the element's IEEE CDF card into card; swing (when given) is set to 1 by the
    // swing bus. False when the element writes no card or cannot be written.
    virtual bool WriteCDFRecord(std::string& card, int* swing) = 0;

    // ---- editing ----
    virtual bool EditProperties() = 0;
    virtual bool EditFormat() = 0;
    virtual void DisconnectAll() = 0;
    // True when the element itself is to be deleted; false when a selected label was hidden.
    virtual bool DeleteSelectedLabel() = 0;
    virtual void SetSelected(bool on) = 0;
    virtual bool HitTest(const POINT* p) = 0;
    virtual bool AutoConnect() = 0;
    // Whether a free end lies within reach of the vertical edges of bar; *end := 0 or -1.
    virtual bool HitTestFreeEnd(const RECT* bar, int* end) = 0;
    virtual void MoveConnectionPoint(int id, const POINT* delta) = 0;
    virtual bool Connect(int id, const POINT* point) = 0;
    virtual void Disconnect(int id) = 0;
    virtual void Draw(Canvas* dc) = 0;
    virtual void SetFillColor(COLORREF color) = 0;
    // 0 gives end 0, 1 or -1 end 1; an id held by an end gives that end.
    virtual POINT* GetConnectionPoint(int endOrId) = 0;
    virtual void SetConnectionPoint(const POINT* p, int end) = 0;
    virtual RECT* GetBoundingRect() = 0;
    // Placement of elements laid down in several steps (lines); false when placed at once.
    virtual bool OnPlacementEvent(int event, int flags, const POINT* p) = 0;
    virtual void Move(int dx, int dy) = 0;
    virtual bool GetUserFlag() = 0;
    virtual void SetUserFlag(std::uint8_t flag) = 0;
    virtual void SetID(int id) = 0;
    virtual POINT* GetCenter() = 0;
    // Squared distance (64-bit) from p to the element, nearest point written.
    virtual std::int64_t DistanceTo(const POINT* p, POINT* nearest) = 0;
    // The bounding rectangle united with every label's rectangle, shown or hidden.
    virtual RECT* GetFullRect(RECT* out) = 0;
    // Whether drawing the element may touch the box (a label not yet measured always may).
    virtual bool MayDrawInto(const RECT& box) = 0;

    // ---- lifetime ----
    virtual ~IKaElement() = default;
    // Deletes the element through its virtual destructor.
    virtual void Delete() = 0;
};

}  // namespace orv
