// Printing of a paged source through the framework's print loop: pages 1 to the source's
// count, each drawn scaled into the printable rectangle of the paper.
#pragma once

#include <wx/print.h>

class wxPrintData;
class wxWindow;

namespace orv::app {

class IPagedSource;

class CPagedPrintout : public wxPrintout {
public:
    explicit CPagedPrintout(const IPagedSource& source);

    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    // Pages drawn so far by this printout.
    int PagesPrinted() const { return m_printed; }

private:
    const IPagedSource& m_source;
    int m_printed = 0;
};

// Prints the source on the printer of `printData`, set to the source's orientation. With
// `prompt` the print dialog comes first (pages 1 to the count, all of them chosen), and
// what the user chose there is kept in `printData`. False when the user cancelled or
// printing failed.
bool PrintPages(wxWindow* parent, const IPagedSource& source, wxPrintData& printData, bool prompt);

}  // namespace orv::app
