// The fields the three branch dialogs (line, fixed-tap and regulating transformer) have
// in common: the end names, the metered side, the PI-equivalent values, the notification
// level, the display checks with the loss display mode, and the solved flows.
#pragma once

#include <cstdint>
#include <string>

#include "app/dialogs/PropertyDialog.h"

class wxRadioButton;

namespace orv::app {

struct BranchDialogFields {
    enum {
        IDC_FROM = 1020, IDC_TO = 1021, IDC_METERED_FROM = 1086, IDC_METERED_TO = 1087, IDC_R = 1024, IDC_X = 1025,
        IDC_G = 1039, IDC_B = 1026, IDC_NOTIFICATION = 1053, IDC_SHOW_FROM = 1036, IDC_SHOW_TO = 1037,
        IDC_SHOW_LOSS = 1038, IDC_AS_PERCENTAGE = 1132, IDC_AS_POWER_LOSS = 1133, IDC_VBASE_FROM = 1104,
        IDC_VBASE_TO = 1001, IDC_PIJ = 1002, IDC_QIJ = 1003, IDC_PJI = 1004, IDC_QJI = 1005, IDC_PLOSS = 1006,
        IDC_QLOSS = 1007
    };

    // ---- layout ----
    void AddEnds(wxWindow* parent, wxFlexGridSizer* grid);
    void AddMetered(wxWindow* parent, wxFlexGridSizer* grid, const wxString& caption);
    void AddResistanceReactance(wxWindow* parent, wxFlexGridSizer* grid);
    void AddShunt(wxWindow* parent, wxFlexGridSizer* grid);
    void AddNotification(wxWindow* parent, wxFlexGridSizer* grid);
    // The "Current values" group; the load factor edit gets loadFactorId.
    wxStaticBoxSizer* BuildCurrentValues(wxWindow* dialog, int loadFactorId, const wxString& baseFromCaption,
                                         const wxString& baseToCaption);
    // The transformers' "General" group: end names, R, X, G, B, Sn (edit snId, written to
    // *snEdit), notification and metered side.
    wxStaticBoxSizer* BuildTransformerGeneral(wxWindow* dialog, int snId, wxTextCtrl** snEdit,
                                              const wxString& meteredCaption);
    // The line's and the fixed-tap transformer's arrangement: left beside the "Current
    // values" group, display below both; the sizer to finish the layout with.
    wxSizer* ArrangeWithCurrentValues(wxWindow* dialog, wxSizer* left, int loadFactorId, wxStaticBoxSizer* display);
    // The "Display" group with the from, to and loss checks and the loss mode; the caller
    // adds its own checks to displayGrid.
    wxStaticBoxSizer* BuildDisplay(wxWindow* dialog, const wxString& fromCaption, const wxString& toCaption,
                                   const wxString& lossCaption);

    // ---- values ----
    // Loads everything but the electrical values from the element: end names (an end
    // without an element shows `unconnected`), metered side, checks and loss mode from the
    // flags, flows, losses, base voltages and the load factor.
    void LoadShown(IKaElement* element, const double* e, const LabelFlags& flags, bool transformer,
                   const char* unconnected);
    // The display fields: end names, current values, checks and radio buttons.
    void ExchangeShown(DataExchange& dx);
    // Flags 1 and 2 from their checks, flag 3: 0 without the loss check, else 2 "As
    // percentage", else 1.
    void StoreFlags(LabelFlags& flags) const;
    // The loss modes are offered only while the loss check is on.
    void EnableLossModes();

    wxTextCtrl *fromEdit = nullptr, *toEdit = nullptr, *rEdit = nullptr, *xEdit = nullptr, *gEdit = nullptr,
               *bEdit = nullptr, *notificationEdit = nullptr;
    wxRadioButton *meteredFrom = nullptr, *meteredTo = nullptr, *asPercentage = nullptr, *asPowerLoss = nullptr;
    wxCheckBox *showFromCheck = nullptr, *showToCheck = nullptr, *showLossCheck = nullptr;
    wxTextCtrl *baseFromEdit = nullptr, *baseToEdit = nullptr, *flowEdits[4] = {}, *pLossEdit = nullptr,
               *qLossEdit = nullptr, *loadFactorEdit = nullptr;
    wxFlexGridSizer* displayGrid = nullptr;

    double r = 0, x = 0, g = 0, b = 0, notification = 0;
    std::int32_t showFrom = 0, showTo = 0, showLoss = 0, lossMode = 1, metered = 0;
    std::string fromName, toName, baseFrom, baseTo, flows[4], pLoss, qLoss, loadFactor;
};

}  // namespace orv::app
