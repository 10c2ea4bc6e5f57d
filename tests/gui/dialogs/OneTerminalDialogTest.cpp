// The dialogs of the elements that hang off one bus, and of the free annotations.
#include "tests/gui/dialogs/DialogFixture.h"

#include "app/dialogs/DlgCompensatorProperties.h"
#include "app/dialogs/DlgFreeElement.h"
#include "app/dialogs/DlgGeneratorProperties.h"
#include "app/dialogs/DlgLoadProperties.h"
#include "app/dialogs/DlgShuntFamilyProperties.h"
#include "tests/support/LocaleGuard.h"

namespace orv::test {
namespace {

using namespace orv::app;

// A bus of 100 kV at 1.1 p.u. with the device under test on it.
struct Station {
    // net must be declared before bus, because members are initialised in this order and the
    // initialiser of bus already calls net.AddBus.
    DialogNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    Station() {
        bus->GetData()[0] = 100;
        bus->GetData()[1] = 1.1;
    }
};

// ---- generator ----

struct GeneratorCase : Station {
    // The Station base is complete before this initialiser runs, so net and its bus exist when the
    // generator is added.
    KaGenerator* gen = net.Add<KaGenerator>({95, 110}, 4);
    GeneratorCase() {
        double* e = gen->GetData();
        // The order in the array is Pg, Qg, Qgmin, Qgmax, Pgmin, Pgmax. The six values all differ,
        // so a field bound to the wrong entry shows up at once.
        e[0] = 50, e[1] = 10, e[2] = -30, e[3] = 40, e[4] = 5, e[5] = 90;
        // Brings the label in line with the values just written straight into the array; the first
        // test compares this text with the one after OK.
        gen->RefreshLabels(nullptr);
    }
};
using G = CDlgGeneratorProperties;

TEST(GeneratorDialog, ShowsAndStoresItsSixValues) {
    GeneratorCase c;
    auto d = Open(new G(c.gen));
    EXPECT_EQ(d->GetTitle(), "Generator Properties");
    EXPECT_EQ(Text(d.get(), G::IDC_PG), "50");
    EXPECT_EQ(Text(d.get(), G::IDC_QG), "10");
    EXPECT_EQ(Text(d.get(), G::IDC_QGMIN), "-30");
    EXPECT_EQ(Text(d.get(), G::IDC_QGMAX), "40");
    EXPECT_EQ(Text(d.get(), G::IDC_PGMIN), "5");
    EXPECT_EQ(Text(d.get(), G::IDC_PGMAX), "90");
    EXPECT_TRUE(Ctrl<wxCheckBox>(d.get(), G::IDC_DISPLAY)->GetValue());
    // Copied before anything is typed, as the label is expected to change with OK.
    const std::string label = LabelText(c.gen, 0);
    Type(d.get(), G::IDC_PG, "75.5");
    Type(d.get(), G::IDC_QG, "-20");
    Type(d.get(), G::IDC_QGMIN, "-45");
    Type(d.get(), G::IDC_QGMAX, "60");
    Type(d.get(), G::IDC_PGMIN, "10");
    Type(d.get(), G::IDC_PGMAX, "120");
    SetCheck(d.get(), G::IDC_DISPLAY, false);
    ASSERT_TRUE(PressOk(d.get()));
    const double* e = c.gen->GetData();
    // Expects the array order, which is not the order of the limits on screen ids: -45 and 60 land
    // in entries 2 and 3, 10 and 120 in entries 4 and 5.
    EXPECT_EQ(std::vector<double>(e, e + 6), (std::vector<double>{75.5, -20, -45, 60, 10, 120}));
    EXPECT_EQ(c.gen->GetLabelFlags()[0], 0);
    EXPECT_NE(LabelText(c.gen, 0), label) << "the label follows the new values";
    EXPECT_TRUE(c.net.Commands().empty()) << "no command outside remote mode";
}

// Each row breaks one field of an otherwise valid generator. The limits differ by field: 9999 for
// Pg but 99999 for Pgmax, so 10000 is refused in the first and 100000 in the second. The text
// "inf" is refused as no number instead of being read as infinity.
TEST(GeneratorDialog, RangeChecksInTheirOrder) {
    const struct {
        int field;
        const char* typed;
        const char* message;
    } cases[] = {
        {G::IDC_PG, "10000", "Please enter a number between 0 and 9999."},
        {G::IDC_QG, "150", "Please enter a number between -100 and 100."},
        {G::IDC_PGMAX, "100000", "Please enter a number between 0 and 99999."},
        {G::IDC_QGMAX, "abc", "Please enter a number."},
        {G::IDC_PGMIN, "inf", "Please enter a number."},
    };
    for (const auto& r : cases) {
        SCOPED_TRACE(r.typed);
        // A new generator and dialog for every row keep one refused entry from influencing the
        // next.
        GeneratorCase c;
        auto d = Open(new G(c.gen));
        Type(d.get(), r.field, r.typed);
        EXPECT_FALSE(PressOk(d.get()));
        EXPECT_EQ(Messages(), std::vector<std::string>{r.message});
        // The focus goes to the field that was refused, so the user can correct it straight away.
        EXPECT_TRUE(HasFocus(d.get(), r.field));
        EXPECT_EQ(c.gen->GetData()[0], 50.0);
    }
    // Pg is checked before Qg: only the first failing field is reported
    GeneratorCase c;
    auto d = Open(new G(c.gen));
    // Qg is typed first on purpose: if errors were reported in the order of typing, the message
    // would name -100 and 100.
    Type(d.get(), G::IDC_QG, "150");
    Type(d.get(), G::IDC_PG, "-1");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a number between 0 and 9999."});
}

// The range check spares a field whose text the user left alone. Qg at 187.25 lies above 100, yet
// OK passes and keeps it exactly; a text typed into the same field is held to the range.
TEST(GeneratorDialog, ASolvedQgOutsideItsRangeDoesNotBlockEditingPg) {
    GeneratorCase c;
    c.gen->GetData()[1] = 187.25;  // a solve leaves Qg above 100 MVAr
    {
        auto d = Open(new G(c.gen));
        Type(d.get(), G::IDC_PG, "60");
        ASSERT_TRUE(PressOk(d.get()));
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(c.gen->GetData()[0], 60.0);
        EXPECT_EQ(c.gen->GetData()[1], 187.25) << "the untouched value is kept";
    }
    // typed again, the same text is the user's own and is checked
    auto d = Open(new G(c.gen));
    Type(d.get(), G::IDC_QG, "187.5");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a number between -100 and 100."});
    // a refused value stays refused on a second OK
    ModalHook().Clear();
    // The first refusal must not make the dialog take the text as its new starting value, or this
    // second OK would let 187.5 through as untouched.
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a number between -100 and 100."});
}

// Being editable and being sent are separate things here: the three P fields stay open and the
// three Q fields are locked, but only a change of Pg produces a command.
TEST(GeneratorDialog, RemoteModeLocksQAndSendsPgChangesOnly) {
    GeneratorCase c;
    c.net.Model().SetRemoteMode(true);
    {
        auto d = Open(new G(c.gen));
        EXPECT_TRUE(Enabled(d.get(), G::IDC_PG));
        EXPECT_TRUE(Enabled(d.get(), G::IDC_PGMAX));
        EXPECT_TRUE(Enabled(d.get(), G::IDC_PGMIN));
        EXPECT_FALSE(Enabled(d.get(), G::IDC_QG));
        EXPECT_FALSE(Enabled(d.get(), G::IDC_QGMAX));
        EXPECT_FALSE(Enabled(d.get(), G::IDC_QGMIN));
        Type(d.get(), G::IDC_PGMAX, "200");
        ASSERT_TRUE(PressOk(d.get()));
        EXPECT_TRUE(c.net.Commands().empty()) << "Pgmax is not carried";
    }
    {
        auto d = Open(new G(c.gen));
        Type(d.get(), G::IDC_PG, "60");
        ASSERT_TRUE(PressOk(d.get()));
        ASSERT_EQ(c.net.Commands().size(), 1u);
        // The command text has a blank after the equals sign, and the search includes it. Only
        // this part is compared, so the rest of the command may change freely.
        EXPECT_NE(c.net.Commands()[0].find("PG= 60"), std::string::npos) << c.net.Commands()[0];
    }
}

TEST(GeneratorDialog, AValueBeyondFifteenDigitsComesBackReducedAndCountsAsChanged) {
    GeneratorCase c;
    // This double needs 17 digits to be written exactly. The field shows 15, which round to 0.3,
    // and reading that back gives a different double. OK without typing therefore changes the
    // value and, in remote mode, sends a command.
    c.gen->GetData()[0] = 0.30000000000000004;
    c.net.Model().SetRemoteMode(true);
    auto d = Open(new G(c.gen));
    EXPECT_EQ(Text(d.get(), G::IDC_PG), "0.3");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.gen->GetData()[0], 0.3);
    EXPECT_EQ(c.net.Commands().size(), 1u);
}

TEST(GeneratorDialog, ADecimalCommaLocaleChangesNeitherTheFieldsNorTheirReading) {
    // Declared first so that the locale is in force while the dialog is opened, read and
    // confirmed, and is restored last.
    ScopedDecimalCommaLocale locale;
    GeneratorCase c;
    c.gen->GetData()[0] = 0.5;
    auto d = Open(new G(c.gen));
    EXPECT_EQ(Text(d.get(), G::IDC_PG), "0.5");
    // With the comma the whole text is refused; it is neither read as 12.5 nor cut off at 12.
    Type(d.get(), G::IDC_PG, "12,5");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a number."});
    Type(d.get(), G::IDC_PG, "12.5");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.gen->GetData()[0], 12.5);
}

