// Draws the IEEE 14-bus network as a one-line diagram, the way a user would (tool by tool
// through the model's edit events), enters its data from the IEEE Common Data Format file
// and writes the document:
//   orvessa-make-example IEEE14CDF.txt OUTPUT.kq [--png PICTURE.png]
// Every line, transformer and device must end up connected; otherwise nothing is written.
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/Analyses.h"
#include "app/gdi/WxCanvas.h"
#include "model/Archive.h"
#include "model/ElementList.h"
#include "model/IViewHost.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "platform/gdi/Canvas.h"
#include "model/elements/IKaElement.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaShunt.h"
#include "platform/text/Format.h"

namespace {

using namespace orv;

// A host that draws nothing and answers every request as cancelled.
class SilentHost final : public IViewHost {
public:
    std::intptr_t Request(std::uint32_t, std::uintptr_t, std::intptr_t) override { return 0; }
    void InvalidateRect(const RECT&, bool) override {}
    void InvalidateAll(bool) override {}
    void UpdateNow() override {}
    POINT GetScrollPosition() const override { return POINT{}; }
};

// One bus card as ReadCdf takes it from the file. main turns type 3 into model bus type 0, type 2
// into 4 and all others into 1; g and b are multiplied by 100 there before they reach the shunt.
struct CdfBus {
    int number = 0;
    std::string name;
    int type = 0;
    double v = 1, angle = 0, loadP = 0, loadQ = 0, genP = 0, genQ = 0, baseKv = 0, desiredV = 0;
    double qMax = 0, qMin = 0, g = 0, b = 0;
};

// One branch card. A ratio of 0 marks a plain line; with any other value main draws a transformer
// and derives its taps from it.
struct CdfBranch {
    int from = 0, to = 0;
    double r = 0, x = 0, b = 0, ratio = 0, shift = 0, rating = 0;
};

// Both columns are inclusive: columns 2 to 4 of "ABCDEF" give substr(1, 3), "BCD". A line that
// ends inside the field gives the part it has, and one that ends before it gives an empty string,
// which also keeps substr from throwing.
std::string Field(const std::string& line, size_t from, size_t to) {  // 1-based columns
    if (line.size() < from) return std::string();
    return line.substr(from - 1, std::min(line.size(), to) - (from - 1));
}

double Num(const std::string& line, size_t from, size_t to) { return Atof(Field(line, from, to)); }

// Goes through the file once, with section telling which kind of card the current line is: 1 for
// buses, 2 for branches, 0 for lines to ignore. Cards are appended and the totals tested at the
// end, so both vectors must come in empty.
bool ReadCdf(const char* path, std::vector<CdfBus>& buses, std::vector<CdfBranch>& branches) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int section = 0;
    while (std::getline(in, line)) {
        // A file with CR LF line ends leaves the CR on the line, where it would count in the
        // length tests below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // rfind with position 0 can only match at the start of the line, so this is a "starts
        // with" test that does not search the rest.
        if (line.rfind("BUS DATA FOLLOWS", 0) == 0) { section = 1; continue; }
        if (line.rfind("BRANCH DATA FOLLOWS", 0) == 0) { section = 2; continue; }
        if (line.rfind("-999", 0) == 0) { section = 0; continue; }
        // The length test passes over short lines within the section. A bus card cut to 100
        // characters or fewer is dropped too, and shows up only as a wrong count at the end.
        if (section == 1 && line.size() > 100) {
            CdfBus bus;
            bus.number = Atoi(Field(line, 1, 4));
            // the name field, its runs of blanks taken as one
            std::istringstream words(Field(line, 6, 17));
            for (std::string w; words >> w;) bus.name += (bus.name.empty() ? "" : " ") + w;
            bus.type = Atoi(Field(line, 25, 26));
            bus.v = Num(line, 28, 33);
            bus.angle = Num(line, 34, 40);
            bus.loadP = Num(line, 41, 49);
            bus.loadQ = Num(line, 50, 59);
            bus.genP = Num(line, 60, 67);
            bus.genQ = Num(line, 68, 75);
            bus.baseKv = Num(line, 77, 83);
            bus.desiredV = Num(line, 85, 90);
            bus.qMax = Num(line, 91, 98);
            bus.qMin = Num(line, 99, 106);
            bus.g = Num(line, 107, 114);
            bus.b = Num(line, 115, 122);
            buses.push_back(bus);
        } else if (section == 2 && line.size() > 80) {
            CdfBranch br;
            br.from = Atoi(Field(line, 1, 4));
            br.to = Atoi(Field(line, 6, 9));
            br.r = Num(line, 20, 29);
            br.x = Num(line, 30, 40);
            br.b = Num(line, 41, 50);
            br.rating = Num(line, 51, 55);
            br.ratio = Num(line, 77, 82);
            br.shift = Num(line, 84, 90);
            branches.push_back(br);
        }
    }
    // The counts must match the drawing tables below: 14 bus places and 20 routes. The contents of
    // the cards are not checked here.
    return buses.size() == 14 && branches.size() == 20;
}

