/*
 * Each Show function packs its arguments into a GraphCall, hands that to the observer if one is
 * set, and then makes the matching call on the document with the same arguments. The observer
 * comes first and gets the file contents as they are at that moment, because callers may delete
 * the files once the function returns. Without an observer no file is read here.
 */
#include "app/view/AnalysisGraphs.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "app/document/KavlinDoc.h"

namespace orv::app {

namespace {

// A function-local static is built on first use, so an observer can be set even during the static
// initialisation of another source file.
std::function<void(const GraphCall&)>& ObserverSlot() {
    static std::function<void(const GraphCall&)> observer;
    return observer;
}

// Taken by value, so the contents are filled into a private copy. A file that cannot be opened
// leaves its contents empty while named stays true.
void Observe(GraphCall call) {
    if (!ObserverSlot()) return;
    for (int i = 0; i < 4; ++i) {
        if (!call.named[i]) continue;
        std::ifstream in(call.paths[i], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        call.contents[i] = text.str();
    }
    ObserverSlot()(call);
}

// Keeps a null path apart from an empty one: only null leaves named false.
void Name(GraphCall& call, int i, const char* path) {
    call.named[i] = path != nullptr;
    if (path) call.paths[i] = path;
}

}  // namespace

void SetGraphCallObserver(std::function<void(const GraphCall&)> observer) { ObserverSlot() = std::move(observer); }

void ShowPVCurvesOf(CKavlinDoc& doc, wxWindow* parent, const std::string& path) {
    GraphCall call;
    call.kind = GraphCall::kPVCurves;
    Name(call, 0, path.c_str());
    Observe(call);
    doc.ShowPVCurves(parent, path);
}

void ShowSensitivityGraphOf(CKavlinDoc& doc, wxWindow* parent, const std::string& path, bool voltage, int offset,
                            const char* yLabel, const char* title) {
    GraphCall call;
    call.kind = GraphCall::kSensitivity;
    Name(call, 0, path.c_str());
    call.voltage = voltage;
    call.offset = offset;
    call.hasLabel = yLabel != nullptr;
    if (yLabel) call.yLabel = yLabel;
    if (title) call.title = title;
    Observe(call);
    doc.ShowSensitivityGraph(parent, path, voltage, offset, yLabel, title);
}

void ShowTransferCapabilityGraphsOf(CKavlinDoc& doc, wxWindow* parent, const char* vPath, const char* thetaPath,
                                    const char* qPath, const char* lfPath) {
    GraphCall call;
    call.kind = GraphCall::kTransferCapability;
    // Each graph keeps its fixed slot even when others are null: with only vPath and qPath given,
    // slots 0 and 2 are named.
    Name(call, 0, vPath);
    Name(call, 1, thetaPath);
    Name(call, 2, qPath);
    Name(call, 3, lfPath);
    Observe(call);
    doc.ShowTransferCapabilityGraphs(parent, vPath, thetaPath, qPath, lfPath);
}

void ShowLineSensitivityGraphOf(CKavlinDoc& doc, wxWindow* parent, const std::string& path, const char* yLabel,
                                const char* title) {
    GraphCall call;
    call.kind = GraphCall::kLineSensitivity;
    Name(call, 0, path.c_str());
    call.hasLabel = yLabel != nullptr;
    if (yLabel) call.yLabel = yLabel;
    if (title) call.title = title;
    Observe(call);
    doc.ShowLineSensitivityGraph(parent, path.c_str(), yLabel, title);
}

}  // namespace orv::app
