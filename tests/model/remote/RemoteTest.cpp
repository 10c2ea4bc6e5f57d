// Remote mode: the bus-name map, the switching and change command texts and the result
// lines of the remote solver with every section and message.
#include "model/PrimitiveText.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaFreeText.h"
#include "tests/model/records/RecordNetwork.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::test {
namespace {

// A missing label gives a marker text, so a failed comparison prints something readable instead of
// reading through a null pointer.
std::string LabelText(KaElement* e, std::size_t i) {
    PrimitiveText* label = e->GetLabel(i);
    return label ? label->GetText() : std::string("<no label>");
}

// A remote network: buses B1 and B2 joined by a line, devices on B1, a corridor and a free
// text, with the server's numbering 1 = B1 and 2 = B2 after the BUSES block.
class Remote : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the buses and devices exist already.
    // The buses must be named before SetRemoteMode(true), which builds the bus-name map the result
    // lines are looked up in.
    Remote() {
        b1->SetName("B1");
        b2->SetName("B2");
        corridor = StartFree(KaFreeLine::kCorridor, {400, 400});
        corridor->SetName("CUT1");
        POINT textAt{600, 600};
        text = new KaFreeText(&net.Model(), net.Model().MakeUniqueElementId(15), &textAt);
        EXPECT_TRUE(net.Model().AddElement(text));
        net.Model().SetRemoteMode(true);
        // A send request carries the address of the text in w and its length in l. The text is
        // copied during the call, so the test does not depend on how long the sender keeps its
        // buffer.
        View().SetHandler([this](std::uint32_t code, std::uintptr_t w, std::intptr_t l) {
            if (code == UM_REMOTE_SEND)
                sent.emplace_back(reinterpret_cast<const char*>(w), static_cast<std::size_t>(l));
            return std::intptr_t{0};
        });
    }

    // A free line takes one step more than a branch made by Join: event 0 sets the second point,
    // 100 pixels to the right, and event 3 at the same point completes the placement.
    KaFreeLine* StartFree(int mode, POINT p) {
        const int id = net.Model().MakeUniqueElementId(13);
        auto* line = new KaFreeLine(&net.Model(), id, &p, mode);
        EXPECT_TRUE(net.Model().AddElement(line));
        POINT q{p.x + 100, p.y};
        line->OnPlacementEvent(0, 0, &q);
        line->OnPlacementEvent(3, 0, &q);
        return line;
    }
    // The cast relies on the test network having a RecordingViewHost attached. After
    // AttachView(nullptr, 0) there is no view to refer to, so this must not be called.
    RecordingViewHost& View() {
        return *static_cast<RecordingViewHost*>(net.Model().GetView());
    }
    // Each string is handed over as one line. The model remembers its section between lines, so a
    // later call goes on where the last one stopped.
    void Lines(std::initializer_list<const char*> lines) {
        for (const char* l : lines)
            net.Model().ParseRemoteResultLine(l);
    }
    // The usual start of a result block.
    void Numbered() { Lines({"DATA", "BUSES", "1 B1 1.0 0.0", "2 B2 1.0 0.0"}); }
    std::vector<std::string> Messages() { return net.Notifier().Texts(); }
    // Returns false when the press picked another element, so a test never switches the wrong one
    // unnoticed. Any edit under way is cancelled first, because otherwise the press could belong
    // to that edit and select nothing.
    bool Switch(IKaElement* element) {
        POINT p{0, 0};
        net.Model().CancelEdit();
        // Make it current the way a selection press does, then send ON/OFF.
        const RECT* r = element->GetBoundingRect();
        POINT at{r->left, r->top};
        net.Model().OnEditEvent(0, 0, 0, &at, &View());
        if (net.Model().GetCurrentElement() != element)
            return false;
        // Event 7 is ON/OFF and acts on the current element, not on the point passed with it.
        return net.Model().OnEditEvent(7, 0, 0, &p, &View());
    }

