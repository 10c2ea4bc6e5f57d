// The document file: header, label font, the twelve list records.
//
// A document is untrusted input (it also arrives from a remote server). Reading goes into a
// staging model; only a document that was read whole and passed every check replaces what
// the model holds, so a failed load leaves the model exactly as it was.
#include "model/PowerSystem.h"

#include "model/Archive.h"
#include "model/DocumentFile.h"
#include "model/ElementFactory.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaElement.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace orv {

namespace {

constexpr std::int32_t kFormatVersion = 13;

// The shortest element entry: the class tag and a base record with an empty name and no
// label flags.
constexpr std::size_t kMinElementEntry = 1 + 4 + 16 + 1 + 4 + 16 + 8 + 1 + 24 + 8 + 2;

// Running numbers larger than this cannot come from editing.
constexpr std::int32_t kMaxStoredCount = 1'000'000'000;

// One list record: the list kind (which also names the list in ids), the class tags its
// elements may carry and a name for messages.
struct ListRecord {
    int kind;
    std::array<int, 3> tags;  // 0 = unused slot
    int idKinds[2];           // low bytes of the ids that name the list
    const char* name;
};

// The list records in file order.
constexpr ListRecord kListRecords[PowerSystem::kListCount] = {
    {1, {1, 2, 0}, {1, 1}, "bus"},
    {10, {10, 11, 12}, {10, 10}, "line"},
    {4, {4, 0, 0}, {4, 4}, "generator"},
    {5, {5, 0, 0}, {5, 5}, "synchronous compensator"},
    {6, {6, 0, 0}, {6, 6}, "static VAR compensator"},
    {3, {3, 0, 0}, {3, 3}, "load"},
    {7, {7, 0, 0}, {7, 7}, "shunt"},
    {8, {8, 0, 0}, {8, 8}, "capacitor"},
    {9, {9, 0, 0}, {9, 9}, "reactor"},
    {13, {13, 14, 0}, {13, 13}, "free line"},
    {15, {15, 0, 0}, {15, 15}, "free text"},
    {16, {16, 17, 0}, {16, 17}, "variable bank"},
};

const ListRecord* ListRecordOf(const PowerSystem& model, const ElementList* list) {
    for (const ListRecord& record : kListRecords) {
        if (model.FindElementList(record.kind) == list)
            return &record;
    }
    return nullptr;
}

bool HoldsTag(const ListRecord& record, int tag) {
    return std::find(record.tags.begin(), record.tags.end(), tag) != record.tags.end();
}

const char* ClassName(int tag) {
    static constexpr const char* kNames[] = {
        "",
        "vertical bus",
        "horizontal bus",
        "load",
        "generator",
        "synchronous compensator",
        "static VAR compensator",
        "shunt",
        "capacitor",
        "reactor",
        "line",
        "fixed-tap transformer",
        "regulating transformer",
        "free line",
        "arrowed line",
        "free text",
        "variable capacitor bank",
        "variable reactor bank",
    };
    return tag >= 1 && tag <= 17 ? kNames[tag] : "unknown";
}

[[noreturn]] void Damaged(const std::string& what) {
    throw ArchiveError("The file is damaged: " + what);
}

std::int32_t ReadStoredCount(Archive& ar, const char* what) {
    const std::size_t at = ar.GetPosition();
    const std::int32_t count = ar.ReadI32();
    if (count < 0 || count > kMaxStoredCount)
        Damaged(Format("the %s %d at byte %zu is out of range.", what, count, at));
    return count;
}

bool IsBus(IKaElement* element) {
    if (element == nullptr)
        return false;
    const int tag = element->GetClassType();
    return tag == kKindVerticalBus || tag == kKindHorizontalBus;
}

// References that editing cannot make are dropped: an end of a line or device that names
// anything but a bus of the document becomes free, and a bus forgets attached ids that name
// nothing or another bus. Left alone, such ids would attach an element placed later under
// the same id, or let a drag run round a circle of elements moving each other.
void DropForeignReferences(PowerSystem& model, ElementList& list) {
    for (const auto& [id, element] : list) {
        int* ends = element->GetConnectionIds();
        const bool bus = IsBus(element);
        for (int end = 0; end < 2; ++end) {
            if (ends[end] == 0 || ends[end] == -1)
                continue;
            IKaElement* other = model.GetElementById(ends[end]);
            if (other == nullptr || (!bus && !IsBus(other)))
                ends[end] = 0;
        }
        if (bus) {
            auto& attached = static_cast<KaBus*>(element)->GetConnectedIds();
            std::erase_if(attached, [&model](std::int32_t other) {
                IKaElement* e = model.GetElementById(other);
                return e == nullptr || IsBus(e);
            });
        }
    }
}

}  // namespace

