// The model's own IEEE Common Data Format writer: title card, bus cards, branch cards and
// the end markers, from the data held in the elements. The text is built in memory and the
// file replaced only when every card was written, so a failed export leaves any previous
// file of that name alone.
#include "model/PowerSystem.h"

#include "model/DocumentFile.h"
#include "model/INotifier.h"
#include "model/elements/IKaElement.h"
#include "platform/text/Format.h"

namespace orv {

namespace {

constexpr const char* kCardEnd = "\r\n";

void AppendCard(std::string& text, const std::string& card) {
    text += card;
    text += kCardEnd;
}

}  // namespace

bool PowerSystem::ExportCDF(const char* path) {
    if (m_buses.GetCount() < 2)
        return false;

    // The element that failed becomes the selected current element and the view is redrawn.
    auto fail = [this](IKaElement* element, const char* message) {
        if (element != nullptr) {
            if (m_currentElement != nullptr && m_currentElement != element)
                m_currentElement->SetSelected(false);
            element->SetSelected(true);
            m_currentElement = element;
            m_editState = kStateSelected;
            RepaintView();
        }
        Notify(message);
        return false;
    };

    std::string text;
    AppendCard(text, Format(" 00/00/00 %-20s %6.1f", "ORVESSA", kBaseMVA));
    AppendCard(text, "BUS DATA FOLLOWS");
    int swing = 0;
    std::string card;
    for (const auto& [id, bus] : m_buses) {
        card.clear();
        if (!bus->WriteCDFRecord(card, &swing))
            return fail(bus, "Selected bus is not connected appropriately!");
        AppendCard(text, card);
    }
    if (swing == 0)
        return fail(nullptr, "There is no swing bus in ZR model!\nThere must be at least one swing bus in ZR model!!!");

    AppendCard(text, "-999");
    AppendCard(text, "BRANCH DATA FOLLOWS");
    for (const auto& [id, line] : m_lines) {
        if (line->IsInService() == 0)
            continue;
        card.clear();
        if (!line->WriteCDFRecord(card, nullptr))
            return fail(line, "Selected line is not connected appropriately!");
        AppendCard(text, card);
    }
    AppendCard(text, "-999");
    AppendCard(text, "END OF DATA");

    std::string error;
    if (path == nullptr || !files::WriteFileReplacing(path, text, &error, kModelFileReplace)) {
        Notify(Format("The file %s cannot be written.\n%s", path ? path : "", error.c_str()));
        return false;
    }
    return true;
}

}  // namespace orv