    // Declaration order matters here: the network comes first because every other initialiser uses
    // it, and gen comes before gen2 so that it is the first generator attached to B1.
    RecordNetwork net;
    KaBus* b1 = net.AddBus({100, 100});
    KaBus* b2 = net.AddBus({300, 100});
    KaLine* line = net.Join<KaLine>(b1, b2);
    KaGenerator* gen = net.Attach<KaGenerator>(b1, 4, 0);
    KaGenerator* gen2 = net.Attach<KaGenerator>(b1, 4, 1);
    KaLoad* load = net.AttachLoad(b1, 2);
    KaShunt* shunt = net.Attach<KaShunt>(b1, 7, 3);
    KaVarCompensator* svc = net.Attach<KaVarCompensator>(b1, 6, 0);
    KaReactor* reactor = net.Attach<KaReactor>(b1, 9, 1);
    KaCapacitor* cap = net.Attach<KaCapacitor>(b1, 8, 2);
    KaSyncCompensator* sync = net.Attach<KaSyncCompensator>(b1, 5, 3);
    // The bank sits on B2, away from the other devices, so its command must carry a different bus
    // name than theirs.
    KaVarCapacitorBank* bank = net.Attach<KaVarCapacitorBank>(b2, 16, 0);
    KaFreeLine* corridor = nullptr;
    KaFreeText* text = nullptr;
    std::vector<std::string> sent;
};

// ---- bus-name map and names ----

TEST_F(Remote, TheFirstBusOfANameKeepsTheMapEntryAndNamesCompareExactly) {
    // The twin is added after the fixture built the map, so the map has to be built again before
    // the name B1 really occurs twice.
    KaBus* twin = net.AddBus({500, 100});
    twin->SetName("B1");
    net.Model().SetRemoteMode(true);  // rebuilds the map
    // B1 must reach the first bus only. The second record asks for b1 in lower case, which matches
    // no name and gives the one expected message.
    Lines({"DATA", "BUSES", "1 B1 0.9 -1.0", "3 b1 0.8 0.0"});
    EXPECT_DOUBLE_EQ(b1->GetData()[KaBus::kVoltage], 0.9);
    EXPECT_NE(twin->GetData()[KaBus::kVoltage], 0.9);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Cannot get corresponding bus"}));

    EXPECT_EQ(net.Model().FindElementByName("CUT1", 13), corridor);
    EXPECT_EQ(net.Model().FindElementByName("cut1", 13), nullptr);
    EXPECT_EQ(net.Model().FindElementByName("B1", 1), b1) << "lowest id first";
    // The second argument restricts the search to a kind of element, so a name that exists is
    // still not found under kind 99.
    EXPECT_EQ(net.Model().FindElementByName("B1", 99), nullptr);
}

// ---- command texts ----

