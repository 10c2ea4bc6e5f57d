// The remote-solver client over real sockets against scripted servers on 127.0.0.1: the
// session from the header to the results on the diagram, every way a server can break the
// protocol, the ways the connection ends, the host dialog and the menu.
#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/modalhook.h>
#include <wx/socket.h>
#include <wx/textctrl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Resource.h"
#include "app/dialogs/DlgHostSettings.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ToolPaletteBar.h"
#include "app/remote/RemoteClient.h"
#include "app/view/KavlinView.h"
#include "model/DocumentFile.h"
#include "model/IPowerSystem.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaElement.h"
#include "platform/report/IDBReport.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetworkBuilder.h"
#include "tests/support/RecordingViewHost.h"
#include "tests/support/TempFolder.h"

namespace orv::test {
namespace {

using namespace orv::app;
using remote::StreamState;

// The server's network: buses B1 and B2 (the server numbers them 1 and 2) joined by a line,
// a generator on B1 and a load on B2. Its PV output path points somewhere the server chose.
struct ServerNetwork {
    // Builds the network in a model of its own, then writes it out as the bytes a server would
    // send. Only the ids are kept, not element pointers, because the client opens a second model
    // from those bytes, and an id finds the matching element in either one.
    ServerNetwork() : model(static_cast<PowerSystem*>(CreatePowerSystemModel())) {
        model->AddRef();
        model->AttachView(&view, 0);
        model->SetMessageBase(kRequestMessageBase);
        NetworkBuilder net(*model);
        b1 = net.AddBus({200, 150}, 1, "B1")->GetID();
        b2 = net.AddBus({500, 150}, 2, "B2")->GetID();
        KaBus* bus1 = static_cast<KaBus*>(model->GetElementById(b1));
        KaBus* bus2 = static_cast<KaBus*>(model->GetElementById(b2));
        net.AddBranch(10, bus1, bus2);
        generator = net.AddDevice(bus1, 4, NetworkBuilder::kLeft)->GetID();
        load = net.AddDevice(bus2, 3, NetworkBuilder::kRight)->GetID();
        // Set before WriteDocument, so that the bytes carry the path and the session test can see
        // that the opened document has dropped it.
        model->SetPVOutputFile("/tmp/chosen-by-the-server.txt");
        const std::vector<std::uint8_t> doc = WriteDocument(*model);
        bytes.assign(doc.begin(), doc.end());
    }
    // Gives back the reference taken in the constructor. The body runs before the members are
    // destroyed, so view still exists while the model lets go.
    ~ServerNetwork() { model->Release(); }

    RecordingViewHost view;
    PowerSystem* model;
    int b1 = 0, b2 = 0, generator = 0, load = 0;
    std::string bytes;  // the document file
};

// Counts the paints of a window (and lets them through).
class PaintCounter : public wxEvtHandler {
public:
    // Skip() hands the event on to the window's own paint handler, which would otherwise not run
    // while this one is pushed in front of it.
    PaintCounter() { Bind(wxEVT_PAINT, [this](wxPaintEvent& e) { ++paints; e.Skip(); }); }
    int paints = 0;
};

// SetUp does not start the program: each test calls Start() itself, and the one with many cases
// starts and stops it for each case. Tests write a server's script first and connect last, as
// ConnectTo also starts the server.
class RemoteClientTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // the receive file goes to a temporary directory of this test
        const char* old = std::getenv("TMPDIR");
        // Kept apart from the value, so that TearDown can tell an unset variable from an empty
        // one. The value is copied because setenv may invalidate the pointer that getenv gave.
        m_hadTmp = old != nullptr;
        if (old) m_oldTmp = old;
        ::setenv("TMPDIR", m_temp.Path().c_str(), 1);
    }
    // The variable goes back only after the base class has finished, so whatever the program does
    // while it ends still happens with the test's own directory.
    void TearDown() override {
        AppTest::TearDown();
        if (m_hadTmp) ::setenv("TMPDIR", m_oldTmp.c_str(), 1);
        else ::unsetenv("TMPDIR");
    }

