// The load-flow and transfer-capability reports.
#pragma once

namespace orv {
class IDBReport;
class PowerSystem;
namespace solver {
class IRecordCursor;
struct BusRecord;
struct BranchRecord;
}  // namespace solver
}  // namespace orv

namespace orv::analysis {

// Every bus and branch of the model as its elements hold them now. Never null.
IDBReport* CreateLoadFlowReport(PowerSystem& model, const char* title);

// The transfer-capability report of a result store; null unless the store holds two
// snapshots (a cursor that is not a TransferResults store gives null too).
IDBReport* CreateTransferReport(PowerSystem& model, solver::IRecordCursor* store,
                                const char* title);

// One row of the load-flow report's bus and branch tables.
void WriteBusReportRow(const solver::BusRecord& bus, IDBReport& report);
void WriteBranchReportRow(const solver::BranchRecord& branch, IDBReport& report,
                          bool transformer);

// Loading per cent of a branch record as the load-flow report shows it.
double BranchLoading(const solver::BranchRecord& branch, bool transformer);

}  // namespace orv::analysis
