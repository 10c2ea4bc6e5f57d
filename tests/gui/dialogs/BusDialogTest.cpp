// The bus dialog: shown values, writes on OK, checks, the controlled-bus list, the
// type's enabling and the remote-mode locks.
#include "tests/gui/dialogs/DialogFixture.h"

#include "app/dialogs/DlgBusProperties.h"

namespace orv::test {
namespace {

using app::CDlgBusProperties;
using D = CDlgBusProperties;

// A bus of 100 kV solved at 1.02 p.u. / -5.5 degrees with a desired voltage of 1.0 p.u.
struct BusCase {
    // net has to precede bus, whose initialiser uses it.
    DialogNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    BusCase() {
        // Voltages are held per unit of the base in e[0], while the dialog shows kilovolts: e[1] =
        // 1.02 on a base of 100 appears as 102. The limits e[5] and e[6] and the desired voltage
        // e[3] follow the same rule; the angle e[2] is in degrees.
        double* e = bus->GetData();
        e[0] = 100.0;
        e[1] = 1.02;
        e[2] = -5.5;
        e[3] = 1.0;
        e[4] = 1;
        e[5] = 0.95;
        e[6] = 1.05;
        bus->SetName("North");
        // The values were written straight into the array, so the labels are rebuilt by hand.
        // Tests that compare the label before and after a dialog depend on it starting from these
        // values.
        bus->RefreshLabels(nullptr);
    }
};

// Checks the conversion from per unit to kilovolts on load, and the state that type 1 gives the
// fields: 0.95 and 1.05 on a base of 100 must read 95 and 105, in fields that are locked.
TEST(BusDialog, ShowsTheBusInKilovoltsAndItsLabelFlags) {
    BusCase c;
    c.bus->GetData()[9] = 40;
    auto d = Open(new D(c.bus));
    EXPECT_EQ(d->GetTitle(), "Bus Properties");
    EXPECT_EQ(Text(d.get(), D::IDC_NAME), "North");
    // The list is ordered by type number, so the selection index equals e[4].
    EXPECT_EQ(Ctrl<wxChoice>(d.get(), D::IDC_TYPE)->GetSelection(), 1);
    EXPECT_EQ(Ctrl<wxChoice>(d.get(), D::IDC_TYPE)->GetString(0), "Slack bus - Hold voltage and and angle");
    EXPECT_EQ(Text(d.get(), D::IDC_VOLTAGE), "102");
    EXPECT_EQ(Text(d.get(), D::IDC_ANGLE), "-5.5");
    EXPECT_EQ(Text(d.get(), D::IDC_V_DESIRED), "100");
    EXPECT_EQ(Text(d.get(), D::IDC_V_BASE), "100");
    EXPECT_EQ(Text(d.get(), D::IDC_VMIN), "95");
    EXPECT_EQ(Text(d.get(), D::IDC_VMAX), "105");
    EXPECT_EQ(Text(d.get(), D::IDC_REMOTE_Q), "40");
    // This 40 is the bar length of a new bus; the 40 in the line above comes from e[9].
    EXPECT_EQ(Text(d.get(), D::IDC_LENGTH), "40");
    EXPECT_TRUE(Ctrl<wxCheckBox>(d.get(), D::IDC_SHOW_NAME)->GetValue());
    EXPECT_FALSE(Shown(d.get(), D::IDC_VOLTAGE_HIDDEN));
    // fewer than two attached elements: no sums
    EXPECT_EQ(Text(d.get(), D::IDC_PLOAD), "");
    // type 1: no limits, no remote control
    EXPECT_FALSE(Enabled(d.get(), D::IDC_VMIN));
    EXPECT_FALSE(Enabled(d.get(), D::IDC_CONTROLLED_BUS));
    EXPECT_FALSE(Enabled(d.get(), D::IDC_REMOTE_Q));
}

// The generation and load sums appear once at least two elements are attached, so the test adds
// one of each kind within 5 units of the bar.
TEST(BusDialog, ShowsTheSumsOfWhatIsAttached) {
    BusCase c;
    auto* gen = c.net.Add<KaGenerator>({95, 110}, 4);
    auto* load = c.net.Add<KaLoad>({105, 120}, 3);
    gen->GetData()[0] = 80;
    gen->GetData()[1] = 12.5;
    load->GetData()[0] = 60;
    load->GetData()[1] = 1.0 / 3.0;
    // Guards that threshold: with one element missed by the bar the sum fields would be empty, and
    // the failure would point at the wrong place.
    ASSERT_EQ(c.bus->GetConnectedIds().size(), 2u);
    auto d = Open(new D(c.bus));
    EXPECT_EQ(Text(d.get(), D::IDC_PGEN), "80");
    EXPECT_EQ(Text(d.get(), D::IDC_QGEN), "12.5");
    EXPECT_EQ(Text(d.get(), D::IDC_PLOAD), "60");
    // Numbers are shown with six significant digits, so a third becomes 0.333333.
    EXPECT_EQ(Text(d.get(), D::IDC_QLOAD), "0.333333");
    EXPECT_EQ(Text(d.get(), D::IDC_VOLTAGE_HIDDEN), "102");
}

// All voltages are typed in kilovolts and divided by the new base, not the old one: with 220
// typed, 231 becomes 1.05, 209 becomes 0.95 and 242 becomes 1.1.
TEST(BusDialog, OkStoresPerUnitValuesAndResetsTheVoltageToTheDesiredOne) {
    BusCase c;
    ASSERT_EQ(LabelText(c.bus, 1).substr(0, 6), "V=102/");
    auto d = Open(new D(c.bus));
    Type(d.get(), D::IDC_V_BASE, "220");
    Type(d.get(), D::IDC_V_DESIRED, "231");
    Type(d.get(), D::IDC_NAME, "South");
    // The type is changed before the limits are typed because type 1 keeps them locked and type 0
    // opens them.
    Choose(d.get(), D::IDC_TYPE, 0);
    Type(d.get(), D::IDC_VMIN, "209");
    Type(d.get(), D::IDC_VMAX, "242");
    Type(d.get(), D::IDC_LENGTH, "120");
    SetCheck(d.get(), D::IDC_SHOW_VOLTAGE, false);
    ASSERT_TRUE(PressOk(d.get()));
    const double* e = c.bus->GetData();
    EXPECT_EQ(e[0], 220.0);
    EXPECT_DOUBLE_EQ(e[3], 231.0 / 220.0);
    // Exact equality is right here because one value is a copy of the other; the quotients around
    // it are compared with a rounding tolerance.
    EXPECT_EQ(e[1], e[3]) << "the solved voltage goes back to the desired one";
    EXPECT_EQ(e[4], 0.0);
    EXPECT_DOUBLE_EQ(e[5], 0.95);
    EXPECT_DOUBLE_EQ(e[6], 1.1);
    // This bus has no neighbour to control, so the controlled-bus element is stored as 0.
    EXPECT_EQ(e[8], 0.0);
    EXPECT_EQ(c.bus->GetName(), "South");
    EXPECT_EQ(LabelText(c.bus, 0), "South");
    EXPECT_EQ(c.bus->GetBarLength(), 120);
    EXPECT_EQ(c.bus->GetLabelFlags()[1], 0);
    // The label must be rebuilt from the stored values on OK: 1.05 times the new base of 220 gives
    // 231.
    EXPECT_EQ(LabelText(c.bus, 1).substr(0, 6), "V=231/");
    EXPECT_TRUE(Messages().empty());
}

// Pressing OK is not a no-op even without edits: the solved 1.02 is replaced by the desired 1.0,
// and the label follows from 102 to 100 kV.
TEST(BusDialog, UnchangedOkStillResetsTheSolvedVoltage) {
    BusCase c;
    auto d = Open(new D(c.bus));
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.bus->GetData()[1], 1.0);
    EXPECT_EQ(LabelText(c.bus, 1).substr(0, 6), "V=100/");
    EXPECT_TRUE(c.net.Commands().empty()) << "the bus dialog sends no change command";
}

// One refused input: the field it is typed into, the text as UTF-8, and the exact message
// expected.
struct Refusal {
    int field;
    const char* typed;
    const char* message;
};

// Covers the different kinds of refusal. A length of 401 breaks the upper limit, while -3 gets a
// message of its own about the sign, and "nan" counts as no number although common parsing
// functions would accept it.
TEST(BusDialog, RefusedFieldsShowTheMessageFocusTheFieldAndStoreNothing) {
    const Refusal cases[] = {
        {D::IDC_V_BASE, "0", "Please enter a number between 1 and 9999999."},
        {D::IDC_V_BASE, "abc", "Please enter a number."},
        {D::IDC_V_DESIRED, "-1", "Please enter a number between 0 and 9999999999999."},
        {D::IDC_VMIN, "nan", "Please enter a number."},
        {D::IDC_LENGTH, "401", "Please enter an integer between 0 and 400."},
        {D::IDC_LENGTH, "-3", "Please enter a positive integer."},
        {D::IDC_NAME, "two\nlines", "A name may not contain line breaks or other control characters."},
        {D::IDC_NAME, "\xE5\x8C\x97",
         "A name may only hold characters of the Western European (Windows-1252) character set."},
    };
    for (const Refusal& r : cases) {
        SCOPED_TRACE(r.typed);
        BusCase c;
        // Copies the first ten elements, since the dialog would write into the same array and a
        // pointer would show no difference.
        const std::vector<double> before(c.bus->GetData(), c.bus->GetData() + 10);
        auto d = Open(new D(c.bus));
        // A valid edit is made before the bad one. If the dialog stored fields one by one while
        // checking them, this name would reach the bus, and the comparison at the end would catch
        // it.
        Type(d.get(), D::IDC_NAME, "Renamed");
        Choose(d.get(), D::IDC_TYPE, 0);  // the voltage limits open
        // The text is decoded as UTF-8 explicitly, so the result does not depend on the locale the
        // tests run under.
        Type(d.get(), r.field, wxString::FromUTF8(r.typed));
        EXPECT_FALSE(PressOk(d.get()));
        EXPECT_TRUE(d->IsShown()) << "the dialog stays open";
        // Exactly one message: checking stops at the first refused field and does not report on
        // the rest.
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], r.message);
        EXPECT_TRUE(HasFocus(d.get(), r.field));
        EXPECT_EQ(std::vector<double>(c.bus->GetData(), c.bus->GetData() + 10), before);
        EXPECT_EQ(c.bus->GetName(), "North");
    }
}

