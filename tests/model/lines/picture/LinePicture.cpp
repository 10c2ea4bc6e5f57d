// Draws a sheet with one element of every line kind between two buses, unselected (left
// column) and selected (right column), plus an overloaded and an out-of-service line.
//   orv_line_picture [output.svg]      (default: line_elements.svg; a PNG beside it)
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaFixedTapTransformer.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaRegulatingTransformer.h"
#include "tests/support/RecordingViewHost.h"
#include "tests/support/SvgCanvas.h"

#include <cstdio>
#include <initializer_list>
#include <string>

using namespace orv;

namespace {

// Builds a network in a model without a window and draws it into an SVG file, then tries to turn
// that into a PNG. Sheet owns the model and lays elements down by sending them placement events;
// main fills two columns with the same elements, the right one mostly selected. For each element
// the order is to lay it down, set its data, then refresh its labels, because the refresh works
// from the data present at that moment. Both columns live in one model and are drawn by a single
// call at the end.
class Sheet {
public:
    Sheet() {
        m_model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        m_model->AddRef();
        m_model->AttachView(&m_view, 0);
        // Ids count up from 1. The function keeps a pointer to this Sheet, so the Sheet must not
        // be copied or moved while the model uses it.
        m_model->SetElementIdSource([this] { return ++m_next; });
    }
    // Gives back the reference taken in the constructor. This body runs before the members are
    // destroyed, so the view still exists while the model lets go.
    ~Sheet() { m_model->Release(); }

    PowerSystem& Model() { return *m_model; }

    KaBus* Bus(POINT p) {
        auto* bus = new KaBus(m_model, m_model->MakeUniqueElementId(1), &p);
        m_model->AddElement(bus);
        return bus;
    }

    // Lays the element down through the nodes, as the mouse would.
    template <class T>
    T* Lay(T* e, std::initializer_list<POINT> rest) {
        // The element already holds its first node from its constructor; rest lists the nodes
        // after it and must not be empty, since its last node is read below.
        m_model->AddElement(e);
        for (POINT p : rest) {
            // A press that lands on a bus finishes the line, and no further node may be sent then.
            if (e->GetPolyline().IsFinished()) break;
            e->OnPlacementEvent(0, 0, &p);
        }
        // A line that ends in free space, such as a corridor, is still open here. Event 3, the
        // double click, closes it at the last node.
        if (!e->GetPolyline().IsFinished()) {
            POINT last = *(rest.end() - 1);
            e->OnPlacementEvent(3, 0, &last);
        }
        return e;
    }

    static void ShowLabels(KaLine* e, int lossMode) {
        double* d = nullptr;
        LabelFlags* flags = nullptr;
        e->GetDataAndLabelFlags(&d, &flags);
        for (auto& f : *flags) f = 1;
        // The loss label's flag is a mode and not just on or off, so it is set after the loop. The
        // size test spares elements with fewer labels.
        if (flags->size() > KaLine::kLossLabel) (*flags)[KaLine::kLossLabel] = static_cast<std::uint8_t>(lossMode);
        e->RefreshLabels(nullptr);
    }

    static void Flows(KaLine* e, double pij, double qij, double pji, double qji) {
        double* d = e->GetData();
        d[KaLine::kPij] = pij;
        d[KaLine::kQij] = qij;
        d[KaLine::kPji] = pji;
        d[KaLine::kQji] = qji;
    }

private:
    PowerSystem* m_model = nullptr;
    test::RecordingViewHost m_view;
    int m_next = 0;
};

// Lines and both transformers ask for kind 10, free lines for kind 13.
int NewId(PowerSystem& m, int kind) { return m.MakeUniqueElementId(kind); }

}  // namespace