// Where each bus bar stands (top end of a vertical bar), how long it is, and how far below
// the top its voltage label stands, just right of the bar where no branch leaves.
struct BusPlace {
    int number, x, y, length, voltageLabelDown;
};
// A bar covers y to y + length: bus 2 runs from 480 to 620, so its routes may leave at 500, 520 or
// 600. After moving or shortening a bar, check each route that ends on it.
constexpr BusPlace kBusPlaces[] = {
    {1, 140, 140, 100, 4},   {2, 140, 480, 140, 4},   {3, 460, 760, 80, 4},    {4, 620, 480, 140, 4},
    {5, 460, 140, 120, 4},   {6, 780, 140, 160, 32},  {7, 900, 470, 80, 4},    {8, 1120, 470, 60, 4},
    {9, 900, 700, 120, 4},   {10, 1120, 720, 80, 40}, {11, 1120, 300, 80, 4},  {12, 1000, 40, 60, 4},
    {13, 1260, 140, 120, 4}, {14, 1260, 720, 100, 40},
};

// The route of each branch: points on the bar of the From bus, corners, and on the bar of
// the To bus.
struct Route {
    // The first and last nodes must lie on the two bars, or the branch ends up unconnected and no
    // document is written. In 4-7 the end {900, 500} is on bar 7, which spans 470 to 550.
    int from, to;
    std::vector<POINT> nodes;
};

// Built on the first call and kept for the whole run, so the reference stays valid. The order of
// the entries is the order of placement, and so decides which generated id each branch gets.
const std::vector<Route>& Routes() {
    static const std::vector<Route> routes = {
        {1, 2, {{140, 220}, {140, 480}}},
        {1, 5, {{140, 160}, {460, 160}}},
        {2, 3, {{140, 600}, {300, 800}, {460, 800}}},
        {2, 4, {{140, 520}, {620, 520}}},
        {2, 5, {{140, 500}, {460, 240}}},
        {3, 4, {{460, 820}, {620, 820}, {620, 620}}},
        {4, 5, {{620, 490}, {460, 250}}},
        {4, 7, {{620, 540}, {900, 500}}},
        {4, 9, {{620, 600}, {760, 730}, {900, 730}}},
        {5, 6, {{460, 180}, {780, 180}}},
        {6, 11, {{780, 225}, {1120, 320}}},
        {6, 12, {{780, 150}, {1000, 80}}},
        {6, 13, {{780, 200}, {1260, 200}}},
        {7, 8, {{900, 510}, {1120, 515}}},
        {7, 9, {{900, 540}, {900, 700}}},
        {9, 10, {{900, 760}, {1120, 760}}},
        {9, 14, {{900, 810}, {1050, 860}, {1260, 800}}},
        {10, 11, {{1120, 730}, {1160, 560}, {1120, 370}}},
        {12, 13, {{1000, 90}, {1260, 150}}},
        {13, 14, {{1260, 250}, {1320, 500}, {1260, 730}}},
    };
    return routes;
}

// The whole drawing stands this far right of the coordinates above, clear of the tool
// palette that floats at the left edge when the program starts.
constexpr int kShiftRight = 80;