// A stored name that the rules for typed names would refuse must not block OK while its field is
// locked, because the user could not correct it. It has to survive byte for byte.
TEST(BusDialog, ANameThatCameWithTheDocumentNeverLocksTheDialog) {
    BusCase c;
    // Assigning through the reference puts the bytes in directly, as loading does.
    c.bus->GetName() = "old\tname \x81";  // as read from a file: a tab and an undefined byte
    c.net.Model().SetRemoteMode(true);  // the name field is locked
    auto d = Open(new D(c.bus));
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.bus->GetName(), "old\tname \x81");
}

TEST(BusDialog, NamesAreLimitedTo300Characters) {
    BusCase c;
    auto d = Open(new D(c.bus));
    // typing stops at the limit; a longer text set from elsewhere is refused on OK
    Ctrl<wxTextCtrl>(d.get(), D::IDC_NAME)->SetValue(wxString('n', 301));
    // Whether a control cuts a text set by the program depends on the platform. Where it does,
    // nothing is left to refuse, so the refusal is checked only if all 301 characters arrived.
    if (Text(d.get(), D::IDC_NAME).length() == 301) {
        EXPECT_FALSE(PressOk(d.get()));
        EXPECT_EQ(Messages().at(0), "Please enter no more than 300 characters.");
    }
    // The limit is inclusive: 300 characters are accepted and stored whole.
    Type(d.get(), D::IDC_NAME, wxString('n', 300));
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.bus->GetName(), std::string(300, 'n'));
}

