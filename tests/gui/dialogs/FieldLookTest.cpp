// How the dialogs show their values: read-only fields look read-only, every number field
// shows a full 15-digit value, and no value is shown as a negative zero.
#include "tests/gui/dialogs/DialogFixture.h"

#include <wx/image.h>
#include <wx/settings.h>

#include "app/dialogs/BranchDialogFields.h"
#include "app/dialogs/DataExchange.h"
#include "app/dialogs/DlgBusProperties.h"
#include "app/dialogs/DlgGeneratorProperties.h"
#include "app/dialogs/DlgPowerLineProperties.h"

namespace orv::test {
namespace {

using namespace orv::app;
using B = BranchDialogFields;
using L = CDlgPowerLineProperties;

// Opens property dialogs on a small network and reads back the background colours, text widths and
// texts of their controls. The values are put into the elements before Open, and the controls are
// then found by id. LineCase supplies two buses joined by one line for the tests that need a
// branch. A dialog works on an element of that network, so it is declared after the network and
// destroyed before it.
struct LineCase {
    // Members are initialised in declaration order, and the three below call into net, so it has
    // to stay first.
    DialogNetwork net;
    KaBus* from = net.AddBus({100, 100});
    KaBus* to = net.AddBus({300, 100});
    KaLine* line = net.Draw<KaLine>({104, 120}, {296, 120});
};

void Shoot(wxWindow* dialog, const std::string& name) {
    // The PNG handler goes into a list shared by the whole process, so it is added only when none
    // is there yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    dialog->Raise();
    Pump(300);
    SaveScreenshot(dialog, name);
}

bool LooksEditable(wxTextCtrl* edit) {
    // This judges the colour alone, which is why the read-only test asks IsEditable separately.
    return edit->GetBackgroundColour() != wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
}

TEST(FieldLook, ReadOnlyFieldsAreShownAsReadOnlyAndEditableOnesAreNot) {
    DialogNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    auto d = Open(new CDlgBusProperties(bus));
    for (int id : {int(CDlgBusProperties::IDC_VOLTAGE), int(CDlgBusProperties::IDC_ANGLE)}) {
        auto* edit = Ctrl<wxTextCtrl>(d.get(), id);
        EXPECT_FALSE(edit->IsEditable());
        EXPECT_FALSE(LooksEditable(edit)) << id;
    }
    EXPECT_TRUE(LooksEditable(Ctrl<wxTextCtrl>(d.get(), CDlgBusProperties::IDC_V_BASE)));
    Shoot(d.get(), "bus-dialog-read-only");

    LineCase c;
    auto l = Open(new L(c.line));
    // The int casts give the braced list a single element type, which the loop has to deduce.
    for (int id : {int(B::IDC_PIJ), int(B::IDC_QLOSS), int(B::IDC_FROM), int(L::IDC_LOAD_FACTOR)})
        EXPECT_FALSE(LooksEditable(Ctrl<wxTextCtrl>(l.get(), id))) << id;
    EXPECT_TRUE(LooksEditable(Ctrl<wxTextCtrl>(l.get(), B::IDC_R)));
}

TEST(FieldLook, NumberFieldsShowFifteenSignificantDigitsWhole) {
    DialogNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    KaGenerator* gen = net.Add<KaGenerator>({95, 110}, 4);
    // Both values carry 17 significant digits. Rounded to 15 they read 232.393272357812, which is
    // 16 characters, and -1.23456789012346e-05, which is 21 with sign and exponent.
    gen->GetData()[0] = 232.39327235781234;
    gen->GetData()[1] = -1.2345678901234567e-05;
    auto d = Open(new CDlgGeneratorProperties(gen));
    for (int id : {int(CDlgGeneratorProperties::IDC_PG), int(CDlgGeneratorProperties::IDC_QG)}) {
        auto* edit = Ctrl<wxTextCtrl>(d.get(), id);
        const wxString shown = edit->GetValue();
        EXPECT_EQ(shown.length(), id == CDlgGeneratorProperties::IDC_PG ? 16u : 21u) << shown;
        EXPECT_LE(edit->GetTextExtent(shown).GetWidth(), edit->GetClientSize().GetWidth()) << shown;
    }
    Shoot(d.get(), "generator-dialog-wide-fields");
    (void)bus;
}

TEST(FieldLook, NoValueIsShownAsANegativeZero) {
    EXPECT_EQ(dx::FormatDouble(-0.0), "0");
    // The sign goes only when the shown digits are all zero: -0.0004 rounds to 0.000, while
    // -0.0006 rounds to -0.001 and keeps it.
    EXPECT_EQ(dx::FormatFixed(-0.0004, 3), "0.000");
    EXPECT_EQ(dx::FormatFixed(-0.0006, 3), "-0.001");
    EXPECT_EQ(dx::FormatSignificant(-0.0, 6), "0");
    EXPECT_EQ(dx::FormatDouble(-1e-300), "-1e-300");

    LineCase c;
    double* e = c.line->GetData();
    // Each value is smaller than 0.0005 in size, so three decimals round it to zero, and the two
    // negative ones would otherwise show as -0.000.
    e[19] = -0.0002, e[20] = 0.0001, e[21] = 0.0001, e[22] = -0.0003;  // a line without flow
    auto d = Open(new L(c.line));
    for (int id : {int(B::IDC_PIJ), int(B::IDC_QIJ), int(B::IDC_PJI), int(B::IDC_QJI), int(B::IDC_PLOSS),
                   int(B::IDC_QLOSS)})
        EXPECT_EQ(Text(d.get(), id), "0.000") << id;
    Shoot(d.get(), "line-dialog-no-negative-zero");
}

}  // namespace
}  // namespace orv::test
