// The power-flow solve, the export, the file mode, the PV run and the solved values.
#include "analysis/PowerFlowSolve.h"

#include "analysis/Analyses.h"
#include "analysis/RecordWalk.h"
#include "analysis/SolvedValues.h"
#include "model/INotifier.h"
#include "model/PowerSystem.h"
#include "model/StringTokenizer.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaDeviceNumbers.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaVarCapacitorBank.h"
#include "platform/files/SafeFile.h"
#include "platform/solver/ISolver.h"
#include "platform/solver/SolverPtr.h"
#include "platform/solver/SolverRecords.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace orv::analysis {

namespace {

constexpr std::size_t kMaxCaseFile = std::size_t{1} << 30;  // largest exported case read back
constexpr int kLastTapRegulation = 2;  // phase shifters (above it) keep their taps

KaBus* AsBus(IKaElement* e) {
    return e != nullptr && e->GetType(false) == kKindVerticalBus ? dynamic_cast<KaBus*>(e)
                                                                  : nullptr;
}

KaLine* AsBranch(IKaElement* e) {
    return e != nullptr && e->GetType(false) == kKindLine ? dynamic_cast<KaLine*>(e) : nullptr;
}

// The switched bank whose step list a bus record names.
KaVarCapacitorBank* BankWithSteps(PowerSystem& model, KaBus& bus,
                                  const solver::BankStepList* steps) {
    const std::vector<std::int32_t> attached = bus.GetConnectedIds();
    for (std::int32_t id : attached) {
        IKaElement* e = model.GetElementById(id);
        const int kind = e ? e->GetType(false) : 0;
        if (kind != kKindVarCapacitorBank && kind != kKindVarReactorBank)
            continue;
        auto* bank = dynamic_cast<KaVarCapacitorBank*>(e);
        if (bank != nullptr && &bank->GetSteps() == steps)
            return bank;
    }
    return nullptr;
}

void ApplyBus(PowerSystem& model, KaBus& bus, const solver::BusRecord& r) {
    double* d = bus.GetData();
    d[KaBus::kVoltage] = r.desiredVoltage;  // the solved voltage comes in this field
    d[KaBus::kAngle] = r.angle;
    if (TruncateToInt32(d[KaBus::kBusType]) == KaBus::kBankControlledBusType) {
        // The bus's own record names the bank that controls it (and warns when there is none).
        solver::SolverRecordArea own;
        if (bus.FillSolverRecord(&own) && own.bus.bank.steps != nullptr &&
            !own.bus.bank.steps->empty()) {
            (*own.bus.bank.steps)[0].count = r.bank.position;
            if (KaVarCapacitorBank* bank = BankWithSteps(model, bus, own.bus.bank.steps))
                bank->RefreshLabels(nullptr);
        }
    }
    bus.RefreshLabels(nullptr);
    if (IKaElement* gen = WriteGenerationShare(model, bus, r.pGen, r.qGen, false))
        gen->RefreshLabels(nullptr);
    if (IKaElement* load = WriteLoadShare(model, bus, r.pLoad, r.qLoad))
        load->RefreshLabels(nullptr);
}

void ApplyBranch(KaLine& line, const solver::BranchRecord& r) {
    double* d = line.GetData();
    d[KaLine::kPij] = r.pij;
    d[KaLine::kQij] = r.qij;
    d[KaLine::kPji] = r.pji;
    d[KaLine::kQji] = r.qji;
    if (line.GetType(true) == kKindRegulatingTransformer) {
        d[KaLine::kPhaseShift] = r.phaseShift;
        if (TruncateToInt32(d[KaLine::kRegulationType]) <= kLastTapRegulation) {
            const double fromBase = r.fromBaseKV;
            const double toBase = r.toBaseKV;
            const double ratio = (fromBase > 0.0 && toBase > 0.0) ? toBase / fromBase : 1.0;
            const double n = r.ratio;
            if (d[KaLine::kLength] < 1.0) {
                const double toPu = toBase > 0.0 ? d[KaLine::kTapTo] / toBase : 1.0;
                d[KaLine::kTapFrom] = n * fromBase * ratio * toPu;
            } else {
                double q = fromBase > 0.0 ? d[KaLine::kTapFrom] / fromBase : 1.0;
                if (n > 0.0)
                    q = q / (n * ratio);
                d[KaLine::kTapTo] = q * toBase;
            }
        }
    } else if (line.GetClassType() == kKindLine) {
        d[KaLine::kLoadingCurrent] = std::max(r.currentFrom, r.currentTo);
    }
    line.RefreshLabels(nullptr);
}

void RemoveFile(const char* path) {
    if (path != nullptr && *path != '\0')
        std::remove(path);
}

// Largest file the solver writes that is copied to the caller's path.
constexpr std::size_t kMaxCopiedFile = std::size_t{1} << 30;

// Copies a file the solver wrote into `to` as an owner-only file (replacing a regular file
// there; a link or special file is refused). False when either side fails; `to` is then
// untouched.
bool CopyToOwnerOnlyFile(const std::string& from, const std::string& to) {
    std::string bytes;
    return files::ReadRegularFile(from, bytes, kMaxCopiedFile) &&
           files::WriteFileReplacing(to, bytes, nullptr, files::kOwnerOnly);
}

int SolveInMemory(PowerSystem& model, const char* outputPath, int option) {
    solver::SolverPtr<> solver(CreateSolver());
    if (!solver) {
        Notify(kNoSolverMessage);
        return 0;
    }
    if (solver->LoadAndSolve(model.GetRecordCursor(), 0) == 0) {
        solver.reset();
        Notify(kCannotSolveMessage);
        return 0;
    }
    if (outputPath != nullptr) {
        // The export: the file first, so a file that cannot be written changes nothing. The
        // solver writes into a private folder and the user's file is replaced only by the
        // complete case, so a failed write never leaves it cut short or gone.
        files::PrivateTempFolder folder;
        const std::string written = folder.Path("case.cf");
        std::string bytes;
        if (written.empty() || solver->WriteOutput(written.c_str(), 0) == 0 ||
            !files::ReadRegularFile(written, bytes, kMaxCaseFile) ||
            !files::WriteFileReplacing(outputPath, bytes, nullptr,
                                       files::ReplaceOptions{.refuseReadOnly = true})) {
            solver.reset();
            Notify(Format(kCannotWriteFileMessage, outputPath));
            return 0;
        }
    } else if (option != 0) {
        solver->SetOption(option);
    }
    ApplyResults(model, solver->GetResults());
    model.RepaintView();
    return 1;
}

int SolveFromFile(PowerSystem& model, const char* inputPath, const char* outputPath) {
    solver::SolverPtr<> solver(CreateSolver());
    if (!solver) {
        RemoveFile(inputPath);
        Notify(kNoSolverMessage);
        if (!model.IsRemoteMode())
            RemoveFile(outputPath);
        return 0;
    }
    // The solver writes the solution into a private folder, never at the caller's path.
    files::PrivateTempFolder folder;
    const std::string solution = folder.Path("solution.txt");
    const char* argv[] = {"Dravik", "-I", inputPath, solution.c_str()};
    if (outputPath == nullptr || solution.empty() || solver->RunCommandLine(4, argv, 0) != 1) {
        RemoveFile(inputPath);
        RemoveFile(outputPath);
        solver.reset();
        Notify(kCannotSolveMessage);
        return 0;
    }
    RemoveFile(inputPath);
    solver.reset();
    if (model.IsRemoteMode()) {
        // The solution file is kept at the caller's path.
        if (!CopyToOwnerOnlyFile(solution, outputPath)) {
            Notify(Format(kCannotWriteFileMessage, outputPath));
            return 0;
        }
        return ReadSolutionFile(model, outputPath) ? 1 : 0;
    }
    const bool read = ReadSolutionFile(model, solution.c_str());
    RemoveFile(outputPath);
    model.RepaintView();
    return read ? 1 : 0;
}

// ---- solution file ----

class LineReader {
public:
    explicit LineReader(const char* path) : m_file(path ? std::fopen(path, "rb") : nullptr) {}
    ~LineReader() {
        if (m_file)
            std::fclose(m_file);
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    bool IsOpen() const { return m_file != nullptr; }

    // The next line without its line break (a CR before the LF is dropped too). False at
    // the end of the file, on a read error and for a line longer than the bound.
    bool Read(std::string& line) {
        line.clear();
        if (m_file == nullptr)
            return false;
        int c = 0;
        bool any = false;
        while ((c = std::fgetc(m_file)) != EOF) {
            any = true;
            if (c == '\n')
                break;
            if (line.size() >= kMaxSolutionLine)
                return false;
            line.push_back(static_cast<char>(c));
        }
        if (c == EOF && (std::ferror(m_file) || !any))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }

private:
    std::FILE* m_file;
};

std::vector<double> Numbers(const std::string& line) {
    CStringTokenizer tokenizer(" ");
    std::vector<std::string> tokens;
    tokenizer.Tokenize(line, tokens);
    std::vector<double> values;
    values.reserve(tokens.size());
    for (const std::string& t : tokens) {
        const double v = Atof(t);
        if (!std::isfinite(v))
            return {};  // a line with a value that is not a number is not read
        values.push_back(v);
    }
    return values;
}

// A bus number of the file as the id of its bus element; 0 when it cannot be one.
int BusIdOfNumber(double number) {
    constexpr double kMaxNumber = 0x7FFFFF;  // number << 8 | 1 stays a positive int32
    if (!std::isfinite(number) || number < 1.0 || number > kMaxNumber ||
        number != std::floor(number))
        return 0;
    return (static_cast<int>(number) << 8) | kKindVerticalBus;
}

// Reads the solution file into the elements.
class SolutionReader {
public:
    explicit SolutionReader(PowerSystem& model) : m_model(model) {}

