// The line, fixed-tap transformer and regulating transformer dialogs.
#include "tests/gui/dialogs/DialogFixture.h"

#include "app/dialogs/BranchDialogFields.h"
#include "app/dialogs/DlgFixedTapTransformerProperties.h"
#include "app/dialogs/DlgPowerLineProperties.h"
#include "app/dialogs/DlgRegulatingTransformerProperties.h"

namespace orv::test {
namespace {

using namespace orv::app;
using B = BranchDialogFields;

// Two buses, 132 kV at the From end and 33 kV at the To end.
struct Corridor {
    // net must stay the first member: from and to are initialised by calling it, and members are
    // initialised in declaration order.
    DialogNetwork net;
    KaBus* from = net.AddBus({100, 100});
    KaBus* to = net.AddBus({300, 100});
    Corridor() {
        from->SetName("Alpha");
        to->SetName("Beta");
        // Element 0 of a bus is its base voltage in kV. The two ends differ so that a dialog which
        // swapped them would show up in the tests.
        from->GetData()[0] = 132;
        to->GetData()[0] = 33;
    }
    // Draws a branch between the two bars. Its ends stop 4 units short of the x positions 100 and
    // 300, which is close enough to attach to both buses; tests that need a loose end call
    // net.Draw themselves with a point far from either bar.
    template <class T>
    T* Branch() {
        return net.Draw<T>({104, 120}, {296, 120});
    }
};

// ---- line ----

using L = CDlgPowerLineProperties;

// The derived fields are worked out from the raw array: losses are the sum of the flows at both
// ends, 50.1234 - 49.5 = 0.6234 shown as 0.623 and 10 - 8 = 2.000, and the load factor is e[16]
// over the rating e[8], 300 / 400 = 75.00 percent.
TEST(LineDialog, ShowsEndsFlowsAndLoadFactor) {
    Corridor c;
    KaLine* line = c.Branch<KaLine>();
    // Checks the precondition that the drawn line really attached. Without it, a miss would
    // surface later as confusing name and voltage mismatches.
    ASSERT_NE(line->GetConnectedName(0), nullptr);
    double* e = line->GetData();
    e[4] = 0.01, e[5] = 0.1, e[6] = 0.02, e[7] = 0, e[2] = 2, e[8] = 400, e[9] = 55.5, e[16] = 300;
    // Flows are signed as entering the line at their own end, so the To end is negative here and
    // adding both ends leaves the loss.
    e[19] = 50.1234, e[20] = 10, e[21] = -49.5, e[22] = -8, e[23] = 500;
    line->SetName("L1");
    auto d = Open(new L(line));
    EXPECT_EQ(d->GetTitle(), "Power Line Properties");
    EXPECT_EQ(Text(d.get(), L::IDC_NAME), "L1");
    EXPECT_EQ(Text(d.get(), B::IDC_FROM), "Alpha");
    EXPECT_EQ(Text(d.get(), B::IDC_TO), "Beta");
    EXPECT_EQ(Text(d.get(), B::IDC_VBASE_FROM), "132.000");
    EXPECT_EQ(Text(d.get(), B::IDC_VBASE_TO), "33.000");
    EXPECT_EQ(Text(d.get(), B::IDC_PIJ), "50.123");
    EXPECT_EQ(Text(d.get(), B::IDC_QJI), "-8.000");
    EXPECT_EQ(Text(d.get(), B::IDC_PLOSS), "0.623");
    EXPECT_EQ(Text(d.get(), B::IDC_QLOSS), "2.000");
    EXPECT_EQ(Text(d.get(), L::IDC_LOAD_FACTOR), "75.00");
    EXPECT_EQ(Text(d.get(), L::IDC_CIRCUITS), "2");
    EXPECT_EQ(Text(d.get(), L::IDC_LENGTH), "55.5");
    EXPECT_EQ(Text(d.get(), B::IDC_NOTIFICATION), "500");
    EXPECT_TRUE(Ctrl<wxRadioButton>(d.get(), B::IDC_METERED_FROM)->GetValue());
}

// End 0 hangs free at (200, 300) while end 1 reaches Beta. The free end has no base voltage of its
// own, so both voltage fields show the 33 kV of the connected end.
TEST(LineDialog, NoRatingAndOneConnectedEnd) {
    Corridor c;
    KaLine* line = c.net.Draw<KaLine>({200, 300}, {296, 120});
    ASSERT_EQ(line->GetConnectedName(0), nullptr);
    ASSERT_NE(line->GetConnectedName(1), nullptr);
    // A zero rating cannot be divided by, so the load factor field holds a text in place of a
    // percentage.
    line->GetData()[8] = 0;
    auto d = Open(new L(line));
    EXPECT_EQ(Text(d.get(), L::IDC_LOAD_FACTOR), "Imax not defined");
    EXPECT_EQ(Text(d.get(), B::IDC_FROM), "Unconnected");
    EXPECT_EQ(Text(d.get(), B::IDC_VBASE_FROM), "33.000");
    EXPECT_EQ(Text(d.get(), B::IDC_VBASE_TO), "33.000");
}

// The refused value must not reach the line, and the same dialog must accept a corrected one
// afterwards, so the second half types into the dialog that has just refused.
TEST(LineDialog, CircuitsAreOneToThree) {
    Corridor c;
    KaLine* line = c.Branch<KaLine>();
    auto d = Open(new L(line));
    Type(d.get(), L::IDC_CIRCUITS, "4");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter an integer between 1 and 3."});
    EXPECT_TRUE(HasFocus(d.get(), L::IDC_CIRCUITS));
    // The initial circuit count is not fixed by this test, so it checks just that the refused 4
    // was not written.
    EXPECT_NE(line->GetData()[2], 4.0);
    Type(d.get(), L::IDC_CIRCUITS, "3");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(line->GetData()[2], 3.0);
}

// One label flag holds both the check box and the radio pair: 0 is off, 1 shows the loss as power
// and 2 as a percentage. The first case selects percentage and then clears the check, so the flag
// must be 0 whatever the radios say.
TEST(LineDialog, TheLossCheckAndItsModesMakeFlagThree) {
    const struct {
        bool check;
        int mode;  // radio id
        int flag;
    } cases[] = {{false, B::IDC_AS_PERCENTAGE, 0}, {true, B::IDC_AS_POWER_LOSS, 1}, {true, B::IDC_AS_PERCENTAGE, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.flag);
        // A new network for each case keeps the flags written by one OK from leaking into the
        // next.
        Corridor c;
        KaLine* line = c.Branch<KaLine>();
        auto d = Open(new L(line));
        Type(d.get(), L::IDC_NAME, "Renamed");
        // The check goes on first because the mode radios are enabled by it. The mode is picked
        // while they are open, and then the check takes its final state for the case.
        SetCheck(d.get(), B::IDC_SHOW_LOSS, true);
        EXPECT_TRUE(Enabled(d.get(), B::IDC_AS_PERCENTAGE));
        Select(d.get(), k.mode);
        SetCheck(d.get(), B::IDC_SHOW_LOSS, k.check);
        EXPECT_EQ(Enabled(d.get(), B::IDC_AS_POWER_LOSS), k.check);
        SetCheck(d.get(), B::IDC_SHOW_FROM, true);
        SetCheck(d.get(), L::IDC_SHOW_NAME, false);
        Select(d.get(), B::IDC_METERED_TO);
        ASSERT_TRUE(PressOk(d.get()));
        EXPECT_EQ(line->GetLabelFlags()[3], k.flag);
        EXPECT_EQ(line->GetLabelFlags()[1], 1);
        EXPECT_EQ(line->GetLabelFlags()[0], 0);
        // Element 11 records the metered end; choosing the To radio stores 1.
        EXPECT_EQ(line->GetData()[11], 1.0);
        EXPECT_EQ(line->GetName(), "Renamed");
        EXPECT_TRUE(c.net.Commands().empty());
    }
}

// Values are checked when the user edits them, not when the dialog loads them. A stored length of
// -5 opens without a message, while typing -6 is refused on OK.
TEST(LineDialog, AStoredValueOutOfRangePassesUntouchedAndIsCheckedWhenTyped) {
    Corridor c;
    KaLine* line = c.Branch<KaLine>();
    line->GetData()[9] = -5;  // length
    auto d = Open(new L(line));
    EXPECT_TRUE(Messages().empty()) << "a stored value the user did not touch is not reported";
    Type(d.get(), L::IDC_LENGTH, "-6");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a number between 0 and 99999999."});
    PressCancel(d.get());
    // Cancel after a refusal leaves the stored -5 as it was: neither the typed value nor a clamped
    // one is written.
    EXPECT_EQ(line->GetData()[9], -5.0);
}

// ---- fixed-tap transformer ----

using F = CDlgFixedTapTransformerProperties;

// The load factor uses the apparent power of the more heavily loaded end. From carries sqrt(40² +
// 0²) = 40 and To carries sqrt(0² + 50²) = 50, so with a rating of 100 the field shows 50.00.
TEST(FixedTapDialog, LoadFactorFromTheLargerEndAndOneCircuitOnOk) {
    Corridor c;
    auto* tr = c.Branch<KaFixedTapTransformer>();
    // The pointer is kept across OK and read again below, which works because the dialog writes
    // into the element's own array.
    double* e = tr->GetData();
    e[19] = 40, e[20] = 0, e[21] = 0, e[22] = 50, e[8] = 100, e[2] = 3, e[9] = 7, e[13] = 1.05;
    e[14] = 132, e[15] = 33, e[12] = 30;
    auto d = Open(new F(tr));
    EXPECT_EQ(d->GetTitle(), "Fixed Tap Transformer - Properties");
    EXPECT_EQ(Text(d.get(), F::IDC_LOAD_FACTOR), "50.00");
    EXPECT_EQ(Text(d.get(), F::IDC_TAP_FROM), "132");
    EXPECT_EQ(Text(d.get(), F::IDC_ANGLE_SHIFT), "30");
    Type(d.get(), F::IDC_TAP_TO, "34.5");
    SetCheck(d.get(), F::IDC_SHOW_RATIO, true);
    ASSERT_TRUE(PressOk(d.get()));
    // OK normalises two elements that the user did not touch: the circuit count goes from 3 to 1
    // and element 9 from 7 to 0.
    EXPECT_EQ(e[2], 1.0);
    EXPECT_EQ(e[9], 0.0);
    EXPECT_EQ(e[15], 34.5);
    // Changing the To tap from 33 to 34.5 does not recompute the stored ratio; the two are kept
    // independently.
    EXPECT_EQ(e[13], 1.05) << "the ratio is left alone";
    EXPECT_EQ(tr->GetLabelFlags()[4], 1);
}

TEST(FixedTapDialog, NoRatingAndAnUnconnectedEndShowsNothing) {
    Corridor c;
    auto* tr = c.net.Draw<KaFixedTapTransformer>({200, 300}, {296, 120});
    // NaN compares false with every number, so a test such as "rating <= 0" alone would let it
    // through. It has to end in the same text as a missing rating.
    tr->GetData()[8] = std::nan("");
    auto d = Open(new F(tr));
    EXPECT_EQ(Text(d.get(), F::IDC_LOAD_FACTOR), "Sn not defined");
    // Unlike the line dialog, which writes "Unconnected", this one leaves the name of a free end
    // empty.
    EXPECT_EQ(Text(d.get(), B::IDC_FROM), "");
}

// Remote mode changes nothing in this dialog: the electrical fields stay open, and an edited
// resistance is accepted on OK without a command being sent.
TEST(FixedTapDialog, LocksNothingInRemoteMode) {
    Corridor c;
    auto* tr = c.Branch<KaFixedTapTransformer>();
    c.net.Model().SetRemoteMode(true);
    auto d = Open(new F(tr));
    // The casts give the ids one common type, which a braced list in a range-based for needs.
    for (int id : {int(B::IDC_R), int(B::IDC_X), int(B::IDC_G), int(B::IDC_B), int(F::IDC_SN), int(F::IDC_TAP_FROM),
                   int(B::IDC_NOTIFICATION)})
        EXPECT_TRUE(Enabled(d.get(), id)) << id;
    Type(d.get(), B::IDC_R, "0.5");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_TRUE(c.net.Commands().empty());
}

// ---- regulating transformer ----

using R = CDlgRegulatingTransformerProperties;

struct RegulatingCase : Corridor {
    // Branch can be called in this initialiser because the Corridor base, with its network and
    // both buses, is fully constructed before the members of the derived struct.
    KaRegulatingTransformer* tr = Branch<KaRegulatingTransformer>();
    RegulatingCase() {
        double* e = tr->GetData();
        // Type 0 in e[3], a ratio of exactly 1.0 in e[13], taps of 132 and 33, and 16 tap steps
        // are the starting point. Tests that need another state overwrite single elements before
        // opening the dialog.
        e[3] = 0, e[8] = 100, e[9] = 0.5, e[10] = 0, e[13] = 1.0, e[14] = 132, e[15] = 33, e[16] = 16;
        e[17] = 29, e[18] = 37;
    }
};

// Steps one dialog through several types, since each change must relabel, show, hide and lock
// fields correctly from whatever the previous type left behind.
TEST(RegulatingDialog, TheTypeRelabelsTheLimitsAndShowsTheScheduledValues) {
    RegulatingCase c;
    auto d = Open(new R(c.tr, 2));
    EXPECT_EQ(d->GetTitle(), "Regulating Transformer Properties");
    EXPECT_EQ(Ctrl<wxChoice>(d.get(), R::IDC_CONTROLLED_BUS)->GetString(1), "Beta");
    EXPECT_TRUE(Enabled(d.get(), R::IDC_CONTROLLED_BUS));
    EXPECT_FALSE(Shown(d.get(), R::IDC_LIMIT1));
    EXPECT_FALSE(Shown(d.get(), R::IDC_TAP_STEPS));
    EXPECT_FALSE(Shown(d.get(), R::IDC_RATIO));
    // At 'From' side: the From tap is the variable one
    EXPECT_FALSE(Enabled(d.get(), R::IDC_TAP_FROM));
    EXPECT_TRUE(Enabled(d.get(), R::IDC_TAP_TO));
    // The tap that varies is locked, as its value is not the user's to set, and the other one is
    // opened. Switching the radio has to flip both fields.
    Select(d.get(), R::IDC_VAR_TAP_TO);
    EXPECT_TRUE(Enabled(d.get(), R::IDC_TAP_FROM));
    EXPECT_FALSE(Enabled(d.get(), R::IDC_TAP_TO));

    // Type 1 needs one scheduled value and keeps the second limit hidden; type 4 below needs a
    // maximum and a minimum and shows both.
    Choose(d.get(), R::IDC_TYPE, 1);
    EXPECT_EQ(Label(d.get(), R::IDC_LIMIT1_LABEL), "Scheduled MVAr of 'To' bus:");
    EXPECT_TRUE(Shown(d.get(), R::IDC_LIMIT1));
    EXPECT_FALSE(Shown(d.get(), R::IDC_LIMIT2));
    Choose(d.get(), R::IDC_TYPE, 4);
    EXPECT_EQ(Label(d.get(), R::IDC_LIMIT1_LABEL), "Max MW out of 'To' bus:");
    EXPECT_EQ(Label(d.get(), R::IDC_LIMIT2_LABEL), "Min MW out of 'To':");
    EXPECT_TRUE(Shown(d.get(), R::IDC_LIMIT2));

    // Back to type 0 first, where the controlled bus can be chosen, so that selection 0 is in
    // place before type 3. Type 3 must then move the selection to 1 itself and lock the list.
    Choose(d.get(), R::IDC_TYPE, 0);
    Choose(d.get(), R::IDC_CONTROLLED_BUS, 0);
    Choose(d.get(), R::IDC_TYPE, 3);
    EXPECT_EQ(Label(d.get(), R::IDC_MIN_TAP_LABEL), "Min phase angle [deg]:");
    EXPECT_EQ(Label(d.get(), R::IDC_MAX_TAP_LABEL), "Max phase angle [deg]:");
    EXPECT_EQ(Label(d.get(), R::IDC_LIMIT1_LABEL), "Scheduled MW of 'To\" bus:");
    EXPECT_EQ(Ctrl<wxChoice>(d.get(), R::IDC_CONTROLLED_BUS)->GetSelection(), 1);
    EXPECT_FALSE(Enabled(d.get(), R::IDC_CONTROLLED_BUS));
    Type(d.get(), R::IDC_MIN_TAP, "-30");
    ASSERT_TRUE(PressOk(d.get()));
    const double* e = c.tr->GetData();
    EXPECT_EQ(e[3], 3.0);
    // No number was typed for e[10] or e[9], yet the new type changes both on OK: 0 becomes 1 and
    // 0.5 becomes 1.5.
    EXPECT_EQ(e[10], 1.0);
    EXPECT_EQ(e[9], 1.5);
    EXPECT_EQ(e[17], -30.0);
    EXPECT_EQ(e[2], 1.0);
    EXPECT_TRUE(c.net.Commands().empty());
}

// A step count of 0 is replaced by 1 outside the OK path and without a message, so for this
// element Cancel does not restore the stored value.
TEST(RegulatingDialog, AZeroTapStepCountBecomesOneEvenWhenCancelled) {
    RegulatingCase c;
    c.tr->GetData()[16] = 0;
    auto d = Open(new R(c.tr, 2));
    EXPECT_TRUE(Messages().empty());
    PressCancel(d.get());
    EXPECT_EQ(c.tr->GetData()[16], 1.0);
}

// In remote mode a command goes out for a changed ratio and for nothing else tried here. The tap
// fields stay editable, but a new To tap is stored without a command.
TEST(RegulatingDialog, RemoteModeLeavesTheTapsOpenAndSendsOnlyARatioChange) {
    RegulatingCase c;
    c.net.Model().SetRemoteMode(true);
    {
        auto d = Open(new R(c.tr, 2));
        for (int id : {int(R::IDC_TYPE), int(R::IDC_CONTROLLED_BUS), int(R::IDC_PHASE_SHIFT), int(B::IDC_R),
                       int(B::IDC_X), int(B::IDC_B), int(B::IDC_G), int(R::IDC_SN), int(B::IDC_NOTIFICATION)})
            EXPECT_FALSE(Enabled(d.get(), id)) << id;
        for (int id : {int(R::IDC_TAP_TO), int(R::IDC_MIN_TAP), int(R::IDC_MAX_TAP), int(R::IDC_VAR_TAP_FROM),
                       int(B::IDC_METERED_TO), int(B::IDC_SHOW_LOSS), int(R::IDC_SHOW_RATIO)})
            EXPECT_TRUE(Enabled(d.get(), id)) << id;
        EXPECT_TRUE(Enabled(d.get(), R::IDC_RATIO)) << "the ratio, which the command carries, stays open";
        Type(d.get(), R::IDC_TAP_TO, "34");
        ASSERT_TRUE(PressOk(d.get()));
        EXPECT_TRUE(c.net.Commands().empty());
    }
    {
        // The second constructor argument matters for the lock: opened with 2 the ratio field was
        // enabled above, opened with 0 it is disabled.
        auto d = Open(new R(c.tr, 0));
        EXPECT_FALSE(Enabled(d.get(), R::IDC_RATIO));
        PressCancel(d.get());
    }
    // This is the next double above 1.0. The difference is lost in the field's text, so OK reads
    // back exactly 1.0, sees a value unlike the stored one and sends one command even though
    // nobody typed anything.
    c.tr->GetData()[13] = 1.0000000000000002;
    auto d = Open(new R(c.tr, 2));
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.tr->GetData()[13], 1.0);
    EXPECT_EQ(c.net.Commands().size(), 1u);
}

}  // namespace
}  // namespace orv::test