// ---- compensators ----

TEST(CompensatorDialogs, RemoteLocksDifferAndNeitherSendsACommand) {
    // Both kinds go through one body, and the expectations that differ hang on kind: 5 is the
    // synchronous compensator, whose limits are locked in remote mode, and 6 the SVC, whose limits
    // stay editable.
    for (const int kind : {5, 6}) {
        SCOPED_TRACE(kind);
        Station s;
        // The two new elements have different pointer types, so both are cast to the common base
        // to give the conditional a single type.
        KaGenerator* comp = kind == 5 ? static_cast<KaGenerator*>(s.net.Add<KaSyncCompensator>({95, 110}, 5))
                                      : static_cast<KaGenerator*>(s.net.Add<KaVarCompensator>({95, 110}, 6));
        double* e = comp->GetData();
        // The 7 in entry 0 is there to be cleared: no field shows it, and OK is expected to set it
        // to 0.
        e[0] = 7, e[1] = 12, e[2] = -50, e[3] = 50;
        s.net.Model().SetRemoteMode(true);
        std::unique_ptr<CPropertyDialog> d;
        if (kind == 5)
            d = Open<CPropertyDialog>(new CDlgSyncCompensatorProperties(comp));
        else
            d = Open<CPropertyDialog>(new CDlgSVCProperties(comp));
        EXPECT_EQ(d->GetTitle(), kind == 5 ? "Synchronous Compensator Properties" : "SVC Properties");
        // Plain ids serve here because d may be either of two dialog classes. 1010 shows entry 1,
        // 1011 the upper limit from entry 3 and 1012 the lower limit from entry 2.
        EXPECT_EQ(Text(d.get(), 1010), "12");
        EXPECT_EQ(Text(d.get(), 1011), "50");
        EXPECT_EQ(Text(d.get(), 1012), "-50");
        EXPECT_FALSE(Enabled(d.get(), 1010));
        EXPECT_EQ(Enabled(d.get(), 1011), kind == 6);
        EXPECT_EQ(Enabled(d.get(), 1012), kind == 6);
        EXPECT_TRUE(Enabled(d.get(), 1013));
        if (kind == 6) Type(d.get(), 1011, "80");
        ASSERT_TRUE(PressOk(d.get()));
        EXPECT_EQ(e[0], 0.0) << "a compensator carries no active power";
        // Read through the pointer taken before the dialog opened. For kind 5 nothing was typed,
        // so the 50 must survive the OK.
        EXPECT_EQ(e[3], kind == 6 ? 80.0 : 50.0);
        EXPECT_TRUE(s.net.Commands().empty());
    }
}