    // Asked of the frame at each call and not kept, since the program, and its frame with it, can
    // be started more than once in a test.
    CRemoteClient& Client() { return App().GetMainFrame()->GetRemoteClient(); }
    bool ConnectTo(LoopbackServer& server) {
        server.Start();
        return Client().Connect("127.0.0.1", server.Port());
    }
    // A server that reads nothing for a while, with small buffers on both ends, so that
    // what the client sends soon waits.
    bool ConnectToDeafServer(LoopbackServer& server, int milliseconds) {
        // Set before ConnectTo, which starts the server.
        server.SetReceiveBuffer(4096);
        server.Deaf(milliseconds);
        if (!ConnectTo(server)) return false;
        int small = 4096;
        // The client's socket exists only once connected, so its send buffer is made small here,
        // after the connect and before a test sends anything.
        return App().m_remoteSocket->SetOption(SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    }
    // Null until the received document opens, and null again once the connection ends, even though
    // the document itself stays open. A test that looks at it after that must keep its own
    // pointer.
    CKavlinDoc* RemoteDoc() { return App().m_pRemoteDoc; }
    bool WaitForRemoteDoc() { return PumpUntil([&] { return RemoteDoc() != nullptr; }); }
    // An element of a document (of the server's network when doc is null).
    IKaElement* Element(CKavlinDoc* doc, int id) {
        return doc ? doc->GetModel()->GetElementById(id) : m_network.model->GetElementById(id);
    }
    // One number of an element's data, or -999.0 if the element has none, a value that none of the
    // scripts send. The id must exist in the document, as the element is used unchecked.
    double Entry(CKavlinDoc* doc, int id, int index) {
        double* data = nullptr;
        LabelFlags* flags = nullptr;
        Element(doc, id)->GetDataAndLabelFlags(&data, &flags);
        return data ? data[index] : -999.0;
    }
    // Empty if the element is missing, is no KaElement or has no such label: the cast of a null
    // pointer gives null as well.
    std::string LabelText(CKavlinDoc* doc, int id, int label) {
        auto* element = dynamic_cast<KaElement*>(Element(doc, id));
        PrimitiveText* text = element ? element->GetLabel(std::size_t(label)) : nullptr;
        return text ? text->GetText() : std::string();
    }
    std::vector<wxString> Messages() const {
        std::vector<wxString> texts;
        for (const ModalRecord& r : ModalHook().Records()) texts.push_back(r.message);
        return texts;
    }
    // Counts open diagrams whether or not they are still tied to a connection, which RemoteDoc()
    // cannot tell. Documents of other classes are passed over.
    int DiagramDocuments() {
        int count = 0;
        for (wxDocument* d : App().GetDocManager()->GetDocumentsVector()) count += dynamic_cast<CKavlinDoc*>(d) ? 1 : 0;
        return count;
    }
    // Nothing of a received document is left in the temporary directory.
    bool NoReceiveFileLeft() const { return m_temp.Names().empty(); }
    // The event stays with the view's own handlers and does not climb to a parent window, so a
    // command the view does not handle has no effect.
    static void Command(wxView* view, int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        view->ProcessEventLocally(command);
    }
    // The state a command's update handlers give it, asked where a menu of the window asks.
    static bool Enabled(wxEvtHandler* handler, int id) {
        wxUpdateUIEvent update(id);
        // Starts as enabled, so a command for which no handler has an opinion counts as enabled,
        // and false means that a handler switched it off.
        update.Enable(true);
        // For a window the event also climbs to its parents, so the frame can answer for a child
        // window. Another handler, such as a view, is asked alone.
        if (auto* window = dynamic_cast<wxWindow*>(handler)) {
            update.SetEventObject(window);
            window->ProcessWindowEvent(update);
        } else {
            handler->ProcessEventLocally(update);
        }
        return !update.GetSetEnabled() || update.GetEnabled();
    }

    // Built with the fixture, before SetUp, and destroyed after TearDown, so it can be read
    // whether or not the program is running.
    ServerNetwork m_network;
    TempFolder m_temp{"orvessa-remote"};
    bool m_hadTmp = false;
    std::string m_oldTmp;
};

// A bus row holds number, name, voltage and angle; a generator row holds its bus number and two
// values. END is left out, so that the session test can have it sent later, on its own.
const char* const kResults =
    "DATA\n"
    "BUSES\n"
    "1 B1 1.0432 -2.5\n"
    "2 B2 0.9871 -7.25\n"
    "GENERATORS\n"
    "1 150.5 30.25\n";

// Script and test move in lockstep: the server waits for both commands before it sends results,
// and for READY before it sends END. The steps therefore have to stay in this order on both sides.
TEST_F(RemoteClientTest, ASessionOpensTheNetworkInRemoteModeSendsCommandsAndShowsTheResults) {
    ASSERT_TRUE(Start());
    // Held by pointer so that the test can destroy the server midway and see what the client does
    // when the connection drops.
    auto owned = std::make_unique<LoopbackServer>();
    LoopbackServer& server = *owned;
    ASSERT_TRUE(server.IsListening());
    // The results go out in pieces of 7 bytes, which cut through the lines: the first is "DATA"
    // with its line break and "BU", the second starts with "SES". The client has to put lines
    // together again from several reads.
    server.Send(LoopbackServer::Header(m_network.bytes.size()) + m_network.bytes, 1000, 10)
        .WaitFor("SOLVE")
        .WaitFor("OFF LOAD BUS=B2")
        .Send(kResults, 7, 5)
        .WaitFor("READY")
        .Send("END\n");
    ASSERT_TRUE(ConnectTo(server));
    EXPECT_TRUE(Client().IsConnected());
    ASSERT_TRUE(WaitForRemoteDoc()) << "the document never opened";
    CKavlinDoc* doc = RemoteDoc();

    // the remote document: in remote mode, no file name, not in the recent files, no PV path
    EXPECT_TRUE(doc->IsRemote());
    EXPECT_TRUE(static_cast<PowerSystem*>(doc->GetModel())->IsRemoteMode());
    EXPECT_TRUE(doc->GetFilename().empty());
    EXPECT_EQ(doc->GetUserReadableName(), kReceivedDocumentTitle);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(App().GetDocManager()->GetHistoryFilesCount(), 0u);
    // The document sent does name a path, so an empty one here means that it was dropped on the
    // way in.
    EXPECT_STREQ(doc->GetModel()->GetPVOutputFile(), "");
    EXPECT_NE(Element(doc, m_network.b1), nullptr);
    EXPECT_EQ(Client().GetStreamState(), StreamState::Text);
    EXPECT_TRUE(NoReceiveFileLeft());
    EXPECT_TRUE(Messages().empty());

    // the locks of remote mode
    auto* view = dynamic_cast<CKavlinView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Enabled(view, ID_TOOL_LOAD));
    EXPECT_FALSE(Enabled(view, ID_FILE_NEW));
    EXPECT_FALSE(Enabled(view, ID_VIEW_TOOLS_PALETTE));
    CToolPaletteBar* palette = App().GetMainFrame()->GetToolPalette();
    // Brought up to date by hand, so that the checks below do not depend on when the palette last
    // did so itself.
    palette->RefreshButtonStates();
    EXPECT_FALSE(palette->FindButton(ID_TOOL_LOAD)->IsEnabled());
    EXPECT_FALSE(palette->FindButton(ID_TOOL_SELECTION)->IsEnabled());