// One element of a kind in a network of its own, made current by a selection press at its
// middle and switched with ON/OFF.
TEST(RemoteSwitching, SwitchingSendsTheNewStateWithTheElementOrItsBus) {
    struct Case {
        int kind;
        std::string off;  // empty: nothing is sent
    };
    // The transformers are called Line2 because the network already holds Line1 and branches share
    // one numbering. Banks, corridors and free texts have an empty text: they are switched, but
    // the server is not told.
    const Case cases[] = {
        {1, "OFF BUS BUS=B2"},          {3, "OFF LOAD BUS=B2"},
        {4, "OFF GENERATOR BUS=B2"},    {5, "OFF SYNCCOMP BUS=B2"},
        {6, "OFF VARCOMP BUS=B2"},      {7, "OFF SHUNT BUS=B2"},
        {8, "OFF CAPACITOR BUS=B2"},    {9, "OFF REACTOR BUS=B2"},
        {10, "OFF LINE LINE=Line1"},    {11, "OFF LINE LINE=Line2"},
        {12, "OFF LINE LINE=Line2"},    {16, ""},
        {17, ""},                       {13, ""},
        {15, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        // A fresh network for each kind keeps the generated names and the current element
        // independent of the cases before.
        RecordNetwork net;
        KaBus* b1 = net.AddBus({100, 100});
        KaBus* b2 = net.AddBus({300, 100});
        b1->SetName("B1");
        b2->SetName("B2");
        net.Join<KaLine>(b1, b2);
        KaElement* element = nullptr;
        switch (c.kind) {
        case 1: element = b2; break;
        case 3: element = net.AttachLoad(b2); break;
        case 4: element = net.Attach<KaGenerator>(b2, 4); break;
        case 5: element = net.Attach<KaSyncCompensator>(b2, 5); break;
        case 6: element = net.Attach<KaVarCompensator>(b2, 6); break;
        case 7: element = net.Attach<KaShunt>(b2, 7); break;
        case 8: element = net.Attach<KaCapacitor>(b2, 8); break;
        case 9: element = net.Attach<KaReactor>(b2, 9); break;
        case 10: element = static_cast<KaElement*>(net.Model().GetElementById(
                     b1->GetConnectedIds().front())); break;
        // The transformers get a new bus at the far side, so they do not lie on top of the line
        // between B1 and B2 and the press in their middle can pick only them.
        case 11: element = net.Join<KaFixedTapTransformer>(b2, net.AddBus({500, 100})); break;
        case 12: element = net.Join<KaRegulatingTransformer>(b2, net.AddBus({500, 100})); break;
        case 16: element = net.Attach<KaVarCapacitorBank>(b2, 16); break;
        case 17: element = net.Attach<KaVarReactorBank>(b2, 17); break;
        case 13: {
            POINT p{400, 400}, q{500, 400};
            auto* free = new KaFreeLine(&net.Model(), net.Model().MakeUniqueElementId(13), &p,
                                        KaFreeLine::kCorridor);
            EXPECT_TRUE(net.Model().AddElement(free));
            free->OnPlacementEvent(0, 0, &q);
            free->OnPlacementEvent(3, 0, &q);
            element = free;
            break;
        }
        case 15: {
            POINT p{600, 600};
            element = new KaFreeText(&net.Model(), net.Model().MakeUniqueElementId(15), &p);
            EXPECT_TRUE(net.Model().AddElement(element));
            break;
        }
        }
        ASSERT_NE(element, nullptr);
        net.Model().SetRemoteMode(true);
        std::vector<std::string> sent;
        auto* view = static_cast<RecordingViewHost*>(net.Model().GetView());
        view->SetHandler([&sent](std::uint32_t code, std::uintptr_t w, std::intptr_t l) {
            if (code == UM_REMOTE_SEND)
                sent.emplace_back(reinterpret_cast<const char*>(w), static_cast<std::size_t>(l));
            return std::intptr_t{0};
        });
        POINT at{};
        // Branches and free lines are pressed halfway between their two ends, the other kinds in
        // the middle of their rectangle.
        if (c.kind >= 10 && c.kind <= 13) {
            const POINT e0 = element->GetEnd(0), e1 = element->GetEnd(1);
            at = {(e0.x + e1.x) / 2, (e0.y + e1.y) / 2};
        } else {
            const RECT* r = element->GetBoundingRect();
            at = {(r->left + r->right) / 2, (r->top + r->bottom) / 2};
            // The pointer r refers to the element's own rectangle, so it shows the new values
            // after Draw without being fetched again. Before the first Draw there is no usable
            // rectangle to press in.
            if (c.kind == 15) {
                RecordingCanvas canvas;
                net.Model().Draw(&canvas);  // a free text takes its rectangle from its label
                at = {r->left + 1, r->top + 1};
            }
        }
        // The press returns false although it selects the element, so success is read from the
        // current element. ON/OFF below returns true.
        ASSERT_FALSE(net.Model().OnEditEvent(0, 0, 0, &at, view));
        ASSERT_EQ(net.Model().GetCurrentElement(), element);
        POINT none{0, 0};
        EXPECT_TRUE(net.Model().OnEditEvent(7, 0, 0, &none, view));
        // The element is switched in the model for every kind, also for those that send nothing.
        EXPECT_EQ(element->IsInService(), 0);
        if (c.off.empty()) {
            EXPECT_TRUE(sent.empty());
        } else {
            EXPECT_EQ(sent, (std::vector<std::string>{c.off}));
        }
    }
}

TEST_F(Remote, SwitchingABusBackOnSendsOn) {
    ASSERT_TRUE(Switch(b2));
    // No new selection is needed, since the bus is still current after the first switch. The null
    // point shows that ON/OFF does not need a position.
    ASSERT_TRUE(net.Model().OnEditEvent(7, 0, 0, nullptr, &View()));
    EXPECT_EQ(sent, (std::vector<std::string>{"OFF BUS BUS=B2", "ON BUS BUS=B2"}));
}

TEST_F(Remote, EveryChangeCommandText) {
    auto* fixed = net.Join<KaFixedTapTransformer>(b1, b2);
    auto* regulating = net.Join<KaRegulatingTransformer>(b1, b2);
    auto* reactorBank = net.Attach<KaVarReactorBank>(b2, 17, 1);
    // The bus is renamed after the map was built. The commands must still say B7, so the name is
    // read from the bus at the moment of sending.
    b1->SetName("B7");
    load->GetData()[KaLoad::kP] = 12.5;
    load->GetData()[KaLoad::kQ] = 3;
    // Numbers are written with four significant digits and no trailing zeros: 123.456 becomes
    // 123.5, 1.0125 becomes 1.012 and 3 stays 3.
    gen->GetData()[KaGenerator::kPg] = 123.456;
    svc->GetData()[KaGenerator::kPg] = 0.5;
    sync->GetData()[KaGenerator::kQg] = -7.25;
    cap->GetData()[KaShunt::kQ] = 20;
    reactor->GetData()[KaShunt::kQ] = -15;
    shunt->GetData()[KaShunt::kP] = 1.5;
    shunt->GetData()[KaShunt::kQ] = 2.25;
    bank->GetData()[KaShunt::kQ] = 30;
    reactorBank->GetData()[KaShunt::kQ] = -40;
    line->GetData()[KaLine::kRatio] = 1;
    fixed->GetData()[KaLine::kRatio] = 0.975;
    regulating->GetData()[KaLine::kRatio] = 1.0125;
    corridor->GetData()[KaLine::kRatio] = 1.5;

    struct Case {
        IKaElement* element;
        const char* text;
    };
    // The class decides the keyword and the entry sent. The VAR compensator goes out as a
    // GENERATOR with its Pg, the sync compensator sends only its Qg, and both kinds of bank are
    // sent as CAPACITOR, the reactor bank with its negative value.
    const Case cases[] = {
        {load, "CHANGE LOAD=B7 PLOAD= 12.5 QLOAD= 3"},
        {gen, "CHANGE GENERATOR=B7 PG= 123.5"},
        {svc, "CHANGE GENERATOR=B7 PG= 0.5"},
        {sync, "CHANGE SYNCHCOMP=B7 QCOMP= -7.25"},
        {cap, "CHANGE CAPACITOR=B7 B= 20"},
        {reactor, "CHANGE REACTOR=B7 B= -15"},
        {shunt, "CHANGE SHUNT=B7 G= 1.5 B= 2.25"},
        {bank, "CHANGE CAPACITOR=B2 B= 30"},
        {reactorBank, "CHANGE CAPACITOR=B2 B= -40"},
        {line, "CHANGE LINENAME=Line1 TAP= 1"},
        {fixed, "CHANGE LINENAME=Line2 TAP= 0.975"},
        {regulating, "CHANGE LINENAME=Line3 TAP= 1.012"},
        {corridor, "CHANGE LINENAME=CUT1 TAP= 1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Clearing before each case makes the comparison below prove that one change sends exactly
        // one command.
        sent.clear();
        c.element->SendChangeCommand();
        EXPECT_EQ(sent, (std::vector<std::string>{c.text}));
    }

    // Outside remote mode no element sends anything.
    net.Model().SetRemoteMode(false);
    sent.clear();
    for (const Case& c : cases)
        c.element->SendChangeCommand();
    // The bus and the free text have no row in the table, so they are called separately.
    b1->SendChangeCommand();
    text->SendChangeCommand();
    EXPECT_TRUE(sent.empty());
}

// Line ends are removed and not replaced by a space, so "A\r\nSOLVE" becomes "ASOLVE" and stays
// one command. A text that is empty, or empty once they are removed, is not sent: four posts give
// two sends.
TEST_F(Remote, CommandTextsNeverCarryALineEnd) {
    net.Model().PostRemoteCommand("SOLVE");
    net.Model().PostRemoteCommand("");
    net.Model().PostRemoteCommand("\r\n");
    net.Model().PostRemoteCommand("CHANGE LINENAME=A\r\nSOLVE TAP= 1");
    EXPECT_EQ(sent, (std::vector<std::string>{"SOLVE", "CHANGE LINENAME=ASOLVE TAP= 1"}));
    const auto requests = View().RequestsWithCode(UM_REMOTE_SEND);
    ASSERT_EQ(requests.size(), 2u);
    // The length counts the five characters of SOLVE without a terminating zero.
    EXPECT_EQ(requests[0].lParam, 5);

    // Names from a server's document go through the same guard.
    sent.clear();
    // Writing through the reference that GetName returns puts the line end straight into the
    // stored name. The guard must therefore work when the command is sent, whatever way the name
    // came in.
    line->GetName() = "L1\nSOLVE";
    line->SendChangeCommand();
    b2->GetName() = "B2\r\nOFF BUS BUS=B1";
    ASSERT_TRUE(Switch(b2));
    load->SendChangeCommand();  // on B1: a clean name
    b1->GetName() = "B1\rX";
    // This load command names a bus with a lone carriage return, so the loop below also covers
    // that character without a line feed.
    load->SendChangeCommand();
    for (const std::string& s : sent) {
        EXPECT_EQ(s.find('\r'), std::string::npos) << s;
        EXPECT_EQ(s.find('\n'), std::string::npos) << s;
    }
    ASSERT_GE(sent.size(), 3u);
    // TAP= 0 is simply the ratio of a line that nobody has set. The rest of the name follows L1
    // directly.
    EXPECT_EQ(sent[0], "CHANGE LINENAME=L1SOLVE TAP= 0");
    EXPECT_EQ(sent[1], "OFF BUS BUS=B2OFF BUS BUS=B1");
}

TEST_F(Remote, NoViewNoSend) {
    net.Model().AttachView(nullptr, 0);
    net.Model().PostRemoteCommand("SOLVE");  // must not crash
    EXPECT_TRUE(sent.empty());
}

// ---- result lines ----

TEST_F(Remote, BlankLinesDoNothingAndEndAloneRepaintsAtOnce) {
    Numbered();
    // Forgetting what the view recorded so far means the counts below belong to the blank lines
    // and END only.
    View().ClearRecord();
    Lines({"", "   ", " \t\r\n", "\r\n"});
    EXPECT_TRUE(View().Invalidations().empty());
    // As a BUSES record the tokens are number "END" and name "1". No bus is called 1, so the
    // message appears and B1 keeps its voltage of 1.0.
    Lines({"BUSES", "END 1 B1 0.5 0"});  // END in a record is no keyword: a BUSES record
    EXPECT_TRUE(View().Invalidations().empty());
    EXPECT_DOUBLE_EQ(b1->GetData()[KaBus::kVoltage], 1.0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Cannot get corresponding bus"}));
    // Spaces and line ends around a keyword are trimmed, so this counts as END alone: one repaint
    // of the whole view and one immediate update.
    Lines({" END \r\n"});
    EXPECT_EQ(View().WholeInvalidations(), 1);
    EXPECT_EQ(View().Updates(), 1);
    // After END records are ignored.
    net.Notifier().Clear();
    Lines({"1 B1 0.5 0", "x"});
    EXPECT_TRUE(Messages().empty());
    EXPECT_DOUBLE_EQ(b1->GetData()[KaBus::kVoltage], 1.0);
}

TEST_F(Remote, BusesFillTheNumberMapKeepingTheFirstNumberAndWriteVoltageAndAngle) {
    // Both records claim number 1. The first keeps it, while the second still writes B2, because a
    // bus record finds its bus by name. Tokens after the fourth are ignored.
    Lines({"DATA", "BUSES", "1 B1 1.02 -3.5 extra", "1 B2 0.97 2"});
    EXPECT_DOUBLE_EQ(b1->GetData()[KaBus::kVoltage], 1.02);
    EXPECT_DOUBLE_EQ(b1->GetData()[KaBus::kAngle], -3.5);
    EXPECT_DOUBLE_EQ(b2->GetData()[KaBus::kVoltage], 0.97) << "the bus is written by its name";
    // Number 1 still maps to B1.
    Lines({"GENERATORS", "1 50 10"});
    // Device records find their bus by number, so this one shows that 1 still means B1. The label
    // must change along with the data.
    EXPECT_DOUBLE_EQ(gen->GetData()[KaGenerator::kPg], 50);
    EXPECT_EQ(LabelText(gen, 0), "50/10");
    EXPECT_TRUE(Messages().empty());
    // The bus label follows.
    EXPECT_NE(LabelText(b1, KaBus::kVoltageLabel).find("/-3.5"), std::string::npos)
        << LabelText(b1, KaBus::kVoltageLabel);
}

// A name still in the bus-name map whose bus is gone: the record fails, but its number is
// taken first, so a later record with that number keeps the dead mapping.
TEST_F(Remote, ABusNameOfARemovedBusStillTakesItsNumber) {
    KaBus* gone = net.AddBus({700, 100});
    gone->SetName("B3");
    // The map is built while B3 exists and is not built again after the removal, which leaves the
    // name pointing to an id without an element.
    net.Model().SetRemoteMode(true);
    net.Model().RemoveElementById(gone->GetID());
    gone->Delete();

    // Record by record: B3 takes number 3 and then fails, B1 is written by name but cannot take 3
    // any more, and the generator record follows 3 to the missing bus. That makes two messages.
    Lines({"DATA", "BUSES", "3 B3 1.0 0.0", "3 B1 0.9 1.5", "GENERATORS", "3 50 10"});
    EXPECT_DOUBLE_EQ(b1->GetData()[KaBus::kVoltage], 0.9) << "the bus is written by its name";
    EXPECT_NE(gen->GetData()[KaGenerator::kPg], 50);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Cannot get corresponding bus",
                              "Cannot get corresponding bus for generetor description"}));
}