// Holds one reference to the model and the host that its edit events go to. Element pointers from
// Place are used only while the Builder lives.
class Builder {
public:
    Builder() : m_model(new PowerSystem) {
        m_model->AddRef();
        // ids from a fixed sequence, so the same data always gives the same document
        m_model->SetElementIdSource([state = 20261219u]() mutable {
            // The state is unsigned, so the product wraps at 32 bits as the generator needs;
            // mutable lets the lambda keep it from one call to the next.
            state = state * 1103515245u + 12345u;
            // Takes bits 16 to 30, giving 0 to 32767. The low bits of such a generator repeat
            // after short periods, so they are left out.
            return int((state >> 16) & 0x7FFFu);
        });
        m_model->AttachView(&m_host, 1);
        m_model->SetMessageBase(kRequestMessageBase);
    }
    // The destructor body runs before the members are destroyed, so the host is still there while
    // the model lets go of it.
    ~Builder() { m_model->Release(); }

    PowerSystem& Model() { return *m_model; }

    // Places with a tool by presses; returns the element that appeared in the list.
    IKaElement* Place(int tool, int listKind, const std::vector<POINT>& presses) {
        // The edit events do not hand back the new element, so it is found by comparing the ids of
        // the list before and after. listKind must be the list the tool adds to, which can differ
        // from the tool number: tool 11 adds to list 10.
        const std::set<int> before = Ids(listKind);
        for (POINT p : presses) {
            // p is a copy, so the shift does not change the caller's route and is applied once per
            // point.
            p.x += kShiftRight;
            m_model->OnEditEvent(0, tool, 1, &p, &m_host);
            m_model->OnEditEvent(1, tool, 0, &p, &m_host);
        }
        // Ends whatever the tool still has open after the last point, so that the next Place
        // starts afresh.
        m_model->CancelEdit();
        for (int id : Ids(listKind))
            if (!before.count(id)) return m_model->GetElementById(id);
        return nullptr;
    }

    // A missing list counts as empty, so Place also works if a list appears only with its first
    // element.
    std::set<int> Ids(int listKind) {
        std::set<int> ids;
        ElementList* list = m_model->FindElementList(listKind);
        if (!list) return ids;
        for (const auto& entry : *list) ids.insert(entry.first);
        return ids;
    }

private:
    SilentHost m_host;
    PowerSystem* m_model;
};

// An id above 0 means that end is attached. The second entry is read only for branches; devices
// have just one end to test.
bool Connected(IKaElement* e, bool twoEnds) {
    const int* ids = e->GetConnectionIds();
    if (!ids) return false;
    return ids[0] > 0 && (!twoEnds || ids[1] > 0);
}

}  // namespace

// The current rating of a line: its current in the solved base case times 1.5, rounded up
// to the next 10 A (examples/README.md).
double RatingFor(double baseCaseCurrent) { return std::ceil(baseCaseCurrent * 1.5 / 10.0) * 10.0; }