TEST(CompensatorDialogs, OpenOnTheFirstFieldToEditNotOnTheShownValue) {
    Station s;
    auto* comp = s.net.Add<KaSyncCompensator>({95, 110}, 5);
    auto d = Open(new CDlgSyncCompensatorProperties(comp));
    // Keyboard focus can be asked for only in an active window. Where the desktop does not
    // activate the dialog within a second the test is skipped, not failed.
    if (!PumpUntil([&] { return d->IsActive(); }, 1000)) GTEST_SKIP() << "the dialog did not become active";
    EXPECT_EQ(wxWindow::FindFocus(), d->FindWindow(CDlgSyncCompensatorProperties::IDC_QMAX));
}

// ---- load ----

TEST(LoadDialog, RemoteModeSendsTheLoadWhenEitherValueChanged) {
    // Only Q is edited, from 15 to 18, while P stays at 40, so the command must be triggered by
    // either value alone. The OK without an edit comes first to show that confirming by itself
    // sends nothing.
    Station s;
    KaLoad* load = s.net.Add<KaLoad>({105, 120}, 3);
    load->GetData()[0] = 40;
    load->GetData()[1] = 15;
    s.net.Model().SetRemoteMode(true);
    using L = CDlgLoadProperties;
    {
        auto d = Open(new L(load));
        EXPECT_EQ(d->GetTitle(), "Load Properties");
        EXPECT_TRUE(Enabled(d.get(), L::IDC_P));
        EXPECT_TRUE(Enabled(d.get(), L::IDC_Q));
        ASSERT_TRUE(PressOk(d.get()));
        EXPECT_TRUE(s.net.Commands().empty());
    }
    auto d = Open(new L(load));
    Type(d.get(), L::IDC_Q, "18");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(load->GetData()[1], 18.0);
    ASSERT_EQ(s.net.Commands().size(), 1u);
    EXPECT_NE(s.net.Commands()[0].find("QLOAD= 18"), std::string::npos) << s.net.Commands()[0];
}

