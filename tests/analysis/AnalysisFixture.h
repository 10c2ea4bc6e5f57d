// Shared pieces of the analysis tests: a model with a recording view and notifier and the
// analyses installed, a scripted solver, and small file helpers.
#pragma once

#include "analysis/Analyses.h"
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaElement.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "model/PrimitiveText.h"
#include "platform/solver/ISolver.h"
#include "platform/solver/SolverRecords.h"
#include "platform/text/Format.h"
#include "tests/support/NetworkBuilder.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VectorCursor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace orv::test {

// A solver whose answers the test scripts. It is owned by the test: Release only counts.
class FakeSolver : public solver::ISolver {
public:
    // Handed out by GetResults; the test fills it, up front or from within onSolveLoadFlow.
    VectorCursor results;
    int loadAndSolveResult = 1;
    int writeOutputResult = 1;
    int runPvResult = 1;
    // Reported as it stands by GetPVPointCount; it is not derived from the rows of pvProfile.
    int pvPoints = 10;
    // Called for each SolveLoadFlow with its number (0-based); returns the result and may
    // change the results.
    std::function<int(int)> onSolveLoadFlow = [](int) { return 1; };
    // While this is empty, GetBusSensitivities returns false and leaves its output vectors alone.
    std::function<bool(int, std::vector<double>&, std::vector<int>&, std::vector<double>&,
                       std::vector<int>&)>
        onBusSensitivities;
    std::function<void(double, double)> onPerturbInjection;
    std::function<void(int, double)> onPerturbVoltage;
    // Names of calls in the order they arrive. Only some methods log here; load flow solves,
    // restores, releases and transfer steps have their own counters or lists.
    std::vector<std::string> calls;
    std::vector<double> transferSteps;
    int released = 0;
    int solves = 0;
    int restores = 0;
    std::string writtenPath;
    std::string pvPath;  // where RunPV was asked to write
    std::string cdfText = "BUS DATA FOLLOWS\n-999\n";  // what WriteOutput writes
    std::function<void(const char*)> onRunPV;
    std::string pvProfile = "Total_Load\tV\n1\t1\n";  // what it writes there

    int LoadAndSolve(solver::IRecordCursor* model, int) override {
        calls.push_back("LoadAndSolve");
        // read the model like a solver would
        solver::SolverRecordArea area;
        model->Select(0, 0);
        model->Reset();
        // Reads to the end and drops the records, so the model's cursor is exercised in full even
        // though the result is fixed in advance.
        while (model->Next(&area)) {
        }
        return loadAndSolveResult;
    }
    int RunCommandLine(int, const char* const*, int) override { return 0; }
    // Runs the callback before writing the file, so onRunPV can still change pvProfile or
    // runPvResult for this same call. The profile is written even when the scripted result is a
    // failure.
    int RunPV(solver::IRecordCursor*, const char* path, int) override {
        calls.push_back(std::string("RunPV ") + (path ? path : "(null)"));
        pvPath = path ? path : "";
        if (onRunPV)
            onRunPV(path);
        if (path != nullptr && *path != '\0') {
            std::ofstream out(path, std::ios::binary);
            out << pvProfile;
        }
        return runPvResult;
    }
    void Release() override { ++released; }
    void SetPVOptions(int, int, int, int) override { calls.push_back("SetPVOptions"); }
    void EndPV() override { calls.push_back("EndPV"); }
    solver::IRecordCursor* GetResults() override { return &results; }
    int WriteOutput(const char* path, int) override {
        calls.push_back("WriteOutput");
        writtenPath = path ? path : "";
        if (path != nullptr) {
            // like the solver: the file is started before a failure can show
            std::ofstream out(path, std::ios::binary);
            // A scripted failure leaves a file containing "partial", which lets a test check what
            // the caller does with an incomplete output.
            out << (writeOutputResult != 0 ? cdfText : std::string("partial"));
        }
        return writeOutputResult;
    }
    int GetPVPointCount() override { return pvPoints; }
    void SetOption(int) override { calls.push_back("SetOption"); }
    void SetPVStopLoad(double load) override { pvStopLoad = load; }
    void SetMaxIterations(int) override {}
    void SetTolerance(double) override {}
    // The callback gets the number before the increment, but solves has already gone up when it
    // runs: on the first call it receives 0 while solves reads 1.
    int SolveLoadFlow() override { return onSolveLoadFlow(solves++); }
    int PerturbInjection(double dP, double dQ) override {
        if (onPerturbInjection)
            onPerturbInjection(dP, dQ);
        return 1;
    }
    int SetTransferStep(double mw) override {
        transferSteps.push_back(mw);
        return 1;
    }
    int PerturbVoltage(int busId, double dV) override {
        if (onPerturbVoltage)
            onPerturbVoltage(busId, dV);
        return 1;
    }
    int SetTransfer(int, int) override { return 1; }
    int RestoreState(solver::IRecordCursor*) override {
        ++restores;
        return 1;
    }
    bool GetBusSensitivities(int busId, std::vector<double>& a, std::vector<int>& b,
                             std::vector<double>& c, std::vector<int>& d) override {
        return onBusSensitivities ? onBusSensitivities(busId, a, b, c, d) : false;
    }

    double pvStopLoad = 0.0;
};

// A model with a recording view host and notifier, the analyses installed and a builder.
class AnalysisTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the view and the notifier already exist
    // when the model is created and attached.
    AnalysisTest() {
        analysis::InstallAnalyses();
        model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        // This reference is the one the destructor releases.
        model->AddRef();
        model->AttachView(&view, 0);
        model->SetMessageBase(kRequestMessageBase);
        build = std::make_unique<NetworkBuilder>(*model);
    }
    ~AnalysisTest() override {
        // The builder was made with a reference to the model, so it goes first. The model is
        // released in this body, while the view, notifier and fake solver are still alive, as
        // members are destroyed only afterwards.
        build.reset();
        model->Release();
    }

    // Routes every solver the analyses create to the fake.
    void UseFake() {
        factory = std::make_unique<analysis::ScopedSolverFactory>(
            [this]() -> solver::ISolver* { return &fake; });
    }
    // Makes solver creation yield null, for testing how an analysis copes without a solver.
    void UseNoSolver() {
        factory = std::make_unique<analysis::ScopedSolverFactory>(
            []() -> solver::ISolver* { return nullptr; });
    }

    // The cast is unchecked, so e must really be a KaElement. The marker text tells a missing
    // label from one whose text is empty.
    static std::string LabelText(IKaElement* e, std::size_t i = 0) {
        PrimitiveText* label = static_cast<KaElement*>(e)->GetLabel(i);
        return label ? label->GetText() : std::string("<no label>");
    }

    // Declared first and therefore destroyed last, after the view and the solver factory.
    ScopedRecordingNotifier notifier;
    RecordingViewHost view;
    PowerSystem* model = nullptr;
    std::unique_ptr<NetworkBuilder> build;
    FakeSolver fake;
    // Declared after fake so that it is destroyed before it: the installed lambda hands out a
    // pointer to fake through this fixture.
    std::unique_ptr<analysis::ScopedSolverFactory> factory;
};

// Binary mode keeps line ends as they are on disk. A file that can't be opened gives an empty
// string, the same as an empty file; FileExists tells the two apart.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Replaces existing content. The stream closes on return, so the text can be read back at once; a
// failed open, as with a missing folder, is not reported.
inline void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace orv::test
