// The model's core: lists, ids, naming, lookups, searches, drawing, extent, the repaint
// area, settings and the requests to the view.
#include "model/PowerSystem.h"

#include "model/INotifier.h"
#include "model/IViewHost.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaElement.h"
#include "platform/gdi/Canvas.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace orv {

namespace {

// The model comes back with a reference count of 0, and an exception from the constructor passes
// through to the caller, whereas CreatePowerSystemModel turns one into null.
PowerSystem* CreateDefaultModel() {
    return new PowerSystem();
}

// splitmix64: a small generator of our own; the ids take 15 bits of it.
std::uint64_t NextState(std::uint64_t& state) {
    // The state only ever advances by a fixed odd constant, so it passes through all 64-bit values
    // before it repeats, and any seed works, 0 included. The shifts and multiplications below
    // scramble a copy and are not fed back into the state.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t ClockSeed() {
    // The seconds alone would give two models created within the same second the same id sequence;
    // the steady clock's ticks are mixed in to set them apart.
    const auto seconds = static_cast<std::uint64_t>(std::time(nullptr));
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    return seconds ^ (ticks << 1);
}

// Callers add or subtract in 64 bits and narrow here, so a coordinate at the edge sticks instead
// of wrapping: -2147483648 - 1 becomes -2147483648, not a large positive number.
std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Drawing order: buses cover the ends of lines and devices; annotations lie on top.
constexpr int kDrawOrder[PowerSystem::kListCount] = {10, 4, 5, 6, 3, 7, 8, 16, 9, 1, 13, 15};

// Lists whose elements take the background colour as their fill.
constexpr int kFilledByBackground[] = {1, 10, 4, 5, 6, 3, 7, 8, 9};

// Destruction order: free texts first, buses last.
constexpr int kDestructionOrder[PowerSystem::kListCount] = {15, 13, 9, 16, 8, 7, 3, 6, 5, 4, 10, 1};

// The bus classes are the only ones with the class tags 1 and 2.
KaBus* AsBus(IKaElement* element) {
    if (element == nullptr)
        return nullptr;
    // The static_cast below is valid only because the tag has been checked first; another element
    // class carrying tag 1 or 2 would break it.
    const int tag = element->GetClassType();
    return tag == kKindVerticalBus || tag == kKindHorizontalBus ? static_cast<KaBus*>(element)
                                                                 : nullptr;
}

}  // namespace

const PowerSystem::RuntimeClass PowerSystem::kRuntimeClass = {"PowerSystem", 0, &CreateDefaultModel};

// Kinds without a list pass through unchanged, so a caller still has to check the list it looks
// up. Kind 17 is not folded to 16 although both live in m_varBanks: their ids stay distinct in the
// low byte.
int ListKindOf(int elementKind) {
    switch (elementKind) {
    case kKindHorizontalBus:
        return kKindVerticalBus;
    case kKindFixedTapTransformer:
    case kKindRegulatingTransformer:
        return kKindLine;
    case kKindArrowedLine:
        return kKindFreeLine;
    default:
        return elementKind;
    }
}

IPowerSystem* CreatePowerSystemModel() {
    try {
        // The new model starts with a count of 0, so the caller takes its reference with AddRef.
        // No exception leaves this function; a failed construction shows as null.
        return new PowerSystem();
    } catch (...) {
        return nullptr;
    }
}

// ---- construction and destruction ----

PowerSystem::PowerSystem()
    : m_symbolFont(MakeLogFont(-14, "Arial")),
      m_labelFont(MakeLogFont(-11, "Arial", FW_NORMAL)),
      m_idState(ClockSeed()) {
    m_labelFont.lfQuality = PROOF_QUALITY;
    m_labelFont.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;  // 18
}

PowerSystem::~PowerSystem() {
    m_currentElement = nullptr;
    // Cleared before the lists are emptied: InvalidateElementRect, RepaintView and the requests
    // all return early without a view, so an element calling them while it is being deleted does
    // not reach the window.
    m_view = nullptr;
    m_busNameMap.clear();
    m_busNumberMap.clear();
    m_pvOutputPath.clear();
    // Devices and lines go before the buses, so they detach from buses that still exist;
    // every list is emptied while all the others can still be searched.
    for (int kind : kDestructionOrder) {
        if (ElementList* list = FindElementList(kind))
            list->DeleteAll();
    }
}

void PowerSystem::AddRef() {
    ++m_refCount;
}