void ElementList::Serialize(Archive& ar, PowerSystem& model) {
    const ListRecord* record = ListRecordOf(model, this);

    if (ar.IsStoring()) {
        ar.WriteU32(static_cast<std::uint32_t>(m_elements.size()));
        for (const auto& [id, element] : m_elements) {
            const int tag = element->GetClassType();
            if (tag < 1 || tag > 17)
                throw std::runtime_error(Format("An element of class %d cannot be saved.", tag));
            ar.WriteI8(static_cast<std::int8_t>(tag));
            element->Serialize(ar);
        }
        return;
    }

    const char* listName = record ? record->name : "element";
    const std::size_t countAt = ar.GetPosition();
    const std::uint32_t count = ar.ReadU32();
    if (count > ar.GetRemaining() / kMinElementEntry) {
        Damaged(Format("the %s list at byte %zu claims %u elements, more than the %zu bytes "
                       "left can hold.",
                       listName, countAt, count, ar.GetRemaining()));
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = ar.GetPosition();
        const int tag = ar.ReadI8();
        if (tag < 1 || tag > 17)
            Damaged(Format("unknown element class %d at byte %zu in the %s list.", tag, at, listName));
        if (record && !HoldsTag(*record, tag)) {
            Damaged(Format("a %s (class %d) at byte %zu stands in the %s list.", ClassName(tag), tag,
                           at, listName));
        }
        std::unique_ptr<KaElement> element(CreateEmptyElement(tag));
        if (!element)
            Damaged(Format("unknown element class %d at byte %zu in the %s list.", tag, at, listName));
        element->Serialize(ar);

        const int id = element->GetID();
        const int idKind = id & 0xFF;
        if (record && idKind != record->idKinds[0] && idKind != record->idKinds[1]) {
            Damaged(Format("the %s \"%s\" at byte %zu has the id 0x%X, which does not belong to "
                           "the %s list.",
                           ClassName(tag), element->GetName().c_str(), at, static_cast<unsigned>(id),
                           listName));
        }
        if (id <= 0xFF) {
            Damaged(Format("the %s \"%s\" at byte %zu has the id 0x%X, which is not an element id.",
                           ClassName(tag), element->GetName().c_str(), at, static_cast<unsigned>(id)));
        }
        if (Find(id) != nullptr) {
            Damaged(Format("the %s \"%s\" at byte %zu has the id 0x%X of an element read before.",
                           ClassName(tag), element->GetName().c_str(), at, static_cast<unsigned>(id)));
        }
        Add(id, element.release());
    }
}

void PowerSystem::SerializeLogFont(Archive& ar) {
    if (ar.IsStoring())
        ar.WriteLogFont(m_labelFont);
    else  // new labels take this font: keep it within the sizes the labels accept
        m_labelFont = KaElement::BoundedFont(ar.ReadLogFont());
}