TEST_F(Remote, DataEmptiesTheNumberMapAsAKeywordAndAsARecord) {
    // Numbered() gives number 1 to B1, which has a generator. Only an emptied map can then lead to
    // the missing bus message for the same number.
    for (const char* data : {"DATA", "DATA_RECORD"}) {
        SCOPED_TRACE(data);
        net.Notifier().Clear();
        Numbered();
        if (std::string(data) == "DATA")
            Lines({"DATA"});
        else
            Lines({"DATA", "any thing"});
        Lines({"GENERATORS", "1 50 10"});
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{"Cannot get corresponding bus for generetor description"}));
    }
}

TEST_F(Remote, KeywordsAreCaseSensitiveAndUnknownOnesIgnoreTheirRecords) {
    Numbered();
    // Each unknown keyword still ends the section before it. If BUSES were still active, the three
    // tokens of "1 50 10" would raise the message about too little data. A single token such as 5
    // counts as a keyword too.
    Lines({"generators", "1 50 10", "GENERATOR", "1 50 10", "5", "1 50 10"});
    EXPECT_NE(gen->GetData()[KaGenerator::kPg], 50);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Remote, LinesWriteTheFlowsRatioAndShiftOfTheLineBetweenTheTwoBuses) {
    Numbered();
    // The first two tokens pick the line by its bus numbers, the next four are the flows at both
    // ends, and the last two are ratio and phase shift. The seventh and eighth are skipped, so x
    // and y do no harm.
    Lines({"LINES", "1 2 10 2 -9.8 -1.5 x y 0.98 -2.5"});
    const double* d = line->GetData();
    EXPECT_DOUBLE_EQ(d[KaLine::kPij], 10);
    EXPECT_DOUBLE_EQ(d[KaLine::kQij], 2);
    EXPECT_DOUBLE_EQ(d[KaLine::kPji], -9.8);
    EXPECT_DOUBLE_EQ(d[KaLine::kQji], -1.5);
    EXPECT_DOUBLE_EQ(d[KaLine::kRatio], 0.98);
    EXPECT_DOUBLE_EQ(d[KaLine::kPhaseShift], -2.5);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Remote, EverySectionsMessages) {
    // B3 has a number but no device and no line. It separates the two failures: number 9 finds no
    // bus at all, while number 3 finds a bus without the wanted element.
    KaBus* bare = net.AddBus({700, 100});
    bare->SetName("B3");
    net.Model().SetRemoteMode(true);
    struct Case {
        const char* section;
        const char* record;
        const char* message;
    };
    // The short records miss their section's minimum by one token, such as 9 of the 10 that LINES
    // needs. CAPACITORS gives the same text for an unknown bus and for a missing device.
    const Case cases[] = {
        {"BUSES", "1 B1 1.0", "Not enough data for bus"},
        {"BUSES", "9 NoSuch 1 0", "Cannot get corresponding bus"},
        {"LINES", "1 2 1 2 3 4 5 6 7", "Not enough data for line"},
        {"LINES", "1 9 1 2 3 4 5 6 7 8", "Cannot get corresponding line"},
        {"LINES", "1 3 1 2 3 4 5 6 7 8", "Cannot get corresponding line"},
        {"GENERATORS", "1 2", "Not enough data for generator"},
        {"GENERATORS", "9 1 2", "Cannot get corresponding bus for generetor description"},
        {"GENERATORS", "3 1 2", "Cannot get corresponding generator"},
        {"LOADS", "1 2", "Not enough data for load"},
        {"LOADS", "9 1 2", "Cannot get corresponding bus for load description"},
        {"LOADS", "3 1 2", "Cannot get corresponding load"},
        {"SHUNTS", "1 2", "Not enough data for shunt"},
        {"SHUNTS", "9 1 2", "Cannot get corresponding bus for shunt description"},
        {"SHUNTS", "3 1 2", "Cannot get corresponding shunt"},
        {"SVCS", "1", nullptr},  // one token is a keyword line, not a record
        {"SVCS", "9 1", "Cannot get corresponding bus for VARCompensator description"},
        {"SVCS", "3 1", "Cannot get corresponding VARCompensator"},
        {"REACTORS", "9 1", "Cannot get corresponding bus for reactor description"},
        {"REACTORS", "3 1", "Cannot get corresponding reactor"},
        {"CUTSETS", "CUT1 1", "Not enough data for cutset"},
        {"CUTSETS", "NOCUT 1 2", "Cannot get corresponding cutset"},
        {"CAPACITORS", "9 1", "Cannot get corresponding capacitor"},
        {"CAPACITORS", "3 1", "Cannot get corresponding capacitor"},
        {"SYNCCOMPS", "9 1", "Cannot get corresponding bus for sync. comp. description"},
        {"SYNCCOMPS", "3 1", "Cannot get corresponding sync. comp."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.record);
        // DATA and a full BUSES block before each case restore the numbering, so no case depends
        // on the one before. The messages are cleared afterwards, leaving only those of the record
        // under test.
        Lines({"DATA", "BUSES", "1 B1 1.0 0.0", "2 B2 1.0 0.0", "3 B3 1.0 0.0"});
        net.Notifier().Clear();
        Lines({c.section, c.record});
        // The lone token has become the current keyword, so there is no section left to check and
        // the rest of the loop is skipped.
        if (c.message == nullptr) {
            EXPECT_TRUE(Messages().empty());
            continue;
        }
        ASSERT_EQ(net.Notifier().Messages().size(), 1u);
        EXPECT_EQ(net.Notifier().Messages()[0].text, c.message);
        EXPECT_EQ(net.Notifier().Messages()[0].caption, "PowerSystem");
        // The section stays: a good record right after is taken.
        net.Notifier().Clear();
        const std::string section = c.section;
        // The last text fits LINES and all device sections at once: with ten tokens it is long
        // enough for a line from B1 to B2, and the device sections use only the first few. B1 has
        // one device of every kind asked for.
        Lines({section == "BUSES" ? "1 B1 1 0" : section == "CUTSETS" ? "CUT1 1 2"
                                                                       : "1 2 1 1 1 1 1 1 1 1"});
        EXPECT_TRUE(Messages().empty()) << "the section was lost";
    }
}