// Draws the network and enters its data; the lines in route order. Lines get the current
// ratings given (none: no rating). The number of elements left unconnected, -1 when the
// drawing failed.
int BuildNetwork(Builder& builder, std::map<int, CdfBus>& byNumber, const std::vector<CdfBranch>& branches,
                 const std::vector<double>& ratings, std::vector<IKaElement*>& lines) {
    std::map<int, IKaElement*> busElement;
    int problems = 0;
    PowerSystem& model = builder.Model();

    // buses
    for (const BusPlace& place : kBusPlaces) {
        IKaElement* bus = builder.Place(1, 1, {POINT{place.x, place.y}});
        if (!bus) {
            std::fprintf(stderr, "bus %d was not placed\n", place.number);
            return -1;
        }
        bus->SetBarLength(place.length);
        // the voltage label beside the bar instead of across it
        if (auto* element = dynamic_cast<KaElement*>(bus))
            if (PrimitiveText* label = element->GetLabel(KaBus::kVoltageLabel)) {
                const RECT* now = label->GetRect();
                label->Offset(place.x + kShiftRight + 6 - now->left, place.y + place.voltageLabelDown - now->top, nullptr);
            }
        const CdfBus& cdf = byNumber[place.number];
        bus->SetName(cdf.name);
        double* d = bus->GetData();
        d[KaBus::kBaseVoltage] = cdf.baseKv > 0 ? cdf.baseKv : (place.number <= 5 ? 132.0 : 33.0);
        d[KaBus::kVoltage] = cdf.v;
        d[KaBus::kAngle] = 0.0;
        d[KaBus::kDesiredVoltage] = cdf.type >= 2 ? cdf.desiredV : 1.0;
        d[KaBus::kBusType] = cdf.type == 3 ? 0 : (cdf.type == 2 ? 4 : 1);
        d[KaBus::kVmin] = 0.9;
        d[KaBus::kVmax] = 1.1;
        busElement[place.number] = bus;
    }

    // branches
    for (const Route& route : Routes()) {
        const CdfBranch* br = nullptr;
        for (const auto& b : branches)
            if ((b.from == route.from && b.to == route.to) || (b.from == route.to && b.to == route.from)) br = &b;
        if (!br) return -1;
        const bool transformer = br->ratio != 0.0;
        IKaElement* line = builder.Place(transformer ? 11 : 10, 10, route.nodes);
        if (!line || !Connected(line, true)) {
            std::fprintf(stderr, "branch %d-%d is not connected at both ends\n", route.from, route.to);
            ++problems;
            continue;
        }
        lines.push_back(line);
        double* d = line->GetData();
        d[KaLine::kCircuits] = 1;
        if (!transformer && lines.size() <= ratings.size()) d[KaLine::kRating] = ratings[lines.size() - 1];
        // the flows show on every branch once solved
        double* data = nullptr;
        LabelFlags* flags = nullptr;
        line->GetDataAndLabelFlags(&data, &flags);
        if (flags && flags->size() > KaLine::kToFlowLabel)
            (*flags)[KaLine::kFromFlowLabel] = (*flags)[KaLine::kToFlowLabel] = 1;
        d[KaLine::kR] = br->r;
        d[KaLine::kX] = br->x;
        d[KaLine::kB] = br->b;
        if (transformer) {
            d[KaLine::kRatio] = br->ratio;
            d[KaLine::kPhaseShift] = br->shift;
            const double fromKv = busElement[br->from]->GetData()[KaBus::kBaseVoltage];
            const double toKv = busElement[br->to]->GetData()[KaBus::kBaseVoltage];
            d[KaLine::kTapFrom] = fromKv * br->ratio;
            d[KaLine::kTapTo] = toKv;
            d[KaLine::kRating] = 100.0;
        }
    }

    // generators, loads and the shunt, placed just beside their bus bars
    for (const BusPlace& place : kBusPlaces) {
        const CdfBus& cdf = byNumber[place.number];
        if (cdf.type >= 2 || cdf.genP != 0.0) {
            IKaElement* gen = builder.Place(4, 4, {POINT{place.x - 3, place.y + 8}});
            if (!gen || !Connected(gen, false)) {
                std::fprintf(stderr, "generator at bus %d is not connected\n", place.number);
                ++problems;
            } else {
                double* d = gen->GetData();
                d[KaGenerator::kPg] = cdf.genP;
                d[KaGenerator::kQg] = cdf.genQ;
                d[KaGenerator::kQgMin] = cdf.qMin;
                d[KaGenerator::kQgMax] = cdf.qMax;
                d[KaGenerator::kPgMin] = 0.0;
                d[KaGenerator::kPgMax] = cdf.genP > 0 ? 2.0 * cdf.genP : 100.0;
            }
        }
        if (cdf.loadP != 0.0 || cdf.loadQ != 0.0) {
            IKaElement* load = builder.Place(3, 3, {POINT{place.x + 3, place.y + place.length - 8}});
            if (!load || !Connected(load, false)) {
                std::fprintf(stderr, "load at bus %d is not connected\n", place.number);
                ++problems;
            } else {
                load->GetData()[KaLoad::kP] = cdf.loadP;
                load->GetData()[KaLoad::kQ] = cdf.loadQ;
            }
        }
        if (cdf.b != 0.0) {
            IKaElement* cap = builder.Place(8, 8, {POINT{place.x - 3, place.y + place.length - 8}});
            if (!cap || !Connected(cap, false)) {
                std::fprintf(stderr, "shunt at bus %d is not connected\n", place.number);
                ++problems;
            } else {
                cap->GetData()[KaShunt::kP] = cdf.g * 100.0;
                cap->GetData()[KaShunt::kQ] = cdf.b * 100.0;
            }
        }
    }

    // a title
    builder.Place(15, 15, {POINT{40, 20}});
    for (int kind : {1, 10, 4, 3, 8, 15}) {
        ElementList* list = model.FindElementList(kind);
        if (!list) continue;
        for (const auto& entry : *list) entry.second->RefreshLabels(nullptr);
    }
    if (ElementList* texts = model.FindElementList(15))
        for (const auto& entry : *texts) {
            entry.second->SetName("IEEE 14-bus test system");
            entry.second->RefreshLabels(nullptr);
        }

    return problems;
}

