/*
 * Builds the networks that the document tests save and load, and offers views of a model as bytes,
 * as offsets and as a flat element list. The large network gives stored fields distinct values, so
 * that a lost or swapped field shows; the small one serves as earlier content that a load has to
 * replace. DocumentOf produces the real bytes, while MapDocument recomputes the position of each
 * record by serializing the elements one at a time. The map and the element list walk the kinds in
 * the same fixed order, which has to match the order in which the model writes its lists.
 */
#include "EveryKindNetwork.h"

#include "model/Archive.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaFreeText.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaShunt.h"
#include "model/elements/KaVarCapacitorBank.h"
#include "tests/support/RecordingCanvas.h"

namespace orv::test {

void BuildEveryKindNetwork(PowerSystem& model) {
    model.SetLineColor(0x00336699);
    model.SetLineWidth(2);
    model.SetFontColor(0x00102030);
    model.SetPVOutputFile("/tmp/pv profile.txt");
    NetworkBuilder b(model);

    KaBus* slack = b.AddBus({100, 100}, 7, "North bus");
    KaBus* pv = b.AddBus({400, 100}, 0, nullptr, true, 120);
    KaBus* flat = b.AddBus({250, 400}, 0, nullptr, false, 160);

    auto* gen = b.AddDevice(slack, kKindGenerator);
    // Each pair is a data index and its value. Indexes not named keep what the builder gave them,
    // so they are compared as well but with less telling values.
    SetData(gen, {{0, 120.5}, {1, -3.25}, {2, -50}, {3, 75}, {4, 1.5}, {5, 300}, {6, 0.125},
                  {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 0.75}});
    auto* sync = b.AddDevice(pv, kKindSyncCompensator);
    SetData(sync, {{1, 12.5}, {2, -20}, {3, 40}});
    auto* svc = b.AddDevice(pv, kKindVarCompensator, NetworkBuilder::kRight);
    SetData(svc, {{1, -4.5}});
    auto* load = b.AddDevice(pv, kKindLoad);
    SetData(load, {{0, 55.5}, {1, 12.25}, {2, 200}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 0.5},
                   {8, 0.25}, {9, 9}, {10, 10}});
    auto* shunt = b.AddDevice(flat, kKindShunt);
    SetData(shunt, {{0, 10}, {1, -2.5}});
    auto* cap = b.AddDevice(flat, kKindCapacitor);
    SetData(cap, {{1, 19}});
    auto* reactor = b.AddDevice(slack, kKindReactor);
    SetData(reactor, {{1, -50}});
    // One device here and one branch further down are out of service, so both values of the flag
    // go through the file.
    reactor->SetInService(false);
    auto* capBank = static_cast<KaVarCapacitorBank*>(b.AddDevice(flat, kKindVarCapacitorBank));
    // Each step is a count and a value. Three different steps in no sorted order show whether
    // their sequence is kept.
    capBank->GetSteps() = {{2, 10.0}, {3, 5.5}, {1, 2.25}};
    SetData(capBank, {{1, 20}});
    auto* reactorBank = static_cast<KaVarCapacitorBank*>(
        b.AddDevice(flat, kKindVarReactorBank, NetworkBuilder::kRight));
    // A step with a count of zero must be stored like any other and not be skipped as empty.
    reactorBank->GetSteps() = {{0, -4.0}};

    // The extra point gives the polyline a bend, so the stored nodes are more than the two ends.
    KaLine* line = b.AddBranch(kKindLine, slack, pv, {{250, 60}});
    SetData(line, {{2, 2}, {4, 0.01}, {5, 0.1}, {6, 0.02}, {7, 0.001}, {8, 800}, {9, 42.5},
                   {11, 1}, {16, 321.5}, {19, 50}, {20, 5}, {21, -49}, {22, -4}, {23, 900}});
    KaLine* fixed = b.AddBranch(kKindFixedTapTransformer, slack, flat);
    SetData(fixed, {{4, 0.002}, {5, 0.08}, {8, 100}, {12, -30}, {13, 0.978}, {14, 110},
                    {15, 10.5}, {16, 1.0}});
    KaLine* regulating = b.AddBranch(kKindRegulatingTransformer, pv, flat);
    SetData(regulating, {{3, 2}, {4, 0.003}, {5, 0.09}, {8, 150}, {9, 1.5}, {10, 1}, {11, 1},
                         {12, 5}, {13, 1.05}, {14, 115}, {15, 11}, {16, 17}, {17, 100},
                         {18, 120}, {24, 24.5}, {25, 25.5}});
    regulating->SetInService(false);