void PowerSystem::Release() {
    // The count starts at 0, so a Release without an earlier AddRef gives -1 and also destroys the
    // model. The destructor is private, which makes this the way to end a model's life; the caller
    // must not touch the pointer after its last Release.
    if (--m_refCount <= 0)
        delete this;
}

void PowerSystem::AttachView(IViewHost* view, int) {
    // Only the plain pointer is kept. The view must outlive its attachment, and passing null
    // detaches it.
    m_view = view;
}

void PowerSystem::ShowMessage(const std::string& text) {
    Notify(text);
}

// ---- object face ----

ElementList* PowerSystem::SelectElementList(int kind) {
    // Kind and position are stored even when the kind has no list; the remembered list is then
    // null, after the message from GetElementList.
    m_enumKind = kind;
    m_enumPosition = 0;
    m_enumList = GetElementList(kind);
    return m_enumList;
}

bool PowerSystem::WriteElementCDF(IKaElement* element, std::string& card) {
    if (element == nullptr)
        return false;
    return element->WriteCDFRecord(card, nullptr);
}

// ---- settings ----

void PowerSystem::SetPVOutputFile(const char* path) {
    m_pvOutputPath = path ? path : "";
}

const char* PowerSystem::GetPVOutputFile() {
    // The pointer belongs to m_pvOutputPath and holds only until the next SetPVOutputFile or the
    // end of the model; it is never null, since an unset path is an empty string.
    return m_pvOutputPath.c_str();
}

void PowerSystem::SetLabelLogFont(const LOGFONT* font) {
    if (font == nullptr)
        return;
    m_labelFont = *font;
    // The caller's face name may fill the whole array without a terminator; forcing one keeps
    // later string reads inside the field, at the cost of the last character of such a name.
    m_labelFont.lfFaceName[LF_FACESIZE - 1] = '\0';
}

void PowerSystem::SetBackgroundColor(COLORREF color) {
    // Elements already in the listed kinds get the new fill at once. No repaint is requested here,
    // so the caller has to ask for one.
    m_backgroundColor = color;
    for (int kind : kFilledByBackground) {
        // The list is used without a null check, which holds because each kind in the table has a
        // case in FindElementList; a kind added there needs one as well.
        const ElementList* list = FindElementList(kind);
        for (const auto& [id, element] : *list)
            element->SetFillColor(color);
    }
}

void PowerSystem::SetBusDirections(const BusDirection* d) {
    if (d == nullptr)
        return;
    // The buses answer through the base's virtual operation; every other element ignores it.
    if (auto* element = dynamic_cast<KaElement*>(GetElementById(d->busId)))
        element->SetDirections(d);
}

// ---- lists and ids ----

ElementList* PowerSystem::FindElementList(int kind) const {
    // Const searches need the same lookup, so one const function serves both; the lists it hands
    // out can still be changed by the caller.
    auto* self = const_cast<PowerSystem*>(this);
    switch (kind) {
    case 1: return &self->m_buses;
    case 3: return &self->m_loads;
    case 4: return &self->m_generators;
    case 5: return &self->m_syncCompensators;
    case 6: return &self->m_svcs;
    case 7: return &self->m_shunts;
    case 8: return &self->m_capacitors;
    case 9: return &self->m_reactors;
    case 10: return &self->m_lines;
    case 13: return &self->m_freeLines;
    case 15: return &self->m_freeTexts;
    // Both kinds share one list. Their ids cannot collide, as the kind sits in the low byte:
    // number 5 gives 1296 for kind 16 and 1297 for kind 17.
    case 16:
    case 17: return &self->m_varBanks;
    default: return nullptr;
    }
}

ElementList* PowerSystem::GetElementList(int kind) {
    ElementList* list = FindElementList(kind);
    if (list == nullptr)
        ShowMessage("PowerSystem::GetElementList nije zavrsen");
    return list;
}

void PowerSystem::SetElementIdSource(std::function<int()> draw) {
    m_idSource = std::move(draw);
}

int PowerSystem::DrawIdNumber() {
    // Shifting a 64-bit value right by 49 leaves the top 15 bits, 0 to 32767. The mask below
    // matters for a replacement source, whose larger or negative numbers would otherwise spill out
    // of the id's number part.
    int r = m_idSource ? m_idSource() : static_cast<int>(NextState(m_idState) >> 49);
    r &= kMaxIdNumber;
    return r == 0 ? 1 : r;
}