    // The n-th branch line from the current bus to the far bus goes into the n-th of the
    // in-service lines between them in ascending id order (the order the case lists them);
    // false when there is no such line.
    bool WriteBranch(double farNumber, double p, double q) {
        const int farId = BusIdOfNumber(farNumber);
        if (m_bus == nullptr || farId == 0)
            return false;
        const int busId = m_bus->GetID();
        std::vector<KaLine*> candidates;
        const std::vector<std::int32_t> attached = m_bus->GetConnectedIds();
        for (std::int32_t id : attached) {
            KaLine* line = AsBranch(m_model.GetElementById(id));
            if (line == nullptr || line->IsInService() == 0)
                continue;
            const int* ends = line->GetConnectionIds();
            const bool joins = (ends[0] == busId && ends[1] == farId) ||
                               (ends[1] == busId && ends[0] == farId);
            if (joins && std::find(candidates.begin(), candidates.end(), line) == candidates.end())
                candidates.push_back(line);
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](KaLine* a, KaLine* b) { return a->GetID() < b->GetID(); });
        const std::size_t n = m_seen[farId]++;
        if (n >= candidates.size())
            return false;
        KaLine* line = candidates[n];
        double* d = line->GetData();
        if (line->GetConnectionIds()[0] == busId) {
            d[KaLine::kPij] = p;
            d[KaLine::kQij] = q;
        } else {
            d[KaLine::kPji] = p;
            d[KaLine::kQji] = q;
        }
        line->RefreshLabels(nullptr);
        return true;
    }

