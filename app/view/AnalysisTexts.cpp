/*
 * Joins element names into the short texts shown beside analysis results, cutting names with
 * FirstChars in the graph texts but not in the critical line text.
 */
#include "app/view/AnalysisTexts.h"

#include "app/dialogs/analysis/AnalysisChoices.h"
#include "model/IPowerSystem.h"
#include "model/elements/IKaElement.h"

namespace orv::app {

// A branch L1 between buses A and B gives "L1(A-B)".
std::string CriticalLineText(IPowerSystem& model, int elementId) {
    if (elementId == 0) return std::string();
    IKaElement* line = model.GetElementById(elementId);
    if (!line) return std::string();
    return line->GetName() + "(" + NameText(line->GetConnectedName(0)) + "-" +
           NameText(line->GetConnectedName(1)) + ")";
}

GraphTexts BusAngleGraphTexts(const std::string& busName) {
    return {"dTheta(" + FirstChars(busName, 10) + ")/dPi", "dTheta/dP for Bus: " + FirstChars(busName, 15)};
}

GraphTexts BusVoltageGraphTexts(const std::string& busName) {
    return {"dV(" + FirstChars(busName, 10) + ")/dQi", "dV/dQ for Bus: " + FirstChars(busName, 15)};
}

GraphTexts LineSensitivityGraphTexts(IKaElement& branch) {
    const std::string& name = branch.GetName();
    GraphTexts t;
    // An unnamed branch loses the parentheses too, so the label never reads "dI()/dV". The title
    // identifies the branch by its two ends instead of its name.
    t.yLabel = name.empty() ? std::string("dI/dV") : "dI(" + FirstChars(name, 15) + ")/dV";
    t.title = "dI/dV for line(" + FirstChars(NameText(branch.GetConnectedName(0)), 10) + "-" +
              FirstChars(NameText(branch.GetConnectedName(1)), 10) + ")";
    return t;
}

}  // namespace orv::app
