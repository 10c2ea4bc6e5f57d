/*
 * Lets a report window's document own one report object, deleted on replacement or with the
 * document.
 */
#include "app/document/LedraDoc.h"

#include "platform/report/IDBReport.h"

namespace orv::app {

wxIMPLEMENT_DYNAMIC_CLASS(CLedraDoc, wxDocument);

CLedraDoc::~CLedraDoc() {
    if (m_report) m_report->Delete();
}

bool CLedraDoc::OnCreate(const wxString&, long) { return true; }

void CLedraDoc::SetReport(IDBReport* report) {
    // Setting the same report again must not delete it.
    if (m_report && m_report != report) m_report->Delete();
    m_report = report;
}

}  // namespace orv::app
