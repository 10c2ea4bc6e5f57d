#include "platform/solver/CdfReader.h"

#include "platform/files/SafeFile.h"
#include "platform/solver/Parallel.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orv::solver {
namespace {

constexpr size_t kMaxFileBytes = 512u * 1024u * 1024u;
constexpr double kUnlimited = 1e10;
constexpr size_t kMaxCards = 4u * 1000u * 1000u;

// Splits the text into lines; strips CR and the end-of-file byte 0x1A.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    bool Next(std::string_view& line) {
        if (m_pos >= m_text.size()) return false;
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos) end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_number;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\x1a')) line.remove_suffix(1);
        return true;
    }
    int Number() const { return m_number; }

private:
    std::string_view m_text;
    size_t m_pos = 0;
    int m_number = 0;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Columns first..last (1-based, inclusive), clipped to the line.
std::string_view Columns(std::string_view line, size_t first, size_t last) {
    // A short card is no fault: columns beyond its end give an empty view, which ParseField reads
    // as 0. Columns 28 to 33 of a 30-character line give its last 3 characters.
    if (first > line.size()) return {};
    const size_t begin = first - 1;
    const size_t end = last < line.size() ? last : line.size();
    return line.substr(begin, end - begin);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// A number field: blank reads as 0; anything but one finite number fails.
bool ParseField(std::string_view field, double& value) {
    field = Trim(field);
    if (field.empty()) {
        value = 0.0;
        return true;
    }
    if (field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return false;
    // Short plain decimals (every card field): exact integer mantissa, one division.
    {
        // Up to 15 digits the mantissa and the power of ten are both exact in a double, so the one
        // division is correctly rounded. "-1.25" gives mantissa 125 and 2 decimals: 125 / 100,
        // then the sign. Leading zeros count as digits too.
        static constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                            1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        size_t i = 0;
        const bool negative = field[0] == '-';
        if (negative) ++i;
        unsigned long long mantissa = 0;
        int digits = 0, decimals = -1;
        bool plain = i < field.size();
        for (; i < field.size() && plain; ++i) {
            const char c = field[i];
            if (c >= '0' && c <= '9') {
                mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
                if (++digits > 15) plain = false;
                if (decimals >= 0) ++decimals;
            } else if (c == '.' && decimals < 0) {
                decimals = 0;
            } else {
                plain = false;
            }
        }
        if (plain && digits > 0) {
            const double m = static_cast<double>(mantissa);
            value = decimals > 0 ? m / kPow10[decimals] : m;
            if (negative) value = -value;
            return true;
        }
    }
    // Exponents, longer numbers and malformed fields end up here. The whole field must be used, so
    // "1.2x" fails, and the finite test turns away inf and nan, which from_chars accepts.
    const char* first = field.data();
    const char* last = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || ptr != last) return false;
    return std::isfinite(value);
}

// Bus ids are number * 256 + 1 in a 32-bit integer.
constexpr int kMaxBusNumber = (INT32_MAX - 255) / 256;

// A bus number field: an optional sign and decimal digits, blanks around; blank reads as 0.
bool ParseBusNumber(std::string_view field, int& value) {
    field = Trim(field);
    value = 0;
    if (field.empty()) return true;
    const bool negative = field.front() == '-';
    if (negative || field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return false;
    long long n = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        if (n > kMaxBusNumber) return false;
    }
    value = static_cast<int>(negative ? -n : n);
    return true;
}

// Numbers separated by blanks in `text`; false when one is no number.
bool Tokens(std::string_view text, std::vector<double>& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        double v = 0.0;
        if (!ParseField(text.substr(i, j - i), v)) return false;
        out.push_back(v);
        i = j;
    }
    return true;
}

class CardParser {
public:
    CardParser(std::string_view line, int lineNumber, std::string& error)
        : m_line(line), m_lineNumber(lineNumber), m_error(error) {}