    // Solve Power Flow and a switching command reach the server as their bytes
    Command(view, ID_SOLVE_POWER_FLOW);
    IKaElement* load = Element(doc, m_network.load);
    // The on/off command acts on the current element, so the load is first selected by a click on
    // the corner of its bounding box. The assertion makes sure the click hit it and not something
    // else.
    const RECT* r = load->GetBoundingRect();
    view->OnLeftDown(wxPoint(r->left, r->top), MK_LBUTTON);
    ASSERT_EQ(static_cast<PowerSystem*>(doc->GetModel())->GetCurrentElement(), load);
    Command(view, ID_ELEMENT_ON_OFF);
    // Commands carry no separator or line end, so "SOLVE" and "OFF LOAD BUS=B2" stand directly
    // behind each other in what the server has read.
    EXPECT_TRUE(PumpUntil([&] { return server.Received() == "SOLVEOFF LOAD BUS=B2"; })) << server.Received();

    // the results: values and labels, then the repaint at END
    const std::string labelBefore = LabelText(doc, m_network.b1, KaBus::kVoltageLabel);
    // The generator row is the last line of the results, so once its value is there the bus rows
    // above it have been handled and can be checked without waiting. 150.5 is exact in binary,
    // which makes the comparison with == sound.
    EXPECT_TRUE(PumpUntil([&] { return Entry(doc, m_network.generator, 0) == 150.5; }));
    EXPECT_DOUBLE_EQ(Entry(doc, m_network.b1, KaBus::kVoltage), 1.0432);
    EXPECT_DOUBLE_EQ(Entry(doc, m_network.b1, KaBus::kAngle), -2.5);
    EXPECT_DOUBLE_EQ(Entry(doc, m_network.b2, KaBus::kVoltage), 0.9871);
    EXPECT_DOUBLE_EQ(Entry(doc, m_network.generator, 1), 30.25);
    EXPECT_NE(LabelText(doc, m_network.b1, KaBus::kVoltageLabel), labelBefore);
    PaintCounter counter;
    // The counter lives on the stack and has to be popped before the test returns. Use EXPECT and
    // not ASSERT up to that point, since a failing ASSERT would leave at once with the counter
    // still pushed.
    view->GetWindow()->PushEventHandler(&counter);
    Pump(500);  // the repaints of the values' labels
    counter.paints = 0;
    // A quiet spell without a single paint shows that the window does not repaint by itself, so a
    // paint after READY can be put down to END.
    Pump(300);
    EXPECT_EQ(counter.paints, 0);
    // the server sends END once it has seen this
    EXPECT_EQ(CRemoteClient::SendToServer("READY", 5), 0);
    EXPECT_TRUE(PumpUntil([&] { return counter.paints > 0; }, 3000)) << "END did not repaint";
    view->GetWindow()->PopEventHandler();
    EXPECT_TRUE(server.Finished());
    EXPECT_TRUE(Messages().empty());
    SaveScreenshot(App().GetMainFrame(), "remote-document-with-results");

