// The load-flow report and the transfer-capability report.
#include "analysis/Reports.h"

#include "analysis/RecordWalk.h"
#include "analysis/TransferResults.h"
#include "model/PowerSystem.h"
#include "model/elements/IKaElement.h"
#include "platform/report/IDBReport.h"
#include "platform/solver/IRecordCursor.h"
#include "platform/solver/SolverRecords.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orv {

namespace {

void Heading(IDBReport& r, const char* text) {
    r << fmtBoldStart << text << fmtBoldEnd << NL;
}

void Bold(IDBReport& r, const std::string& text) {
    r << fmtBoldStart << text << fmtBoldEnd;
}

// Turns a null name into an empty string, since std::string and a %s format both need a real
// pointer.
const char* NameOr(const char* name) {
    return name ? name : "";
}

std::string TitleText(const char* prefix, const char* title) {
    return std::string(prefix) + NameOr(title);
}

// An id without an element gives an empty name, so the row is still written with its numbers.
std::string ElementName(PowerSystem& model, int id) {
    IKaElement* e = model.GetElementById(id);
    return e ? e->GetName() : std::string();
}

// The report uses end 0 for the "(From)" column and end 1 for "(To)".
std::string EndName(PowerSystem& model, int id, int end) {
    IKaElement* e = model.GetElementById(id);
    return e ? std::string(NameOr(e->GetConnectedName(end))) : std::string();
}

// Sums for the closing TOTAL lines of the load-flow report. One object is passed through both bus
// walks and both branch walks, so the sums run across the section headings.
struct Totals {
    double pGen = 0, qGen = 0, pLoad = 0, qLoad = 0, pShunt = 0, qShunt = 0;
    double pLoss = 0, qLoss = 0;
};

// Writes and sums in the same walk, so the totals cover exactly the rows printed. The lambda
// returns true because false would end the walk early.
void BusRows(solver::IRecordCursor& cursor, int filter, IDBReport& r, Totals& t) {
    analysis::ForEachBus(cursor, filter, [&](const solver::BusRecord& b) {
        r.WriteRule('-', 145, 1);
        analysis::WriteBusReportRow(b, r);
        t.pGen += b.pGen;
        t.qGen += b.qGen;
        t.pLoad += b.pLoad;
        t.qLoad += b.qLoad;
        t.pShunt += b.pShunt;
        t.qShunt += b.qShunt;
        return true;
    });
}

// The transformer flag only picks the loading formula, while filter picks the records. The caller
// has to pass a matching pair, or MVA and ampere ratings get mixed up.
void BranchRows(solver::IRecordCursor& cursor, int filter, bool transformer, IDBReport& r,
                Totals& t) {
    analysis::ForEachBranch(cursor, filter, [&](const solver::BranchRecord& b) {
        analysis::WriteBranchReportRow(b, r, transformer);
        t.pLoss += b.pLoss;
        t.qLoss += b.qLoss;
        return true;
    });
}

// Loading per cent of a store's branch record (absolute value of the quotient).
double StoreLoading(const solver::BranchRecord& b) {
    // Written as a negated comparison so that a NaN rating is caught along with zero and negative
    // ones; such a branch shows 0 per cent.
    if (!(b.rating > 0.0))
        return 0.0;
    // Lines are rated by current: ends of 450 and 460 against a rating of 500 give 92 per cent.
    if (b.transformerKind == 0)
        return std::fabs(std::max(b.currentFrom, b.currentTo) / b.rating) * 100.0;
    // Transformers are rated by apparent power, taking the larger end: 30 MW and 40 MVAr make 50
    // MVA, which is 50 per cent of a rating of 100.
    return std::max(std::hypot(b.pij, b.qij), std::hypot(b.pji, b.qji)) / b.rating * 100.0;
}

// Six columns of 15 after the 20-wide name fill the 110-wide rules; a change to one width has to
// be carried through to the others.
void BusValues(IDBReport& r, const double (&v)[6]) {
    for (double x : v)
        r.WriteNumber(x, 15, 3);
}

// The order must match the column headings that BusSet writes: V, angle, Pload, Qload, Pgen, Qgen.
void BusValuesOf(const solver::BusRecord& b, double (&v)[6]) {
    v[0] = b.voltage;
    v[1] = b.angle;
    v[2] = b.pLoad;
    v[3] = b.qLoad;
    v[4] = b.pGen;
    v[5] = b.qGen;
}

// The order follows the headings in BranchSet, with both P flows before both Q flows. With pij 100
// and pji -98 the loss in v[4] is 2.
void BranchValuesOf(const solver::BranchRecord& b, double (&v)[7]) {
    v[0] = b.pij;
    v[1] = b.pji;
    v[2] = b.qij;
    v[3] = b.qji;
    v[4] = b.pij + b.pji;  // the losses as the sums of the end flows
    v[5] = b.qij + b.qji;
    v[6] = StoreLoading(b);
}

// Six columns of 12 and one of 8 after a 30-wide name column again make 110.
void BranchValues(IDBReport& r, const double (&v)[7]) {
    for (int i = 0; i < 6; ++i)
        r.WriteNumber(v[i], 12, 3);
    r.WriteNumber(v[6], 8, 2);
}

// Selects a set on both snapshots, writes its name and its opening rule; snapshot 0 is
// current after.
void BeginSet(TransferResults& store, IDBReport& r, const char* name, int set, int filter) {
    // Both snapshots get the same set and filter, because PairedRows matches records by their
    // position in the walk.
    store.SetCursor(0);
    store.Select(set, filter);
    store.SetCursor(1);
    store.Select(set, filter);
    r << name << NL;
    store.SetCursor(0);
    store.Reset();
    store.SetCursor(1);
    store.Reset();
    r.WriteRule('=', 110, 1);
    store.SetCursor(0);
}

// Calls row(base, step) for each record of snapshot 0 with the same record of snapshot 1,
// with a '-' rule between rows and the closing '=' rule after the last.
template <class Row>
void PairedRows(TransferResults& store, IDBReport& r, Row&& row) {
    solver::SolverRecordArea base;
    bool first = true;
    while (store.Next(&base)) {
        solver::SolverRecordArea step;
        // Snapshot 1 is current only for this one read. Snapshot 0 has to be current again before
        // the loop condition runs, otherwise the base walk would go on in the wrong snapshot.
        store.SetCursor(1);
        const bool paired = store.Next(&step);
        store.SetCursor(0);
        // The rows end with the shorter snapshot; a base record without a partner is not printed.
        if (!paired)
            break;
        // Drawn before every row but the first, so three rows get two separators and an empty set
        // gets only the closing rule.
        if (!first)
            r.WriteRule('-', 110, 1);
        first = false;
        row(base, step);
    }
    r.WriteRule('=', 110, 1);
}

void BusSet(TransferResults& store, PowerSystem& model, IDBReport& r, const char* name,
            int filter) {
    BeginSet(store, r, name, solver::kSetBuses, filter);

    // The heading has one line for each of the three lines of a bus entry (base, TC, difference)
    // and a fourth for the units.
    r.WriteLeft("Bus Name", 20);
    for (const char* h : {"V(base)", "Angle(base)", "Pload(base)", "Qload(base)", "Pgen(base)",
                          "Qgen(base)"})
        r.WriteRight(h, 15);
    r << NL;
    r.SetIndent(20);
    for (const char* h : {"V TC", "Angle(TC)", "Pload(TC)", "Qload(TC)", "Pgen(TC)", "Qgen(TC)"})
        r.WriteRight(h, 15);
    r << NL;
    r.SetIndent(20);
    for (int i = 0; i < 6; ++i)
        r.WriteRight("TC-base", 15);
    r << NL;
    r.SetIndent(20);
    for (const char* h : {"[p.u.]", "[deg]", "[MW]", "[MVAr]", "[MW]", "[MVAr]"})
        r.WriteRight(h, 15);
    r << NL;
    r.WriteRule('=', 110, 1);

    PairedRows(store, r, [&](const solver::SolverRecordArea& base,
                             const solver::SolverRecordArea& step) {
        double a[6], b[6], d[6];
        BusValuesOf(base.bus, a);
        BusValuesOf(step.bus, b);
        // Transfer case minus base case: a voltage falling from 1.02 to 0.99 shows as -0.030.
        for (int i = 0; i < 6; ++i)
            d[i] = b[i] - a[i];
        // The name comes from the base record alone; the two bus ids are not compared.
        r.WriteLeft(ElementName(model, base.bus.busId), 20);
        BusValues(r, a);
        r << NL;
        r.SetIndent(20);
        BusValues(r, b);
        r << NL;
        r.SetIndent(20);
        BusValues(r, d);
        r << NL;
    });
}

void BranchSet(TransferResults& store, PowerSystem& model, IDBReport& r, const char* name,
               int filter, const char* title) {
    BeginSet(store, r, name, solver::kSetBranches, filter);

    r.WriteLeft("Line Name", 30);
    for (const char* h : {"Pfrom(base)", "Pto(base)", "Qfrom(base)", "Qto(base)", "Ploss(base)",
                          "Qloss(base)"})
        r.WriteRight(h, 12);
    r.WriteRight("LF(base)", 8);
    r << NL;
    r.WriteLeft("Bus Name", 15);
    r.WriteLeft("Bus Name", 15);
    for (const char* h : {"Pfrom(TC)", "Pto(TC)", "Qfrom(TC)", "Qto(TC)", "Ploss(TC)", "Qloss(TC)"})
        r.WriteRight(h, 12);
    r.WriteRight("LF(TC)", 8);
    r << NL;
    r.WriteLeft("(From)", 15);
    r.WriteLeft("(To)", 15);
    for (int i = 0; i < 6; ++i)
        r.WriteRight("TC-base", 12);
    r.WriteRight("TC-base", 8);
    r << NL;
    r.SetIndent(30);
    for (const char* h : {"[MW]", "[MW]", "[MVAr]", "[MVAr]", "[MW]", "[MVAr]"})
        r.WriteRight(h, 12);
    r.WriteRight("[%]", 8);
    r << NL;
    r.WriteRule('=', 110, 1);

    PairedRows(store, r, [&](const solver::SolverRecordArea& base,
                             const solver::SolverRecordArea& step) {
        double a[7], b[7], d[7];
        BranchValuesOf(base.branch, a);
        BranchValuesOf(step.branch, b);
        for (int i = 0; i < 7; ++i)
            d[i] = b[i] - a[i];
        const int id = base.branch.branchId;
        r.WriteLeft(ElementName(model, id), 30);
        BranchValues(r, a);
        r << NL;
        // The two 15-wide bus names share the 30-wide column that holds the line's own name one
        // row above, so the numbers stay aligned.
        r.WriteLeft(EndName(model, id, 0), 15);
        r.WriteLeft(EndName(model, id, 1), 15);
        BranchValues(r, b);
        r << NL;
        r.SetIndent(30);
        BranchValues(r, d);
        r << NL;
    });
    r.SetOptionB(2);
    // A null title leaves just the prefix.
    r.SetTitle(TitleText("Transfer Capability Results: ", title));
}

}  // namespace

