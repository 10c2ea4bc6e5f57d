// The network model behind one diagram document. It owns every element in twelve element
// lists, keeps the settings new elements take, draws the diagram, computes its extent,
// collects the area an edit disturbed and flushes it to the attached view, and is the one
// object through which the rest of the program reaches the network.
//
// Faces: IPowerSystem (the interface every other part uses), the record cursor over buses
// and branches (GetRecordCursor), and a small serialisable-object face (GetRuntimeClass,
// Serialize, SelectElementList, GetBaseMVA, WriteElementCDF).
//
// The implementation is split by subject: PowerSystem.cpp (lists, ids, naming, lookups,
// searches, drawing, extent, repaint area, settings, requests), PowerSystemEdit.cpp
// (editing), PowerSystemFile.cpp (document file), PowerSystemRecords.cpp (record cursor),
// PowerSystemRemote.cpp (remote mode), PowerSystemCdf.cpp (IEEE CDF writer),
// PowerSystemAnalysis.cpp (solving, analyses, reports). Each element's share of these
// subjects lives with the element in model/elements/.
#pragma once

#include "model/ElementKind.h"
#include "model/ElementList.h"
#include "model/IPowerSystem.h"
#include "model/elements/FontSetting.h"
#include "platform/gdi/WinTypes.h"
#include "platform/solver/IRecordCursor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace orv {

class KaElement;

namespace solver {
class ISolver;
}

// The list kind of an element kind: 2 folds to 1, 11 and 12 to 10, 14 to 13; others stay.
int ListKindOf(int elementKind);

// The bus number of records and reports: the id shifted right by 8, as an unsigned value.
inline std::int32_t BusNumberOf(std::int32_t id) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(id) >> 8);
}

class PowerSystem final : public IPowerSystem {
public:
    // The object face's runtime class: name "PowerSystem", schema 0, default creation.
    struct RuntimeClass {
        const char* className;
        unsigned schema;
        PowerSystem* (*create)();
    };
    static const RuntimeClass kRuntimeClass;

    static constexpr double kBaseMVA = 100.0;
    static constexpr int kListCount = 12;
    // Largest number drawn for the upper bits of an element id.
    static constexpr int kMaxIdNumber = 32767;
    // Reach of the nearest-element search (squared pixels).
    static constexpr std::int64_t kGeneratorReach = 226;  // strictly below
    static constexpr std::int64_t kElementReach = 50;     // at or below

    PowerSystem();
    PowerSystem(const PowerSystem&) = delete;
    PowerSystem& operator=(const PowerSystem&) = delete;

    // ---- object face ----
    const RuntimeClass* GetRuntimeClass() const { return &kRuntimeClass; }
    // The list of a kind, remembered as the enumeration (position 0); null like
    // GetElementList for kinds outside the table.
    ElementList* SelectElementList(int kind);
    double GetBaseMVA() const { return kBaseMVA; }
    // False for a null element, else the element's IEEE CDF card.
    bool WriteElementCDF(IKaElement* element, std::string& card);

    // ---- IPowerSystem ----
    bool ComputeSensitivityByPerturbation(const char* outputPath, int mode) override;
    bool ComputeBusSensitivityFactors(int busId, const char* dVdQPath, const char* dThetadPPath,
                                      int* flags) override;
    bool ComputeLineCurrentSensitivity(int branchId, const char* outputPath) override;
    void SetPVOutputFile(const char* path) override;
    const char* GetPVOutputFile() override;
    void SetBusDirections(const BusDirection* d) override;
    bool OnEditEvent(int event, int tool, unsigned flags, POINT* point, IViewHost* view) override;
    void ParseRemoteResultLine(const std::string& line) override;
    int Solve(const char* inputPath, const char* outputPath, int option) override;
    int SolvePV(const char* outputPath, bool showOnDiagram, double stopLoad) override;
    IKaElement* GetElementById(int id) override;
    COLORREF GetFontColor() override { return m_fontColor; }
    void SetFontColor(COLORREF color) override { m_fontColor = color; }
    void SetLineColor(COLORREF color) override { m_lineColor = color; }
    COLORREF GetLineColor() override { return m_lineColor; }
    void SetLabelLogFont(const LOGFONT* font) override;
    LOGFONT* GetLabelLogFont() override { return &m_labelFont; }
    int GetLineWidth() override { return m_lineWidth; }
    void SetLineWidth(int width) override { m_lineWidth = width; }
    const LOGFONT* GetLabelFont() override { return &m_symbolFont; }
    COLORREF GetBackgroundColor() override { return m_backgroundColor; }
    void SetBackgroundColor(COLORREF color) override;
    void Serialize(Archive& ar) override;
    bool ExportCDF(const char* path) override;
    bool IsAvailable() override { return true; }
    void SetRemoteMode(bool on) override;
    void AttachView(IViewHost* view, int unused) override;
    void AddRef() override;
    void Release() override;
    void Draw(Canvas* dc) override;
    void CancelEdit() override;
    void SetMessageBase(unsigned base) override { m_messageBase = base; }
    void GetExtent(RECT* r) override;
    solver::IRecordCursor* GetRecordCursor() override;
    IDBReport* CreateTransferReport(solver::IRecordCursor* store, const char* title,
                                    int unused) override;
    IDBReport* CreateLoadFlowReport(const char* title, int unused) override;
    TransferResults* ComputeTransferCapability(double* transfer, int* criticalLine,
                                               double* maxLoading, int sourceBusId,
                                               int destinationBusId, double step,
                                               double stopLimit, const char* voltagePath,
                                               const char* anglePath, const char* reactivePath,
                                               const char* loadingPath) override;