    // the server goes: the document stays remote, and solving sends nothing more
    owned.reset();
    // The server object is gone from here on, so the reference to it must not be used any more.
    EXPECT_TRUE(PumpUntil([&] { return !Client().IsConnected(); }));
    EXPECT_EQ(Messages(), std::vector<wxString>{kServerClosedConnection});
    EXPECT_EQ(ModalHook().Records().back().title, "Orvessa");
    EXPECT_TRUE(doc->IsRemote());
    EXPECT_EQ(RemoteDoc(), nullptr);
    Command(view, ID_SOLVE_POWER_FLOW);
    // Without a connection the request answers -1, where a command that was taken gives 0, as with
    // READY above.
    EXPECT_EQ(view->Request(UM_REMOTE_SEND, reinterpret_cast<std::uintptr_t>("SOLVE"), 5), -1);
}

// A script and what the client must make of it.
struct StreamCase {
    // Also picks out special steps: the loop compares it with "close mid-document" and "bare
    // header", so renaming either case means changing the loop too.
    const char* name;
    std::vector<std::string> pieces;  // sent one after another, apart in time
    // Compared with the start of the message only, so the beginning of a longer text is enough
    // here.
    const char* message;              // the one message expected; null for none
    // Can be true while connected is false: the line without end arrives after the document has
    // opened, so the diagram stays although the client hangs up.
    bool opens;                       // the document opens
    bool connected;                   // the connection is still open afterwards
    // Looked at only if the connection is still open too, because the document is reached through
    // RemoteDoc().
    double busVoltage;                // B1's voltage afterwards (when the document opened)
};

// Each case runs in a freshly started program against its own server, so nothing is carried over
// from one case to the next.
TEST_F(RemoteClientTest, WhateverTheServerSendsTheClientEndsInAKnownState) {
    const std::string doc = m_network.bytes;
    const std::string header = LoopbackServer::Header(doc.size());
    // Pads the text with blanks to 28 characters and adds '>' as the 29th, so these headers are
    // well formed except for the length under test.
    auto withLength = [](const std::string& field) {
        std::string h = std::string(remote::kHeaderText) + field;
        h.resize(28, ' ');
        return h + '>';
    };
    // Cases that send no bus row must leave this value as it is; those that send one expect 1.0432
    // instead.
    const double initial = Entry(nullptr, m_network.b1, KaBus::kVoltage);  // as the document holds it
    // Some lengths are chosen with care. 4294967297 is 2^32 + 1 and would turn into a harmless 1
    // if cut to 32 bits. The two headers that announce 64 bytes are followed by exactly 64, so the
    // transfer is complete and it is the opening that fails. The last case sends 5 MiB without one
    // line break.
    const std::vector<StreamCase> cases = {
        {"bare header", {LoopbackServer::Header(1000)}, nullptr, false, true, 0},
        {"header and document in one read", {header + doc}, nullptr, true, true, initial},
        {"header split across reads", {header.substr(0, 5), header.substr(5, 10), header.substr(15) + doc}, nullptr,
         true, true, initial},
        {"document end and results in one read", {header + doc.substr(0, 40), doc.substr(40) + kResults}, nullptr,
         true, true, 1.0432},
        {"BUSES split across reads", {header + doc, "DATA\nBUS", "ES\n1 B1 1.0432 -2.5\n"}, nullptr, true, true,
         1.0432},
        {"only line breaks", {header + doc, "\n\r\n\r", "\n\n"}, nullptr, true, true, initial},
        {"negative length", {withLength(" -5") + doc}, remote::kEndHeaderMissing, false, false, 0},
        {"zero length", {withLength(" 0")}, remote::kEndHeaderMissing, false, false, 0},
        {"huge length", {withLength(" 268435457")}, remote::kEndHeaderMissing, false, false, 0},
        {"non-numeric length", {withLength(" ten")}, remote::kEndHeaderMissing, false, false, 0},
        {"overflowing length", {withLength(" 4294967297")}, remote::kEndHeaderMissing, false, false, 0},
        {"no '>'", {header.substr(0, 28) + "X" + doc}, remote::kEndHeaderMissing, false, false, 0},
        {"short header", {"<HEADER INFO 12>" + doc}, remote::kWrongData, false, false, 0},
        {"not a header", {"HTTP/1.1 200 OK\r\n\r\n"}, remote::kWrongHeader, false, false, 0},
        {"close mid-document", {header + doc.substr(0, doc.size() / 2)}, kServerClosedConnection, false, false, 0},
        {"document cut short", {LoopbackServer::Header(64) + doc.substr(0, 64)},
         "Failed to open the network sent by the server", false, false, 0},
        {"document of another format", {LoopbackServer::Header(64) + std::string(64, '\x7f')}, "Old file format.",
         false, false, 0},
        {"a line without end", {header + doc, std::string(5 << 20, 'Z')}, remote::kLineTooLong, true, false, initial},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Start());
        {
            // The inner block ends after Stop(), so the program is gone before the server is, and
            // the server's own closing cannot add a message to the case.
            LoopbackServer server;
            // The pause gives the client time to read each piece by itself. Without it TCP may
            // join neighbouring pieces, and the cases about split reads would no longer test a
            // split.
            for (const std::string& piece : c.pieces) server.Send(piece, 0).Pause(60);
            // In the other cases the server keeps its end open, so a lost connection there is the
            // client's own decision.
            if (std::string(c.name) == "close mid-document") server.Close();
            ASSERT_TRUE(ConnectTo(server));
            // The result is not checked, since a client that hangs up early can keep the server
            // from getting through its script. The extra time after it lets the client handle what
            // is still on its way.
            PumpUntil([&] { return server.Finished(); }, 8000);
            Pump(300);
            const std::vector<wxString> messages = Messages();
            if (c.message) {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_TRUE(messages[0].StartsWith(c.message)) << messages[0];
            } else {
                // The text after << is evaluated only when the check fails, so front() is not
                // called on an empty list.
                EXPECT_TRUE(messages.empty()) << messages.front();
            }
            EXPECT_EQ(Client().IsConnected(), c.connected);
            // An opened document counts as the remote one only while connected; the next line
            // counts it in either case.
            EXPECT_EQ(RemoteDoc() != nullptr, c.opens && c.connected);
            EXPECT_EQ(DiagramDocuments(), c.opens ? 1 : 0);
            if (c.opens && c.connected) {
                EXPECT_DOUBLE_EQ(Entry(RemoteDoc(), m_network.b1, KaBus::kVoltage), c.busVoltage);
            }
            // After the header alone the client already waits for all 1000 announced bytes and has
            // its receive file open, before a single byte of the document has come.
            if (std::string(c.name) == "bare header") {
                EXPECT_EQ(Client().GetStreamState(), StreamState::Document);
                EXPECT_EQ(Client().GetStream().Remaining(), 1000u);
                EXPECT_TRUE(Client().GetReceiveFile().IsOpen());
            }
            Stop();
        }
        // Checked after Stop(), so it also covers a document that was still incomplete when the
        // program ended.
        EXPECT_TRUE(NoReceiveFileLeft());
    }
}

