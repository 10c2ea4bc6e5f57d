// The model's IEEE Common Data Format writer: cards, bus types, failures.
#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaShunt.h"
#include "tests/model/TestNetwork.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/NetworkBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace orv::test {
namespace {

// Exports small networks to a file in a temporary folder and compares the text with expected
// cards. Each test gets an empty model with its own notifier and a builder that fills it; a test
// that needs several models calls Fresh again. The tests then call the export, read the file back
// and look at the notifier for messages. Pointers to elements are valid only until the next Fresh,
// which releases the model that they belong to.
class CdfExport : public ::testing::Test {
protected:
    CdfExport() { Fresh(); }
    ~CdfExport() override {
        // The builder works on the model inside net, so it goes first.
        build.reset();
        net.reset();
    }
    // A new empty model (with its own view and notifier) and builder.
    void Fresh() {
        build.reset();
        net.reset();  // its notifier scope ends before the next one begins
        // Assigning without the reset above would construct the new network while the old one
        // still existed, and their notifier scopes would overlap.
        net = std::make_unique<TestNetwork>();
        // Has to follow each new network, since the old pointer refers to a released model.
        model = &net->Model();
        build = std::make_unique<NetworkBuilder>(*model);
    }
    RecordingNotifier& Notes() { return net->Notifier(); }
    std::vector<std::string> Names() const { return temp.Names(); }
    std::string Content() const { return TempFolder::Content(path); }

    // Two buses joined by a line: a slack bus with its generator and a second bus whose
    // type the test sets, with a generator and a load.
    KaBus* TwoBuses(int secondType) {
        KaBus* slack = build->AddBus({100, 100}, 1);
        KaBus* other = build->AddBus({300, 100}, 2);
        // The line is attached before the devices, so it is entry 0 in the second bus's connected
        // ids and the generator is entry 1. Several tests rely on this order.
        build->AddBranch(kKindLine, slack, other);
        build->AddDevice(slack, kKindGenerator);
        SetData(build->AddDevice(other, kKindGenerator), {{0, 30}, {1, 7}, {2, -15}, {3, 25}});
        SetData(build->AddDevice(other, kKindLoad), {{0, 20}, {1, 4}});
        // Type 0 makes this the swing bus, which the export requires.
        SetData(slack, {{4, 0}});
        // Entries 5 and 6 are the voltage limits, which reach the card only for bus types 6 and 7;
        // the other types write the generator's limits of 25 and -15 there.
        SetData(other, {{4, static_cast<double>(secondType)}, {5, 0.9}, {6, 1.1}});
        return other;
    }

    // The second bus card of the exported file.
    std::string SecondBusCard() {
        const std::string text = Content();
        std::size_t at = text.find("BUS DATA FOLLOWS\r\n");
        // The heading with its line end is 18 characters long, so at + 18 is the start of the
        // first card. The search finds the end of that card, and 2 more steps over the line break
        // to the second. The file must hold two bus cards.
        at = text.find("\r\n", at + 18) + 2;
        return text.substr(at, text.find("\r\n", at) - at);
    }

