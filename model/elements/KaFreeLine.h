// Free annotation lines (class tag 13, list kind 13): in corridor mode a dashed polyline
// with one label (name and the flows the remote solver reports for the corridor), in
// arrowed mode a plain polyline with an open arrow head at its last node. A free line never
// attaches to a bus and is never overloaded.
#pragma once

#include "model/elements/KaLine.h"

namespace orv {

class KaFreeLine : public KaLine {
public:
    enum Mode { kArrowed = 0, kCorridor = 1 };

    // Placing at p (the first node); mode kCorridor (tool 13) or kArrowed (tool 14).
    KaFreeLine(PowerSystem* owner, int id, const POINT* p, int mode);
    // Loading (corridor mode until the record says otherwise).
    KaFreeLine();
    ~KaFreeLine() override;

    // ---- IKaElement ----
    // Corridor mode with values only: "<name> : <v0>/<v1>".
    void RefreshLabels(const double* values) override;
    // The name; label 0 shows it in corridor mode.
    void SetName(const std::string& name) override;
    void Serialize(Archive& ar) override;
    int GetClassType() override;
    bool EditProperties() override;
    // Never attaches.
    bool AutoConnect() override;

    // ---- KaElement ----
    // One label at p: shown in corridor mode, hidden in arrowed mode.
    void PlaceLabels(const POINT* p) override;
    bool IsOverloaded() override;
    void DrawShape(Canvas* dc) override;

    int GetMode() const { return m_mode; }
    bool IsCorridor() const { return m_mode == kCorridor; }

protected:
    std::int32_t m_mode = kCorridor;
};

}  // namespace orv