// Unlike an out-of-range number, an overlong stored name is refused even when untouched, as its
// field is open and the user can shorten it. Showing all 310 characters matters, since a cut text
// would pass the check and silently lose the end.
TEST(BusDialog, ANameLongerThanTheLimitIsShownWholeAndRefusedNotCut) {
    BusCase c;
    const std::string stored(310, 'm');  // as read from a file
    c.bus->GetName() = stored;
    auto d = Open(new D(c.bus));
    EXPECT_EQ(Text(d.get(), D::IDC_NAME), wxString(stored));
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages().at(0), "Please enter no more than 300 characters.");
    EXPECT_EQ(c.bus->GetName(), stored);
}

// The range check applies to an edited field. With 200 stored and another field changed, OK goes
// through and keeps the angle; typing 190 in the angle field itself is refused.
TEST(BusDialog, AnAngleOutsideItsRangePassesUntouchedAndIsCheckedWhenTyped) {
    BusCase c;
    c.bus->GetData()[2] = 200;  // as a solve or a file may leave it
    {
        // The scope releases the first dialog before the second one is opened on the same bus.
        auto d = Open(new D(c.bus));
        Type(d.get(), D::IDC_V_BASE, "110");
        EXPECT_TRUE(PressOk(d.get())) << "a value the program wrote itself never locks the dialog";
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(c.bus->GetData()[2], 200.0);
        EXPECT_EQ(c.bus->GetData()[0], 110.0);
    }
    auto d = Open(new D(c.bus));
    Type(d.get(), D::IDC_ANGLE, "190");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages().at(0), "Please enter a number between -180 and 180.");
    PressCancel(d.get());
    EXPECT_EQ(d->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(c.bus->GetData()[2], 200.0);
}

