/*
 * Builds the controls shared by the branch dialogs and moves an element's values and label flags
 * through them. The layout methods create the controls and keep their pointers, so they must run
 * before ExchangeShown and EnableLossModes, which use those pointers unchecked. LoadShown turns
 * the element's data into members, ExchangeShown passes those members to or from the controls, and
 * StoreFlags packs the checks back into flags. ExchangeShown does not carry r, x, g, b and
 * notification, although LoadShown fills them.
 */
#include "app/dialogs/BranchDialogFields.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/Format.h"

namespace orv::app {
namespace {
// Positions in the element's data array. kPij starts a run of four: P and Q 'from' - 'to' at 19
// and 20, P and Q 'to' - 'from' at 21 and 22, so kPij + i must keep that order.
enum { kR = 4, kX = 5, kB = 6, kG = 7, kRating = 8, kMetered = 11, kLoading = 16, kPij = 19, kNotification = 23 };
}

void BranchDialogFields::AddEnds(wxWindow* parent, wxFlexGridSizer* grid) {
    fromEdit = CPropertyDialog::AddEdit(parent, grid, IDC_FROM, "From:", true);
    toEdit = CPropertyDialog::AddEdit(parent, grid, IDC_TO, "To:", true);
}

void BranchDialogFields::AddMetered(wxWindow* parent, wxFlexGridSizer* grid, const wxString& caption) {
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new group here and the next button joins it; without it both could join
    // radio buttons created earlier on the same parent.
    meteredFrom = new wxRadioButton(parent, IDC_METERED_FROM, "From", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    meteredTo = new wxRadioButton(parent, IDC_METERED_TO, "To");
    row->Add(meteredFrom, 0, wxRIGHT, 10);
    row->Add(meteredTo, 0);
    grid->Add(row, 0, wxALIGN_CENTER_VERTICAL);
}

void BranchDialogFields::AddResistanceReactance(wxWindow* parent, wxFlexGridSizer* grid) {
    rEdit = CPropertyDialog::AddEdit(parent, grid, IDC_R, "Serial R of PI equivalent [p.u.]:");
    xEdit = CPropertyDialog::AddEdit(parent, grid, IDC_X, "Serial X of PI equivalent [p.u.]:");
}

void BranchDialogFields::AddShunt(wxWindow* parent, wxFlexGridSizer* grid) {
    gEdit = CPropertyDialog::AddEdit(parent, grid, IDC_G, "Shunt G of PI equivalent [p.u.]:");
    bEdit = CPropertyDialog::AddEdit(parent, grid, IDC_B, "Shunt B of PI equivalent [p.u.]:");
}

void BranchDialogFields::AddNotification(wxWindow* parent, wxFlexGridSizer* grid) {
    notificationEdit = CPropertyDialog::AddEdit(parent, grid, IDC_NOTIFICATION, "Notification:");
}

// The order of the calls is the order of the grid rows and, since controls are created as they are
// added, the tab order too.
wxStaticBoxSizer* BranchDialogFields::BuildTransformerGeneral(wxWindow* dialog, int snId, wxTextCtrl** snEdit,
                                                              const wxString& meteredCaption) {
    const CPropertyDialog::FieldGroup general = CPropertyDialog::NewFieldGroup(dialog, "General");
    AddEnds(general.box, general.grid);
    AddResistanceReactance(general.box, general.grid);
    AddShunt(general.box, general.grid);
    *snEdit = CPropertyDialog::AddEdit(general.box, general.grid, snId, "Rated  power - Sn [MVA]:");
    AddNotification(general.box, general.grid);
    AddMetered(general.box, general.grid, meteredCaption);
    return general.group;
}

wxSizer* BranchDialogFields::ArrangeWithCurrentValues(wxWindow* dialog, wxSizer* left, int loadFactorId,
                                                      wxStaticBoxSizer* display) {
    // The caller has already created the display group, so this later one would come after it in
    // the tab order.
    wxStaticBoxSizer* current = BuildCurrentValues(dialog, loadFactorId, "V base 'from' [kV]: ", "V base 'to' [kV]: ");
    // tab order as shown: the current values before the display group below them
    current->GetStaticBox()->MoveBeforeInTabOrder(display->GetStaticBox());
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND);
    top->AddSpacer(8);
    top->Add(current, 0, wxEXPAND);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(top, 1, wxEXPAND);
    content->AddSpacer(8);
    content->Add(display, 0, wxEXPAND);
    return content;
}

wxStaticBoxSizer* BranchDialogFields::BuildCurrentValues(wxWindow* dialog, int loadFactorId,
                                                         const wxString& baseFromCaption,
                                                         const wxString& baseToCaption) {
    wxStaticBoxSizer* group = CPropertyDialog::NewGroup(dialog, "Current values");
    wxWindow* p = group->GetStaticBox();
    auto* grid = CPropertyDialog::NewGrid();
    baseFromEdit = CPropertyDialog::AddEdit(p, grid, IDC_VBASE_FROM, baseFromCaption, true);
    baseToEdit = CPropertyDialog::AddEdit(p, grid, IDC_VBASE_TO, baseToCaption, true);
    const char* captions[4] = {"P 'from' - 'to' [MW]: ", "Q 'from' - 'to'  [MVAr]: ", "P 'to' - 'from'  [MW]: ",
                               "Q 'to' - 'from' [MVAr]: "};
    // The identifiers IDC_PIJ to IDC_QJI are consecutive (1002 to 1005) and run in the same order
    // as the captions, flowEdits and flows, so one index serves them all.
    for (int i = 0; i < 4; ++i) flowEdits[i] = CPropertyDialog::AddEdit(p, grid, IDC_PIJ + i, captions[i], true);
    pLossEdit = CPropertyDialog::AddEdit(p, grid, IDC_PLOSS, "P loss [MW]: ", true);
    qLossEdit = CPropertyDialog::AddEdit(p, grid, IDC_QLOSS, "Q loss [MVAr]: ", true);
    loadFactorEdit = CPropertyDialog::AddEdit(p, grid, loadFactorId, "Load factor [%]:", true);
    group->Add(grid, 0, wxEXPAND | wxALL, 5);
    return group;
}

wxStaticBoxSizer* BranchDialogFields::BuildDisplay(wxWindow* dialog, const wxString& fromCaption,
                                                   const wxString& toCaption, const wxString& lossCaption) {
    wxStaticBoxSizer* group = CPropertyDialog::NewGroup(dialog, "Display");
    wxWindow* p = group->GetStaticBox();
    displayGrid = new wxFlexGridSizer(2, wxSize(20, 4));
    showFromCheck = new wxCheckBox(p, IDC_SHOW_FROM, fromCaption);
    showToCheck = new wxCheckBox(p, IDC_SHOW_TO, toCaption);
    showLossCheck = new wxCheckBox(p, IDC_SHOW_LOSS, lossCaption);
    asPercentage = new wxRadioButton(p, IDC_AS_PERCENTAGE, "As percentage", wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
    asPowerLoss = new wxRadioButton(p, IDC_AS_POWER_LOSS, "As power loss");
    // The grid has two columns and fills row by row: 'from' and loss share the first row, 'to' and
    // the loss modes the second, which puts the modes under the loss check. Tabbing follows the
    // creation order instead: from, to, loss, modes.
    displayGrid->Add(showFromCheck);
    displayGrid->Add(showLossCheck);
    displayGrid->Add(showToCheck);
    auto* modes = new wxBoxSizer(wxHORIZONTAL);
    modes->AddSpacer(20);
    modes->Add(asPercentage, 0, wxRIGHT, 10);
    modes->Add(asPowerLoss);
    displayGrid->Add(modes);
    group->Add(displayGrid, 0, wxEXPAND | wxALL, 5);
    return group;
}

void BranchDialogFields::LoadShown(IKaElement* element, const double* e, const LabelFlags& flags, bool transformer,
                                   const char* unconnected) {
    // A flag list shorter than expected reads as 0 for the absent entries.
    const auto flag = [&](std::size_t i) -> int { return i < flags.size() ? flags[i] : 0; };
    showFrom = flag(1);
    showTo = flag(2);
    showLoss = flag(3) != 0 ? 1 : 0;
    // Flag 3 holds both the check and the mode: 0 is off, 1 is on as power loss, 2 is on as
    // percentage. When it is off the mode falls back to power loss, so a percentage choice does
    // not survive being switched off and stored.
    lossMode = flag(3) == 2 ? 0 : 1;  // 0 "As percentage", 1 "As power loss"
    r = e[kR];
    x = e[kX];
    b = e[kB];
    g = e[kG];
    notification = e[kNotification];
    const char* from = element->GetConnectedName(0);
    const char* to = element->GetConnectedName(1);
    fromName = from ? from : unconnected;
    toName = to ? to : unconnected;
    metered = TruncateToInt32(e[kMetered]) == 0 ? 0 : 1;
    for (int i = 0; i < 4; ++i) flows[i] = dx::FormatFixed(e[kPij + i], 3);
    // The two directions carry opposite signs when power passes through, so their sum is what the
    // branch consumes: 50 MW at one end and -49.2 MW at the other show a loss of 0.800.
    pLoss = dx::FormatFixed(e[kPij] + e[kPij + 2], 3);
    qLoss = dx::FormatFixed(e[kPij + 1] + e[kPij + 3], 3);
    const double rating = e[kRating];
    if (!transformer) {
        // For a line the loading value is taken as a share of the rating: 300 against 400 shows
        // 75.00. A rating of zero or below gives the text, which also avoids the division.
        loadFactor = rating > 0 ? dx::FormatFixed(e[kLoading] / rating * 100.0, 2) : std::string("Imax not defined");
    } else if (rating > 0) {
        const double sij = std::sqrt(e[kPij] * e[kPij] + e[kPij + 1] * e[kPij + 1]);
        const double sji = std::sqrt(e[kPij + 2] * e[kPij + 2] + e[kPij + 3] * e[kPij + 3]);
        // A transformer is judged by the apparent power of its more heavily loaded end. With P 30
        // and Q 40 at one end, sij is 50; if sji is smaller and the rating is 100, the field shows
        // 50.00.
        loadFactor = dx::FormatFixed(std::max(sij, sji) / rating * 100.0, 2);
    } else {
        loadFactor = "Sn not defined";
    }
    std::vector<IKaElement*> ends;
    element->GetConnectedElements(ends);
    // The base voltage is the first data value of the connected element; an element without data
    // gives an empty text.
    const auto baseOf = [](IKaElement* bus) {
        const double* d = bus->GetData();
        return d ? dx::FormatFixed(d[0], 3) : std::string();
    };
    baseFrom.clear();
    baseTo.clear();
    if (ends.size() >= 2) {
        baseFrom = baseOf(ends[0]);
        baseTo = baseOf(ends[1]);
    } else if (ends.size() == 1) {
        // A single entry does not tell which end it belongs to, so its base is shown for both.
        // With no entries both texts stay empty from the clearing above.
        baseFrom = baseTo = baseOf(ends[0]);
    }
}

// The Display calls only fill their fields and never read them back; the checks and radio groups
// go both ways. Run it after LoadShown when filling, and before StoreFlags when saving.
void BranchDialogFields::ExchangeShown(DataExchange& dx) {
    dx.Display(fromEdit, fromName);
    dx.Display(toEdit, toName);
    dx.Display(baseFromEdit, baseFrom);
    dx.Display(baseToEdit, baseTo);
    for (int i = 0; i < 4; ++i) dx.Display(flowEdits[i], flows[i]);
    dx.Display(pLossEdit, pLoss);
    dx.Display(qLossEdit, qLoss);
    dx.Display(loadFactorEdit, loadFactor);
    dx.Check(showFromCheck, showFrom);
    dx.Check(showToCheck, showTo);
    dx.Check(showLossCheck, showLoss);
    dx.Radio({asPercentage, asPowerLoss}, lossMode);
    dx.Radio({meteredFrom, meteredTo}, metered);
}

// The reverse of the flag decoding in LoadShown: loss checked with mode 0 stores 2, with another
// mode 1. Each entry is written only if the list already has it, so the list never grows, and flag
// 0 is left alone.
void BranchDialogFields::StoreFlags(LabelFlags& flags) const {
    if (flags.size() > 1) flags[1] = static_cast<std::uint8_t>(showFrom);
    if (flags.size() > 2) flags[2] = static_cast<std::uint8_t>(showTo);
    if (flags.size() > 3) flags[3] = showLoss == 0 ? 0 : (lossMode == 0 ? 2 : 1);
}

// Reads the check box itself rather than showLoss, which changes only on an exchange, so it
// follows a click at once. Disabling the buttons leaves their selection as it was.
void BranchDialogFields::EnableLossModes() {
    const bool on = showLossCheck->GetValue();
    asPercentage->Enable(on);
    asPowerLoss->Enable(on);
}

}  // namespace orv::app
