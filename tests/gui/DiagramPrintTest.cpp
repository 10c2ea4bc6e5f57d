// Printing the diagram to a PDF file through the toolkit's own printing, without a printer.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/print.h>
#include <wx/timer.h>
#include <wx/gtk/print.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "app/KavlinApp.h"
#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/print/MyPreviewView.h"
#include "app/print/PagedSource.h"
#include "app/view/KavlinView.h"
#include "model/PowerSystem.h"
#include "tests/gui/DiagramCommandTest.h"
#include "tests/support/NetworkBuilder.h"

namespace orv::test {
namespace {

// The toolkit's functions the tests reach (looked up in the running toolkit).
template <class F>
F Gtk(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// Presses Print in the toolkit's print dialog once it has selected its printer.
class PrintDialogPresser : public wxTimer {
public:
    int Presses() const { return m_presses; }

    void Notify() override {
        struct List {
            void* data;
            List* next;
            List* prev;
        };
        static const auto toplevels = Gtk<List* (*)()>("gtk_window_list_toplevels");
        static const auto freeList = Gtk<void (*)(List*)>("g_list_free");
        static const auto typeName = Gtk<const char* (*)(void*)>("g_type_name_from_instance");
        static const auto visible = Gtk<int (*)(void*)>("gtk_widget_get_visible");
        static const auto selected = Gtk<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
        static const auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
        if (!toplevels || !freeList || !typeName || !visible || !selected || !respond) return;
        List* windows = toplevels();
        for (List* w = windows; w; w = w->next) {
            if (std::string(typeName(w->data)) != "GtkPrintUnixDialog" || !visible(w->data)) continue;
            if (!selected(w->data)) continue;
            respond(w->data, -5);  // GTK_RESPONSE_OK
            ++m_presses;
        }
        freeList(windows);
    }

private:
    int m_presses = 0;
};

// Points the program's printer at GTK's "Print to File" printer writing a PDF. That printer
// is only reached through the print dialog, which PrintDialogPresser answers.
void PrintToPdf(app::CKavlinApp& app, const std::string& pdf, bool chosen = true) {
    wxPrintData& data = app.GetPrintData();
    data.SetPrinterName("Print to File");
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(wxPORTRAIT);
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    ASSERT_NE(native, nullptr);
    static const auto set = Gtk<void (*)(void*, const char*, const char*)>("gtk_print_settings_set");
    ASSERT_NE(set, nullptr);
    const std::string uri = "file://" + pdf;
    set(native->GetPrintConfig(), "output-uri", uri.c_str());
    set(native->GetPrintConfig(), "output-file-format", "pdf");
    // only the file printer: without a print server the other backends may never finish
    // listing their printers
    static const auto settings = Gtk<void* (*)()>("gtk_settings_get_default");
    static const auto setProperty = Gtk<void (*)(void*, const char*, ...)>("g_object_set");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(setProperty, nullptr);
    setProperty(settings(), "gtk-print-backends", "file", nullptr);
    app.m_printerChosen = chosen;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Page objects of a PDF ("/Type /Page", not "/Pages").
int PdfPages(const std::string& path) {
    const std::string pdf = ReadFile(path);
    static const std::regex page(R"(/Type\s*/Page[^s])");
    return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class DiagramPrint : public DiagramCommandTest {
protected:
    void SetUp() override {
        DiagramCommandTest::SetUp();
        m_pdf = TestDir() + "/printed.pdf";
        std::filesystem::remove(m_pdf);
    }
    // Prints the active diagram; the toolkit's print steps (and its dialog, answered by
    // the presser) go on as they would without tests.
    void Print(const std::function<bool()>& done = {}) {
        ModalHook().QueueAnswer(wxID_NONE);
        ModalHook().QueueAnswer(wxID_NONE);
        m_presser.Start(100);
        Command(app::ID_FILE_PRINT);
        PumpUntil([&] { return done ? done() : std::filesystem::exists(m_pdf); }, 5000);
        Pump(300);
        m_presser.Stop();
    }

    std::string m_pdf;
    PrintDialogPresser m_presser;
};

TEST_F(DiagramPrint, AnEmptyDiagramPrintsOnOnePage) {
    ASSERT_TRUE(Start());
    ASSERT_NE(NewDocument(), nullptr);
    PrintToPdf(App(), m_pdf);
    Print();
    ASSERT_TRUE(std::filesystem::exists(m_pdf));
    EXPECT_EQ(PdfPages(m_pdf), 1);
    for (const ModalRecord& r : ModalHook().Records()) EXPECT_TRUE(r.message.empty()) << r.message;
}

TEST_F(DiagramPrint, TheExampleIsWiderThanAPortraitPageAndPrintsOnTwo) {
    ASSERT_TRUE(Start());
    wxDocument* doc = OpenExample();
    ASSERT_NE(doc, nullptr);
    PrintToPdf(App(), m_pdf);
    Print();
    ASSERT_TRUE(std::filesystem::exists(m_pdf));
    EXPECT_EQ(PdfPages(m_pdf), 2);
    app::CKavlinView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPageGrid().columns, 2);
    EXPECT_EQ(view->GetPageGrid().rows, 1);
}

TEST_F(DiagramPrint, TheFirstPrintShowsThePrintDialogAndItsChoiceIsKept) {
    ASSERT_TRUE(Start());
    ASSERT_NE(NewDocument(), nullptr);
    PrintToPdf(App(), m_pdf, false);
    Print();
    EXPECT_EQ(m_presser.Presses(), 1);
    ASSERT_TRUE(std::filesystem::exists(m_pdf));
    EXPECT_EQ(PdfPages(m_pdf), 1);
    EXPECT_TRUE(App().m_printerChosen);
    EXPECT_EQ(App().GetPrintData().GetPrinterName(), "Print to File");
}

TEST_F(DiagramPrint, TheFirstPrintAsksForThePrinterAndACancelPrintsNothing) {
    ASSERT_TRUE(Start());
    ASSERT_NE(NewDocument(), nullptr);
    ModalHook().Clear();
    Command(app::ID_FILE_PRINT);  // the print dialog is answered with Cancel
    ASSERT_FALSE(ModalHook().Records().empty());
    EXPECT_FALSE(App().m_printerChosen);
    EXPECT_FALSE(ModalHook().SawMessage("printer"));  // a cancel is no failure
}

TEST_F(DiagramPrint, ADiagramNeedingTooManyPagesIsRefusedWithAMessage) {
    ASSERT_TRUE(Start());
    app::CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    {
        NetworkBuilder build(*static_cast<PowerSystem*>(doc->GetModel()));
        build.AddBus(POINT{20'000'000, 10});
    }

    PrintToPdf(App(), m_pdf);
    ModalHook().Clear();
    Print([] { return ModalHook().SawMessage("pages"); });
    // 20 000 012 units across at 1060 a page
    EXPECT_TRUE(ModalHook().SawMessage("would need 18868 pages; at most 10000 pages")) << "no refusal";
    EXPECT_EQ(PdfPages(m_pdf), 0);  // no page printed, whether the toolkit left a file or not
}

TEST_F(DiagramPrint, ThePreviewShowsOnePageForOnePageAndTwoWhenThereAreMore) {
    ASSERT_TRUE(Start());
    app::CKavlinView* empty = ViewOf(NewDocument());
    ASSERT_NE(empty, nullptr);
    Command(app::ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(empty->GetPreview(), nullptr);
    EXPECT_EQ(empty->GetPreview()->GetMaxPage(), 1);
    EXPECT_EQ(empty->GetPreview()->GetPagesShown(), 1);
    empty->GetPreview()->ClosePreview();
    Pump(200);
    EXPECT_EQ(empty->GetPreview(), nullptr);

    app::CKavlinView* example = ViewOf(OpenExample());
    ASSERT_NE(example, nullptr);
    Command(app::ID_FILE_PRINT_PREVIEW);
    app::CMyPreviewView* preview = example->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMaxPage(), 2);
    EXPECT_EQ(preview->GetPagesShown(), 2);
    EXPECT_EQ(preview->GetPagesDisplayed(), 2);
    EXPECT_EQ(preview->GetSource().GetTitle(), example->GetDocument()->GetUserReadableName());
    Pump(300);
    EXPECT_FALSE(SaveScreenshot(App().GetMainFrame(), "diagram_print_preview").empty());

    // its print button prints the diagram, here on two pages of a PDF file
    PrintToPdf(App(), m_pdf);
    ModalHook().Clear();
    ModalHook().QueueAnswer(wxID_NONE);
    ModalHook().QueueAnswer(wxID_NONE);
    m_presser.Start(100);
    preview->OnPrint();
    PumpUntil([&] { return std::filesystem::exists(m_pdf); }, 5000);
    Pump(300);
    m_presser.Stop();
    EXPECT_EQ(example->GetPreview(), nullptr);
    EXPECT_EQ(PdfPages(m_pdf), 2);
}

TEST_F(DiagramPrint, TheCommandLinePrintRequestPrintsTheDocumentAndEnds) {
    const std::string example = ExamplePath();
    // the printer is set up before the program starts, as its print dialog would leave it
    PrintToPdf(App(), m_pdf);
    ModalHook().Clear();
    ModalHook().QueueAnswer(wxID_NONE);
    ModalHook().QueueAnswer(wxID_NONE);
    m_presser.Start(100);
    wxArrayString args;
    for (const char* a : {"orvessa", "--no-splash", "/p"}) args.Add(a);
    args.Add(wxString::FromUTF8(example.c_str()));
    m_started = true;
    const bool running = App().InitInstance(args);
    m_presser.Stop();
    EXPECT_FALSE(running);  // printed, then the program ends
    EXPECT_EQ(App().GetMainFrame(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(m_pdf));
    EXPECT_EQ(PdfPages(m_pdf), 2);
    EXPECT_TRUE(App().GetDocManager()->GetDocumentsVector().empty());
}

}  // namespace
}  // namespace orv::test