    // A field the engine uses: the card must reach its first column.
    bool Reaches(size_t first, size_t last, const char* what) {
        if (m_line.size() >= first) return true;
        m_error = orv::Format("line %d: the card ends before the %s (columns %zu to %zu)", m_lineNumber,
                             what, first, last);
        return false;
    }
    bool Number(size_t first, size_t last, const char* what, double& value) {
        if (!Reaches(first, last, what)) return false;
        if (ParseField(Columns(m_line, first, last), value)) return true;
        m_error = orv::Format("line %d: %s (columns %zu to %zu) is not a number", m_lineNumber, what,
                             first, last);
        return false;
    }
    bool Integer(size_t first, size_t last, const char* what, int& value) {
        double v = 0.0;
        if (!Number(first, last, what, v)) return false;
        if (v != std::floor(v) || v < -1e9 || v > 1e9) {
            m_error = orv::Format("line %d: %s (columns %zu to %zu) is not an integer", m_lineNumber,
                                 what, first, last);
            return false;
        }
        value = static_cast<int>(v);
        return true;
    }
    // A bus number: digits only (blanks around, a sign), at most kMaxBusNumber, so that the
    // ids made from it fit. Blank reads as 0.
    bool BusNumber(size_t first, size_t last, const char* what, int& value) {
        if (!Reaches(first, last, what)) return false;
        if (ParseBusNumber(Columns(m_line, first, last), value)) return true;
        m_error = orv::Format("line %d: %s (columns %zu to %zu) is not a bus number", m_lineNumber,
                             what, first, last);
        return false;
    }

    // A trailing field real files leave out: 0 when the card ends before it.
    bool OptionalNumber(size_t first, size_t last, const char* what, double& value) {
        value = 0.0;
        return m_line.size() < first || Number(first, last, what, value);
    }
    bool OptionalBusNumber(size_t first, size_t last, const char* what, int& value) {
        value = 0;
        return m_line.size() < first || BusNumber(first, last, what, value);
    }

private:
    std::string_view m_line;
    int m_lineNumber;
    std::string& m_error;
};

// Only the start is compared, after leading blanks, so the marker may be followed by more text.
bool IsEndMarker(std::string_view line) { return StartsWith(Trim(line), "-999"); }

// One non-blank line of a section and its line number.
struct Card {
    std::string_view line;
    int number;
};

// The shortest cards that can hold every field the engine uses: a bus card's 15 numbers
// after the name (columns 19 on, one blank between), a branch card's fields up to the side
// (column 74) and the turns ratio and phase shift after them.
constexpr size_t kShortestBusCard = 18 + 15 * 2 - 1;
constexpr size_t kShortestBranchCard = 74 + 3;

// The cards of one section.
struct Section {
    std::vector<Card> cards;
    bool closed = false;  // its end marker was found (the reader then stands after it)
    // The last card is shorter than any sound card: collection stopped there, so that the
    // cards of a damaged file take no more memory than its text.
    bool endsShort = false;
};

// Cards of the section that starts at `lines`, up to its end marker, `most` cards or a
// card shorter than `shortest`.
Section CollectCards(LineReader& lines, size_t most, size_t shortest) {
    Section section;
    std::string_view line;
    while (section.cards.size() < most && lines.Next(line)) {
        if (IsEndMarker(line)) {
            section.closed = true;
            break;
        }
        if (Trim(line).empty()) continue;
        section.cards.push_back(Card{line, lines.Number()});
        if (line.size() < shortest) {
            section.endsShort = true;
            break;
        }
    }
    return section;
}

// Indexes the bus numbers (columns 1 to 4) of the cards in card order. Returns how many
// cards lead up to the first fault of a number: a card whose number is no bus number is
// counted (its reading reports the fault), a repeated number is not (set in *repeated).
size_t IndexBusNumbers(const std::vector<Card>& cards, BusIndex& byNumber, bool& repeated) {
    repeated = false;
    for (size_t i = 0; i < cards.size(); ++i) {
        int number = 0;
        if (!ParseBusNumber(Columns(cards[i].line, 1, 4), number) || number <= 0) return i + 1;
        if (!byNumber.Add(number, static_cast<int>(i))) {
            repeated = true;
            return i;
        }
    }
    return cards.size();
}

// Cards are parsed in slices of at least this many, in parallel.
constexpr size_t kCardsPerSlice = 1024;
// From this many branch cards their records are made ready on a thread of
// their own while the bus cards are parsed.
constexpr size_t kSizeBesideFrom = 4096;