    b.AddFreeLine(kKindFreeLine, {{600, 100}, {700, 150}, {650, 250}});
    b.AddFreeLine(kKindArrowedLine, {{600, 300}, {700, 300}});
    KaFreeText* text = b.AddFreeText({50, 500});
    // The bytes above 0x7F must pass through unchanged. A hex escape runs on as long as hex digits
    // follow, so the space after \xB1 is needed to keep the 5 out of it.
    text->SetName("Notes: \xE9t\xE9 \xB1 5%");

    // States that the file keeps.
    SetData(slack, {{0, 230}, {1, 1.04}, {2, 0}, {3, 1.05}, {4, 0}, {5, 0.9}, {6, 1.1}, {7, 3},
                    {8, static_cast<double>(pv->GetID())}, {9, 37}});
    SetData(pv, {{0, 110}, {1, 0.99}, {2, -5.5}, {3, 1.01}, {4, 2}});
    gen->SetSelected(true);
    RecordingCanvas canvas;
    PrimitiveText* name = line->GetLabel(0);
    // The label has to be measured first, since the hit point is computed from its rectangle. This
    // also clears the label's dirty flag, the single byte by which a saved and a reloaded document
    // differ.
    name->RecalcExtent(&canvas);
    const RECT* r = name->GetRect();
    // The middle of the rectangle lies inside the label whatever size the canvas measured.
    const POINT onLabel{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
    line->HitTest(&onLabel);  // selects the line's name label
    static_cast<KaElement*>(load)->SetUserFlag(0);
    model.SetBackgroundColor(0x00E0F0FF);
}

void BuildSmallNetwork(PowerSystem& model) {
    NetworkBuilder b(model);
    // The names and the numbers 900 and 901 do not occur in the large network, so anything left
    // over after a load would stand out.
    KaBus* a = b.AddBus({100, 700}, 900, "Keep A");
    KaBus* c = b.AddBus({300, 700}, 901, "Keep B");
    b.AddBranch(kKindLine, a, c);
    b.AddDevice(c, kKindLoad);
}

std::vector<std::uint8_t> DocumentOf(PowerSystem& model) {
    Archive ar;
    // Serialize writes into the archive's memory buffer, so no file is involved.
    model.Serialize(ar);
    return ar.TakeBuffer();
}

DocumentMap MapDocument(PowerSystem& model) {
    DocumentMap map;
    Archive header;
    header.WriteString(model.GetPVOutputFile());
    model.SerializeLogFont(header);
    // The first 48 bytes have a fixed size; the path and the font vary and are measured by writing
    // them. With an empty path and Arial this is 48 + 1 + 34 = 83.
    map.listsStart = 48 + header.GetBuffer().size();
    std::size_t at = map.listsStart;
    // This is the writing order and not a numeric one. A list moved in the file has to be moved
    // here and in ElementsOf too.
    for (int kind : {1, 10, 4, 5, 6, 3, 7, 8, 9, 13, 15, 16}) {
        map.listCounts.push_back(at);
        at += 4;
        for (const auto& [id, e] : *model.FindElementList(kind)) {
            Archive record;
            e->Serialize(record);
            // The element's own Serialize leaves out the tag byte, so one is added. The stored
            // offset points at that tag, and the length covers tag and record.
            map.entries.push_back({static_cast<KaElement*>(e), at, 1 + record.GetBuffer().size()});
            at += 1 + record.GetBuffer().size();
        }
    }
    // For an empty model this is 83 + 12 * 4 = 131, the size of the whole file.
    map.size = at;
    return map;
}

// Returns an empty string for equal buffers, so a failed test prints one short position instead of
// two whole documents. For {1, 2} and {1, 3} it gives "byte 1: 2 vs 3".
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " vs " + std::to_string(b[i]);
    }
    // Reached only when the shorter buffer is a prefix of the longer one.
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    return {};
}

std::vector<KaElement*> ElementsOf(PowerSystem& model) {
    std::vector<KaElement*> out;
    // Same order as in MapDocument, so index i here and entry i of the map refer to the same
    // element.
    for (int kind : {1, 10, 4, 5, 6, 3, 7, 8, 9, 13, 15, 16}) {
        for (const auto& [id, e] : *model.FindElementList(kind))
            out.push_back(static_cast<KaElement*>(e));
    }
    return out;
}

}  // namespace orv::test
