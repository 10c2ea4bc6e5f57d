// Label texts of lines, transformers and free lines, and the data they start with.
#include "model/PrimitiveText.h"
#include "tests/model/lines/LineNetwork.h"
#include "tests/support/LocaleGuard.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace orv::test {
namespace {

// Checks the label texts and data entries of lines, transformers and free lines by writing raw
// numbers into an element's data array and reading its labels back. SetFlows and SetLossMode write
// straight into the element, so the tests call RefreshLabels, or a setter that updates the labels
// itself, before they read a text. FlowTexts gathers the From, To and loss texts for a single
// comparison. The label tests share a fixture with one line drawn where there are no buses. The
// data tests build their own network or bare objects and look at type numbers, starting values and
// the properties request.
struct Flows {
    double pij, qij, pji, qji;
};

void SetFlows(KaLine* line, Flows f) {
    double* d = line->GetData();
    d[KaLine::kPij] = f.pij;
    d[KaLine::kQij] = f.qij;
    d[KaLine::kPji] = f.pji;
    d[KaLine::kQji] = f.qji;
}

// The order is From, To, loss, and the expected arrays in the tests must keep to it. The strings
// are copies, so a later refresh does not change a result already taken.
std::array<std::string, 3> FlowTexts(KaLine* line) {
    return {line->GetLabel(KaLine::kFromFlowLabel)->GetText(),
            line->GetLabel(KaLine::kToFlowLabel)->GetText(),
            line->GetLabel(KaLine::kLossLabel)->GetText()};
}

// The write goes through the pointer that GetDataAndLabelFlags hands out, so it lands in the line
// itself and the next RefreshLabels sees it. The loss entry holds a mode and not just shown or
// hidden: kLossAsPower gives an "Sloss=" text, kLossAsLoadFactor a percentage.
void SetLossMode(KaLine* line, std::uint8_t mode) {
    double* data = nullptr;
    LabelFlags* flags = nullptr;
    line->GetDataAndLabelFlags(&data, &flags);
    (*flags)[KaLine::kLossLabel] = mode;
}

class LineLabels : public ::testing::Test {
protected:
    // Must stay above line: members are built in order of declaration, and drawing the line needs
    // the network.
    LineNetwork net;
    KaLine* line = net.Draw<KaLine>({{0, 0}, {200, 0}});
};

TEST_F(LineLabels, FlowsReadInTheDirectionOfActivePower) {
    struct Case {
        Flows flows;
        std::array<std::string, 3> local;
        std::array<std::string, 3> remote;
    };
    // A negative P turns the signs of both P and Q: (-49, -8) reads 49/8, and Q = 0.25 beside P =
    // -123.4 reads -0.25. The losses are the plain sums of the two ends, here 50 - 49 = 1 and 10 -
    // 8 = 2. Local texts carry a prefix and four significant digits, remote ones no prefix and
    // three, so 12345.6 reads 1.235e+04 and 1.23e+04.
    const Case cases[] = {
        {{50, 10, -49, -8}, {"S=50/10", "S=49/8", "Sloss=1/2"}, {"50/10", "49/8", "1/2"}},
        {{-50, -10, 51, 12}, {"S=50/10", "S=51/12", "Sloss=1/2"}, {"50/10", "51/12", "1/2"}},
        {{0, 0, 0, 0}, {"S=0/0", "S=0/0", "Sloss=0/0"}, {"0/0", "0/0", "0/0"}},
        {{123.456, -0.5, -123.4, 0.25},
         {"S=123.5/-0.5", "S=123.4/-0.25", "Sloss=0.056/-0.25"},
         {"123/-0.5", "123/-0.25", "0.056/-0.25"}},
        {{12345.6, 0, -12000, 0}, {"S=1.235e+04/0", "S=1.2e+04/0", "Sloss=345.6/0"},
         {"1.23e+04/0", "1.2e+04/0", "346/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local[0]);
        // The previous case left the model in remote mode, which would drop the prefixes from the
        // first comparison.
        net.Model().SetRemoteMode(false);
        SetFlows(line, c.flows);
        line->RefreshLabels(nullptr);
        EXPECT_EQ(FlowTexts(line), c.local);
        net.Model().SetRemoteMode(true);
        line->RefreshLabels(nullptr);
        EXPECT_EQ(FlowTexts(line), c.remote);
    }
}

TEST_F(LineLabels, NumbersIgnoreTheDecimalCommaLocale) {
    ScopedDecimalCommaLocale comma;
    ORV_REQUIRE_DECIMAL_COMMA(comma);
    // These are the numbers of a case above. Formatting that followed the locale would write 123,5
    // in place of 123.5.
    SetFlows(line, {123.456, -0.5, -123.4, 0.25});
    line->RefreshLabels(nullptr);
    EXPECT_EQ(FlowTexts(line), (std::array<std::string, 3>{"S=123.5/-0.5", "S=123.4/-0.25",
                                                            "Sloss=0.056/-0.25"}));
    // A load of 1 / 3 gives 33.3%, so the percentage also has a decimal point that the locale
    // could change.
    line->GetData()[KaLine::kRating] = 3;
    line->GetData()[KaLine::kLoadingCurrent] = 1;
    SetLossMode(line, KaLine::kLossAsLoadFactor);
    line->RefreshLabels(nullptr);
    EXPECT_EQ(line->GetLabel(KaLine::kLossLabel)->GetText(), "33.3%");
}

TEST_F(LineLabels, OutOfServiceShowsZerosAndForgetsTheFlows) {
    SetFlows(line, {50, 10, -49, -8});
    // No RefreshLabels follows: switching off has to clear the flow entries and rewrite the labels
    // by itself.
    line->SetInService(false);
    EXPECT_EQ(FlowTexts(line), (std::array<std::string, 3>{"S=0/0", "S=0/0", "Sloss=0/0"}));
    // Covers all four flows only as long as their indexes stay consecutive, from kPij to kQji.
    for (int i = KaLine::kPij; i <= KaLine::kQji; ++i) EXPECT_EQ(line->GetData()[i], 0.0);

    // The line has had no rating set, yet it reads "0%" and not "Imax not defined": being out of
    // service takes precedence over the missing rating.
    SetLossMode(line, KaLine::kLossAsLoadFactor);
    line->RefreshLabels(nullptr);
    EXPECT_EQ(line->GetLabel(KaLine::kLossLabel)->GetText(), "0%");

    net.Model().SetRemoteMode(true);
    line->RefreshLabels(nullptr);
    EXPECT_EQ(FlowTexts(line), (std::array<std::string, 3>{"0/0", "0/0", "0/0"}));

    net.Model().SetRemoteMode(false);
    // The flows set at the start do not come back with the service. The label reads S=0/0, not
    // S=50/10, until new flows arrive.
    line->SetInService(true);
    EXPECT_EQ(line->GetLabel(KaLine::kFromFlowLabel)->GetText(), "S=0/0");
}

TEST(LineService, SwitchingABusSwitchesItsLines) {
    LineNetwork net;
    KaBus* a = net.AddBus({100, 100});
    net.AddBus({300, 100});
    // Both elements start 4 pixels beside the axis of bus a, near enough to attach. Without that
    // attachment, switching the bus would not reach them.
    KaLine* line = net.Draw<KaLine>({{104, 120}, {296, 120}});
    auto* tr = net.Draw<KaFixedTapTransformer>({{104, 130}, {296, 130}});
    SetFlows(line, {50, 10, -49, -8});
    a->SetInService(false);
    // The cast gives both entries of the list the same type, which the loop needs to deduce it.
    for (KaLine* e : {line, static_cast<KaLine*>(tr)}) {
        EXPECT_EQ(e->IsInService(), 0);
        EXPECT_EQ(e->GetLabel(KaLine::kFromFlowLabel)->GetText(), "S=0/0");
    }
    a->SetInService(true);
    EXPECT_EQ(line->IsInService(), 1);
    EXPECT_EQ(tr->IsInService(), 1);
    // Switching a line alone leaves its buses as they are.
    line->SetInService(false);
    EXPECT_EQ(a->IsInService(), 1);
}

TEST_F(LineLabels, LoadFactorOfLinesAndTransformers) {
    auto* tr = net.Draw<KaFixedTapTransformer>({{0, 100}, {200, 100}});
    struct Case {
        KaLine* element;
        double rating;
        double current;
        Flows flows;
        const char* text;
    };
    // A line divides its current by its rating: 300 / 400 = 75.0%. The transformer ignores the
    // current, which is 0 here, and divides the larger apparent power of its two ends by the
    // rating: 50 / 100 = 50.0%. With a rating of zero or below, the line reports a missing limit,
    // while the transformer with rating zero reads "0.0%".
    const Case cases[] = {
        {line, 400, 300, {0, 0, 0, 0}, "75.0%"},
        {line, 0, 300, {0, 0, 0, 0}, "Imax not defined"},
        {line, -5, 300, {0, 0, 0, 0}, "Imax not defined"},
        {tr, 100, 0, {24, 32, -30, -40}, "50.0%"},  // |Sij| = 40, |Sji| = 50
        {tr, 0, 0, {24, 32, -30, -40}, "0.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.element->GetData()[KaLine::kRating] = c.rating;
        c.element->GetData()[KaLine::kLoadingCurrent] = c.current;
        SetFlows(c.element, c.flows);
        SetLossMode(c.element, KaLine::kLossAsLoadFactor);
        c.element->RefreshLabels(nullptr);
        EXPECT_EQ(c.element->GetLabel(KaLine::kLossLabel)->GetText(), c.text);
        SetLossMode(c.element, KaLine::kLossAsPower);
        c.element->RefreshLabels(nullptr);
        // A result of 0 from rfind with start position 0 means that the text begins with "Sloss=".
        // Only the prefix counts here, because the numbers differ from case to case.
        EXPECT_EQ(c.element->GetLabel(KaLine::kLossLabel)->GetText().rfind("Sloss=", 0), 0u);
    }
}

TEST_F(LineLabels, RatioLabelReadsTheTapsInDrawingOrder) {
    struct Case {
        POINT from, to;
        const char* text;
    };
    // The taps read From/To unless the element runs leftward and is at least as wide as it is
    // tall. From (200, 400) to (150, 500) it goes 50 left and 100 down, so the order stays
    // 110/220. From (200, 600) to (100, 700) both are 100, and the order turns to 220/110.
    const Case cases[] = {
        {{0, 200}, {200, 200}, "n=110/220"},
        {{200, 300}, {0, 300}, "n=220/110"},   // runs leftward
        {{200, 400}, {150, 500}, "n=110/220"}, // leftward but taller than wide
        {{200, 600}, {100, 700}, "n=220/110"}, // as wide as tall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* tr = net.Draw<KaRegulatingTransformer>({c.from, c.to});
        tr->GetData()[KaLine::kTapFrom] = 110;
        tr->GetData()[KaLine::kTapTo] = 220;
        tr->RefreshLabels(nullptr);
        EXPECT_EQ(tr->GetLabel(KaLine::kRatioLabel)->GetText(), c.text);
    }
}

TEST_F(LineLabels, NameLabelFollowsTheName) {
    EXPECT_EQ(line->GetLabel(KaLine::kNameLabel)->GetText(), "Line1");
    line->SetName("Feeder 7");
    EXPECT_EQ(line->GetLabel(KaLine::kNameLabel)->GetText(), "Feeder 7");
    // Overwrites the text behind the element's back, to show that a refresh takes it from the name
    // again and does not keep what the label holds.
    line->GetLabel(KaLine::kNameLabel)->SetText("stale");
    line->RefreshLabels(nullptr);
    EXPECT_EQ(line->GetLabel(KaLine::kNameLabel)->GetText(), "Feeder 7");
}

TEST_F(LineLabels, ValuesReplaceTheFirstTenEntries) {
    double values[10];
    for (int i = 0; i < 10; ++i) values[i] = 100.0 + i;
    line->GetData()[KaLine::kControlledEnd] = 1;
    line->GetData()[KaLine::kPij] = 5;
    // Exactly ten values are read into entries 0 to 9, so the caller's array must be that long.
    // kControlledEnd and kPij lie beyond them and have to keep what was written before.
    line->RefreshLabels(values);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(line->GetData()[i], 100.0 + i);
    EXPECT_EQ(line->GetData()[KaLine::kControlledEnd], 1.0);
    EXPECT_EQ(line->GetData()[KaLine::kPij], 5.0);
}

TEST(FreeLineLabels, CorridorShowsNameAndReportedFlowsArrowShowsNothing) {
    LineNetwork net;
    KaFreeLine* corridor = net.Draw<KaFreeLine>({{0, 0}, {100, 0}});
    ASSERT_TRUE(corridor->IsCorridor());
    PrimitiveText* label = corridor->GetLabel(0);
    EXPECT_EQ(label->GetText(), "Coridoe Line 1");
    // A free line takes two values, P and Q, where the other lines take ten. They print with three
    // significant digits and keep their signs: 12.345 reads 12.3 and -6.7 stays -6.7.
    const double flows[2] = {12.345, -6.7};
    corridor->RefreshLabels(flows);
    EXPECT_EQ(label->GetText(), "Coridoe Line 1 : 12.3/-6.7");
    // A refresh without values keeps the flows reported last and does not fall back to the bare
    // name.
    corridor->RefreshLabels(nullptr);
    EXPECT_EQ(label->GetText(), "Coridoe Line 1 : 12.3/-6.7");

    KaFreeLine* arrow = net.StartFree({0, 50}, KaFreeLine::kArrowed);
    EXPECT_EQ(arrow->GetName(), "Coridoe Line 2");
    EXPECT_EQ(arrow->GetLabel(0)->GetText(), "");
    // Neither flows nor a new name may give the arrow a text, although it has a name and counts in
    // the same numbering as the corridor.
    arrow->RefreshLabels(flows);
    arrow->SetName("Note");
    EXPECT_EQ(arrow->GetLabel(0)->GetText(), "");
    EXPECT_EQ(arrow->GetLabelFlags(), (LabelFlags{0}));
}

// ---- data defaults and identity ----

TEST(LineData, PlacedElementsStartWithOneCircuitAndHiddenLabels) {
    LineNetwork net;
    struct Case {
        KaLine* element;
        int exactType, classTag, transformerKind;
        LabelFlags flags;
    };
    // The flags also fix the number of labels: four for a line, five for a transformer because of
    // the ratio label, one for a free line. Only the corridor starts with its label shown.
    const Case cases[] = {
        {net.Start<KaLine>({0, 0}), 10, 10, 0, {0, 0, 0, 0}},
        {net.Start<KaFixedTapTransformer>({0, 100}), 11, 11, 1, {0, 0, 0, 0, 0}},
        {net.Start<KaRegulatingTransformer>({0, 200}), 12, 12, 2, {0, 0, 0, 0, 0}},
        {net.StartFree({0, 300}, KaFreeLine::kCorridor), 13, 13, 0, {1}},
        {net.StartFree({0, 400}, KaFreeLine::kArrowed), 13, 13, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exactType);
        KaLine* e = c.element;
        EXPECT_EQ(e->GetType(true), c.exactType);
        // Without the exact flag, both transformers report the line type 10, while free lines keep
        // their own 13.
        EXPECT_EQ(e->GetType(false), c.exactType == 13 ? 13 : 10);
        EXPECT_EQ(e->GetClassType(), c.classTag);
        EXPECT_EQ(e->GetTransformerKind(), c.transformerKind);
        EXPECT_EQ(e->GetLabelFlags(), c.flags);
        EXPECT_EQ(e->GetLabelTotal(), c.flags.size());
        EXPECT_EQ(e->GetLabelCount(), static_cast<int>(c.flags.size()));
        for (int i = 0; i < KaLine::kDataCount; ++i)
            EXPECT_EQ(e->GetData()[i], i == KaLine::kCircuits ? 1.0 : 0.0) << "entry " << i;
        EXPECT_TRUE(e->IsInService());
        EXPECT_FALSE(e->IsOverloaded());
    }
    auto* tr = static_cast<KaFixedTapTransformer*>(cases[1].element);
    EXPECT_EQ(tr->GetSymbolPosition(), 0.1);
    // The element has only its first node, so there is no segment to carry the symbol yet and the
    // centre still holds its starting value.
    EXPECT_EQ(tr->GetFirstCircleCentre(), (POINT{-1, -1}));
    EXPECT_FALSE(cases[3].element->GetLabel(0)->IsRightAligned());
    EXPECT_TRUE(cases[0].element->GetLabel(KaLine::kToFlowLabel)->IsRightAligned());
}

TEST(LineData, LoadingConstructorsMatchThePlacedDefaults) {
    // Built without a model, position or node. Types, label counts and starting data must already
    // be right at this point.
    KaLine line;
    KaFixedTapTransformer fixed;
    KaRegulatingTransformer regulating;
    KaFreeLine free;
    EXPECT_EQ(line.GetType(false), 10);
    EXPECT_EQ(fixed.GetType(true), 11);
    EXPECT_EQ(regulating.GetType(true), 12);
    EXPECT_EQ(free.GetType(false), 13);
    EXPECT_TRUE(free.IsCorridor());
    EXPECT_EQ(line.GetLabelTotal(), 4u);
    EXPECT_EQ(fixed.GetLabelTotal(), 5u);
    EXPECT_EQ(regulating.GetLabelCount(), 5);
    EXPECT_EQ(free.GetLabelTotal(), 1u);
    EXPECT_EQ(line.GetData()[KaLine::kCircuits], 1.0);
    EXPECT_EQ(fixed.GetSymbolPosition(), 0.1);
}

TEST(LineData, DataAndFlagsHandOutTheConnectionIdsAsUnsigned) {
    LineNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    KaLine* line = net.Start<KaLine>({104, 120});
    // As a 32-bit unsigned number, -1 becomes 4294967295. The expected value below shows that the
    // id is converted that way before it is stored as a double, and not kept as -1.0.
    line->GetConnectionIds()[1] = -1;
    double* data = nullptr;
    LabelFlags* flags = nullptr;
    line->GetDataAndLabelFlags(&data, &flags);
    ASSERT_EQ(data, line->GetData());
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->size(), 4u);
    EXPECT_EQ(data[KaLine::kFromId], static_cast<double>(bus->GetID()));
    EXPECT_EQ(data[KaLine::kToId], 4294967295.0);
}

TEST(LineData, PropertiesRequestCarriesTheTransformerKind) {
    LineNetwork net;
    struct Case {
        KaLine* element;
        std::intptr_t extra;
    };
    const Case cases[] = {
        {net.Start<KaLine>({0, 0}), 0},
        {net.Start<KaFixedTapTransformer>({0, 100}), 1},
        {net.Start<KaRegulatingTransformer>({0, 200}), 2},
        {net.StartFree({0, 300}, KaFreeLine::kCorridor), 0},
    };
    for (const Case& c : cases) {
        // Empties the record so that the count of two below covers this element's requests alone.
        net.View().ClearRecord();
        net.View().QueueAnswer(UM_ELEMENT_PROPERTIES, 1);
        EXPECT_TRUE(c.element->EditProperties());
        net.View().QueueAnswer(UM_ELEMENT_PROPERTIES, 2);  // IDCANCEL
        EXPECT_FALSE(c.element->EditProperties());
        const auto calls = net.View().RequestsWithCode(UM_ELEMENT_PROPERTIES);
        ASSERT_EQ(calls.size(), 2u);
        // The request carries the address of the IKaElement base. The cast matters because a base
        // part need not share the address of the whole object.
        EXPECT_EQ(calls[0].wParam, reinterpret_cast<std::uintptr_t>(static_cast<IKaElement*>(c.element)));
        EXPECT_EQ(calls[0].lParam, c.extra);
    }
}

}  // namespace
}  // namespace orv::test