// Nearly every line of the flood is an error. A box for each would be thousands, so the client has
// to gather the errors of one read into one message.
TEST_F(RemoteClientTest, AFloodOfBadLinesShowsAtMostOneMessagePerRead) {
    ASSERT_TRUE(Start());
    std::string flood = "BUSES\n";
    while (flood.size() < 40 * 4096) flood += "99 NoSuchBus 1.0 0.0\n";
    // A bad line has 21 bytes, so the flood ends at 6 + 7802 * 21 = 163848 bytes. Divided by 4096
    // that gives 40, plus 1 for the rest: 41 pieces, and so at most 82 messages below.
    const int pieces = int(flood.size() / 4096) + 1;
    LoopbackServer server;
    server.Send(LoopbackServer::Header(m_network.bytes.size()) + m_network.bytes).Pause(100).Send(flood, 4096, 15);
    ASSERT_TRUE(ConnectTo(server));
    ASSERT_TRUE(PumpUntil([&] { return server.Finished(); }, 15000));
    Pump(500);
    const std::vector<ModalRecord>& records = ModalHook().Records();
    ASSERT_FALSE(records.empty());
    // one per read of at most 4096 bytes (a read may hold fewer bytes than a piece)
    EXPECT_LE(int(records.size()), 2 * pieces);
    // The flood is far longer than one read, so a single message would mean that later errors were
    // swallowed.
    EXPECT_GE(records.size(), 2u);
    for (const ModalRecord& r : records) {
        EXPECT_EQ(r.title, "PowerSystem");
        EXPECT_TRUE(r.message.StartsWith("Cannot get corresponding bus")) << r.message;
    }
    // The first read of the flood already holds many bad lines, of which the box shows one and
    // only mentions the others.
    EXPECT_TRUE(records[0].message.Contains("more messages followed")) << records[0].message;
    EXPECT_TRUE(Client().IsConnected());
}

