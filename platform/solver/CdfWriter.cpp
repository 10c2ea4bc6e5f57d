// The solved case in IEEE Common Data Format.
#include "platform/solver/CaseFiles.h"
#include "platform/solver/FastText.h"

#include "platform/text/Format.h"

#include <cmath>
#include <unordered_map>

namespace orv::solver {
namespace {

// Inner blanks become underscores so that the name reads as one word, and it is cut to the 12
// characters of its columns. A null name gives an empty one.
std::string CardName(const char* name) {
    std::string s = name ? name : "";
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    s = s.substr(a, b - a);
    for (char& c : s)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = '_';
    if (s.size() > 12) s.resize(12);
    return s;
}

// Folds the solver's bus types back to the card's four, the reverse of ReadBusCard. Types 4, 5 and
// 8 all become 2; what set them apart shows only in the limits and the remote bus.
int CdfBusType(int effectiveType) {
    switch (effectiveType) {
    case 0: return 3;
    case 4: case 5: case 8: return 2;
    case 6: return 1;
    default: return 0;
    }
}

// Kind 2 with regulation type 0 is written as 2 only when the caller found tap limits, otherwise
// as a fixed transformer, 1.
int CdfBranchType(const BranchRecord& r, bool ltc) {
    if (r.transformerKind == 0) return 0;
    if (r.transformerKind == 1) return 1;
    if (r.regulationType == 0) return ltc ? 2 : 1;
    if (r.regulationType <= 2) return 3;
    return 4;
}

// Bus numbers have four columns on the cards. Numbers made from element ids reach 32767,
// so when one does not fit every bus is numbered by its card, 1 up, and each reference to
// a bus follows; numbers that all fit are kept.
class CardNumbers {
public:
    explicit CardNumbers(const Network& net) {
        for (const BusRecord& b : net.buses)
            if (b.busNumber < 1 || b.busNumber > kMaxCardNumber) m_renumber = true;
        if (!m_renumber) return;
        for (size_t i = 0; i < net.buses.size(); ++i) m_numbers.emplace(net.buses[i].busNumber, int(i + 1));
    }
    // The card number of a bus number; 0 stays 0 (no bus).
    int operator()(int busNumber) const {
        if (!m_renumber || busNumber == 0) return busNumber;
        const auto it = m_numbers.find(busNumber);
        return it != m_numbers.end() ? it->second : 0;
    }

private:
    static constexpr int kMaxCardNumber = 9999;
    bool m_renumber = false;
    std::unordered_map<int, int> m_numbers;
};

} // namespace

std::string FormatCdf(const PowerFlow& flow) {
    const Network& net = flow.GetNetwork();
    const double base = net.baseMVA;
    std::string out;
    out.reserve(net.buses.size() * 130 + net.branches.size() * 130 + 256);
    out += orv::Format(" 00/00/00 %-20s %6.1f", "ORVESSA", base);
    out += "\r\nBUS DATA FOLLOWS\r\n";
    const CardNumbers number(net);
    BusRecord b;
    for (size_t i = 0; i < net.buses.size(); ++i) {
        flow.FillBusResult(i, b);
        const int eff = flow.EffectiveType(i);
        const int type = CdfBusType(eff);
        double maxLim = 0.0, minLim = 0.0;
        int remote = 0;
        if (type == 2 || type == 3) {
            maxLim = b.qGenMax;
            minLim = b.qGenMin;
            if (eff == 5 || maxLim > 9999.0) maxLim = 9999.0;
            if (eff == 5 || minLim < -9999.0) minLim = -9999.0;
            if (eff == 8) remote = net.buses[flow.RemoteBus(i)].busNumber;
        } else if (type == 1) {
            maxLim = b.vMax;
            minLim = b.vMin;
        }
        const double bsh = b.bShunt + flow.BankSusceptance(i);
        out += orv::Format(
            "%4d %-12s %2d %2d %2d%7.4f%7.2f%9.2f%9.2f%9.2f%8.2f %7.2f %6.4f%8.2f%8.2f%8.4f%8.4f%5d\r\n",
            number(b.busNumber), CardName(b.name).c_str(), 1, 1, type, b.voltage, b.angle, b.pLoad, b.qLoad,
            b.pGen, b.qGen, b.baseKV, flow.SetpointVoltage(i), maxLim, minLim, b.gShunt, bsh, number(remote));
    }
    out += "-999\r\nBRANCH DATA FOLLOWS\r\n";
    BranchRecord r;
    for (size_t k = 0; k < net.branches.size(); ++k) {
        flow.FillBranchResult(k, r);
        double tmin = 0, tmax = 0, tstep = 0, vlo = 0, vhi = 0;
        int ctrl = 0;
        const bool ltc = flow.LtcLimits(k, tmin, tmax, tstep);
        const int type = CdfBranchType(r, ltc);
        if (type == 2) {
            ctrl = r.controlledBusNumber;
            const int c = flow.LtcBus(k);
            vlo = vhi = c >= 0 ? flow.SetpointVoltage(static_cast<size_t>(c)) : 0.0;
        }
        const double ratio = r.transformerKind != 0 ? r.ratio : 0.0;
        const double shift = r.transformerKind != 0 ? r.phaseShift : 0.0;
        const int circuit = k < net.circuits.size() ? net.circuits[k] : 1;
        out += orv::Format(
            "%4d %4d %2d %2d%2d%2d%10.6f%10.6f%10.5f%6d%6d%6d %4d%2d%8.4f%8.2f%7.4f%7.4f%7.5f%8.4f%7.4f\r\n",
            number(r.fromBusNumber), number(r.toBusNumber), 1, 1, circuit, type, r.r, r.x, r.b, 0, 0, 0, number(ctrl), 0,
            ratio, shift, tmin, tmax, tstep, vlo, vhi);
    }
    out += "-999\r\nEND OF DATA\r\n";
    return out;
}

bool WriteCdf(const PowerFlow& flow, const char* path) {
    if (!flow.Loaded()) return false;
    return WriteWholeFile(path, FormatCdf(flow));
}

} // namespace orv::solver
