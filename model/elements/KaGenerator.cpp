/*
 * Models a source at the end of a lead: end 0 is the connection, end 1 the device end, and the
 * symbol rectangle hangs off end 1. RecalcBoundingRect turns the direction of the lead into
 * m_side, the side flag and m_rect, which drawing then relies on, so it has to run after the ends
 * change. The data block feeds the label, the remote command and the record. The list kind decides
 * whether active power is kept and shown, which lets other kinds share the code.
 */
#include "model/elements/KaGenerator.h"

#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaDeviceNumbers.h"
#include "platform/gdi/Canvas.h"
#include "platform/text/Format.h"

namespace orv {

namespace {

// Entries in the order the record stores them: Pgmax before Pgmin.
constexpr int kRecordOrder[KaGenerator::kDataCount] = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13};
// The lead runs on this far past the device end into the symbol.
constexpr int kLeadTip = 9;

}  // namespace

KaGenerator::KaGenerator(PowerSystem* owner, int id, const POINT* p, int listKind)
    : KaOneTerminal(owner, id, p, listKind) {
    // Other list kinds start with zero active power, and RefreshLabels holds it there.
    Init(p, listKind == kKindGenerator);
}

KaGenerator::KaGenerator() : KaGenerator(kKindGenerator) {}

KaGenerator::KaGenerator(int listKind) : KaOneTerminal(listKind) {
    const POINT origin{};
    // The label has to exist before Serialize, which ends with the label's record.
    AppendLabel(&origin, 1);
}

KaGenerator::~KaGenerator() = default;

void KaGenerator::Init(const POINT* p, bool isGenerator) {
    const POINT clicked = p ? *p : m_ends[0];
    // Starting from end 0 and changing one coordinate makes the lead exactly horizontal or
    // vertical, 20 units long. With a null p the x values compare equal and the lead runs down.
    m_ends[1] = m_ends[0];
    if (m_ends[0].x < clicked.x)
        m_ends[1].x = WrapSub(m_ends[0].x, 20);
    else if (m_ends[0].x > clicked.x)
        m_ends[1].x = WrapAdd(m_ends[0].x, 20);
    else
        m_ends[1].y = WrapAdd(m_ends[0].y, 20);

    m_data[kPg] = isGenerator ? 1.0 : 0.0;
    m_data[kQg] = 0.0;
    m_data[kQgMin] = -9999.0;
    m_data[kQgMax] = 9999.0;
    m_data[kPgMin] = 0.0;
    m_data[kPgMax] = 9999.0;
    m_data[6] = 9999.0;
    m_data[7] = 0.0;
    m_data[8] = 0.0;
    m_data[9] = 0.0;
    m_data[10] = 9999.0;
    m_data[11] = 9999.0;
    m_data[12] = 0.0;
    m_data[kPgenFactor] = 1.0;

    // The label is placed from m_rect, so the rectangle comes first. A device end at (100,120)
    // below its connection gives 85 to 115 by 125 to 155, and the label goes to (75,158).
    RecalcBoundingRect();
    const POINT labelAt{WrapSub(m_rect.left, 10), WrapAdd(m_rect.bottom, 3)};
    AppendLabel(&labelAt, 1)->SetText("Sg=1.0/0.0");
    ApplyLabelFonts();
}

void KaGenerator::RefreshLabels(const double* values) {
    if (values) {
        // Only the two generation values and the reactive limits are taken over, so values must
        // hold at least four doubles.
        for (int i = 0; i < 4; ++i)
            m_data[i] = values[i];
    }
    const bool generator = m_listKind == kKindGenerator;
    // The zero goes into the data block itself, not just into the text.
    if (!generator)
        m_data[kPg] = 0.0;
    PrimitiveText* label = GetLabel(0);
    if (label == nullptr)
        return;
    if (IsRemoteMode())
        label->SetText(generator ? Format("%.3g/%.3g", m_data[kPg], m_data[kQg])
                                 : Format("%.3g", m_data[kQg]));
    else
        label->SetText(generator ? Format("Sg=%.3g/%.3g", m_data[kPg], m_data[kQg])
                                 : Format("Q=%.3g", m_data[kQg]));
}

void KaGenerator::GetDataAndLabelFlags(double** data, LabelFlags** flags) {
    HandOutData(m_data, data, flags);
}