    bool WriteBus(double number, double v, double angle, double pGen, double qGen) {
        KaBus* bus = AsBus(m_model.GetElementById(BusIdOfNumber(number)));
        if (bus == nullptr)
            return false;
        m_bus = bus;
        m_seen.clear();
        double* d = bus->GetData();
        d[KaBus::kVoltage] = v;
        d[KaBus::kAngle] = angle;
        bus->RefreshLabels(nullptr);
        if (IKaElement* gen = WriteGenerationShare(m_model, *bus, pGen, qGen, true))
            gen->RefreshLabels(nullptr);
        return true;
    }

private:
    PowerSystem& m_model;
    KaBus* m_bus = nullptr;
    std::map<int, std::size_t> m_seen;  // branch lines read per far bus id
};

}  // namespace

int Solve(PowerSystem& model, const char* inputPath, const char* outputPath, int option) {
    if (inputPath == nullptr)
        return SolveInMemory(model, outputPath, option);
    return SolveFromFile(model, inputPath, outputPath);
}

int SolvePV(PowerSystem& model, const char* outputPath, bool showOnDiagram, double stopLoad) {
    solver::SolverPtr<> solver(CreateSolver());
    if (!solver)
        return 0;
    solver->SetPVOptions(0, 0, 1, 0);
    solver->SetPVStopLoad(showOnDiagram ? stopLoad : -1.0);
    const char* path = outputPath;
    if (path == nullptr && !showOnDiagram)
        path = model.GetPVOutputFile();
    // The solver writes the profile into a private folder; it is copied to the path after.
    const bool toFile = path != nullptr && *path != '\0';
    files::PrivateTempFolder folder;
    const std::string profile = toFile ? folder.Path("profile.txt") : std::string();
    if (toFile && profile.empty()) {
        solver.reset();
        Notify(Format(kCannotWriteFileMessage, path));
        return 0;
    }
    const int ran = solver->RunPV(model.GetRecordCursor(), toFile ? profile.c_str() : path, 0);
    if (ran == 0 || (!showOnDiagram && solver->GetPVPointCount() < 2)) {
        solver->EndPV();
        solver.reset();
        Notify(kCannotSolveMessage);
        return 0;
    }
    solver->EndPV();
    if (toFile && !CopyToOwnerOnlyFile(profile, path)) {
        solver.reset();
        Notify(Format(kCannotWriteFileMessage, path));
        return 0;
    }
    if (showOnDiagram)
        ApplyResults(model, solver->GetResults());
    return 1;
}