TEST_F(Remote, DeviceSectionsWriteTheFirstAttachedDeviceOfTheirKind) {
    Numbered();
    // Tokens that are not numbers raise no message in the last three sections. The lone 1 after
    // REACTORS counts as a keyword, so "1 z" belongs to an unknown section and is ignored.
    Lines({"GENERATORS", "1 50 10", "LOADS", "1 20 5", "SVCS", "1 -7", "SYNCCOMPS", "1 4.5",
           "SHUNTS", "1 x y", "REACTORS", "1", "1 z", "CAPACITORS", "1 q"});
    EXPECT_TRUE(Messages().empty());
    EXPECT_DOUBLE_EQ(gen->GetData()[KaGenerator::kPg], 50);
    EXPECT_DOUBLE_EQ(gen->GetData()[KaGenerator::kQg], 10);
    // B1 has two generators, and the record must stop at the one attached first.
    EXPECT_NE(gen2->GetData()[KaGenerator::kPg], 50) << "only the first generator";
    EXPECT_DOUBLE_EQ(load->GetData()[KaLoad::kP], 20);
    EXPECT_DOUBLE_EQ(load->GetData()[KaLoad::kQ], 5);
    // The single value of an SVCS or SYNCCOMPS record is reactive power, so it goes to Qg and not
    // to Pg.
    EXPECT_DOUBLE_EQ(svc->GetData()[KaGenerator::kQg], -7);
    EXPECT_DOUBLE_EQ(sync->GetData()[KaGenerator::kQg], 4.5);
}

