/*
 * Builds the About box entirely in its constructor from nested sizers, with the picture and the
 * text side by side and the OK button in a row below them.
 */
#include "app/AboutDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/art/Artwork.h"

namespace orv::app {

CDlgAbout::CDlgAbout(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "About Orvessa", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, art::ProgramBitmap()), 0, wxALL, 12);
    auto* text = new wxBoxSizer(wxVERTICAL);
    auto* version = new wxStaticText(this, wxID_ANY, "Orvessa, Version 1.5");
    version->SetFont(version->GetFont().Bold());
    text->Add(version, 0, wxBOTTOM, 6);
    text->Add(new wxStaticText(this, wxID_ANY,
                               "One-line diagrams, power flow, PV curves, sensitivities\n"
                               "and transfer capability of transmission networks."));
    top->Add(text, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 1, wxEXPAND);
    // The standard wxID_OK id lets wxDialog close itself, so no handler is bound.
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    all->Add(ok, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    // Gives the sizer tree to the dialog and fits the window to it; centring comes after, as it
    // depends on the final size.
    SetSizerAndFit(all);
    CentreOnParent();
}

}  // namespace orv::app
