// The Format menu of the diagram view: the background colour and the defaults (line
// colour, line width, label font and colour) that elements placed afterwards take.
#include <wx/docview.h>

#include "app/KavlinApp.h"
#include "app/dialogs/DlgBackgroundColor.h"
#include "app/dialogs/DlgLineFillFont.h"
#include "app/document/KavlinDoc.h"
#include "app/view/KavlinView.h"
#include "model/IPowerSystem.h"
#include "model/elements/FontSetting.h"

namespace orv::app {

void CKavlinView::OnFormatBackgroundColor(wxCommandEvent&) {
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc || !doc->GetModel()) return;
    CDlgBackgroundColor dialog(m_backgroundColor, GetFrame());
    if (dialog.ShowModal() != wxID_OK) return;
    const COLORREF colour = dialog.m_colour;
    m_backgroundColor = colour;
    doc->GetModel()->SetBackgroundColor(colour);  // also the fill of every element
    if (dialog.m_bSetDefault)
        if (CKavlinApp* app = CKavlinApp::Get()) app->SaveBackgroundColorSetting(colour);
    doc->Modify(true);
    // every window of the document shows the new background and fills
    for (wxView* view : doc->GetViewsVector()) {
        if (auto* diagram = dynamic_cast<CKavlinView*>(view)) {
            diagram->m_backgroundColor = colour;
            diagram->InvalidateAll(true);
        }
    }
}

void CKavlinView::OnFormatFontAndColor(wxCommandEvent&) {
    CKavlinDoc* doc = GetDiagramDocument();
    CKavlinApp* app = CKavlinApp::Get();
    IPowerSystem* model = doc ? doc->GetModel() : nullptr;
    if (!model || !app) return;
    FontSettingList fonts(1);  // "MS Sans Serif", height -12, weight 400 until the model's font is in
    if (const LOGFONT* font = model->GetLabelLogFont()) fonts[0].CopyLogFont(*font);
    fonts[0].color = model->GetFontColor();
    const FontSetting before = fonts[0];
    const COLORREF lineBefore = model->GetLineColor();
    const int widthBefore = model->GetLineWidth();

    CDlgLineFillFont dialog(&fonts, app->m_defaultLabelItems, lineBefore, GetFrame());
    dialog.m_nLineWidth = widthBefore;
    if (dialog.ShowModal() != wxID_OK) return;
    model->SetFontColor(fonts[0].color);
    model->SetLineColor(dialog.m_lineColour);
    model->SetLabelLogFont(&fonts[0].logFont);
    model->SetLineWidth(dialog.m_nLineWidth);
    if (dialog.m_bSetDefault) {
        app->SaveColorSettings(dialog.m_lineColour, fonts[0].color);
        app->SaveFontSetting(fonts[0].logFont, nullptr);
        app->SaveLineWidthSetting(dialog.m_nLineWidth);
    }
    // the defaults are stored in the document
    if (!(fonts[0] == before) || dialog.m_lineColour != lineBefore || dialog.m_nLineWidth != widthBefore)
        doc->Modify(true);
}

void CKavlinView::OnUpdateFormat(wxUpdateUIEvent& event) { event.Enable(true); }

}  // namespace orv::app