int PowerSystem::MakeUniqueElementId(int kind) {
    // Element kinds that share a list kind draw from it (2 as 1, 11 and 12 as 10, 14 as 13).
    kind = ListKindOf(kind);
    const ElementList* list = GetElementList(kind);
    if (list == nullptr)
        return 0;
    // The kind fills the low 8 bits, which is how GetElementById finds the list again: number 5 of
    // kind 10 gives 5 * 256 + 10 = 1290, and 1290 & 0xFF is 10.
    auto idOf = [kind](int number) { return (number << 8) | kind; };
    // Random draws first; a crowded list then gets an ordered scan from the last draw, so the
    // search ends even when every id is taken.
    constexpr int kDraws = 100;
    int number = 1;
    for (int i = 0; i < kDraws; ++i) {
        number = DrawIdNumber();
        if (list->Find(idOf(number)) == nullptr)
            return idOf(number);
    }
    for (int step = 1; step <= kMaxIdNumber; ++step) {
        // Steps through 1 to 32767 and wraps without ever producing 0: after 32767 the next
        // candidate is 32767 % 32767 + 1 = 1. The last step comes back to the starting number, so
        // each number is tried once.
        const int candidate = (number - 1 + step) % kMaxIdNumber + 1;
        if (list->Find(idOf(candidate)) == nullptr)
            return idOf(candidate);
    }
    ShowMessage("No element id of this kind is free: the element cannot be placed.");
    return 0;
}

bool PowerSystem::AddElement(IKaElement* element) {
    if (element == nullptr)
        return false;
    const int kind = element->GetType(false);
    // The silent lookup is used because this method shows its own message; GetElementList would
    // add a second one.
    ElementList* list = FindElementList(kind);
    if (list == nullptr) {
        ShowMessage("PowerSystem::AddElement nije zavrsen");
        return false;
    }
    if (list->Find(element->GetID()) != nullptr) {
        ShowMessage("The element id is already taken: the element cannot be placed.");
        return false;
    }

    // Counting starts only after both refusals, so a rejected element leaves the counts and its
    // name untouched. RemoveElementById does not lower the counts, so after Bus3 is removed the
    // next bus placed is Bus4.
    ++m_elementCount;
    switch (kind) {
    case 1:
        ++m_busCount;
        element->SetName(Format("Bus%d", m_busCount));
        break;
    case 3: ++m_loadCount; break;
    case 4: ++m_generatorCount; break;
    case 5: ++m_syncCompensatorCount; break;
    case 6: ++m_svcCount; break;
    case 7: ++m_shuntCount; break;
    case 8: ++m_capacitorCount; break;
    case 9: ++m_reactorCount; break;
    case 10:
        ++m_lineCount;
        element->SetName(Format("Line%d", m_lineCount));
        break;
    case 13:
        ++m_freeLineCount;
        element->SetName(Format("Coridoe Line %d", m_freeLineCount));
        break;
    case 15:
        ++m_freeTextCount;
        element->SetName(Format("Free Text %d", m_freeTextCount));
        break;
    case 16: ++m_capacitorCount; break;
    case 17: ++m_reactorCount; break;
    default: break;
    }
    // The element is filed under its id, while later lookups choose the list from the id's low
    // byte. That byte must therefore lead to the same list as GetType(false), or the element could
    // not be found again.
    list->Add(element->GetID(), element);
    RepaintView();
    return true;
}

IKaElement* PowerSystem::GetElementById(int id) {
    // Both values stand for "no element", as in an unconnected end.
    if (id == 0 || id == -1)
        return nullptr;
    const ElementList* list = FindElementList(id & 0xFF);
    return list ? list->Find(id) : nullptr;
}

void PowerSystem::RemoveElementById(int id) {
    ElementList* list = FindElementList(id & 0xFF);
    if (list == nullptr)
        return;
    IKaElement* element = list->Find(id);
    // The current element is dropped before its list entry goes, so m_currentElement does not keep
    // pointing at a removed element, and a selection or drag in progress falls back to idle.
    if (element != nullptr && element == m_currentElement) {
        m_currentElement = nullptr;
        if (m_editState != kStateIdle)
            m_editState = kStateIdle;
    }
    list->Remove(id);
}

// ---- searches ----

bool PowerSystem::FindElementAt(const POINT* point, int kind, IKaElement** out) {
    // Cleared before any check, so the caller reads null after every kind of failure.
    if (out) *out = nullptr;
    const ElementList* list = GetElementList(kind);
    if (list == nullptr || point == nullptr)
        return false;
    for (const auto& [id, element] : *list) {
        if (element->HitTest(point)) {
            if (out) *out = element;
            return true;
        }
    }
    return false;
}