// Cancel must leave no trace in any of the places a bus keeps state: the value array, the name,
// the bar length, the label flags and the label text.
TEST(BusDialog, CancelAfterEditingEveryFieldLeavesTheBus) {
    BusCase c;
    const std::vector<double> before(c.bus->GetData(), c.bus->GetData() + 10);
    // Taken before the dialog opens, so that a label redrawn during editing would be noticed.
    const std::string label = LabelText(c.bus, 1);
    auto d = Open(new D(c.bus));
    for (int id : {int(D::IDC_V_BASE), int(D::IDC_V_DESIRED), int(D::IDC_VMIN), int(D::IDC_VMAX), int(D::IDC_LENGTH)})
        Type(d.get(), id, "7");
    Type(d.get(), D::IDC_NAME, "Changed");
    Choose(d.get(), D::IDC_TYPE, 8);
    SetCheck(d.get(), D::IDC_SHOW_NAME, false);
    PressCancel(d.get());
    EXPECT_EQ(d->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(std::vector<double>(c.bus->GetData(), c.bus->GetData() + 10), before);
    EXPECT_EQ(c.bus->GetName(), "North");
    EXPECT_EQ(c.bus->GetBarLength(), 40);
    EXPECT_EQ(c.bus->GetLabelFlags()[0], 1);
    EXPECT_EQ(LabelText(c.bus, 1), label);
}

// Runs through the types in one dialog, so the transitions are tested too: going from 7 to 8 has
// to close the voltage limits and open the remote control in one step.
TEST(BusDialog, TheTypeDecidesWhichFieldsAreOpen) {
    BusCase c;
    auto d = Open(new D(c.bus));
    for (int t = 0; t <= 8; ++t) {
        SCOPED_TRACE(t);
        Choose(d.get(), D::IDC_TYPE, t);
        // Types 0, 2, 3, 6 and 7 work with voltage limits; 1, 4, 5 and 8 leave them locked.
        const bool limits = t == 0 || t == 2 || t == 3 || t == 6 || t == 7;
        EXPECT_EQ(Enabled(d.get(), D::IDC_VMIN), limits);
        EXPECT_EQ(Enabled(d.get(), D::IDC_VMAX), limits);
        EXPECT_EQ(Enabled(d.get(), D::IDC_CONTROLLED_BUS), t == 8);
        EXPECT_EQ(Enabled(d.get(), D::IDC_REMOTE_Q), t == 8);
    }
}

// Two parallel lines to one neighbour and one line to another.
struct ControlledCase {
    DialogNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    KaBus* east = net.AddBus({300, 100});
    KaBus* west = net.AddBus({-100, 100});
    ControlledCase() {
        // The lines at y = 110 and y = 130 both join this bus to the eastern one, which gives the
        // same neighbour twice.
        net.Draw<KaLine>({104, 110}, {296, 110});
        net.Draw<KaLine>({104, 130}, {296, 130});
        net.Draw<KaLine>({96, 120}, {-96, 120});
        bus->SetName("Here");
        east->SetName("East");
        west->SetName("West");
        // Type 8 is the one that opens the controlled-bus list and the remote MVAr field.
        bus->GetData()[4] = 8;
        bus->GetData()[0] = 100;
    }
};

// The list has one entry per branch rather than per neighbour, so the bus at the end of two
// parallel lines appears twice. Selection and storage go by bus ID, not by list position.
TEST(BusDialog, ControlledBusListHoldsTheNeighboursOverEveryBranch) {
    ControlledCase c;
    // The stored ID must be turned into a position on load: West is the third entry, hence
    // selection 2.
    c.bus->GetData()[8] = c.west->GetID();
    auto d = Open(new D(c.bus));
    auto* list = Ctrl<wxChoice>(d.get(), D::IDC_CONTROLLED_BUS);
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "East");
    EXPECT_EQ(list->GetString(1), "East");
    EXPECT_EQ(list->GetString(2), "West");
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_TRUE(list->IsEnabled());
    Choose(d.get(), D::IDC_CONTROLLED_BUS, 0);
    Type(d.get(), D::IDC_REMOTE_Q, "60");
    ASSERT_TRUE(PressOk(d.get()));
    // IDs share the array of doubles with the electrical values, which is why the ID is converted
    // for the comparison.
    EXPECT_EQ(c.bus->GetData()[8], double(c.east->GetID()));
    EXPECT_EQ(c.bus->GetData()[9], 60.0);
}