double* KaGenerator::GetData() {
    return m_data;
}

void KaGenerator::SendChangeCommand() {
    // Without a bus name no command is sent.
    if (const char* bus = CommandBusName())
        m_owner->PostRemoteCommand(Format("CHANGE GENERATOR=%s PG= %.4g", bus, m_data[kPg]));
}

void KaGenerator::Serialize(Archive& ar) {
    KaOneTerminal::Serialize(ar);
    if (ar.IsStoring()) {
        // Both directions walk the same table, so entry 5 comes before entry 4 when writing and
        // when reading.
        for (const int i : kRecordOrder)
            ar.WriteF64(m_data[i]);
    } else {
        for (const int i : kRecordOrder)
            m_data[i] = ar.ReadF64();
    }
    SerializeLabel(ar);
}

int KaGenerator::GetClassType() {
    return kKindGenerator;
}

void KaGenerator::RecalcBoundingRect() {
    m_side = m_ends[0].x >= m_ends[1].x ? 1 : 0;
    // Widening to 64 bits keeps the difference and its negation from overflowing at extreme
    // coordinates.
    std::int64_t rise = std::int64_t{m_ends[1].y} - m_ends[0].y;
    if (rise < 0)
        rise = -rise;
    std::int32_t left, top;
    // Ends (100,50) and (80,50) give m_side 1 and left = 80 - 35 = 45, so the symbol spans 45 to
    // 75 and leaves a gap of 5 to the device end.
    if (rise < 5) {
        // Lead runs horizontally: the symbol sits beside the device end.
        left = m_side ? WrapSub(m_ends[1].x, 35) : WrapAdd(m_ends[1].x, 5);
        top = WrapSub(m_ends[1].y, 15);
        SetSideFlag(1);
    } else {
        left = WrapSub(m_ends[1].x, 15);
        top = WrapAdd(m_ends[1].y, 5);
        // Here the symbol is centred on the device end's x and starts 5 units below it.
        SetSideFlag(0);
    }
    m_rect = RECT{left, top, WrapAdd(left, kSymbolSize), WrapAdd(top, kSymbolSize)};
}

void KaGenerator::DrawShape(Canvas* dc) {
    if (dc == nullptr)
        return;
    POINT tip = m_ends[1];
    // The symbol rectangle starts 5 units past the device end, so a tip of 9 reaches 4 units
    // inside it.
    if (m_sideFlag)
        tip.x = m_side ? WrapSub(tip.x, kLeadTip) : WrapAdd(tip.x, kLeadTip);
    else
        tip.y = WrapAdd(tip.y, kLeadTip);
    dc->MoveTo(m_ends[0]);
    dc->LineTo(m_ends[1]);
    dc->LineTo(tip);

    COLORREF previous;
    if (m_selected) {
        DrawEndSquares(dc);
        previous = dc->SetTextColor(kSelectedColor);
    } else {
        previous = dc->SetTextColor(m_lineColor);
    }
    // The text colour is set before this call for the letters and put back after it.
    DrawSymbol(dc);
    dc->SetTextColor(previous);
}

void KaGenerator::DrawSymbol(Canvas* dc) {
    dc->Ellipse(m_rect);
    DrawLetters(dc, "G");
}

void KaGenerator::DrawLetters(Canvas* dc, const char* letters) {
    LOGFONT previousFont{};
    // The flag makes sure the old font is restored only when one was replaced.
    const bool fontSelected = m_owner != nullptr && m_owner->GetLabelFont() != nullptr;
    if (fontSelected)
        previousFont = dc->SelectFont(*m_owner->GetLabelFont());
    const unsigned previousAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);
    const SIZE extent = dc->GetTextExtent(letters);
    const std::int32_t x = HalfSum(m_rect.left, m_rect.right);
    // A rectangle from 125 to 155 and text 16 high give (280 - 16) / 2 = 132, leaving 7 units
    // above and below.
    const std::int32_t y = static_cast<std::int32_t>(
        (std::int64_t{m_rect.top} + m_rect.bottom - extent.cy) / 2);
    dc->TextOut(x, y, letters);
    dc->SetTextAlign(previousAlign);
    if (fontSelected)
        dc->SelectFont(previousFont);
}

}  // namespace orv
