// Where the analysis commands hand their data files to the document's graph builders.
// Each call builds its windows at once, so the caller may delete the files afterwards.
// Texts are Windows-1252; a null label or title leaves the builder's default.
#pragma once

#include <functional>
#include <string>

class wxWindow;

namespace orv::app {

class CKavlinDoc;

void ShowPVCurvesOf(CKavlinDoc& doc, wxWindow* parent, const std::string& path);
void ShowSensitivityGraphOf(CKavlinDoc& doc, wxWindow* parent, const std::string& path, bool voltage, int offset,
                            const char* yLabel, const char* title);
void ShowTransferCapabilityGraphsOf(CKavlinDoc& doc, wxWindow* parent, const char* vPath, const char* thetaPath,
                                    const char* qPath, const char* lfPath);
void ShowLineSensitivityGraphOf(CKavlinDoc& doc, wxWindow* parent, const std::string& path, const char* yLabel,
                                const char* title);

// One call of the builders above, as a test sees it (the files are read at the call).
struct GraphCall {
    enum Kind { kPVCurves, kSensitivity, kTransferCapability, kLineSensitivity };
    Kind kind = kPVCurves;
    std::string paths[4];     // the file of each graph; for transfer capability V, Theta, Q, LF
    std::string contents[4];  // what each file held
    bool named[4] = {};       // whether the path was given
    bool voltage = false;
    int offset = 0;
    bool hasLabel = false;
    std::string yLabel, title;
};
// Sees every call before the builder runs (tests). An empty function removes it.
void SetGraphCallObserver(std::function<void(const GraphCall&)> observer);

}  // namespace orv::app