// An ID that matches no neighbour leaves the list without a selection, and OK then writes 0. This
// happens even under type 1, where the list is locked, so a stale ID does not outlive an OK.
TEST(BusDialog, AnUnknownControlledBusSelectsNothingAndStoresZero) {
    ControlledCase c;
    c.bus->GetData()[8] = 12345;
    c.bus->GetData()[4] = 1;
    auto d = Open(new D(c.bus));
    EXPECT_EQ(Ctrl<wxChoice>(d.get(), D::IDC_CONTROLLED_BUS)->GetSelection(), wxNOT_FOUND);
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.bus->GetData()[8], 0.0);
}

// Remote mode overrides what the type would open. Type 0 normally opens the voltage limits, yet
// they stay locked; type 8 still opens the remote control fields, and the label checks are open
// for both types.
TEST(BusDialog, RemoteModeLocksEverythingButTheRemoteControlAndTheLabels) {
    for (int type : {0, 8}) {
        SCOPED_TRACE(type);
        ControlledCase c;
        c.bus->GetData()[4] = type;
        c.net.Model().SetRemoteMode(true);
        auto d = Open(new D(c.bus));
        for (int id : {int(D::IDC_NAME), int(D::IDC_TYPE), int(D::IDC_VOLTAGE), int(D::IDC_ANGLE),
                       int(D::IDC_V_DESIRED), int(D::IDC_V_BASE), int(D::IDC_VMIN), int(D::IDC_VMAX),
                       int(D::IDC_LENGTH)})
            EXPECT_FALSE(Enabled(d.get(), id)) << id;
        EXPECT_EQ(Enabled(d.get(), D::IDC_CONTROLLED_BUS), type == 8);
        EXPECT_EQ(Enabled(d.get(), D::IDC_REMOTE_Q), type == 8);
        EXPECT_TRUE(Enabled(d.get(), D::IDC_SHOW_NAME));
        EXPECT_TRUE(Enabled(d.get(), D::IDC_SHOW_VOLTAGE));
        ASSERT_TRUE(PressOk(d.get()));
        // OK in remote mode with nothing edited sends no command.
        EXPECT_TRUE(c.net.Commands().empty());
    }
}

}  // namespace
}  // namespace orv::test