IDBReport* TransferResults::CreateReport(PowerSystem& model, const char* title) {
    IDBReport* report = createReport();
    IDBReport& r = *report;
    // BeginSet and PairedRows switch the current snapshot, so it is remembered here and put back
    // before returning.
    const int previous = m_current;
    r.SetOrientation(1);
    r.SetOptionC(0);
    r.SetOptionA(2);
    r.SetIndent(20);
    r << fmtHighStart << "Orvessa - Transfer Capabilty Results" << NL << NL;
    // An id of 0 means the bus is not set, and the block is written only when both ends are known.
    if (m_sourceBusId != 0 && m_destinationBusId != 0) {
        r.SetIndent(30);
        r.WriteLeft("Source Bus         :", 22);
        Bold(r, ElementName(model, m_sourceBusId));
        r << NL;
        r.SetIndent(30);
        r.WriteLeft("Destination Bus    :", 22);
        Bold(r, ElementName(model, m_destinationBusId));
        r << NL;
    }
    r.SetIndent(30);
    r.WriteLeft("Transfer Rate      :", 22);
    Bold(r, Format("%-.3f MW", m_transfer));
    r << NL;
    if (m_criticalLineId != 0) {
        // When the id no longer leads to an element, the maximum load factor is left out together
        // with the name.
        if (IKaElement* line = model.GetElementById(m_criticalLineId)) {
            r.SetIndent(30);
            r.WriteLeft("Critical line name :", 22);
            Bold(r, line->GetName() + "(" + NameOr(line->GetConnectedName(0)) + "-" +
                        NameOr(line->GetConnectedName(1)) + ")");
            r << NL;
            r.SetIndent(30);
            r.WriteLeft("Maximum load factor:", 22);
            Bold(r, Format("%-.3f %%", m_maxLoading));
            r << NL << NL;
        }
    }
    Heading(r, "Bus Results");
    BusSet(*this, model, r, "PQ Buses:", solver::kFilterPqBuses);
    BusSet(*this, model, r, "PV Buses:", solver::kFilterPvBuses);
    r << NL;
    Heading(r, "Branch Results");
    BranchSet(*this, model, r, "Power Transmition Lines:", solver::kFilterLines, title);
    BranchSet(*this, model, r, "Transformer Lines:", solver::kFilterTransformers, title);
    // A negative index means no snapshot was current before, so there is nothing to go back to.
    if (previous >= 0)
        SetCursor(previous);
    return report;
}