// Keeps every message box open for a while, handling events meanwhile as an open box does,
// and counts how many are open at once; the scripted hook then answers.
class SlowBoxes : public wxModalDialogHook {
public:
    int open = 0;
    int mostOpen = 0;
    int boxes = 0;

protected:
    // Pumping events here lets further data from the server arrive while the box counts as open.
    // If the client handled it at once, a second box would enter inside this call and mostOpen
    // would become 2.
    int Enter(wxDialog*) override {
        ++boxes;
        mostOpen = std::max(mostOpen, ++open);
        Pump(150);
        // Counted down here and not in Exit, which wxWidgets does not call for a dialog that a
        // hook has answered.
        --open;
        // wxID_NONE means no answer from this hook, so wxWidgets goes on to the next one.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

TEST_F(RemoteClientTest, ResultsArrivingWhileAMessageIsOpenWaitForIt) {
    ASSERT_TRUE(Start());
    std::string bad;
    // Each round is 27 bytes, so a block is 540 bytes with 20 errors.
    for (int i = 0; i < 20; ++i) bad += "BUSES\n99 NoSuchBus 1.0 0.0\n";
    LoopbackServer server;
    server.Send(LoopbackServer::Header(m_network.bytes.size()) + m_network.bytes).Pause(100);
    for (int i = 0; i < 6; ++i) server.Send(bad).Pause(30);
    // The one good row comes last, so its value shows up only if everything queued behind the open
    // boxes was handled in the end.
    server.Send("BUSES\n1 B1 1.0432 -2.5\n");
    SlowBoxes slow;
    slow.Register();
    ASSERT_TRUE(ConnectTo(server));
    const bool done = PumpUntil([&] { return RemoteDoc() && Entry(RemoteDoc(), m_network.b1, KaBus::kVoltage) == 1.0432; },
                                10000);
    slow.Unregister();
    EXPECT_TRUE(done) << "the results after the messages were lost";
    EXPECT_EQ(slow.mostOpen, 1);
    EXPECT_GE(slow.boxes, 1);
    // The six blocks make 3240 bytes together, less than one read of 4096. Blocks that arrive
    // during a box may thus be read in one go, which is why fewer than six boxes are fine too.
    EXPECT_LE(slow.boxes, 6);
    EXPECT_TRUE(Client().IsConnected());
}

TEST_F(RemoteClientTest, ASilentServerLeavesTheProgramResponsiveAndConnectCanStartAgain) {
    ASSERT_TRUE(Start());
    LoopbackServer server;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ConnectTo(server));
    // Connect must come back once the connection stands, without waiting for a header that this
    // server never sends.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ASSERT_TRUE(PumpUntil([&] { return server.Accepted(); }));
    // the program goes on handling its events
    bool handled = false;
    App().GetMainFrame()->CallAfter([&] { handled = true; });
    EXPECT_TRUE(PumpUntil([&] { return handled; }, 1000));
    EXPECT_EQ(Client().GetStreamState(), StreamState::Header);

    // Remote > Connect again: the old connection ends, Cancel leaves none
    ModalHook().QueueAnswer(wxID_CANCEL);
    wxCommandEvent command(wxEVT_MENU, ID_REMOTE_CONNECT);
    // The dialog runs inside this call, which returns only when it has been answered; that is why
    // Cancel had to be queued beforehand.
    App().GetMainFrame()->ProcessWindowEvent(command);
    ASSERT_EQ(ModalHook().Records().size(), 1u);
    EXPECT_EQ(ModalHook().Records()[0].title, "Host Settings");
    // The old connection is dropped even though the dialog was cancelled, so Cancel does not bring
    // it back.
    EXPECT_FALSE(Client().IsConnected());
    EXPECT_TRUE(PumpUntil([&] { return server.ClientClosed(); }));
}

TEST_F(RemoteClientTest, AConnectThatIsNeverAnsweredGivesUpAfterItsTimeout) {
    ASSERT_TRUE(Start());
    // a listening socket whose queue of connections is full: further connects get no answer
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads this as the size of the buffer before it writes the real length, so it
    // must not start at zero.
    socklen_t length = sizeof address;
    // The port in the address is still 0, which makes the system pick a free one; getsockname
    // below reads back which.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because the connects that find the queue full would otherwise hang the
        // test itself. The sockets stay open until the attempt is over, so that they keep their
        // places in the queue.
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(filler);
    }
    Pump(200);
    Client().SetConnectTimeout(1);
    const auto start = std::chrono::steady_clock::now();
    const bool connected = Client().Connect("127.0.0.1", ntohs(address.sin_port));
    const auto waited = std::chrono::steady_clock::now() - start;
    // Put back at once, before the checks.
    Client().SetConnectTimeout(CRemoteClient::kConnectTimeout);
    for (int filler : fillers) ::close(filler);
    ::close(listener);
    EXPECT_FALSE(connected);
    EXPECT_EQ(Messages(), std::vector<wxString>{kCannotConnect});
    // The lower bound shows that the client really waited for its one second and was not simply
    // refused; 900 ms leaves room for coarse timers.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST_F(RemoteClientTest, CommandsTheServerCannotTakeAtOnceFollowFromTheEventLoop) {
    ASSERT_TRUE(Start());
    LoopbackServer server;
    ASSERT_TRUE(ConnectToDeafServer(server, 1000));
    std::string sent;
    // The running number makes each command different, so one that is lost, doubled or out of
    // order shows up when the whole text is compared. No events are handled inside the loop, so
    // what the socket refuses piles up in the client.
    for (int i = 0; sent.size() < (256u << 10); ++i) {
        const std::string command = "CHANGE LOAD=B" + std::to_string(i) + " PLOAD= 12.5 QLOAD= 3";
        ASSERT_EQ(CRemoteClient::SendToServer(command.data(), command.size()), 0);
        sent += command;
    }
    // Without a backlog the rest of the test would prove nothing about sending from the event
    // loop.
    EXPECT_GT(Client().GetUnsentBytes(), 0u) << "the socket took everything at once";
    // Waits for at least the expected size, so that surplus bytes end the wait as well and are
    // then caught by the comparison.
    EXPECT_TRUE(PumpUntil([&] { return server.Received().size() >= sent.size(); }, 10000));
    EXPECT_EQ(server.Received(), sent);
    EXPECT_EQ(Client().GetUnsentBytes(), 0u);
    EXPECT_TRUE(Client().IsConnected());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RemoteClientTest, AServerThatTakesNoCommandsIsReportedAndLeft) {
    ASSERT_TRUE(Start());
    LoopbackServer server;
    // Deaf for 20 seconds, so that the server does not start reading while the backlog is being
    // filled.
    ASSERT_TRUE(ConnectToDeafServer(server, 20000));
    const std::string command(1024, 'S');
    // Offers up to twice what the client may hold back, so the limit is reached even though the
    // socket buffers swallow some of it. The loop ends early once the client has given up.
    for (std::size_t sent = 0; sent < 2 * CRemoteClient::kMaxUnsent && Client().IsConnected(); sent += command.size())
        CRemoteClient::SendToServer(command.data(), command.size());
    EXPECT_LE(Client().GetUnsentBytes(), CRemoteClient::kMaxUnsent);
    EXPECT_TRUE(PumpUntil([&] { return !Client().IsConnected(); }));
    EXPECT_EQ(Messages(), std::vector<wxString>{kServerTakesNoCommands});
}

