// Reads an enhanced metafile back for tests: checks every record (size, layout by libUEMF's
// own checks, object handles created, selected and deleted in order) and lists the records
// and the texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/WinTypes.h"

namespace orv::test {

struct EmfRecord {
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    std::size_t offset = 0;
};

struct EmfText {
    POINT reference;
    std::string text;  // Windows-1252
    std::vector<std::uint32_t> advances;
    RECT bounds;  // the record's inclusive bounds
};

struct EmfHeader {
    std::uint32_t size = 0;  // of the header record
    RECT bounds;
    RECT frame;
    std::uint32_t signature = 0;
    std::uint32_t version = 0;
    std::uint32_t bytes = 0;
    std::uint32_t records = 0;
    std::uint16_t handles = 0;
    SIZE device;
    SIZE millimeters;
};

struct EmfFile {
    bool ok = false;
    std::string error;  // the first fault found
    EmfHeader header;
    std::vector<EmfRecord> records;  // header and end record included
    std::vector<EmfText> texts;
    // The highest object slot in use at once (the file's handle count less one).
    std::uint32_t peakHandle = 0;

    std::size_t CountOf(std::uint32_t type) const;
    // The record types in order.
    std::vector<std::uint32_t> Types() const;
};

// Parses and checks the whole file; ok is false with the first fault in error.
EmfFile ParseEmf(std::span<const std::uint8_t> bytes);

// The libUEMF name of a record type ("U_EMRRECTANGLE"), for messages.
std::string EmfRecordName(std::uint32_t type);

}  // namespace orv::test