// ---- shunt family ----

TEST(ShuntDialog, ShowsTheValuesAtThePresentVoltage) {
    // The present values are the nominal ones times the square of the bus voltage: 1.1 * 1.1 =
    // 1.21, so 2 becomes 2.42 and 10 becomes 12.1.
    Station s;
    KaShunt* shunt = s.net.Add<KaShunt>({105, 120}, 7);
    shunt->GetData()[0] = 2;
    shunt->GetData()[1] = 10;
    using S = CDlgShuntProperties;
    {
        auto d = Open(new S(shunt));
        EXPECT_EQ(Text(d.get(), S::IDC_P), "2");
        EXPECT_EQ(Text(d.get(), S::IDC_Q), "10");
        EXPECT_EQ(Text(d.get(), S::IDC_CURRENT_P), "2.42");
        EXPECT_EQ(Text(d.get(), S::IDC_CURRENT_Q), "12.1");
        PressCancel(d.get());
    }
    // Out of service the present values drop to 0 whatever the bus voltage is, but the nominal
    // values can still be edited, stored and sent.
    shunt->SetInService(false);
    auto d = Open(new S(shunt));
    EXPECT_EQ(Text(d.get(), S::IDC_CURRENT_P), "0");
    EXPECT_EQ(Text(d.get(), S::IDC_CURRENT_Q), "0");
    // Set while the dialog is already open: the one command expected below shows that the mode at
    // the time of OK counts.
    s.net.Model().SetRemoteMode(true);
    Type(d.get(), S::IDC_P, "3");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(shunt->GetData()[0], 3.0);
    EXPECT_EQ(s.net.Commands().size(), 1u);
}