void ApplyResults(PowerSystem& model, solver::IRecordCursor* results) {
    if (results == nullptr)
        return;
    ForEachBus(*results, solver::kFilterAll, [&](const solver::BusRecord& r) {
        KaBus* bus = AsBus(model.GetElementById(r.busId));
        if (bus == nullptr)
            return false;  // the bus pass ends at a record without its bus
        const solver::BusRecord record = r;
        ApplyBus(model, *bus, record);
        return true;
    });
    ForEachBranch(*results, solver::kFilterAll, [&](const solver::BranchRecord& r) {
        if (KaLine* line = AsBranch(model.GetElementById(r.branchId)))
            ApplyBranch(*line, r);
        return true;
    });
}

bool ReadSolutionFile(PowerSystem& model, const char* path) {
    LineReader in(path);
    if (!in.IsOpen())
        return false;
    std::string line;
    if (!in.Read(line))
        return false;
    if (line != "GENERATED BY ORVESSA") {
        Notify(kMissingGeneratedByMessage);
        return false;
    }
    if (!in.Read(line))
        return false;
    if (line != "AC DATA") {
        Notify(kMissingAcDataMessage);
        return false;
    }

    SolutionReader reader(model);
    std::string second;
    while (in.Read(line) && line.size() >= 10) {
        const std::vector<double> n = Numbers(line);
        if (n.size() >= 12) {
            if (!in.Read(second))
                break;
            const std::vector<double> m = Numbers(second);
            if (m.size() < 7)
                break;
            if (!reader.WriteBus(n[1], n[2], m[0], n[4], m[2]))
                break;
            if (!reader.WriteBranch(n[7], n[9], m[5]))
                break;
        } else if (n.size() >= 4) {
            if (!in.Read(second))
                break;
            const std::vector<double> m = Numbers(second);
            if (m.size() < 2)
                break;
            if (!reader.WriteBranch(n[0], n[2], m[0]))
                break;
        } else {
            break;
        }
    }
    if (model.IsRemoteMode()) {
        model.RepaintView();
        Notify(kSolvedMessage);
    }
    return true;
}

}  // namespace orv::analysis