void PowerSystem::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteI32(kFormatVersion);
        ar.WriteColor(m_backgroundColor);
        ar.WriteColor(m_lineColor);
        ar.WriteColor(m_fontColor);
        ar.WriteI32(m_busCount);
        ar.WriteI32(m_lineCount);
        ar.WriteI32(m_loadCount);
        ar.WriteI32(m_shuntCount);
        ar.WriteI32(m_generatorCount);
        ar.WriteI32(m_syncCompensatorCount);
        ar.WriteI32(m_svcCount);
        ar.WriteI32(m_elementCount);
        ar.WriteString(m_pvOutputPath);
        SerializeLogFont(ar);
        for (const ListRecord& record : kListRecords)
            FindElementList(record.kind)->Serialize(ar, *this);
        return;
    }

    if (ar.ReadI32() != kFormatVersion)
        throw DocumentVersionError("Old file format.");

    // The staging model holds what has been read so far; it goes away with everything in it
    // when the document fails a check.
    auto discard = [](PowerSystem* model) { delete model; };
    std::unique_ptr<PowerSystem, decltype(discard)> staged(new PowerSystem(), discard);
    PowerSystem& s = *staged;
    s.m_backgroundColor = ar.ReadColor();
    s.m_lineColor = ar.ReadColor();
    s.m_fontColor = ar.ReadColor();
    s.m_busCount = ReadStoredCount(ar, "bus count");
    s.m_lineCount = ReadStoredCount(ar, "line count");
    s.m_loadCount = ReadStoredCount(ar, "load count");
    s.m_shuntCount = ReadStoredCount(ar, "shunt count");
    s.m_generatorCount = ReadStoredCount(ar, "generator count");
    s.m_syncCompensatorCount = ReadStoredCount(ar, "synchronous compensator count");
    s.m_svcCount = ReadStoredCount(ar, "SVC count");
    s.m_elementCount = ReadStoredCount(ar, "element count");
    s.m_pvOutputPath = ar.ReadString();
    s.SerializeLogFont(ar);
    for (const ListRecord& record : kListRecords)
        s.FindElementList(record.kind)->Serialize(ar, s);
    if (!ar.AtEnd())
        Damaged(Format("%zu bytes follow the end of the diagram.", ar.GetRemaining()));
    for (const ListRecord& record : kListRecords)
        DropForeignReferences(s, *s.FindElementList(record.kind));

    // The document is sound: it replaces the model's network and settings.
    m_currentElement = nullptr;
    m_editState = kStateIdle;
    m_dirtyRect = RECT{};
    for (ElementList* list : {&m_freeTexts, &m_freeLines, &m_reactors, &m_varBanks, &m_capacitors,
                              &m_shunts, &m_loads, &m_svcs, &m_syncCompensators, &m_generators,
                              &m_lines, &m_buses})
        list->DeleteAll();
    for (const ListRecord& record : kListRecords) {
        ElementList& from = *s.FindElementList(record.kind);
        ElementList& to = *FindElementList(record.kind);
        while (!from.IsEmpty()) {
            const auto [id, element] = *from.begin();
            from.Remove(id);
            to.Add(id, element);
        }
    }
    m_backgroundColor = s.m_backgroundColor;
    m_lineColor = s.m_lineColor;
    m_fontColor = s.m_fontColor;
    m_busCount = s.m_busCount;
    m_lineCount = s.m_lineCount;
    m_loadCount = s.m_loadCount;
    m_shuntCount = s.m_shuntCount;
    m_generatorCount = s.m_generatorCount;
    m_syncCompensatorCount = s.m_syncCompensatorCount;
    m_svcCount = s.m_svcCount;
    m_elementCount = s.m_elementCount;
    // Not stored: these names start again from 1.
    m_capacitorCount = 0;
    m_reactorCount = 0;
    m_freeLineCount = 0;
    m_freeTextCount = 0;
    m_pvOutputPath = s.m_pvOutputPath;
    m_labelFont = s.m_labelFont;
    m_busNumberMap.clear();
    m_resultSection = -1;

    for (const ListRecord& record : kListRecords)
        AttachListAfterLoad(*FindElementList(record.kind));
    if (m_remote)
        SetRemoteMode(true);  // the bus-name map of the new network
    else
        m_busNameMap.clear();
    RepaintView();
}

void PowerSystem::AttachListAfterLoad(ElementList& list) {
    for (const auto& [id, element] : list) {
        if (auto* base = dynamic_cast<KaElement*>(element))
            base->SanitizeLoadedState();
        element->SetOwner(this);
        element->RefreshLabels(nullptr);
    }
}

}  // namespace orv