TEST(ShuntDialog, CapacitorStoresTheMagnitudeAndReactorTheNegativeOne) {
    Station s;
    KaCapacitor* cap = s.net.Add<KaCapacitor>({105, 120}, 8);
    KaReactor* rea = s.net.Add<KaReactor>({95, 130}, 9);
    cap->GetData()[1] = 30;
    rea->GetData()[1] = -20;
    s.net.Model().SetRemoteMode(true);
    {
        using C = CDlgCapacitorProperties;
        auto d = Open(new C(cap));
        EXPECT_EQ(Text(d.get(), C::IDC_Q), "30");
        EXPECT_EQ(Text(d.get(), C::IDC_CURRENT_Q), "36.3");
        Type(d.get(), C::IDC_Q, "-30");
        ASSERT_TRUE(PressOk(d.get()));
        EXPECT_EQ(cap->GetData()[1], 30.0);
        // The typed -30 is compared with the old 30 before the sign is dropped, so a command goes
        // out even though the stored value ends up the same.
        EXPECT_EQ(s.net.Commands().size(), 1u) << "-30 over 30 counts as a change";
    }
    using R = CDlgReactorProperties;
    {
        auto d = Open(new R(rea));
        EXPECT_EQ(d->GetTitle(), "Reactor Properties");
        EXPECT_EQ(Text(d.get(), R::IDC_Q), "20");
        EXPECT_EQ(Text(d.get(), R::IDC_CURRENT_Q), "24.2");
        ASSERT_TRUE(PressOk(d.get()));
        EXPECT_EQ(rea->GetData()[1], -20.0);
        // The commands of both elements collect in the one network, so the count of 1 is still the
        // capacitor's. It also shows that the displayed 20 is not taken as a change from the
        // stored -20.
        EXPECT_EQ(s.net.Commands().size(), 1u) << "unchanged: nothing sent";
    }
    auto d = Open(new R(rea));
    Type(d.get(), R::IDC_Q, "25");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(rea->GetData()[1], -25.0);
    EXPECT_EQ(rea->GetData()[0], 0.0);
    EXPECT_EQ(s.net.Commands().size(), 2u);
}

// ---- free element ----

TEST(FreeElementDialog, EditsTheNameAndLocksItInRemoteMode) {
    DialogNetwork net;
    KaFreeText* text = net.AddFreeText({200, 150});
    using F = CDlgFreeElement;
    {
        auto d = std::make_unique<F>(text);
        // The member holds Windows-1252 bytes and must be set before Open, which fills the field
        // from it. The single byte C5 has to appear as the character whose UTF-8 form is C3 85.
        d->m_strName = "Substation \xC5"; // Windows-1252 A with ring
        // Open returns an owner for the pointer it is given, but d owns this dialog already.
        // Without release() the dialog would be deleted twice.
        Open(d.get()).release();
        EXPECT_EQ(d->GetTitle(), "Free Element");
        EXPECT_EQ(Text(d.get(), F::IDC_NAME), wxString::FromUTF8("Substation \xC3\x85"));
        EXPECT_TRUE(Enabled(d.get(), F::IDC_NAME));
        // The escape is a tab followed by "here". The refused dialog stays usable, and the next
        // name goes through in the same one.
        Type(d.get(), F::IDC_NAME, "tab\there");
        EXPECT_FALSE(PressOk(d.get()));
        EXPECT_EQ(Messages().at(0), "A name may not contain line breaks or other control characters.");
        Type(d.get(), F::IDC_NAME, wxString::FromUTF8("Caf\xC3\xA9"));
        ASSERT_TRUE(PressOk(d.get()));
        // The way back: the two UTF-8 bytes C3 A9 are stored as the one byte E9.
        EXPECT_EQ(d->m_strName, "Caf\xE9");
    }
    net.Model().SetRemoteMode(true);
    auto d = std::make_unique<F>(text);
    Open(d.get()).release();
    EXPECT_FALSE(Enabled(d.get(), F::IDC_NAME));
}

}  // namespace
}  // namespace orv::test