// A canvas that keeps the boxes of the shapes drawn (bars, symbols, arrow heads; not the
// lines) and measures texts in the program's fonts.
class ShapeCanvas final : public Canvas {
public:
    explicit ShapeCanvas(Canvas& measure) : m_measure(measure) {}
    const std::vector<RECT>& Shapes() const { return m_shapes; }

protected:
    void DoLine(POINT, POINT) override {}
    void DoPolyline(std::span<const POINT>) override {}
    void DoPolygon(std::span<const POINT> points) override {
        RECT r{points[0].x, points[0].y, points[0].x, points[0].y};
        for (const POINT& p : points)
            r = RECT{std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
        m_shapes.push_back(r);
    }
    void DoRectangle(const RECT& box) override { m_shapes.push_back(NormalizedRect(box)); }
    void DoEllipse(const RECT& box) override { m_shapes.push_back(NormalizedRect(box)); }
    void DoArc(const RECT& box, POINT, POINT) override { m_shapes.push_back(NormalizedRect(box)); }
    void DoFillRect(const RECT& r, const Brush&) override { m_shapes.push_back(r); }
    void DoTextOut(POINT, std::string_view) override {}
    SIZE DoGetTextExtent(const LOGFONT& font, std::string_view text) const override {
        m_measure.SelectFont(font);
        return m_measure.GetTextExtent(text);
    }
    TEXTMETRIC DoGetTextMetrics(const LOGFONT& font) const override {
        m_measure.SelectFont(font);
        return m_measure.GetTextMetrics();
    }

private:
    Canvas& m_measure;
    std::vector<RECT> m_shapes;
};

// Draws the network once: its labels are measured, and the boxes of its shapes returned.
std::vector<RECT> MeasureAndFindShapes(PowerSystem& model) {
    wxBitmap bitmap(16, 16, 24);
    wxMemoryDC dc(bitmap);
    app::WxCanvas measure(dc);
    ShapeCanvas canvas(measure);
    model.Draw(&canvas);
    return canvas.Shapes();
}

// Moves labels so that none covers another label, a bus bar or a device symbol: each
// shown label, bus and device labels first, takes the nearest free place within a few
// rows of where the element put it. The labels must have been measured (drawn once).
// The moves, by element id and label index; the number of labels left without a free place.
using LabelMoves = std::map<std::pair<int, std::size_t>, POINT>;

int LayOutLabels(PowerSystem& model, const std::vector<RECT>& shapes, LabelMoves& moves) {
    const auto inflated = [](RECT r, int by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; };
    const auto overlap = [](const RECT& a, const RECT& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    std::vector<RECT> taken;
    for (const RECT& shape : shapes) taken.push_back(inflated(shape, 2));
    std::vector<std::pair<int, int>> offsets;
    for (int dy = 0; dy <= 60; dy += 4)
        for (int dx = 0; dx <= 60; dx += 10)
            for (int sy : {1, -1})
                for (int sx : {1, -1})
                    if ((dy || sy > 0) && (dx || sx > 0)) offsets.emplace_back(sx * dx, sy * dy);
    std::stable_sort(offsets.begin(), offsets.end(), [](auto a, auto b) {
        return std::abs(a.first) + 2 * std::abs(a.second) < std::abs(b.first) + 2 * std::abs(b.second);
    });
    int unplaced = 0;
    for (int kind : {1, 4, 3, 8, 15, 10}) {
        ElementList* list = model.FindElementList(kind);
        if (!list) continue;
        for (const auto& entry : *list) {
            auto* element = dynamic_cast<KaElement*>(entry.second);
            if (!element) continue;
            const LabelFlags& shown = element->GetLabelFlags();
            for (std::size_t i = 0; i < element->GetLabelTotal() && i < shown.size(); ++i) {
                PrimitiveText* label = element->GetLabel(i);
                if (!shown[i] || !label || label->GetText().empty()) continue;
                const RECT at = NormalizedRect(*label->GetRect());
                bool placed = false;
                for (const auto& [dx, dy] : offsets) {
                    const RECT moved = inflated(RECT{at.left + dx, at.top + dy, at.right + dx, at.bottom + dy}, 1);
                    if (std::any_of(taken.begin(), taken.end(), [&](const RECT& t) { return overlap(moved, t); }))
                        continue;
                    if (dx || dy) {
                        label->Offset(dx, dy, nullptr);
                        moves[{element->GetID(), i}] = POINT{dx, dy};
                    }
                    taken.push_back(moved);
                    placed = true;
                    break;
                }
                if (!placed) {
                    std::fprintf(stderr, "label \"%s\" finds no free place\n", label->GetText().c_str());
                    taken.push_back(at);
                    ++unplaced;
                }
            }
        }
    }
    return unplaced;
}

void ApplyLabelMoves(PowerSystem& model, const LabelMoves& moves) {
    for (const auto& [key, delta] : moves)
        if (auto* element = dynamic_cast<KaElement*>(model.GetElementById(key.first)))
            if (PrimitiveText* label = element->GetLabel(key.second)) label->Offset(delta.x, delta.y, nullptr);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s IEEE14CDF.txt OUTPUT.kq [--png PICTURE.png]\n", argv[0]);
        return 2;
    }
    std::string png;
    for (int i = 3; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--png") png = argv[i + 1];

    std::vector<CdfBus> buses;
    std::vector<CdfBranch> branches;
    if (!ReadCdf(argv[1], buses, branches)) {
        std::fprintf(stderr, "%s: not the 14-bus case in IEEE Common Data Format\n", argv[1]);
        return 1;
    }
    std::map<int, CdfBus> byNumber;
    for (const auto& b : buses) byNumber[b.number] = b;

    // the labels are measured in the program's fonts: the toolkit starts at once
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display (run under xvfb-run -a)\n");
        return 1;
    }
    wxInitAllImageHandlers();

    // the base case, solved once: the line currents the ratings come from, and the labels
    // with their solved values, laid out so that none covers another
    std::vector<double> ratings;
    LabelMoves moves;
    {
        Builder solved;
        std::vector<IKaElement*> lines;
        if (BuildNetwork(solved, byNumber, branches, {}, lines) != 0) return 1;
        analysis::InstallAnalyses();
        if (!solved.Model().Solve(nullptr, nullptr, 0)) {
            std::fprintf(stderr, "the base case does not solve\n");
            return 1;
        }
        for (IKaElement* line : lines) ratings.push_back(RatingFor(line->GetData()[KaLine::kLoadingCurrent]));
        if (LayOutLabels(solved.Model(), MeasureAndFindShapes(solved.Model()), moves) != 0) return 1;
    }
    Builder builder;
    PowerSystem& model = builder.Model();
    std::vector<IKaElement*> lines;
    const int problems = BuildNetwork(builder, byNumber, branches, ratings, lines);
    if (problems < 0) return 1;
    ApplyLabelMoves(model, moves);

    if (!png.empty()) {
        RECT extent{0, 0, 100, 100};
        model.GetExtent(&extent);
        wxBitmap bitmap(int(extent.right) + 40, int(extent.bottom) + 40, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        app::WxCanvas canvas(dc);
        canvas.SetBkMode(TRANSPARENT);
        model.Draw(&canvas);
        dc.SelectObject(wxNullBitmap);
        bitmap.ConvertToImage().SaveFile(png, wxBITMAP_TYPE_PNG);
    }
    wxEntryCleanup();

    if (problems) {
        std::fprintf(stderr, "%d element(s) not connected: no document written\n", problems);
        return 1;
    }
    try {
        Archive ar;
        model.Serialize(ar);
        const auto bytes = ar.TakeBuffer();
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the document cannot be written: %s\n", e.what());
        return 1;
    }
    std::printf("%s: 14 buses, 20 branches written\n", argv[2]);
    return 0;
}
