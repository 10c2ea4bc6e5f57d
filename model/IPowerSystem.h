// The interface through which the document, the view, the dialogs and the analyses reach
// the network model. Reference counted: CreatePowerSystemModel returns a model with a count
// of 0; the owner takes a reference with AddRef and gives it up with Release.
#pragma once

#include "platform/gdi/WinTypes.h"

#include <cstdint>
#include <string>

namespace orv {

class Archive;
class Canvas;
class IDBReport;
class IKaElement;
class IViewHost;
class TransferResults;

namespace solver {
class IRecordCursor;
}

// One bus's loading-direction factors for a PV-curve run. A factor whose flag is clear
// carries no meaning.
struct BusDirection {
    std::uint8_t hasGenerator = 0;  // kPgen valid
    std::uint8_t hasLoad = 0;       // kPload and kQload valid
    std::int32_t busId = 0;         // element id of the bus
    double kPgen = 0.0;
    double kPload = 0.0;
    double kQload = 0.0;
};

// Edit events of the view: the event argument of IPowerSystem::OnEditEvent.
enum EditEvent : int {
    kEventPress = 0,
    kEventRelease = 1,
    kEventRightRelease = 2,
    kEventDoubleClick = 3,
    kEventMove = 4,
    kEventCancel = 5,
    kEventKey = 6,
    kEventSwitch = 7,
    kEventDisconnect = 8,
    kEventDelete = 9,
    kEventProperties = 10,
    kEventFormat = 11,
};

class IPowerSystem {
public:
    // ---- analyses ----
    // mode 0: bus angles to active injections; 1: bus voltages to reactive injections.
    virtual bool ComputeSensitivityByPerturbation(const char* outputPath, int mode) = 0;
    // flags: bit 0 the dV/dQ list was written, bit 1 the dTheta/dP list.
    virtual bool ComputeBusSensitivityFactors(int busId, const char* dVdQPath,
                                              const char* dThetadPPath, int* flags) = 0;
    virtual bool ComputeLineCurrentSensitivity(int branchId, const char* outputPath) = 0;
    // Path of the PV-curve output file, stored in the document; null empties it.
    virtual void SetPVOutputFile(const char* path) = 0;
    virtual const char* GetPVOutputFile() = 0;
    // Hands the factors to the bus of d->busId; an id that names no bus does nothing.
    virtual void SetBusDirections(const BusDirection* d) = 0;

    // ---- editing ----
    // One edit event of the view (diagram point); true when the model changed.
    virtual bool OnEditEvent(int event, int tool, unsigned flags, POINT* point,
                             IViewHost* view) = 0;
    // One line of results from the remote solver.
    virtual void ParseRemoteResultLine(const std::string& line) = 0;

    // ---- solving ----
    virtual int Solve(const char* inputPath, const char* outputPath, int option) = 0;
    virtual int SolvePV(const char* outputPath, bool showOnDiagram, double stopLoad) = 0;

    // ---- elements and settings ----
    // Null for 0, -1 and ids that name no element.
    virtual IKaElement* GetElementById(int id) = 0;
    virtual COLORREF GetFontColor() = 0;
    // Label colour of elements created later.
    virtual void SetFontColor(COLORREF color) = 0;
    // Pen colour of elements created later.
    virtual void SetLineColor(COLORREF color) = 0;
    virtual COLORREF GetLineColor() = 0;
    virtual void SetLabelLogFont(const LOGFONT* font) = 0;
    // The model's own label font record; callers may change it in place.
    virtual LOGFONT* GetLabelLogFont() = 0;
    virtual int GetLineWidth() = 0;
    // Pen width of elements created later.
    virtual void SetLineWidth(int width) = 0;
    // The symbol font (Arial, height -14) that Draw selects.
    virtual const LOGFONT* GetLabelFont() = 0;
    virtual COLORREF GetBackgroundColor() = 0;
    // Also the fill of every existing bus, line, generator, compensator, load, shunt,
    // capacitor and reactor.
    virtual void SetBackgroundColor(COLORREF color) = 0;

    // ---- files ----
    // Writes or reads the whole document; a bad document raises ArchiveError.
    virtual void Serialize(Archive& ar) = 0;
    virtual bool ExportCDF(const char* path) = 0;

    // ---- model and view ----
    virtual bool IsAvailable() = 0;
    virtual void SetRemoteMode(bool on) = 0;
    // The view the model draws on and sends its requests to; null detaches.
    virtual void AttachView(IViewHost* view, int unused) = 0;
    virtual void AddRef() = 0;
    // At a count of 0 or below the model deletes itself and every element.
    virtual void Release() = 0;
    // Draws every element (nothing while no view is attached).
    virtual void Draw(Canvas* dc) = 0;
    virtual void CancelEdit() = 0;
    // First request number; the view passes WM_USER + 1.
    virtual void SetMessageBase(unsigned base) = 0;
    // Unites the full rectangle of every element into *r.
    virtual void GetExtent(RECT* r) = 0;
    // The model's record cursor over buses and branches; it lives as long as the model.
    virtual solver::IRecordCursor* GetRecordCursor() = 0;

    // ---- reports and transfer capability ----
    // Null unless the store holds at least two snapshots.
    virtual IDBReport* CreateTransferReport(solver::IRecordCursor* store, const char* title,
                                            int unused) = 0;
    virtual IDBReport* CreateLoadFlowReport(const char* title, int unused) = 0;
    // A new result store owned by the caller, or null.
    virtual TransferResults* ComputeTransferCapability(
        double* transfer, int* criticalLine, double* maxLoading, int sourceBusId,
        int destinationBusId, double step, double stopLimit, const char* voltagePath,
        const char* anglePath, const char* reactivePath, const char* loadingPath) = 0;

protected:
    // The model is deleted only by Release.
    virtual ~IPowerSystem() = default;
};

// A new model with a reference count of 0, or null when it cannot be created.
IPowerSystem* CreatePowerSystemModel();

}  // namespace orv
