// The texts the analysis commands build from element names: the critical line of a
// transfer search and the labels and titles of the bus and line sensitivity graphs. Names
// are joined as text (never used as a format); a missing name is empty.
#pragma once

#include <string>

namespace orv {
class IKaElement;
class IPowerSystem;
}  // namespace orv

namespace orv::app {

// "name(end 0-end 1)" of the branch, empty when the id is 0 or names no element.
std::string CriticalLineText(IPowerSystem& model, int elementId);

struct GraphTexts {
    std::string yLabel;
    std::string title;
};

// "dTheta(<10>)/dPi" and "dTheta/dP for Bus: <15>".
GraphTexts BusAngleGraphTexts(const std::string& busName);
// "dV(<10>)/dQi" and "dV/dQ for Bus: <15>".
GraphTexts BusVoltageGraphTexts(const std::string& busName);
// "dI/dV" or "dI(<15>)/dV", and "dI/dV for line(<10>-<10>)".
GraphTexts LineSensitivityGraphTexts(IKaElement& branch);

}  // namespace orv::app