int main(int argc, char** argv) {
    const std::string svgPath = argc > 1 ? argv[1] : "line_elements.svg";
    Sheet sheet;
    PowerSystem& m = sheet.Model();

    for (int column = 0; column < 2; ++column) {
        // Each column is 460 wide, which gives the canvas width of 920 below.
        const int ox = column * 460;
        const bool selected = column == 1;
        int y = 30;
        // Buses go in before the line between them, so that its ends find something to attach to.
        // The line's ends lie 4 units inside the bars, at 64 and 376 against 60 and 380.
        auto buses = [&](int top) {
            sheet.Bus({ox + 60, top});
            sheet.Bus({ox + 380, top});
        };

        // Line with a flow from left to right.
        buses(y);
        POINT p{ox + 64, y + 20};
        KaLine* line = sheet.Lay(new KaLine(&m, NewId(m, 10), &p, 10), {{ox + 376, y + 20}});
        // Each end has its own value and the two differ by the loss: 50 - 49 = 1 and 10 - 8 = 2.
        Sheet::Flows(line, 50, 10, -49, -8);
        Sheet::ShowLabels(line, KaLine::kLossAsPower);
        line->SetSelected(selected);

        // Bent line with the flow the other way, load factor shown.
        y += 110;
        buses(y);
        p = {ox + 64, y + 10};
        KaLine* bent = sheet.Lay(new KaLine(&m, NewId(m, 10), &p, 10),
                                 {{ox + 150, y + 10}, {ox + 220, y + 70}, {ox + 376, y + 30}});
        Sheet::Flows(bent, -50, -10, 51, 12);
        // A loading current of 310 against a rating of 400 is 77.5 percent.
        bent->GetData()[KaLine::kRating] = 400;
        bent->GetData()[KaLine::kLoadingCurrent] = 310;
        Sheet::ShowLabels(bent, KaLine::kLossAsLoadFactor);
        bent->SetSelected(selected);

        // Fixed-tap transformer.
        y += 110;
        buses(y);
        p = {ox + 64, y + 20};
        auto* fixed = sheet.Lay(new KaFixedTapTransformer(&m, NewId(m, 10), &p), {{ox + 376, y + 20}});
        fixed->GetData()[KaLine::kTapFrom] = 110;
        fixed->GetData()[KaLine::kTapTo] = 220;
        Sheet::Flows(fixed, 30, 5, -29.5, -4);
        Sheet::ShowLabels(fixed, KaLine::kLossAsPower);
        fixed->SetSelected(selected);

        // Regulating transformer on a diagonal first segment.
        y += 110;
        // Placed one by one because the right bus sits 40 lower, which the helper above can't do.
        sheet.Bus({ox + 60, y});
        sheet.Bus({ox + 380, y + 40});
        p = {ox + 64, y + 10};
        auto* reg = sheet.Lay(new KaRegulatingTransformer(&m, NewId(m, 10), &p),
                              {{ox + 200, y + 70}, {ox + 376, y + 60}});
        reg->GetData()[KaLine::kTapFrom] = 220;
        reg->GetData()[KaLine::kTapTo] = 110;
        Sheet::Flows(reg, -20, 3, 20.2, -2);
        Sheet::ShowLabels(reg, KaLine::kLossAsPower);
        reg->SetSelected(selected);

        // Corridor and arrowed free lines.
        y += 130;
        p = {ox + 60, y};
        auto* corridor = sheet.Lay(new KaFreeLine(&m, NewId(m, 13), &p, KaFreeLine::kCorridor),
                                   {{ox + 200, y + 30}, {ox + 380, y}});
        corridor->SetSelected(selected);
        p = {ox + 60, y + 50};
        auto* arrow = sheet.Lay(new KaFreeLine(&m, NewId(m, 13), &p, KaFreeLine::kArrowed),
                                {{ox + 380, y + 80}});
        arrow->SetSelected(selected);

        // Overloaded line (red unless selected) and an out-of-service line (open breakers).
        y += 120;
        buses(y);
        p = {ox + 64, y + 10};
        KaLine* hot = sheet.Lay(new KaLine(&m, NewId(m, 10), &p, 10), {{ox + 376, y + 10}});
        Sheet::Flows(hot, 120, 30, -118, -25);
        // 650 lies above the notification value of 600, which makes this the overloaded line.
        hot->GetData()[KaLine::kLoadingCurrent] = 650;
        hot->GetData()[KaLine::kNotification] = 600;
        Sheet::ShowLabels(hot, KaLine::kLossAsPower);
        hot->SetSelected(selected);
        p = {ox + 64, y + 30};
        KaLine* off = sheet.Lay(new KaLine(&m, NewId(m, 10), &p, 10), {{ox + 376, y + 30}});
        // Comes before ShowLabels, so that the labels are refreshed in the out-of-service state.
        off->SetInService(false);
        Sheet::ShowLabels(off, KaLine::kLossAsPower);
    }

    test::SvgCanvas svg(920, 800);
    m.Draw(&svg);
    if (!svg.Save(svgPath)) {
        std::fprintf(stderr, "cannot write %s\n", svgPath.c_str());
        return 1;
    }
    std::string png = svgPath;
    // Swaps the ending, so a.svg gives a.png, while a path without it gets .png added. The length
    // test keeps the subtraction valid and turns a bare .svg into .svg.png.
    if (png.size() > 4 && png.substr(png.size() - 4) == ".svg") png.replace(png.size() - 4, 4, ".png");
    else png += ".png";
    std::string error;
    // The PNG is an extra: if it can't be made, the reason is printed and the program still
    // returns 0, as the SVG is already written.
    if (!test::SvgToPng(svgPath, png, &error)) {
        std::fprintf(stderr, "%s written; no PNG: %s\n", svgPath.c_str(), error.c_str());
        return 0;
    }
    std::printf("%s\n%s\n", svgPath.c_str(), png.c_str());
    return 0;
}