// Runs parse(card, index, slice, error) over `count` cards in `slices` parallel
// slices, each stopping at its first failure. Returns the index of the first
// card that failed (`count` when none did) with its message in `error`.
template <class Parse>
size_t ParseCards(const std::vector<Card>& cards, size_t count, size_t slices, Parse parse,
                  std::string& error) {
    // Each slice writes only its own entries, so no lock is needed. The search from the lowest
    // slice finds the first bad card of the whole run, provided lower slices cover lower indexes.
    // Other slices may have gone on beyond that card or stopped short, so records after it are not
    // to be relied on.
    std::vector<size_t> bad(slices, count);
    std::vector<std::string> messages(slices);
    ParallelSlices(count, slices, [&](size_t slice, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            if (!parse(cards[i], i, slice, messages[slice])) {
                bad[slice] = i;
                return;
            }
    });
    for (size_t slice = 0; slice < slices; ++slice)
        if (bad[slice] < count) {
            error = std::move(messages[slice]);
            return bad[slice];
        }
    return count;
}

// Fills `r` (default-constructed) from a bus card, all but its name.
bool ReadBusCard(std::string_view line, int lineNumber, const CdfReadOptions& options,
                 double baseMVA, BusRecord& r, std::string& error) {
    CardParser p(line, lineNumber, error);
    int number = 0, cdfType = 0, remote = 0;
    double v, angle, pl, ql, pg, qg, kv, vdes, maxLim, minLim, g, b;
    if (!p.BusNumber(1, 4, "bus number", number)) return false;
    if (number <= 0) {
        error = orv::Format("line %d: bus number %d is not positive", lineNumber, number);
        return false;
    }
    if (!p.Integer(25, 26, "bus type", cdfType) || !p.Number(28, 33, "final voltage", v) ||
        !p.Number(34, 40, "final angle", angle) || !p.Number(41, 49, "load MW", pl) ||
        !p.Number(50, 59, "load MVAr", ql) || !p.Number(60, 67, "generation MW", pg) ||
        !p.Number(68, 75, "generation MVAr", qg) || !p.Number(77, 83, "base kV", kv) ||
        !p.Number(85, 90, "desired volts", vdes) || !p.Number(91, 98, "maximum limit", maxLim) ||
        !p.Number(99, 106, "minimum limit", minLim) || !p.Number(107, 114, "shunt G", g) ||
        !p.Number(115, 122, "shunt B", b) || !p.OptionalBusNumber(124, 127, "remote bus", remote)) {
        // Fields off their columns: blank-separated numbers after the name.
        std::vector<double> t;
        auto integral = [](double x, double most) { return x == std::floor(x) && std::fabs(x) <= most; };
        if (!Tokens(Columns(line, 19, line.size()), t) || t.size() < 15 || t.size() > 16 ||
            !integral(t[2], 1e9) || (t.size() == 16 && !integral(t[15], kMaxBusNumber)))
            return false;
        error.clear();
        cdfType = static_cast<int>(t[2]);
        v = t[3]; angle = t[4]; pl = t[5]; ql = t[6]; pg = t[7]; qg = t[8]; kv = t[9];
        vdes = t[10]; maxLim = t[11]; minLim = t[12]; g = t[13]; b = t[14];
        remote = t.size() == 16 ? static_cast<int>(t[15]) : 0;
    }
    if (cdfType < 0 || cdfType > 3) {
        error = orv::Format("line %d: bus type %d is not 0 to 3", lineNumber, cdfType);
        return false;
    }
    if (std::fabs(v) > 10.0 || std::fabs(vdes) > 10.0) {
        error = orv::Format("line %d: voltage out of range", lineNumber);
        return false;
    }
    r.busNumber = number;
    r.busId = number * 256 + 1;
    r.voltage = v > 0.0 ? v : 1.0;
    r.angle = angle;
    r.pLoad = pl;
    r.qLoad = ql;
    r.pGen = pg;
    r.qGen = qg;
    r.baseKV = kv;
    r.gShunt = g;
    r.bShunt = b;
    r.pShunt = r.voltage * r.voltage * baseMVA * g;
    r.qShunt = r.voltage * r.voltage * baseMVA * b;
    const double vset = vdes > 0.0 ? vdes : r.voltage;
    r.desiredVoltage = r.desiredVoltage2 = vset;
    r.hasLoad = (pl != 0.0 || ql != 0.0) ? 1 : 0;
    r.hasGenerator = cdfType != 0 ? 1 : 0;
    r.kPload = r.kQload = 1.0;
    r.kPgen = cdfType == 3 ? 0.0 : 1.0;
    switch (cdfType) {
    case 3:
        r.busType = kSlackBus;
        r.qGenMax = maxLim;
        r.qGenMin = minLim;
        break;
    case 2:
        r.qGenMax = maxLim;
        r.qGenMin = minLim;
        if (options.ignoreReactiveLimits) {
            r.busType = kUnlimitedPvBus;
        } else if (remote != 0 && remote != number) {
            r.busType = kRemoteGeneratorBus;
            r.controlledBusNumber = remote;
            r.remoteShare = 100.0;
        } else {
            r.busType = kPvBus;
        }
        break;
    case 1:
        r.busType = kVoltageLimitedBus;
        r.vMax = maxLim;
        r.vMin = minLim;
        break;
    default:
        r.busType = kPqBus;
        break;
    }
    if (options.ignoreReactiveLimits && cdfType >= 2) {
        r.qGenMax = kUnlimited;
        r.qGenMin = -kUnlimited;
    }
    return true;
}

