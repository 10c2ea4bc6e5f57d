/*
 * Picks a modal dialog from numeric element kinds, runs it and reduces the outcome to a number for
 * the caller. The dialogs are local objects, so each is gone when its function returns.
 */
#include "app/view/ElementDialogs.h"

#include "app/dialogs/DlgBusProperties.h"
#include "app/dialogs/DlgCompensatorProperties.h"
#include "app/dialogs/DlgFixedTapTransformerProperties.h"
#include "app/dialogs/DlgFreeElement.h"
#include "app/dialogs/DlgGeneratorProperties.h"
#include "app/dialogs/DlgLineFillFont.h"
#include "app/dialogs/DlgLoadProperties.h"
#include "app/dialogs/DlgPowerLineProperties.h"
#include "app/dialogs/DlgRegulatingTransformerProperties.h"
#include "app/dialogs/DlgShuntFamilyProperties.h"
#include "app/dialogs/DlgVarCondenserProperties.h"
#include "model/elements/IKaElement.h"

namespace orv::app {
namespace {

// The arguments go to the dialog's constructor in the order given, so each call below must match
// that constructor. Closing with anything but wxID_OK gives 0.
template <class Dialog, class... Args>
int Run(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)...);
    return dialog.ShowModal() == wxID_OK ? 1 : 0;
}

}  // namespace

int ShowElementPropertiesDialog(wxWindow* parent, IKaElement* element, int listKind, int exactKind,
                                std::intptr_t extra, bool* known) {
    *known = true;
    switch (listKind) {
    case 1:
    case 2: return Run<CDlgBusProperties>(element, parent);
    case 3: return Run<CDlgLoadProperties>(element, parent);
    case 4: return Run<CDlgGeneratorProperties>(element, parent);
    case 5: return Run<CDlgSyncCompensatorProperties>(element, parent);
    case 6: return Run<CDlgSVCProperties>(element, parent);
    case 7: return Run<CDlgShuntProperties>(element, parent);
    case 8: return Run<CDlgCapacitorProperties>(element, parent);
    case 9: return Run<CDlgReactorProperties>(element, parent);
    case 10:
    case 11:
    case 12:
        // For these three list kinds exactKind alone decides: list kind 10 with exact kind 12
        // opens the regulating transformer dialog, and list kind 11 with exact kind 10 the power
        // line dialog. Only the regulating transformer dialog receives extra.
        switch (exactKind) {
        case 11: return Run<CDlgFixedTapTransformerProperties>(element, parent);
        case 12: return Run<CDlgRegulatingTransformerProperties>(element, extra, parent);
        default: return Run<CDlgPowerLineProperties>(element, parent);
        }
    case 13:
    case 14:
    case 15: {
        // The name is copied in and out here, and written back only after OK, so cancelling leaves
        // the element's name as it was.
        CDlgFreeElement dialog(element, parent);
        dialog.m_strName = element->GetName();
        if (dialog.ShowModal() != wxID_OK) return 0;
        element->SetName(dialog.m_strName);
        return 1;
    }
    case 16:
    case 17: return Run<CDlgVarCondenserProperties>(element, parent);
    // The 0 returned here is the same as for a cancelled dialog; only *known tells the caller the
    // two apart.
    default:
        *known = false;
        return 0;
    }
}

std::intptr_t ShowLineFillFontDialog(wxWindow* parent, IKaElement* element, FontSettingList* fonts,
                                     const wxArrayString& labelItems, int* width) {
    // The element is only asked for its current colour; the new colour is returned for the caller
    // to apply. *width is read first, so it must hold the current width on entry, and it keeps
    // that value on cancel.
    CDlgLineFillFont dialog(fonts, labelItems, element->GetColor(), parent);
    dialog.m_nLineWidth = *width;
    if (dialog.ShowModal() != wxID_OK) return -1;
    *width = dialog.m_nLineWidth;
    return std::intptr_t(dialog.m_lineColour);
}

}  // namespace orv::app
