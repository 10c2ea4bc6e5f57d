/*
 * Walks an enhanced metafile record by record and stops at the first broken rule. ParseEmf takes
 * type and size from the head of a record, has libUEMF check its fields, and then looks closer at
 * some types: the header sets the handle limit, creates, selects and deletes are followed in a
 * small object table, and texts are copied out. A record is listed before the checks of its own
 * type run, so the list of a failed file can end with the faulty record. The header's totals are
 * compared once all records are read.
 */
#include "tests/support/EmfFile.h"

#include <uemf.h>
#include <uemf_safe.h>

#include <cstring>
#include <map>
#include <optional>

#include "platform/text/Cp1252.h"

namespace orv::test {
namespace {

// Copies the bytes instead of casting the pointer, because a record need not be aligned for T.
// Nothing is checked here: the caller must know that offset + sizeof(T) lies within the bytes.
template <class T>
T Read(std::span<const std::uint8_t> bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

RECT RectOf(const U_RECTL& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

enum class ObjectKind { Pen, Brush, Font };

// Without the stock bit the handle is a plain index: 0 to 5 are brushes, 6 to 8 pens, 10 to 17
// fonts except 15, which is the default palette. U_STOCK_OBJECT | 7 is thus a pen, and other
// indexes count as no object.
std::optional<ObjectKind> StockKind(std::uint32_t handle) {
    const std::uint32_t index = handle & ~U_STOCK_OBJECT;
    if (index <= 5) return ObjectKind::Brush;
    if (index <= 8) return ObjectKind::Pen;
    if (index >= 10 && index <= 17 && index != 15) return ObjectKind::Font;
    return std::nullopt;
}

}  // namespace

std::size_t EmfFile::CountOf(std::uint32_t type) const {
    std::size_t n = 0;
    for (const EmfRecord& r : records) n += r.type == type ? 1 : 0;
    return n;
}

std::vector<std::uint32_t> EmfFile::Types() const {
    std::vector<std::uint32_t> types;
    for (const EmfRecord& r : records) types.push_back(r.type);
    return types;
}

std::string EmfRecordName(std::uint32_t type) {
    const char* name = U_emr_names(type);
    // A null name must not reach the std::string constructor.
    return name ? name : "?";
}

EmfFile ParseEmf(std::span<const std::uint8_t> bytes) {
    EmfFile file;
    // Returns a copy of the file as read so far, so a caller can still look at the records and
    // texts before the fault.
    auto fail = [&](const std::string& why) {
        file.ok = false;
        file.error = why;
        return file;
    };
    // Also covers the full header structure that is read at offset 0 further down.
    if (bytes.size() < sizeof(U_EMRHEADER)) return fail("shorter than a header");

    // the live objects and what is selected of each kind
    std::map<std::uint32_t, ObjectKind> objects;
    // One current handle per kind: selecting another pen frees the former one for deletion but
    // leaves brush and font alone.
    std::map<ObjectKind, std::uint32_t> selected;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        if (bytes.size() - offset < 8) return fail("a record head past the end at " + std::to_string(offset));
        const auto emr = Read<U_EMR>(bytes, offset);
        const std::string where = EmfRecordName(emr.iType) + " at " + std::to_string(offset);
        // A size of 0 would keep the loop at the same offset forever, and anything below 8 would
        // not even cover the type and size fields.
        if (emr.nSize < 8 || emr.nSize % 4 != 0) return fail(where + ": size " + std::to_string(emr.nSize));
        // Compared with the bytes left, so the slice below stays inside the file and offset can at
        // most reach its end.
        if (emr.nSize > bytes.size() - offset) return fail(where + ": runs past the end");
        if (file.records.empty() && emr.iType != U_EMR_HEADER) return fail("the first record is no header");
        // libUEMF's own check reads the record's fields against its size
        std::vector<char> copy(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + emr.nSize));
        if (!U_emf_record_safe(copy.data())) return fail(where + ": fails libUEMF's record check");
        file.records.push_back(EmfRecord{emr.iType, emr.nSize, offset});
        const std::span<const std::uint8_t> rec = bytes.subspan(offset, emr.nSize);

        auto create = [&](std::uint32_t handle, ObjectKind kind) -> bool {
            // Slot 0 is reserved for the metafile itself, and the header's handle count includes
            // it: with a count of 3, handles 1 and 2 can be created. A slot still in use is
            // refused; a deleted one may be used again.
            if (handle == 0 || handle >= file.header.handles) return false;
            if (objects.contains(handle)) return false;
            objects[handle] = kind;
            if (handle > file.peakHandle) file.peakHandle = handle;
            return true;
        };
        switch (emr.iType) {
        case U_EMR_HEADER: {
            // This record is already in the list, so a size of 1 means it is the first.
            if (file.records.size() != 1) return fail(where + ": a second header");
            const auto h = Read<U_EMRHEADER>(bytes, offset);
            file.header.size = h.emr.nSize;
            file.header.bounds = RectOf(h.rclBounds);
            file.header.frame = RectOf(h.rclFrame);
            file.header.signature = h.dSignature;
            file.header.version = h.nVersion;
            file.header.bytes = h.nBytes;
            file.header.records = h.nRecords;
            file.header.handles = h.nHandles;
            file.header.device = SIZE{h.szlDevice.cx, h.szlDevice.cy};
            file.header.millimeters = SIZE{h.szlMillimeters.cx, h.szlMillimeters.cy};
            break;
        }
        case U_EMR_CREATEPEN:
            if (!create(Read<U_EMRCREATEPEN>(rec, 0).ihPen, ObjectKind::Pen)) return fail(where + ": bad handle");
            break;
        case U_EMR_EXTCREATEPEN:
            // The handle is the first field after the 8-byte head.
            if (!create(Read<std::uint32_t>(rec, 8), ObjectKind::Pen)) return fail(where + ": bad handle");
            break;
        case U_EMR_CREATEBRUSHINDIRECT:
            if (!create(Read<U_EMRCREATEBRUSHINDIRECT>(rec, 0).ihBrush, ObjectKind::Brush))
                return fail(where + ": bad handle");
            break;
        case U_EMR_EXTCREATEFONTINDIRECTW:
            if (!create(Read<std::uint32_t>(rec, 8), ObjectKind::Font)) return fail(where + ": bad handle");
            break;
        case U_EMR_SELECTOBJECT: {
            const std::uint32_t handle = Read<std::uint32_t>(rec, 8);
            std::optional<ObjectKind> kind;
            // Stock objects are never created in the file, so their kind comes from the index and
            // not from the object table.
            if (handle & U_STOCK_OBJECT) kind = StockKind(handle);
            else if (objects.contains(handle)) kind = objects[handle];
            if (!kind) return fail(where + ": selects no object");
            selected[*kind] = handle;
            break;
        }
        case U_EMR_DELETEOBJECT: {
            const std::uint32_t handle = Read<std::uint32_t>(rec, 8);
            const auto it = objects.find(handle);
            if (it == objects.end()) return fail(where + ": deletes no object");
            // An object replaced by another selection of its kind, a stock object included, may
            // go. Asking contains first keeps the lookup from adding an empty entry.
            if (selected.contains(it->second) && selected[it->second] == handle)
                return fail(where + ": deletes a selected object");
            objects.erase(it);
            break;
        }
        case U_EMR_EXTTEXTOUTW: {
            const auto t = Read<U_EMREXTTEXTOUTW>(rec, 0);
            EmfText text;
            text.reference = POINT{t.emrtext.ptlReference.x, t.emrtext.ptlReference.y};
            text.bounds = RectOf(t.rclBounds);
            const std::size_t chars = t.emrtext.nChars;
            const std::size_t textOffset = t.emrtext.offString;
            // The offset of the advances follows the fixed text fields, but an optional rectangle
            // can lie between them. Unless U_ETO_NO_RECT is set, the field sits 16 bytes further
            // on.
            std::size_t dxAt = offsetof(U_EMREXTTEXTOUTW, emrtext) + sizeof(U_EMRTEXT);
            if (!(t.emrtext.fOptions & U_ETO_NO_RECT)) dxAt += sizeof(U_RECTL);
            if (dxAt + 4 > rec.size()) return fail(where + ": no advance offset");
            const std::size_t dxOffset = Read<std::uint32_t>(rec, dxAt);
            // Each offset is checked before it is subtracted, so the remainder cannot wrap.
            // Characters take 2 bytes and advances 4: in a record of 100 bytes, 10 characters at
            // 76 fit (20 of 24 bytes), but their advances at 64 do not (40 of 36).
            if (textOffset > rec.size() || chars * 2 > rec.size() - textOffset || dxOffset > rec.size() ||
                chars * 4 > rec.size() - dxOffset)
                return fail(where + ": text or advances outside the record");
            std::u16string wide;
            for (std::size_t i = 0; i < chars; ++i) {
                text.advances.push_back(Read<std::uint32_t>(rec, dxOffset + 4 * i));
                wide.push_back(char16_t(Read<std::uint16_t>(rec, textOffset + 2 * i)));
            }
            text.text = Cp1252FromUtf16(wide);
            file.texts.push_back(std::move(text));
            break;
        }
        // Other types have passed the size and library checks and are only listed.
        default:
            break;
        }
        offset += emr.nSize;
    }
    // The list cannot be empty here, since the minimum length made the loop run at least once.
    if (file.records.back().type != U_EMR_EOF) return fail("the last record is no end record");
    // The last record is an end record, so a count other than 1 means another one came earlier.
    if (file.CountOf(U_EMR_EOF) != 1) return fail("more than one end record");
    if (file.header.bytes != bytes.size())
        return fail("the header counts " + std::to_string(file.header.bytes) + " bytes of " +
                    std::to_string(bytes.size()));
    if (file.header.records != file.records.size())
        return fail("the header counts " + std::to_string(file.header.records) + " records of " +
                    std::to_string(file.records.size()));
    if (file.header.signature != U_ENHMETA_SIGNATURE) return fail("no EMF signature");
    file.ok = true;
    return file;
}

}  // namespace orv::test