TEST_F(Remote, CutsetsShowTheirTwoValuesOnTheCorridor) {
    // No BUSES block is needed first, because a cutset is found by its corridor's name and not by
    // a bus number.
    Lines({"CUTSETS", "CUT1 12.5 -3"});
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(LabelText(corridor, 0), "CUT1 : 12.5/-3");
}

TEST_F(Remote, NumbersOutOfRangeOrNotNumbersReadAsZeroWithoutHarm) {
    // The first token is far beyond the range of an int and is clamped to 2147483647. 1e999
    // overflows, and nan, abc and -inf are no finite numbers either, so all four values are stored
    // as 0.
    Lines({"DATA", "BUSES", "99999999999999999999999 B1 1e999 nan", "2 B2 abc -inf"});
    EXPECT_EQ(b1->GetData()[KaBus::kVoltage], 0.0);
    EXPECT_EQ(b1->GetData()[KaBus::kAngle], 0.0);
    EXPECT_EQ(b2->GetData()[KaBus::kVoltage], 0.0);
    EXPECT_EQ(b2->GetData()[KaBus::kAngle], 0.0);
    // The huge number was clamped, not wrapped: it finds B1 again, and -1 names nothing.
    Lines({"GENERATORS", "2147483647 5 6", "-1 1 1"});
    EXPECT_DOUBLE_EQ(gen->GetData()[KaGenerator::kPg], 5);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Cannot get corresponding bus for generetor description"}));
}

TEST_F(Remote, ValuesReadWithADecimalPointUnderADecimalCommaLocale) {
    ScopedDecimalCommaLocale guard;
    ORV_REQUIRE_DECIMAL_COMMA(guard);
    // With a decimal comma the usual C conversions would stop at the point and read 1.025 as 1.
    // The server's lines must therefore be read without regard to the locale.
    Lines({"DATA", "BUSES", "1 B1 1.025 -0.5"});
    EXPECT_DOUBLE_EQ(b1->GetData()[KaBus::kVoltage], 1.025);
    EXPECT_DOUBLE_EQ(b1->GetData()[KaBus::kAngle], -0.5);
    sent.clear();
    load->GetData()[KaLoad::kP] = 12.5;
    load->GetData()[KaLoad::kQ] = 0.25;
    // Sending has the same problem in reverse: a number formatted by the locale would come out as
    // 12,5, which is not the format the commands use.
    load->SendChangeCommand();
    EXPECT_EQ(sent, (std::vector<std::string>{"CHANGE LOAD=B1 PLOAD= 12.5 QLOAD= 0.25"}));
}

}  // namespace
}  // namespace orv::test