TEST_F(RemoteClientTest, ConnectTakesTheHostAndPortOfTheSettings) {
    ASSERT_TRUE(Start());
    LoopbackServer server;
    server.Start();
    // Stored before the command runs: the dialog is answered with OK and nothing typed, so host
    // and port can only come from the settings.
    App().SaveRemoteHost("127.0.0.1", server.Port());
    ModalHook().QueueAnswer(wxID_OK);
    wxCommandEvent command(wxEVT_MENU, ID_REMOTE_CONNECT);
    App().GetMainFrame()->ProcessWindowEvent(command);
    EXPECT_TRUE(Client().IsConnected());
    EXPECT_TRUE(PumpUntil([&] { return server.Accepted(); }));
}

TEST_F(RemoteClientTest, ClosingALocalDiagramWindowEndsTheConnection) {
    ASSERT_TRUE(Start());
    wxCommandEvent fileNew(wxEVT_MENU, ID_FILE_NEW);
    App().GetMainFrame()->ProcessWindowEvent(fileNew);
    Pump(100);
    ASSERT_EQ(DiagramDocuments(), 1);
    wxDocument* local = App().GetDocManager()->GetDocumentsVector().front();
    LoopbackServer server;
    ASSERT_TRUE(ConnectTo(server));
    ASSERT_TRUE(PumpUntil([&] { return server.Accepted(); }));
    // A modified document would ask whether to save it when its window closes; that box would be
    // recorded and spoil the check for no messages.
    local->Modify(false);
    local->GetFirstView()->GetFrame()->Close();
    // wxWidgets may delete a closed window only later, from the event loop, so the document's end
    // has to be waited for.
    ASSERT_TRUE(PumpUntil([&] { return DiagramDocuments() == 0; }));
    EXPECT_FALSE(Client().IsConnected());
    EXPECT_TRUE(PumpUntil([&] { return server.ClientClosed(); }));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RemoteClientTest, ExitClosesTheConnectionAndRemovesAHalfReceivedDocument) {
    ASSERT_TRUE(Start());
    LoopbackServer server;
    // The header announces the whole document but only 20 bytes follow, so the client is still
    // receiving when the program ends.
    server.Send(LoopbackServer::Header(m_network.bytes.size()) + m_network.bytes.substr(0, 20));
    ASSERT_TRUE(ConnectTo(server));
    ASSERT_TRUE(PumpUntil([&] { return Client().GetStreamState() == StreamState::Document; }));
    // Makes sure that there is a file to remove, as the last check would otherwise pass without
    // one.
    EXPECT_FALSE(NoReceiveFileLeft());
    Stop();
    EXPECT_TRUE(PumpUntil([&] { return server.ClientClosed(); }));
    EXPECT_TRUE(NoReceiveFileLeft());
}

TEST_F(RemoteClientTest, HostNamesAndRefusedConnectionsAreReported) {
    ASSERT_TRUE(Start());
    // a port nobody listens on
    unsigned short freePort = 0;
    {
        LoopbackServer probe;
        // The port is remembered past the end of the block, where the probe is destroyed and gives
        // it up, so a connect to it is refused.
        freePort = probe.Port();
    }
    struct Case {
        const char* host;
        unsigned port;
        const char* message;
    };
    // The first three fail on the host before any connection is tried, the last only on
    // connecting, so each row pins down a different stage or text.
    const Case cases[] = {
        {"ab", freePort, kWrongHostName},
        {"", freePort, kWrongHostName},
        {"999.999.999.999", freePort, kWrongHostNameOrNumber},
        {"127.0.0.1", freePort, kCannotConnect},
    };
    for (const Case& c : cases) {
        ModalHook().Clear();
        EXPECT_FALSE(Client().Connect(c.host, c.port)) << c.host;
        EXPECT_EQ(Messages(), std::vector<wxString>{c.message}) << c.host;
        EXPECT_FALSE(Client().IsConnected());
    }
}