    std::unique_ptr<TestNetwork> net;
    PowerSystem* model = nullptr;
    std::unique_ptr<NetworkBuilder> build;
    TempFolder temp{"orvessa-cdf"};
    std::string folder = temp.Path();
    std::string path = temp / "case.cf";
};

// Four buses of every CDF bus type, devices of every kind that enter a bus card, a line,
// a fixed-tap and a regulating transformer, and a line out of service.
TEST_F(CdfExport, SmallNetworkCardByCard) {
    // The names try out the 12-character field: outer blanks are removed, inner ones become
    // underscores, and the third name is cut to "Load_centre_". The fourth bus has no name and
    // gets "Bus4".
    KaBus* b1 = build->AddBus({100, 100}, 1, " North bus 1 ");
    KaBus* b2 = build->AddBus({400, 100}, 2, "  Plant  ");
    KaBus* b3 = build->AddBus({100, 400}, 3, "Load centre with a long name");
    KaBus* b4 = build->AddBus({400, 400}, 4);
    SetData(build->AddBranch(kKindLine, b1, b2), {{4, 0.01}, {5, 0.1}, {6, 0.02}});
    SetData(build->AddBranch(kKindFixedTapTransformer, b1, b3),
            {{4, 0.002}, {5, 0.08}, {12, -30}, {13, 0.978}, {16, 1.0}});
    // Entry 3 is the type on the card. Entry 10 picks the end whose bus is regulated: 1 is the
    // second end, so the card names bus 4. The value 17 fills its column completely and stands
    // directly behind 1.1000.
    SetData(build->AddBranch(kKindRegulatingTransformer, b3, b4),
            {{3, 2}, {4, 0.003}, {5, 0.09}, {6, 0.001}, {10, 1}, {11, 1}, {13, 1.05}, {14, 0.9},
             {15, 1.1}, {16, 17}, {17, 0.95}, {18, 1.05}});
    KaLine* off = build->AddBranch(kKindLine, b2, b4);
    // Out of service, so the expected text has three branch cards and not four.
    off->SetInService(false);

    SetData(build->AddDevice(b1, kKindGenerator), {{0, 100}, {1, 20}, {2, -50}, {3, 80}});
    // Bus 2 sums its two generators: 40 + 10 = 50 MW, and limits of 30 + 5 = 35 and -20 - 5 = -25.
    // Their MVAr are written as 0.00 because the bus is of type 4. The compensator's 33 and its
    // limits of 99 do not enter the card.
    SetData(build->AddDevice(b2, kKindGenerator), {{0, 40}, {1, 10}, {2, -20}, {3, 30}});
    SetData(build->AddDevice(b2, kKindGenerator), {{0, 10}, {1, 5}, {2, -5}, {3, 5}});
    SetData(build->AddDevice(b2, kKindLoad), {{0, 15}, {1, 5}});
    SetData(build->AddDevice(b2, kKindSyncCompensator), {{1, 33}, {2, -99}, {3, 99}});
    SetData(build->AddDevice(b3, kKindLoad), {{0, 60}, {1, 25}});
    IKaElement* offLoad = build->AddDevice(b3, kKindLoad);
    // Large values, so that counting this load despite its state would be obvious; the card keeps
    // the 60 and 25 of the other load.
    SetData(offLoad, {{0, 500}, {1, 500}});
    offLoad->SetInService(false);
    // Shunt values are summed and divided by the 100 MVA base: 10 / 100 = 0.1000, and (5 - 50 +
    // 20) / 100 = -0.2500. The bank without values of its own adds nothing.
    SetData(build->AddDevice(b3, kKindShunt), {{0, 10}, {1, 5}});
    SetData(build->AddDevice(b3, kKindReactor), {{1, -50}});
    SetData(build->AddDevice(b3, kKindCapacitor), {{1, 20}});
    build->AddDevice(b3, kKindVarCapacitorBank);
    SetData(build->AddDevice(b4, kKindLoad), {{0, 5}, {1, 2}});

    SetData(b1, {{0, 230}, {1, 1.06}, {2, 0}, {3, 1.06}, {4, 0}});
    SetData(b2, {{0, 230}, {1, 1.045}, {2, -4.98}, {3, 1.045}, {4, 4}});
    SetData(b3, {{0, 115}, {1, 1.01}, {2, -12.72}, {3, 1.0}, {4, 1}});
    // For type 6 the limit columns carry the voltages from entries 6 and 5, hence 1.05 and 0.95 on
    // this card.
    SetData(b4, {{0, 115}, {1, 0.99}, {2, -13.5}, {3, 1.0}, {4, 6}, {5, 0.95}, {6, 1.05}});

    const std::string expected =
        " 00/00/00 ORVESSA               100.0\r\n"
        "BUS DATA FOLLOWS\r\n"
        "   1 North_bus_1   1  1  3 1.0600   0.00     0.00     0.00     0.00    0.00  230.00 1.0600   80.00  -50.00  0.0000  0.0000    0\r\n"
        "   2 Plant         1  1  2 1.0450  -4.98    15.00     5.00    50.00    0.00  230.00 1.0450   35.00  -25.00  0.0000  0.0000    2\r\n"
        "   3 Load_centre_  1  1  0 1.0100 -12.72    60.00    25.00     0.00    0.00  115.00 1.0000    0.00    0.00  0.1000 -0.2500    0\r\n"
        "   4 Bus4          1  1  1 0.9900 -13.50     5.00     2.00     0.00    0.00  115.00 1.0000    1.05    0.95  0.0000  0.0000    0\r\n"
        "-999\r\n"
        "BRANCH DATA FOLLOWS\r\n"
        "   1    2  1  1 1 0  0.010000  0.100000   0.02000     0     0     0    0 0  0.0000    0.00 0.0000 0.0000 0.0000    0.00   0.00\r\n"
        "   1    3  1  1 1 0  0.002000  0.080000   0.00000     0     0     0    0 0  0.9780  -30.00 0.0000 0.0000 1.0000    0.00   0.00\r\n"
        "   3    4  1  1 1 2  0.003000  0.090000   0.00100     0     0     0    4 1  1.0500    0.00 0.9000 1.100017.0000    0.95   1.05\r\n"
        "-999\r\n"
        "END OF DATA\r\n";

    // The failure text asks for the first message only if there is one, because the list may be
    // empty.
    ASSERT_TRUE(model->ExportCDF(path.c_str())) << (Notes().Empty() ? "" : Notes().Texts()[0]);
    EXPECT_EQ(Content(), expected);
    EXPECT_TRUE(Notes().Empty());

    // The same text whatever the C locale says about decimal points.
    ScopedDecimalCommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no decimal-comma locale installed";
    ASSERT_TRUE(model->ExportCDF(path.c_str()));
    EXPECT_EQ(Content(), expected);
}

struct BusTypeCase {
    int busType;
    const char* type;     // columns 25-26
    const char* genQ;     // generation MVAr
    const char* maximum;  // maximum and minimum limits
    const char* minimum;
    const char* remote;   // columns 123-127
};

TEST_F(CdfExport, BusTypesMapAsTheSolverReadsThem) {
    // Types 2, 4, 5 and 8 become 2, with generated MVAr of 0 and the bus's own number as the
    // remote bus. Types 1 and 3 become 0 and keep the 7 MVAr. Types 6 and 7 become 1 and put the
    // voltage limits 1.1 and 0.9 where the others have MVAr limits.
    const BusTypeCase cases[] = {
        {1, " 0", "    7.00", "   25.00", "  -15.00", "    0"},
        {2, " 2", "    0.00", "   25.00", "  -15.00", "    2"},
        {3, " 0", "    7.00", "   25.00", "  -15.00", "    0"},
        {4, " 2", "    0.00", "   25.00", "  -15.00", "    2"},
        {5, " 2", "    0.00", "   25.00", "  -15.00", "    2"},
        {6, " 1", "    7.00", "    1.10", "    0.90", "    0"},
        {7, " 1", "    7.00", "    1.10", "    0.90", "    0"},
        {8, " 2", "    0.00", "   25.00", "  -15.00", "    2"},
    };
    KaBus* other = TwoBuses(1);
    for (const BusTypeCase& c : cases) {
        SCOPED_TRACE(c.busType);
        // One network serves all rows; only the type changes, so differences between the cards
        // come from it alone.
        SetData(other, {{4, static_cast<double>(c.busType)}});
        ASSERT_TRUE(model->ExportCDF(path.c_str()));
        const std::string card = SecondBusCard();
        // A full card has 127 characters. The check comes first because the fixed positions below
        // mean nothing on a shorter card. They count from 0, so columns 25-26 are substr(24, 2).
        ASSERT_EQ(card.size(), 127u) << card;
        EXPECT_EQ(card.substr(24, 2), c.type);
        EXPECT_EQ(card.substr(67, 8), c.genQ);
        EXPECT_EQ(card.substr(90, 8), c.maximum);
        EXPECT_EQ(card.substr(98, 8), c.minimum);
        EXPECT_EQ(card.substr(122, 5), c.remote);
    }
}

struct FailureCase {
    const char* name;
    // Takes the base fixture because the derived one is declared further down. Each function casts
    // it back, which is valid since the only test using these cases runs on CdfExportFailure.
    std::function<IKaElement*(CdfExport&)> build;  // the element that fails, or null
    std::vector<std::string> messages;
};

}  // namespace

