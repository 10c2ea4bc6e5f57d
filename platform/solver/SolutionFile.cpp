// The solution text file of the file mode and the full-precision result table.
#include "platform/solver/CaseFiles.h"
#include "platform/solver/FastText.h"
#include "platform/solver/Parallel.h"

#include <vector>

namespace orv::solver {

namespace {

// The branches of each bus in card order, what the file says of each branch,
// and the buses in file order.
class SolutionLayout {
public:
    // Builds the bus-to-branch lists in two sweeps, first counting and then filling, and copies
    // the branch results. The flow is kept by reference and bus values are read from it later, so
    // it must outlive the layout and stay unchanged while lines are written.
    explicit SolutionLayout(const PowerFlow& flow) : m_flow(flow), m_net(flow.GetNetwork()) {
        const size_t nb = m_net.buses.size(), nl = m_net.branches.size();
        m_start.assign(nb + 1, 0);
        for (size_t k = 0; k < nl; ++k) {
            const int f = flow.FromIndex(k), t = flow.ToIndex(k);
            // A branch that takes no part in the solve gets no lines; the fill sweep must skip the
            // same ones or the counts would not fit.
            if (f < 0 || t < 0) continue;
            ++m_start[f + 1];
            ++m_start[t + 1];
        }
        // Counts were stored one place ahead, so the running sum turns them into start offsets:
        // buses with 2, 0 and 1 branches give 0, 2, 2, 3.
        for (size_t i = 0; i < nb; ++i) m_start[i + 1] += m_start[i];
        m_list.resize(m_start[nb]);
        // Write positions that move as the lists fill, leaving m_start intact. Going through k in
        // ascending order keeps each list in card order.
        std::vector<int> fill(m_start.begin(), m_start.end() - 1);
        for (size_t k = 0; k < nl; ++k) {
            const int f = flow.FromIndex(k), t = flow.ToIndex(k);
            if (f < 0 || t < 0) continue;
            m_list[fill[f]++] = static_cast<int>(k);
            m_list[fill[t]++] = static_cast<int>(k);
        }
        m_ends.resize(nl);
        // Each slice has its own record and writes only its own range of m_ends, so the slices
        // share no output.
        ParallelSlices(nl, SliceCount(nl, 2048), [&](size_t, size_t begin, size_t end) {
            BranchRecord r;
            for (size_t k = begin; k < end; ++k) {
                flow.FillBranchResult(k, r);
                m_ends[k] = Ends{r.fromBusNumber, r.toBusNumber, r.pij, r.qij, r.pji, r.qji, r.pLoss,
                                r.qLoss, r.currentFrom, r.currentTo,
                                r.transformerKind != 0 ? r.ratio : 1.0};
            }
        });
        // Buses with branches first: a reader stops at a bus line without a branch.
        m_order.reserve(nb);
        // Two passes keep the input order within each group: if only the first of buses 0, 1, 2
        // has no branch, the order is 1, 2, 0.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < nb; ++i)
                if ((m_start[i + 1] > m_start[i]) == (pass == 0)) m_order.push_back(static_cast<int>(i));
    }

    size_t Buses() const { return m_order.size(); }