bool PowerSystem::FindNearestElement(const POINT* point, int kind, POINT* nearest, int* id) {
    const ElementList* list = GetElementList(kind);
    if (list == nullptr || point == nullptr)
        return false;
    std::int64_t best = 999999;
    for (const auto& [elementId, element] : *list) {
        POINT p{};
        const std::int64_t d = element->DistanceTo(point, &p);
        // The outputs are written for the closest element so far even when it is out of reach, so
        // they may be filled although the result is false; callers must go by the result. Elements
        // farther than 999999 are not recorded.
        if (d <= best) {
            best = d;
            if (nearest) *nearest = p;
            if (id) *id = elementId;
        }
        // Distances are squared: a generator is reached at 15 pixels (225) but not at 226, other
        // kinds up to 50, about 7 pixels. The walk stops at the first element in reach, so with
        // distances 900, 49 and 4 the second one is returned and the third is never measured.
        const bool withinReach = kind == kKindGenerator ? best < kGeneratorReach
                                                        : best <= kElementReach;
        if (withinReach)
            return true;
    }
    return false;
}

bool PowerSystem::FindElementEndAt(int* position, int kind, const RECT* bar, IKaElement** out,
                                   int* end) {
    if (position == nullptr)
        return false;
    const ElementList* list = GetElementList(kind);
    if (list == nullptr || bar == nullptr) {
        *position = 0;
        return false;
    }
    // The position carries the id of the last hit, so the walk resumes after it even when
    // the list changed in between; 1 stands for the beginning (ids are larger).
    if (*position == 0) {
        if (list->IsEmpty())
            return false;
        *position = 1;
    }
    // With ids 257, 513 and 769 and a hit on 257, the position becomes 257 and the next call
    // starts at 513. An element is reported once per pass, with the one end HitTestFreeEnd gives.
    // The caller must pass the position back unchanged and keep the same kind.
    for (auto it = list->UpperBound(*position); it != list->end(); ++it) {
        int hitEnd = 0;
        if (it->second->HitTestFreeEnd(bar, &hitEnd)) {
            if (out) *out = it->second;
            if (end) *end = hitEnd;
            *position = it->first;
            return true;
        }
    }
    *position = 0;
    return false;
}

IKaElement* PowerSystem::FindAttachedElement(IKaElement* bus, int kind, int endId) {
    KaBus* busElement = AsBus(bus);
    if (busElement == nullptr)
        return nullptr;
    // A copy: a message shown by a callee cannot change the walk.
    const std::vector<std::int32_t> attached = busElement->GetConnectedIds();
    for (std::int32_t id : attached) {
        IKaElement* element = GetElementById(id);
        // An id that no longer leads to an element is skipped, not treated as the end of the walk.
        if (element == nullptr || element->GetType(false) != kind)
            continue;
        // Several lines can hang on one bus, so the far end picks the right one: from bus 257 with
        // endId 513, a line with the connection ids 257 and 513 matches. For other kinds endId is
        // ignored.
        if (kind == kKindLine) {
            const int* ends = element->GetConnectionIds();
            if (ends[0] != endId && ends[1] != endId)
                continue;
        }
        return element;
    }
    return nullptr;
}

IKaElement* PowerSystem::FindElementByName(const std::string& name, int kind) {
    // Takes a list kind: an element kind such as 2 or 11 has no list of its own and silently gives
    // null. Names are not kept unique, so of two equal ones the lower id is returned.
    const ElementList* list = FindElementList(kind);
    if (list == nullptr)
        return nullptr;
    for (const auto& [id, element] : *list) {
        if (element->GetName() == name)
            return element;
    }
    return nullptr;
}

bool PowerSystem::ConnectToElement(int targetId, int id, const POINT* point) {
    IKaElement* target = GetElementById(targetId);
    if (target == nullptr)
        return false;
    // The result true says that the target exists, not that the target accepted the connection.
    target->Connect(id, point);
    return true;
}

// ---- drawing and extent ----

std::array<ElementList*, PowerSystem::kListCount> PowerSystem::AllLists() {
    return {&m_buses,  &m_lines,    &m_generators, &m_syncCompensators, &m_svcs,      &m_loads,
            &m_shunts, &m_capacitors, &m_varBanks, &m_reactors,         &m_freeLines, &m_freeTexts};
}