    // ---- used by the elements and the rest of the model ----
    bool IsRemoteMode() const { return m_remote; }
    int GetReferenceCount() const { return m_refCount; }
    IViewHost* GetView() const { return m_view; }
    unsigned GetMessageBase() const { return m_messageBase; }

    // With a rectangle: normalised, inflated (by 1 pixel each way without inflate) and added
    // to the repaint area. Without one: flushes the area to the view (the whole view when
    // nothing was collected) and empties it. Nothing while no view is attached.
    void InvalidateElementRect(const RECT* rect, const SIZE* inflate);
    const RECT& GetDirtyRect() const { return m_dirtyRect; }
    // Invalidates the whole view with background erase (nothing without a view).
    void RepaintView();

    // The requests to the view; without a view the answer is "cancelled" (0 for the
    // properties, -1 for the format).
    // Properties dialog of an element; extra: 0, or the transformer kind of the line family.
    // 1 when the user accepted.
    std::intptr_t RequestElementProperties(IKaElement* element, std::intptr_t extra);
    // Format dialog; the view edits fonts in place. The new line colour, or -1.
    std::intptr_t RequestElementFormat(IKaElement* element, FontSettingList* fonts);
    // Sends a command text to the remote solver (remote mode).
    void PostRemoteCommand(const std::string& text);
    // Switching command of the current element (remote mode).
    void SendSwitchCommand();

    // ---- lists, ids, searches ----
    // The list of a list kind (1, 3-10, 13, 15, 16, 17); any other kind shows a message
    // and gives null.
    ElementList* GetElementList(int kind);
    // Silent form of GetElementList for lookups by id (ids may come from a file).
    ElementList* FindElementList(int kind) const;
    // A fresh id of the list kind: a 15-bit number (0 counts as 1) shifted left by 8, OR
    // the kind (element kinds 2, 11, 12 and 14 take their list kind). 0 (after a message)
    // when the kind has no list or every id of it is taken: the element is not to be placed.
    int MakeUniqueElementId(int kind);
    // Replaces the 15-bit generator by a source of numbers 0..32767 (reproducible runs and
    // tests); an empty function restores the generator.
    void SetElementIdSource(std::function<int()> draw);
    // Counts, names and files a newly placed element whose id is set. False (after a message)
    // when its list kind has no list or its id is taken: the caller still owns the element.
    bool AddElement(IKaElement* element);
    void RemoveElementById(int id);
    // First element of the list in ascending id order whose HitTest accepts the point.
    bool FindElementAt(const POINT* point, int kind, IKaElement** out);
    // First element in ascending id order within reach of the point (see the reach
    // constants), with the nearest point and its id.
    bool FindNearestElement(const POINT* point, int kind, POINT* nearest, int* id);
    // Resumable search for an element of the kind with a free end at the bar: *position 0
    // starts over; each hit gives the element and its end (0 or -1) and leaves *position
    // where the next call goes on; the end gives false and *position 0.
    bool FindElementEndAt(int* position, int kind, const RECT* bar, IKaElement** out, int* end);
    // The first element attached to the bus whose list kind is kind; for kind 10 the line
    // must also hold endId at one of its ends.
    IKaElement* FindAttachedElement(IKaElement* bus, int kind, int endId);
    // First element of the kind's list, in ascending id order, with exactly this name.
    IKaElement* FindElementByName(const std::string& name, int kind);
    // The element of targetId connects id at the point; false when there is no such element.
    bool ConnectToElement(int targetId, int id, const POINT* point);
    // Hit test of every list in the selection order; the editing state machine.
    bool SelectElementAt(const POINT* point);
    // Loading: every element of the list gets the model as owner and refreshes its labels.
    void AttachListAfterLoad(ElementList& list);
    // The label font record of the document file.
    void SerializeLogFont(Archive& ar);