    // The lines of the bus at file position `at` and of its branches.
    void PutBus(size_t at, TextBuffer& out) const {
        const size_t i = static_cast<size_t>(m_order[at]);
        BusRecord b;
        m_flow.FillBusResult(i, b);
        const bool hasBranch = m_start[i + 1] > m_start[i];
        // These zeros are printed for a bus without a branch, so its lines keep all their columns.
        int far = 0, circuit = 0;
        double p = 0, pl = 0, q = 0, ql = 0;
        // Sets the shared values as seen from this bus: the far bus number and the power entering
        // at this end. Losses belong to the whole branch and are the same from both ends. A branch
        // beyond the circuit list counts as circuit 1.
        auto branchValues = [&](int k) {
            const Ends& r = m_ends[k];
            const bool atFrom = m_flow.FromIndex(k) == static_cast<int>(i);
            far = atFrom ? r.toNumber : r.fromNumber;
            circuit = k < static_cast<int>(m_net.circuits.size()) ? m_net.circuits[k] : 1;
            p = atFrom ? r.pij : r.pji;
            q = atFrom ? r.qij : r.qji;
            pl = r.pLoss;
            ql = r.qLoss;
        };
        // Far bus, circuit, P and P loss: on the bus line and on each further branch line.
        auto putBranch = [&] {
            out.Int(far, 6);
            out.Put(' ');
            out.Int(circuit, 3);
            out.Put(' ');
            out.Fixed(p, 4, 12);
            out.Put(' ');
            out.Fixed(pl, 4, 12);
        };
        // The first branch shares the two bus lines; the others follow on lines of their own.
        if (hasBranch) branchValues(m_list[m_start[i]]);
        out.Room(512);
        // The first column is the 1-based position in the file, which differs from the bus index
        // once buses have been reordered.
        out.Int(static_cast<long long>(at) + 1, 6);
        out.Put(' ');
        out.Int(b.busNumber, 6);
        out.Put(' ');
        out.Fixed(b.voltage, 6, 10);
        out.Put(' ');
        out.Fixed(b.baseKV, 3, 10);
        for (double v : {b.pGen, b.pLoad, b.pShunt}) {
            out.Put(' ');
            out.Fixed(v, 4, 12);
        }
        out.Put(' ');
        putBranch();
        out.Put(' ');
        out.Int(b.busType, 3);
        out.Put('\n');
        out.Room(512);
        out.Fixed(b.angle, 6, 12);
        // Second bus line: the voltage in kV, then the reactive counterparts of the line above. q
        // and ql still belong to the first branch.
        for (double v : {b.voltage * b.baseKV, b.qGen, b.qLoad, b.qShunt, q, ql}) {
            out.Put(' ');
            out.Fixed(v, 4, 12);
        }
        out.Put('\n');
        // Starts at + 1 because the first branch is already on the bus lines. Current and ratio
        // are printed only on these further lines.
        for (int e = m_start[i] + 1; e < m_start[i + 1]; ++e) {
            const int k = m_list[e];
            branchValues(k);
            const Ends& r = m_ends[k];
            const bool atFrom = m_flow.FromIndex(k) == static_cast<int>(i);
            out.Room(512);
            putBranch();
            out.Put(' ');
            // Current at this bus's end, matching the choice made for p and q.
            out.Fixed(atFrom ? r.iFrom : r.iTo, 3, 12);
            out.Put('\n');
            out.Fixed(q, 4, 12);
            out.Put(' ');
            out.Fixed(ql, 4, 12);
            out.Put(' ');
            out.Fixed(r.ratio, 6, 10);
            out.Put('\n');
        }
    }

private:
    // Compact copy of a branch result. Each listed branch is printed from both its ends, and the
    // copy spares filling the full record twice.
    struct Ends {
        int fromNumber, toNumber;
        double pij, qij, pji, qji, pLoss, qLoss, iFrom, iTo, ratio;
    };
    const PowerFlow& m_flow;
    const Network& m_net;
    // The branches of bus i are m_list[m_start[i]] up to, but not including, m_list[m_start[i +
    // 1]]; m_order maps file position to bus index.
    std::vector<int> m_start, m_list, m_order;
    std::vector<Ends> m_ends;
};

constexpr const char* kSolutionHeader = "GENERATED BY ORVESSA\nAC DATA\n";
constexpr size_t kBusesPerSlice = 128;
constexpr size_t kBytesPerBus = 512;  // two bus lines and a few branch lines (grows when short)

} // namespace

// Same text as WriteSolution, built in memory. The reserved size is an estimate; the string grows
// if it is exceeded.
std::string FormatSolution(const PowerFlow& flow) {
    const SolutionLayout layout(flow);
    std::string text = kSolutionHeader;
    text.reserve(flow.BusCount() * 200 + flow.BranchCount() * 170 + 64);
    ParallelText(
        layout.Buses(), kBusesPerSlice, kBytesPerBus,
        [&](size_t at, TextBuffer& out) { layout.PutBus(at, out); },
        [&](std::string_view part) {
            text.append(part);
            return true;
        });
    return text;
}

// Writes the text part by part instead of holding it whole. Without a loaded case it returns false
// and leaves the error text untouched; the later failures fill it when the caller passed one.
bool WriteSolution(const PowerFlow& flow, const char* path, std::string* error) {
    if (!flow.Loaded()) return false;
    if (!path || !*path) {
        if (error) *error = CannotWriteMessage(path, "No file name was given.");
        return false;
    }
    files::ReplacingFile file(path, kSolverFileReplace);  // replaced only by a complete file
    auto failed = [&] {
        if (error) *error = CannotWriteMessage(path, file.Error());
        return false;
    };
    if (!file.IsOpen()) return failed();
    const SolutionLayout layout(flow);
    auto write = [&file](std::string_view part) { return file.Write(part); };
    // The && chain stops at the first failed write, so the bus lines are not started when the
    // header fails.
    const bool ok = write(kSolutionHeader) &&
                    ParallelText(
                        layout.Buses(), kBusesPerSlice, kBytesPerBus,
                        [&](size_t at, TextBuffer& out) { layout.PutBus(at, out); }, write);
    // Commit is reached only after every part was written; a failure of either leaves through the
    // same message path.
    if (!ok || !file.Commit()) return failed();
    return true;
}

// Tab-separated rows, buses first and then branches, both in input order. Unlike the solution
// text, it also lists branches that take no part in the solve.
std::string FormatResultTable(const PowerFlow& flow) {
    const Network& net = flow.GetNetwork();
    std::string out;
    out.reserve(net.buses.size() * 80 + net.branches.size() * 110);
    BusRecord b;
    for (size_t i = 0; i < net.buses.size(); ++i) {
        flow.FillBusResult(i, b);
        out += "bus\t";
        AppendInt(out, b.busNumber, 0);
        for (double v : {b.voltage, b.angle, b.pGen, b.qGen}) {
            out += '\t';
            AppendGeneral(out, v, 10);
        }
        out += '\n';
    }
    BranchRecord r;
    for (size_t k = 0; k < net.branches.size(); ++k) {
        flow.FillBranchResult(k, r);
        out += "branch\t";
        // Branches are identified by their 1-based place in the case, which tells parallel
        // branches between the same two buses apart.
        AppendInt(out, static_cast<long long>(k + 1), 0);
        out += '\t';
        AppendInt(out, r.fromBusNumber, 0);
        out += '\t';
        AppendInt(out, r.toBusNumber, 0);
        for (double v : {r.pij, r.qij, r.pji, r.qji}) {
            out += '\t';
            AppendGeneral(out, v, 10);
        }
        out += '\n';
    }
    return out;
}

// The whole table is formatted before the file is touched.
bool WriteResultTable(const PowerFlow& flow, const char* path, std::string* error) {
    if (!flow.Loaded()) return false;
    return WriteWholeFile(path, FormatResultTable(flow), error);
}

} // namespace orv::solver