void PowerSystem::Draw(Canvas* dc) {
    if (m_view == nullptr || dc == nullptr)
        return;
    // The canvas's font is remembered here and selected again after the last element, so the
    // caller gets its canvas back with the font it had.
    const LOGFONT previous = dc->SelectFont(m_symbolFont);
    // only what may reach the area being repainted is drawn
    const RECT* clip = dc->GetClipBox();
    // Later lists paint over earlier ones, so a change to the order in kDrawOrder changes what
    // hides what.
    for (int kind : kDrawOrder) {
        const ElementList* list = FindElementList(kind);
        for (const auto& [id, element] : *list)
            if (clip == nullptr || element->MayDrawInto(*clip))
                element->Draw(dc);
    }
    dc->SelectFont(previous);
}

void PowerSystem::GetExtent(RECT* r) {
    if (r == nullptr)
        return;
    for (const ElementList* list : AllLists()) {
        for (const auto& [id, element] : *list) {
            RECT full{};
            element->GetFullRect(&full);
            // The rectangle passed in takes part in the union and is not cleared first, so the
            // caller must initialise it.
            UnionRect(*r, *r, full);
        }
    }
}

// ---- repaint area ----

void PowerSystem::InvalidateElementRect(const RECT* rect, const SIZE* inflate) {
    if (m_view == nullptr)
        return;
    if (rect != nullptr) {
        // Corners may arrive swapped, as when a line is drawn from right to left; without
        // normalising, the inflation below would shrink such a rectangle instead of growing it.
        RECT r = NormalizedRect(*rect);
        const std::int64_t dx = inflate ? inflate->cx : 1;
        const std::int64_t dy = inflate ? inflate->cy : 1;
        r = RECT{Clamp32(std::int64_t{r.left} - dx), Clamp32(std::int64_t{r.top} - dy),
                 Clamp32(std::int64_t{r.right} + dx), Clamp32(std::int64_t{r.bottom} + dy)};
        // A width of 0 marks the area as empty. The first rectangle then replaces it, since a
        // union with the cleared area could pull in the diagram's origin.
        if (m_dirtyRect.Width() == 0)
            m_dirtyRect = r;
        else
            UnionRect(m_dirtyRect, m_dirtyRect, r);
        return;
    }
    if (m_dirtyRect.Width() == 0) {
        m_view->InvalidateAll(true);
    } else {
        // The area is collected in diagram coordinates and moved to window coordinates only at the
        // flush: (100,50)-(140,80) without inflate is stored as (99,49)-(141,81), and with the
        // scroll position at (30,20) the view gets (69,29)-(111,61).
        const POINT scroll = m_view->GetScrollPosition();
        RECT window = m_dirtyRect;
        window = RECT{Clamp32(std::int64_t{window.left} - scroll.x),
                      Clamp32(std::int64_t{window.top} - scroll.y),
                      Clamp32(std::int64_t{window.right} - scroll.x),
                      Clamp32(std::int64_t{window.bottom} - scroll.y)};
        m_view->InvalidateRect(window, true);
    }
    // Emptied after either branch, so the next edit collects from scratch.
    m_dirtyRect = RECT{};
}

void PowerSystem::RepaintView() {
    // The collected area stays as it is; a later flush through InvalidateElementRect still sends
    // it.
    if (m_view)
        m_view->InvalidateAll(true);
}

// ---- requests to the view ----

std::intptr_t PowerSystem::RequestElementProperties(IKaElement* element, std::intptr_t extra) {
    if (m_view == nullptr)
        return 0;
    // The code is formed from the base set with SetMessageBase, which must have been called by
    // then, as the base starts at 0. With base 1025 this sends 1025 and the format request sends
    // 1027.
    return m_view->Request(m_messageBase + kRequestElementProperties,
                           reinterpret_cast<std::uintptr_t>(element), extra);
}

std::intptr_t PowerSystem::RequestElementFormat(IKaElement* element, FontSettingList* fonts) {
    if (m_view == nullptr)
        return -1;
    // The font list travels as a bare address and is edited in place, which works because the
    // request is synchronous: the caller's list has to exist only until the call returns.
    return m_view->Request(m_messageBase + kRequestElementFormat,
                           reinterpret_cast<std::uintptr_t>(element),
                           reinterpret_cast<std::intptr_t>(fonts));
}

solver::IRecordCursor* PowerSystem::GetRecordCursor() {
    // Every caller gets the same cursor, with its position and selection kept in the model, so two
    // walks at once would disturb each other. The pointer is valid as long as the model lives.
    return &m_recordCursor;
}

}  // namespace orv