// Makes protected members of the fixture public. The case functions reach them through a reference
// to this class, and protected access would not allow that from the test's own derived class.
class CdfExportFailure : public CdfExport {
public:
    using CdfExport::build;
    using CdfExport::model;
    KaBus* Two(int type) { return TwoBuses(type); }
};

namespace {

TEST_F(CdfExportFailure, EachFailureWritesNoFileAndLeavesThePreviousOne) {
    const FailureCase cases[] = {
        {"one bus",
         [](CdfExport& t) {
             auto& f = static_cast<CdfExportFailure&>(t);
             f.build->AddBus({100, 100}, 1);
             return static_cast<IKaElement*>(nullptr);
         },
         {}},
        {"no swing bus",
         [](CdfExport& t) {
             auto& f = static_cast<CdfExportFailure&>(t);
             KaBus* b = f.Two(4);
             // Ids hold a running number above the low byte with the list kind, so (1 << 8) | 1 =
             // 257 is the first bus. Changing its type from 0 to 4 leaves the network without a
             // swing bus.
             SetData(f.model->GetElementById((1 << 8) | 1), {{4, 4}});
             (void)b;
             return static_cast<IKaElement*>(nullptr);
         },
         {"There is no swing bus in ZR model!\nThere must be at least one swing bus in ZR model!!!"}},
        {"swing bus without a generator",
         [](CdfExport& t) {
             auto& f = static_cast<CdfExportFailure&>(t);
             KaBus* a = f.build->AddBus({100, 100}, 1);
             KaBus* b = f.build->AddBus({300, 100}, 2);
             f.build->AddBranch(kKindLine, a, b);
             // Both buses get a load next to the line, so that the missing generator is the only
             // thing wrong.
             f.build->AddDevice(a, kKindLoad);
             f.build->AddDevice(b, kKindLoad);
             SetData(a, {{4, 0}});
             return static_cast<IKaElement*>(a);
         },
         {"Generator must be connected to the swing bus!", "Selected bus is not connected appropriately!"}},
        {"swing bus whose generator is out of service",
         [](CdfExport& t) {
             auto& f = static_cast<CdfExportFailure&>(t);
             f.Two(1);
             IKaElement* slack = f.model->GetElementById((1 << 8) | 1);
             for (std::int32_t id : static_cast<KaBus*>(slack)->GetConnectedIds())
                 if ((id & 0xFF) == 4)
                     f.model->GetElementById(id)->SetInService(false);
             return slack;
         },
         {"Generator must be connected to the swing bus!", "Selected bus is not connected appropriately!"}},
        {"bus whose only line is out of service",
         [](CdfExport& t) {
             auto& f = static_cast<CdfExportFailure&>(t);
             KaBus* other = f.Two(1);
             // Entry 0 is the line from TwoBuses. Without it both buses are cut off, and the
             // export stops at the first one, which is why that bus is returned.
             f.model->GetElementById(static_cast<KaBus*>(other)->GetConnectedIds()[0])->SetInService(false);
             return static_cast<IKaElement*>(f.model->GetElementById((1 << 8) | 1));
         },
         {"Selected bus is not connected appropriately!"}},
        {"bus with one attachment",
         [](CdfExport& t) {
             auto& f = static_cast<CdfExportFailure&>(t);
             f.Two(1);
             KaBus* lone = f.build->AddBus({600, 100}, 3);
             KaBus* far = f.build->AddBus({800, 100}, 4);
             // The line is the only attachment of the first of these buses, while the other one
             // also gets a load; so just one of them fails.
             f.build->AddBranch(kKindLine, lone, far);
             f.build->AddDevice(far, kKindLoad);
             return static_cast<IKaElement*>(lone);
         },
         {"Selected bus is not connected appropriately!"}},
        {"line with a free end",
         [](CdfExport& t) {
             auto& f = static_cast<CdfExportFailure&>(t);
             KaBus* other = f.Two(1);
             f.build->AddDevice(other, kKindCapacitor);
             KaBus* third = f.build->AddBus({300, 400}, 3);
             KaLine* line = f.build->AddBranch(kKindLine, other, third);
             f.build->AddDevice(third, kKindLoad);
             // Closes a ring over the three buses, so each keeps enough attachments and the check
             // can only fail on the line.
             f.build->AddBranch(kKindLine, third, static_cast<KaBus*>(f.model->GetElementById((1 << 8) | 1)));
             // Clears the second end in the line's own record and detaches nothing on the bus
             // side. The bus checks therefore pass and the line is the element reported.
             line->GetConnectionIds()[1] = 0;
             return static_cast<IKaElement*>(line);
         },
         {"Selected line is not connected appropriately!"}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case.
        Fresh();
        // The temporary stream closes the file at the end of this statement, so the text is on
        // disk before the export starts.
        std::ofstream(path, std::ios::binary) << "previous export";

        IKaElement* failing = c.build(*this);
        EXPECT_FALSE(model->ExportCDF(path.c_str()));
        EXPECT_EQ(Notes().Texts(), c.messages);
        EXPECT_EQ(Content(), "previous export");
        // A single name in the folder also shows that no temporary file is left behind by the
        // failed export.
        EXPECT_EQ(Names(), std::vector<std::string>{"case.cf"});
        if (failing != nullptr) {
            // The export makes the failing element current and selects it, so the user is led to
            // it. Cases without a single culprit return null and skip this.
            EXPECT_EQ(model->GetCurrentElement(), failing);
            EXPECT_TRUE(static_cast<KaElement*>(failing)->IsSelected());
            EXPECT_EQ(model->GetEditState(), 3);
        }
    }
}

TEST_F(CdfExport, OnlyBusesAndBranchesWriteCards) {
    KaBus* other = TwoBuses(1);
    std::string card;
    EXPECT_FALSE(model->WriteElementCDF(nullptr, card));
    // Entry 1 is the generator of the second bus: devices enter the card of their bus and have
    // none of their own.
    EXPECT_FALSE(model->WriteElementCDF(model->GetElementById(other->GetConnectedIds()[1]), card));
    KaFreeLine* free = build->AddFreeLine(kKindFreeLine, {{600, 600}, {700, 600}});
    EXPECT_FALSE(model->WriteElementCDF(free, card));
    // Entry 0 is the line between buses 1 and 2, whose numbers open the card.
    EXPECT_TRUE(model->WriteElementCDF(model->GetElementById(other->GetConnectedIds()[0]), card));
    EXPECT_EQ(card.substr(0, 9), "   1    2");
    EXPECT_TRUE(model->WriteElementCDF(other, card));
    EXPECT_EQ(card.substr(0, 4), "   2");
}

// Cards hold what the document keeps: a network saved and loaded again writes the same
// cards, also where entries carry fractions that the document stores as integers.
TEST_F(CdfExport, CardsAreTheSameAfterTheNetworkWasSavedAndLoaded) {
    KaBus* other = TwoBuses(1);
    KaBus* third = build->AddBus({300, 400}, 3);
    build->AddDevice(third, kKindLoad);
    KaLine* regulating = build->AddBranch(kKindRegulatingTransformer, other, third);
    // The fractions are chosen so that cutting and rounding differ: 2.7 must give 2 and not 3, and
    // 1.6 must give 1 and not 2. Entry 10 with 0.5 becomes 0, the first end, so bus 2 is the
    // regulated one.
    SetData(regulating, {{2, 1.9}, {3, 2.7}, {4, 0.003}, {5, 0.09}, {10, 0.5}, {11, 1.6},
                         {13, 1.05}, {14, 0.9}, {15, 1.1}, {16, 17}, {17, 0.95}, {18, 1.05}});
    ASSERT_TRUE(model->ExportCDF(path.c_str())) << (Notes().Empty() ? "" : Notes().Texts()[0]);
    // Kept in memory because the second export writes to the same path.
    const std::string before = Content();
    std::string card;
    ASSERT_TRUE(model->WriteElementCDF(regulating, card));
    // Type 2 regulating the bus at end 0 (entry 10 truncated), metered side 1.
    EXPECT_EQ(card.substr(13, 6), " 1 1 2");
    EXPECT_EQ(card.substr(68, 6), "   2 1");

    Archive saved;
    model->Serialize(saved);
    auto* loaded = static_cast<PowerSystem*>(CreatePowerSystemModel());
    // The test holds its own reference to this model and gives it back with Release at the end, as
    // TestNetwork does for its model.
    loaded->AddRef();
    // Takes over the bytes that the first archive collected, so the second model is filled from
    // the saved form alone.
    Archive reading(saved.TakeBuffer());
    loaded->Serialize(reading);
    ASSERT_TRUE(loaded->ExportCDF(path.c_str()));
    EXPECT_EQ(Content(), before);
    loaded->Release();
}

TEST_F(CdfExport, AFileThatCannotBeWrittenIsReported) {
    // A network that exports without complaint, so the one message must come from the missing
    // folder.
    TwoBuses(1);
    EXPECT_FALSE(model->ExportCDF((folder + "/missing/case.cf").c_str()));
    ASSERT_EQ(Notes().Texts().size(), 1u);
    EXPECT_NE(Notes().Texts()[0].find("cannot be written"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