TEST_F(RemoteClientTest, TheHostDialogRefusesPortsOutsideItsRangeAndStoresOnlyWhatPassed) {
    ASSERT_TRUE(Start());
    // Known values to start from, so that a refused entry can be seen to have left both settings
    // alone.
    App().SaveRemoteHost("solver.example", 4000);
    CDlgHostSettings dialog(App().GetMainFrame());
    EXPECT_EQ(dialog.GetTitle(), "Host Settings");
    EXPECT_EQ(dialog.GetHostEdit()->GetValue(), "solver.example");
    EXPECT_EQ(dialog.GetPortEdit()->GetValue(), "4000");
    EXPECT_EQ(dialog.GetHostEdit()->GetId(), CDlgHostSettings::IDC_HOST);
    EXPECT_EQ(dialog.GetPortEdit()->GetId(), CDlgHostSettings::IDC_PORT);
    dialog.Show();
    Pump(200);
    SaveScreenshot(&dialog, "host-settings-dialog");

    // 1024 and 65001 lie just outside the range of 1025 to 65000, so a limit that is off by one
    // would be noticed.
    for (const char* port : {"80", "1024", "65001", "-1", "port"}) {
        ModalHook().Clear();
        // The host is changed along with the bad port, because a refused port must keep a good
        // host from being stored as well.
        dialog.GetHostEdit()->SetValue("other.example");
        dialog.GetPortEdit()->SetValue(port);
        EXPECT_FALSE(dialog.OnOK()) << port;
        ASSERT_EQ(ModalHook().Records().size(), 1u) << port;
        EXPECT_EQ(App().GetRemoteHostName(), "solver.example") << port;
        EXPECT_EQ(App().GetRemoteHostPort(), 4000) << port;
        EXPECT_TRUE(dialog.IsShown()) << port;
    }
    ModalHook().Clear();
    dialog.GetPortEdit()->SetValue("80");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(Messages(), std::vector<wxString>{"Please enter an integer between 1025 and 65000."});

    ModalHook().Clear();
    // The upper limit itself is allowed, and with it both fields are stored together.
    dialog.GetPortEdit()->SetValue("65000");
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(App().GetRemoteHostName(), "other.example");
    EXPECT_EQ(App().GetRemoteHostPort(), 65000);
    dialog.Hide();
}

TEST_F(RemoteClientTest, ConnectStandsOnTheDiagramMenusAndNotInReportWindows) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = App().GetMainFrame();
    EXPECT_NE(frame->GetMenuBar()->FindMenu("Remote"), wxNOT_FOUND);
    // This bar is attached to no frame that would delete it, so the test owns it.
    std::unique_ptr<wxMenuBar> diagramBar(CMainFrame::CreateDiagramMenuBar());
    EXPECT_NE(diagramBar->FindItem(ID_REMOTE_CONNECT), nullptr);
    EXPECT_TRUE(Enabled(frame, ID_REMOTE_CONNECT));

    // from a diagram window's menu the command reaches the frame
    wxCommandEvent fileNew(wxEVT_MENU, ID_FILE_NEW);
    frame->ProcessWindowEvent(fileNew);
    Pump(100);
    wxWindow* diagram = frame->GetActiveChild();
    ASSERT_NE(diagram, nullptr);
    EXPECT_TRUE(Enabled(diagram, ID_REMOTE_CONNECT));
    wxCommandEvent connect(wxEVT_MENU, ID_REMOTE_CONNECT);
    diagram->ProcessWindowEvent(connect);
    ASSERT_EQ(ModalHook().Records().size(), 1u);  // the host dialog, cancelled
    EXPECT_EQ(ModalHook().Records()[0].title, "Host Settings");

    // not from a report window
    ModalHook().Clear();
    IDBReport* report = createReport();
    report->SetTitle("Load flow");
    ASSERT_NE(App().OpenReportWindow(report), nullptr);
    Pump(100);
    wxWindow* reportWindow = frame->GetActiveChild();
    ASSERT_NE(reportWindow, diagram);
    EXPECT_FALSE(Enabled(reportWindow, ID_REMOTE_CONNECT));
    // The frame's answer follows the active child: it was true with no child open and turns false
    // once a report is in front.
    EXPECT_FALSE(Enabled(frame, ID_REMOTE_CONNECT));
    // The command is sent although it is disabled, to show that it does nothing then and is not
    // merely greyed in the menu.
    reportWindow->ProcessWindowEvent(connect);
    EXPECT_TRUE(ModalHook().Records().empty());  // no host dialog
}

}  // namespace
}  // namespace orv::test