    // ---- counts (names continue from them; the document stores some) ----
    int GetBusCount() const { return m_busCount; }
    int GetLineCount() const { return m_lineCount; }
    int GetElementCount() const { return m_elementCount; }
    int GetFreeLineCount() const { return m_freeLineCount; }
    int GetFreeTextCount() const { return m_freeTextCount; }

    // ---- editing state (the editing state machine) ----
    enum EditState : int {
        kStateNothingSelected = 0,
        kStateIdle = 1,
        kStatePlacing = 2,
        kStateSelected = 3,
        kStateDragging = 4,
    };
    IKaElement* GetCurrentElement() const { return m_currentElement; }
    int GetEditState() const { return m_editState; }
    // An element is selected (selected or being dragged), not merely left current.
    bool HasSelectedElement() const {
        return m_currentElement != nullptr &&
               (m_editState == kStateSelected || m_editState == kStateDragging);
    }

private:
    class RecordCursor final : public solver::IRecordCursor {
    public:
        explicit RecordCursor(PowerSystem& model) : m_model(model) {}
        int Reset() override;
        bool Next(void* record) override;
        int GetCount() override;
        bool SetCursor(int snapshot) override;
        void Select(int set, int filter) override;
        // The model's cursor lives as long as the model: nothing to do.
        void Release() override {}

    private:
        PowerSystem& m_model;
    };

    ~PowerSystem() override;

    // The twelve lists in field order.
    std::array<ElementList*, kListCount> AllLists();
    int DrawIdNumber();
    void ShowMessage(const std::string& text);

    // The edit events, one handler each (PowerSystemEdit.cpp).
    bool OnPress(int tool, unsigned flags, const POINT& p);
    bool PlaceBus(int tool, const POINT& p);
    bool PlaceDevice(int tool, const POINT& p);
    bool PlaceLine(int tool, unsigned flags, const POINT& p);
    bool OnRelease();
    bool OnRightRelease(int tool, unsigned flags, const POINT& p);
    bool OnDoubleClick(unsigned flags, const POINT& p);
    bool OnMove(unsigned flags, const POINT& p);
    bool OnKey(unsigned key);
    bool OnSwitch();
    bool OnDisconnect();
    bool OnDelete();
    bool OnProperties();
    bool OnFormat();
    // Files a placed element; an element the model cannot take is given up again.
    bool FilePlacedElement(KaElement* element);
    // Removes the current element, or hides its selected label, and ends the edit.
    void DeleteCurrentElement();

    // Counts, in the order of the document's settings.
    int m_generatorCount = 0;
    int m_busCount = 0;
    int m_lineCount = 0;
    int m_elementCount = 0;
    int m_loadCount = 0;
    int m_shuntCount = 0;
    int m_capacitorCount = 0;
    int m_reactorCount = 0;
    int m_syncCompensatorCount = 0;
    int m_svcCount = 0;
    int m_freeLineCount = 0;
    int m_freeTextCount = 0;
    bool m_remote = false;
    int m_refCount = 0;
    LOGFONT m_symbolFont;

    // The twelve lists, in this order.
    ElementList m_buses;
    ElementList m_lines;
    ElementList m_generators;
    ElementList m_syncCompensators;
    ElementList m_svcs;
    ElementList m_loads;
    ElementList m_shunts;
    ElementList m_capacitors;
    ElementList m_varBanks;
    ElementList m_reactors;
    ElementList m_freeLines;
    ElementList m_freeTexts;

    std::map<std::string, int> m_busNameMap;    // remote mode: bus name to bus id
    std::map<int, int> m_busNumberMap;          // remote results: server number to bus id

    // Record-cursor state.
    int m_cursorPosition = 0;
    int m_currentSet = 0;
    int m_selectedSet = 0;
    int m_filter = 0;
    RecordCursor m_recordCursor{*this};

    // Enumeration kept by SelectElementList.
    ElementList* m_enumList = nullptr;
    int m_enumPosition = 0;
    int m_enumKind = kKindBase;

    unsigned m_messageBase = 0;
    int m_resultSection = -1;
    COLORREF m_fontColor = 0x000000;
    COLORREF m_lineColor = 0x000000;
    LOGFONT m_labelFont;
    COLORREF m_backgroundColor = 0xFFFFFF;
    RECT m_dirtyRect{};
    int m_lineWidth = 0;
    POINT m_lastPoint{};
    solver::ISolver* m_solver = nullptr;
    IViewHost* m_view = nullptr;
    IKaElement* m_currentElement = nullptr;
    int m_editState = kStateIdle;
    std::string m_pvOutputPath;

    // Element ids: a 15-bit generator of our own, or a replacement source.
    std::uint64_t m_idState = 0;
    std::function<int()> m_idSource;
};

}  // namespace orv