// A tap changer's hold on the voltage of its controlled bus, applied once every
// card is read, in card order.
struct VoltageHold {
    int bus;
    double minV, maxV;
};

// Fills branch `index` (default-constructed) and its circuit from a branch card.
bool ReadBranchCard(std::string_view line, int lineNumber, const CdfReadOptions& options,
                    Network& net, size_t index, const BusIndex& byNumber, const char* noName,
                    std::vector<VoltageHold>& holds, std::string& error) {
    CardParser p(line, lineNumber, error);
    int from = 0, to = 0, circuit = 0, type = 0, ctrl = 0, side = 0, rating = 0;
    double r, x, b, ratio, shift, minTap, maxTap, step, minV, maxV;
    if (!p.BusNumber(1, 4, "tap bus number", from) || !p.BusNumber(6, 9, "Z bus number", to) ||
        !p.Integer(17, 17, "circuit", circuit) || !p.Integer(19, 19, "branch type", type) ||
        !p.Number(20, 29, "R", r) || !p.Number(30, 40, "X", x) || !p.Number(41, 50, "B", b) ||
        !p.Integer(51, 55, "rating", rating) || !p.BusNumber(69, 72, "control bus", ctrl) ||
        !p.Integer(74, 74, "side", side))
        return false;
    // The tap changer's fields matter only to a tap changer; other cards may leave them out.
    const bool tapChanger = type == 2 && !options.fixedTaps;
    auto tapField = [&](size_t first, size_t last, const char* what, double& value) {
        return tapChanger ? p.Number(first, last, what, value) : p.OptionalNumber(first, last, what, value);
    };
    if (!p.Number(77, 82, "turns ratio", ratio) || !p.Number(84, 90, "phase shift", shift) ||
        !tapField(91, 97, "minimum tap", minTap) || !tapField(98, 104, "maximum tap", maxTap) ||
        !tapField(106, 111, "step size", step) || !tapField(113, 119, "minimum limit", minV) ||
        !tapField(120, 126, "maximum limit", maxV)) {
        // Transformer fields off their columns: blank-separated numbers.
        std::vector<double> t;
        const size_t needed = tapChanger ? 7 : 2;
        if (!Tokens(Columns(line, 75, line.size()), t) || t.size() > 7 || t.size() < needed) return false;
        error.clear();
        t.resize(7, 0.0);
        ratio = t[0]; shift = t[1]; minTap = t[2]; maxTap = t[3]; step = t[4]; minV = t[5]; maxV = t[6];
    }
    const int fi = byNumber.Find(from);
    const int ti = byNumber.Find(to);
    if (fi < 0 || ti < 0) {
        error = orv::Format("line %d: branch %d-%d names a bus that is not in the bus data",
                            lineNumber, from, to);
        return false;
    }
    if (type < 0 || type > 4) {
        error = orv::Format("line %d: branch type %d is not 0 to 4", lineNumber, type);
        return false;
    }
    const BusRecord& fb = net.buses[fi];
    const BusRecord& tb = net.buses[ti];
    BranchRecord& br = net.branches[index];
    br.name = noName;
    br.fromName = fb.name;
    br.toName = tb.name;
    br.fromBusNumber = from;
    br.toBusNumber = to;
    br.fromBaseKV = fb.baseKV;
    br.toBaseKV = tb.baseKV;
    br.branchId = static_cast<int32_t>((index + 1) * 256 + 10);
    br.r = r;
    br.x = x;
    br.b = b;
    br.controlledBaseKV = fb.baseKV;
    const bool transformer = type != 0 || ratio != 0.0 || shift != 0.0;
    br.transformerKind = transformer ? 1 : 0;
    br.ratio = ratio > 0.0 ? ratio : 1.0;
    br.phaseShift = transformer ? shift : 0.0;
    if (transformer) {
        br.rating = rating;
    } else {
        const double kv = fb.baseKV;
        br.rating = kv > 0.0 ? rating * 1000.0 / (std::sqrt(3.0) * kv) : 0.0;
    }
    if (type >= 2 && !options.fixedTaps) {
        br.transformerKind = 2;
        br.regulationType = type == 2 ? 0 : (type == 3 ? 1 : 3);
        if (type == 2 && (ctrl == from || ctrl == to) && maxTap > minTap && minTap > 0.0 &&
            maxV >= minV && maxV > 0.0) {
            const double bf = fb.baseKV > 0.0 ? fb.baseKV : 1.0;
            const double bt = tb.baseKV > 0.0 ? tb.baseKV : 1.0;
            br.controlledBusNumber = ctrl;
            br.controlledBaseKV = ctrl == from ? fb.baseKV : tb.baseKV;
            br.lengthOrTapSide = 0.5;  // variable tap at the From (tap) side
            br.fromTap = br.ratio * bf;
            br.toTap = bt;
            br.minTap = br.minTap2 = minTap * bf;
            br.maxTap = br.maxTap2 = maxTap * bf;
            br.tapSteps = step > 0.0 ? std::round((maxTap - minTap) / step) : 0.0;
            if (br.tapSteps < 1.0) br.tapSteps = 1.0;
            holds.push_back(VoltageHold{ctrl == from ? fi : ti, minV, maxV});
        }
    }
    net.circuits[index] = circuit > 0 ? circuit : 1;
    return true;
}

} // namespace

