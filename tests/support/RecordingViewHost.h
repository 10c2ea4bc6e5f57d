// A view host for tests: records requests and repaints, answers requests from a script.
#pragma once

#include "model/IViewHost.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace orv::test {

class RecordingViewHost : public IViewHost {
public:
    struct RequestCall {
        std::uint32_t code;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };

    // One repaint call, in the order they came.
    struct Invalidation {
        bool whole;  // InvalidateAll
        RECT rect;   // window coordinates; zero for InvalidateAll
        bool erase;
        friend bool operator==(const Invalidation&, const Invalidation&) = default;
    };

    using Handler = std::function<std::intptr_t(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)>;

    std::intptr_t Request(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) override;
    void InvalidateRect(const RECT& rect, bool eraseBackground) override;
    void InvalidateAll(bool eraseBackground) override;
    void UpdateNow() override { ++m_updates; }
    POINT GetScrollPosition() const override { return m_scroll; }

    // ---- script ----
    void SetScrollPosition(POINT p) { m_scroll = p; }
    // Answers for one code, used one after the other; when they run out the default answer.
    void QueueAnswer(std::uint32_t code, std::intptr_t answer) { m_queued[code].push_back(answer); }
    void SetDefaultAnswer(std::uint32_t code, std::intptr_t answer) { m_defaults[code] = answer; }
    // Called for every request (after recording it) in place of the scripted answers, e.g.
    // to change the records a format request points at.
    void SetHandler(Handler handler) { m_handler = std::move(handler); }

    // ---- record ----
    const std::vector<RequestCall>& Requests() const { return m_requests; }
    std::vector<RequestCall> RequestsWithCode(std::uint32_t code) const;
    const std::vector<Invalidation>& Invalidations() const { return m_invalidations; }
    int WholeInvalidations() const;
    int Updates() const { return m_updates; }
    void ClearRecord();

private:
    POINT m_scroll{};
    std::map<std::uint32_t, std::deque<std::intptr_t>> m_queued;
    std::map<std::uint32_t, std::intptr_t> m_defaults;
    Handler m_handler;
    std::vector<RequestCall> m_requests;
    std::vector<Invalidation> m_invalidations;
    int m_updates = 0;
};

}  // namespace orv::test