namespace analysis {

// Differs from StoreLoading in that the caller states the branch kind instead of the record, and
// the current quotient keeps its sign. A flow of 60 MW and 45 MVAr is 75 MVA, or 50 per cent of a
// rating of 150.
double BranchLoading(const solver::BranchRecord& b, bool transformer) {
    if (!(b.rating > 0.0))
        return 0.0;
    if (transformer)
        return std::max(std::hypot(b.pij, b.qij), std::hypot(b.pji, b.qji)) / b.rating * 100.0;
    return std::max(b.currentFrom, b.currentTo) / b.rating * 100.0;
}

// The fields add up to the 145-wide rule: 27 for number and name, 12 for kV, 10 for p.u. and eight
// of 12. The rule between rows is left to the caller.
void WriteBusReportRow(const solver::BusRecord& b, IDBReport& r) {
    r << Format("%6d %-20s", b.busNumber, NameOr(b.name));
    // Per-unit voltage times base gives kV: 1.02 at a base of 138 prints 140.760.
    r << Format("%12.3f", b.voltage * b.baseKV);
    r << Format("%10.3f", b.voltage);
    for (double v : {b.angle, b.baseKV, b.pGen, b.qGen, b.pLoad, b.qLoad, b.pShunt, b.qShunt})
        r << Format("%12.3f", v);
    r << NL;
}

// Unlike the bus row, this one draws its own rule first. Its fields add up to 154, counting the
// per cent sign as one column.
void WriteBranchReportRow(const solver::BranchRecord& b, IDBReport& r, bool transformer) {
    r.WriteRule('-', 154, 1);
    r << Format("%-20s %-20s", NameOr(b.fromName), NameOr(b.toName));
    r << Format("%12.3f", b.currentFrom);
    r << Format("%12.3f", b.currentTo);
    r << Format("%14.3f", b.rating);
    r << Format("%8.1f%%", BranchLoading(b, transformer));
    for (double v : {b.pij, b.qij, b.pji, b.qji, b.pLoss, b.qLoss})
        r << Format("%11.3f", v);
    r << NL;
}

IDBReport* CreateLoadFlowReport(PowerSystem& model, const char* title) {
    IDBReport* report = createReport();
    IDBReport& r = *report;
    // One cursor serves all four walks below; each walk selects its set and resets the cursor
    // first, so none depends on where the previous one stopped.
    solver::IRecordCursor& cursor = *model.GetRecordCursor();
    Totals t;
    r.SetOrientation(2);
    r.SetOptionC(0);
    r.SetOptionA(2);
    r << std::string(29, ' ') << fmtHighStart << "Orvessa - Load Flow Results" << NL << NL;
    Heading(r, "Bus Results");
    r.WriteRule('=', 145, 1);
    r << Format("%6s %-20s%12s%10s%12s%12s%12s%12s%12s%12s%12s%12s", "ID", "Bus Name", "V [kV]",
                "V [p.u.]", "Angle[deg]", "Vbase[kV]", "Pgen[MW]", "Qgen [MVAr]", "Pload [MW]",
                "Qload[MVAr]", "Pshunt[MW]", "Qsh [MVAr]")
      << NL;
    r.WriteRule('=', 145, 1);
    Heading(r, "PV Buses");
    // PV and PQ buses are separate walks adding to the same totals. A bus that passes neither
    // filter appears neither as a row nor in the sums.
    BusRows(cursor, solver::kFilterPvBuses, r, t);
    r.WriteRule('-', 145, 1);
    Heading(r, "PQ Buses");
    BusRows(cursor, solver::kFilterPqBuses, r, t);
    r.WriteRule('-', 145, 1);
    r.WriteRule('=', 145, 1);
    // The 36-character label plus a field of 49 ends at column 85, right under Pgen; the other
    // sums follow in 12-wide columns.
    r << Format("TOTAL [Pg, Qg, Pl, Ql, Psh, Qsh] -->%49.3f%12.3f%12.3f%12.3f%12.3f%12.3f", t.pGen,
                t.qGen, t.pLoad, t.qLoad, t.pShunt, t.qShunt)
      << NL;
    r.WriteRule('=', 145, 1);
    r << NL;
    Heading(r, "Branch Results");
    r.WriteRule('=', 154, 1);
    r << Format("%-20s %-20s%12s%12s%14s%9s%11s%11s%11s%11s%11s%11s", "Bus From Name (i)",
                "Bus To Name (j)", "Ii [A]", "Ij [A]", "Rating[A/MVA]", "LF [%]", "Pij [MW]",
                "Qij [MVAr]", "Pji [MW]", "Qji [MVAr]", "Ploss[MW]", "Qlos[MVAr]")
      << NL;
    r.WriteRule('=', 154, 1);
    Heading(r, "Transformer Lines");
    BranchRows(cursor, solver::kFilterTransformers, true, r, t);
    r.WriteRule('-', 154, 1);
    Heading(r, "Power Lines");
    BranchRows(cursor, solver::kFilterLines, false, r, t);
    r.WriteRule('=', 154, 1);
    // The label takes 24 characters, so a field of 119 ends at column 143, under Ploss, and 11
    // more bring Qloss to 154.
    r << Format("TOTAL [Ploss, Qloss] -->%119.3f%11.3f", t.pLoss, t.qLoss) << NL;
    r.WriteRule('=', 154, 1);
    r.SetOptionB(2);
    r.SetTitle(TitleText("Load Flow Results: ", title));
    return report;
}

IDBReport* CreateTransferReport(PowerSystem& model, solver::IRecordCursor* store,
                                const char* title) {
    // The report compares snapshots 0 and 1, so a count below two gives no report.
    if (store == nullptr || store->GetCount() < 2)
        return nullptr;
    // Only a TransferResults carries the transfer data and the switchable snapshots; a cursor of
    // another class gives null.
    auto* results = dynamic_cast<TransferResults*>(store);
    if (results == nullptr)
        return nullptr;
    return results->CreateReport(model, title);
}

}  // namespace analysis

}  // namespace orv