bool ReadCdfText(std::string_view text, const CdfReadOptions& options, Network& net,
                 std::string& error) {
    net.Clear();
    error.clear();
    LineReader lines(text);
    std::string_view line, previous;
    bool haveBusHeader = false;
    while (lines.Next(line)) {
        if (StartsWith(line, "BUS DATA FOLLOWS")) {
            haveBusHeader = true;
            break;
        }
        if (!Trim(line).empty()) previous = line;
    }
    if (!haveBusHeader) {
        error = "no \"BUS DATA FOLLOWS\" card: not an IEEE Common Data Format file";
        return false;
    }
    net.title = std::string(Trim(previous));
    double base = 0.0;
    if (ParseField(Columns(previous, 32, 37), base) && base > 0.0 && base < 1e7) net.baseMVA = base;

    auto fail = [&net, &error](std::string message) {
        error = std::move(message);
        net.Clear();
        return false;
    };
    // Both sections' cards first (faults are still reported in file order), so
    // the branch records are made ready while the bus cards are parsed. In a
    // damaged bus section the reading ends at its first card too short to be sound,
    // and records are built only up to the first bad bus number or repeated one.
    Section buses = CollectCards(lines, kMaxCards + 1, kShortestBusCard);
    std::vector<Card>& cards = buses.cards;
    BusIndex byNumber;
    bool repeated = false;
    const size_t busCount = IndexBusNumbers(cards, byNumber, repeated);
    const bool busesSound = !repeated && busCount == cards.size() && !buses.endsShort;
    bool haveBranchHeader = false;
    Section branches;
    if (busesSound) {
        while (lines.Next(line)) {
            if (StartsWith(line, "BRANCH DATA FOLLOWS")) {
                haveBranchHeader = true;
                break;
            }
        }
        if (haveBranchHeader) branches = CollectCards(lines, kMaxCards + 1, kShortestBranchCard);
    }
    const size_t branchCount = std::min(branches.cards.size(), kMaxCards);
    auto sizeBranches = [&] {
        net.branches.resize(branchCount);
        net.circuits.resize(branchCount);
    };
    std::optional<BackgroundTask> sizing;
    if (branchCount >= kSizeBesideFrom) sizing.emplace(sizeBranches);

    const size_t busRecords = std::min(busCount, kMaxCards);
    net.buses.resize(busRecords);
    const double baseMVA = net.baseMVA;
    const size_t badBus = ParseCards(
        cards, busRecords, SliceCount(busRecords, kCardsPerSlice),
        [&](const Card& c, size_t i, size_t, std::string& message) {
            return ReadBusCard(c.line, c.number, options, baseMVA, net.buses[i], message);
        },
        error);
    if (sizing)
        sizing->Wait();
    else
        sizeBranches();
    if (badBus < busRecords) {
        net.Clear();
        return false;
    }
    if (repeated) {
        int number = 0;
        ParseBusNumber(Columns(cards[busCount].line, 1, 4), number);
        return fail(orv::Format("line %d: bus number %d is used twice", cards[busCount].number, number));
    }
    if (cards.size() > kMaxCards)
        return fail(orv::Format("line %d: more than %zu bus cards", cards[kMaxCards].number, kMaxCards));
    if (!buses.closed || net.buses.empty())
        return fail(net.buses.empty() ? "the file holds no bus data" : "bus data not closed by -999");
    for (size_t i = 0; i < busRecords; ++i)
        net.buses[i].name = net.Keep(std::string(Trim(Columns(cards[i].line, 6, 17))).c_str());

    if (!haveBranchHeader) return fail("no \"BRANCH DATA FOLLOWS\" card");
    cards = std::move(branches.cards);
    const char* noName = net.Keep("");  // shared by every branch: cards carry no branch name
    const size_t slices = SliceCount(branchCount, kCardsPerSlice);
    std::vector<std::vector<VoltageHold>> holds(slices);
    const size_t badBranch = ParseCards(
        cards, branchCount, slices,
        [&](const Card& c, size_t k, size_t slice, std::string& message) {
            return ReadBranchCard(c.line, c.number, options, net, k, byNumber, noName, holds[slice],
                                  message);
        },
        error);
    if (badBranch < branchCount) {
        net.Clear();
        return false;
    }
    if (cards.size() > kMaxCards)
        return fail(orv::Format("line %d: more than %zu branch cards", cards[kMaxCards].number, kMaxCards));
    if (!branches.closed) return fail("branch data not closed by -999");
    // The controlled load bus of a tap changer holds its stored voltage brought
    // into the band.
    for (const auto& slice : holds)
        for (const VoltageHold& h : slice) {
            BusRecord& cb = net.buses[h.bus];
            if (cb.busType == kPqBus) {
                cb.busType = kLtcControlledBus;
                cb.desiredVoltage = cb.desiredVoltage2 = std::clamp(cb.voltage, h.minV, h.maxV);
            }
        }
    // Remote voltage control: the remote bus becomes a type-2 bus.
    for (BusRecord& b : net.buses) {
        if (b.busType != kRemoteGeneratorBus) continue;
        const int it = byNumber.Find(b.controlledBusNumber);
        if (it < 0) {
            b.busType = kPvBus;
            b.controlledBusNumber = 0;
            continue;
        }
        BusRecord& target = net.buses[it];
        b.controlledBusBaseKV = target.baseKV;
        if (target.busType == kPqBus || target.busType == kLtcControlledBus)
            target.busType = kRemoteControlledBus;
    }
    net.bankSteps.assign(net.buses.size(), BankStepList());
    return true;
}

bool ReadCdfFile(const char* path, const CdfReadOptions& options, Network& net,
                 std::string& error) {
    net.Clear();
    if (!path) {
        error = "no input file";
        return false;
    }
    // Only a regular file is read, and the open never waits (a pipe or a device is refused).
    std::string text;
    files::ReadError failure;
    if (!files::ReadRegularFile(path, text, kMaxFileBytes, &failure)) {
        const std::string reason = failure.code != 0 ? std::strerror(failure.code) : std::string();
        switch (failure.failure) {
        case files::ReadFailure::NotRegular:
            error = orv::Format("%s is not a regular file", path);
            break;
        case files::ReadFailure::TooLarge:
            error = orv::Format("%s is larger than 512 MB", path);
            break;
        case files::ReadFailure::CannotRead:
            error = orv::Format("cannot read %s (%s)", path, reason.c_str());
            break;
        default:
            error = orv::Format("cannot open %s (%s)", path, reason.c_str());
            break;
        }
        return false;
    }
    return ReadCdfText(text, options, net, error);
}

} // namespace orv::solver
