// A report page drawn as a picture (report-page.svg / .png in the test's working folder),
// so the layout can be looked at.
#include <gtest/gtest.h>

#include <string>

#include "platform/report/IDBReport.h"
#include "platform/text/Format.h"
#include "tests/support/SvgCanvas.h"

namespace orv {
namespace {

// Rows in the shape of the load-flow report.
ReportPtr LoadFlowLikeReport() {
    // Builds the sample through the public report interface alone, so what gets drawn is what a
    // real report writer could produce.
    ReportPtr r(createReport());
    r->SetOrientation(2);
    *r << std::string(29, ' ') << fmtHighStart << "Orvessa - Load Flow Results" << NL << NL;
    *r << fmtBoldStart << "Bus Results" << fmtBoldEnd << NL;
    // The rule is as wide as the table: 6 + 1 + 20 for the number, blank and name, 12 + 10 for the
    // two voltages and 8 * 12 for the rest make 145.
    r->WriteRule('=', 145, 1);
    *r << Format("%6s %-20s%12s%10s%12s%12s%12s%12s%12s%12s%12s%12s", "ID", "Bus Name", "V [kV]", "V [p.u.]",
                 "Angle[deg]", "Vbase[kV]", "Pgen[MW]", "Qgen [MVAr]", "Pload [MW]", "Qload[MVAr]",
                 "Pshunt[MW]", "Qsh [MVAr]")
       << NL;
    r->WriteRule('=', 145, 1);
    *r << fmtBoldStart << "PV Buses" << fmtBoldEnd << NL;
    for (int i = 1; i <= 40; ++i) {
        r->WriteRule('-', 145, 1);
        *r << Format("%6d %-20s", 100 + i, Format("Bus %d", i).c_str());
        // Bus 40, for example, gets 1.040 p.u., printed as 143.520 kV on the 138 kV base.
        const double v = 1.0 + 0.001 * i;
        *r << Format("%12.3f", v * 138.0) << Format("%10.3f", v);
        // Eight values for the eight headings after "V [p.u.]", in the same order.
        for (double x : {-0.5 * i, 138.0, 10.0 * i, 2.5 * i, 0.0, 0.0, 0.0, 0.0}) *r << Format("%12.3f", x);
        *r << NL;
    }
    r->WriteRule('-', 145, 1);
    return r;
}

TEST(ReportPicture, PageOneAsSvgAndPng) {
    ReportPtr report = LoadFlowLikeReport();
    SIZE size;
    report->GetPageSize(size);
    // Canvas and target rectangle both take the size the report itself gives.
    test::SvgCanvas canvas(size.cx, size.cy);
    ASSERT_TRUE(report->RenderPage(1, canvas, RECT{0, 0, size.cx, size.cy}));
    const std::string svg = canvas.ToSvg();
    EXPECT_NE(svg.find("Orvessa"), std::string::npos);
    ASSERT_TRUE(canvas.Save("report-page.svg"));
    std::string error;
    // A failed conversion skips the test instead of failing it, since the SVG is already checked
    // and saved by then.
    if (!test::SvgToPng("report-page.svg", "report-page.png", &error))
        GTEST_SKIP() << "no PNG: " << error;
}

}  // namespace
}  // namespace orv
