// EmfCanvas: a Canvas that records what is drawn as an enhanced metafile (the EMF format of
// picture files and of the clipboard), built with libUEMF.
//
// Objects and attributes are written when a drawing first needs them: a pen, brush or font
// that differs from the one last written becomes a create, select and delete of the
// previous one (null pens and brushes are the stock objects; the context's default pen and
// brush are created too, as players differ in the ones they start with); background mode and colour,
// text colour, text alignment and raster operation are written when they differ from what
// the player's context holds. Text is written as UTF-16 from Windows-1252, with the advance
// width of every character measured on the reference canvas. The header's bounds cover
// every primitive (text boxes and wide pens included), in the canvas's coordinates.
//
// Text is measured on the reference canvas (the metafile's attribute context), whose state
// the recording leaves as it found it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gdi/Canvas.h"

namespace orv {

// The device the metafile is made for (the header's reference device).
struct EmfReferenceDevice {
    SIZE pixels{1920, 1080};
    SIZE millimeters{508, 286};  // 96 pixels an inch
};

class EmfCanvas final : public Canvas {
public:
    explicit EmfCanvas(Canvas& reference, const EmfReferenceDevice& device = {});
    ~EmfCanvas() override;

    // Ends the recording and gives the whole metafile, header first and end record last;
    // empty when the recording ran out of memory. Drawing afterwards records nothing.
    std::vector<std::uint8_t> Finish();

    // Inclusive bounds of everything drawn so far; (0, 0, -1, -1) before anything is drawn.
    RECT Bounds() const;

protected:
    void DoLine(POINT from, POINT to) override;
    void DoPolyline(std::span<const POINT> points) override;
    void DoPolygon(std::span<const POINT> points) override;
    void DoRectangle(const RECT& box) override;
    void DoEllipse(const RECT& box) override;
    void DoArc(const RECT& box, POINT start, POINT end) override;
    void DoFillRect(const RECT& r, const Brush& brush) override;
    void DoTextOut(POINT reference, std::string_view text) override;
    SIZE DoGetTextExtent(const LOGFONT& font, std::string_view text) const override;
    TEXTMETRIC DoGetTextMetrics(const LOGFONT& font) const override;

private:
    struct Recorder;

    // Writes what the next drawing needs of the canvas's state.
    void SyncPen(const Pen& pen);
    void SyncBrush(const Brush& brush);
    void SyncFont(const LOGFONT& font);
    void SyncAttributes(bool text);
    // Adds the inclusive box to the bounds, widened by half the pen's width when stroked.
    void AddBounds(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   bool stroked);
    void AddPointBounds(std::span<const POINT> points, bool stroked);
    void ShapeWithPenAndBrush();

    Canvas& m_reference;
    EmfReferenceDevice m_device;
    std::unique_ptr<Recorder> m_recorder;
};

}  // namespace orv
