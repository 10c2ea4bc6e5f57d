/*
 * Plays the window side for a view under test: requests and repaints are logged, and a request
 * gets its answer from the handler, the code's queue, the code's default or 0, in that order.
 */
#include "tests/support/RecordingViewHost.h"

#include <algorithm>
#include <iterator>

namespace orv::test {

std::intptr_t RecordingViewHost::Request(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) {
    // Recorded before the handler runs, so requests it triggers itself are logged after this one.
    m_requests.push_back({code, wParam, lParam});
    if (m_handler)
        return m_handler(code, wParam, lParam);
    // Each queued answer serves one request. While a handler is set, the queue is not consumed.
    if (auto q = m_queued.find(code); q != m_queued.end() && !q->second.empty()) {
        const std::intptr_t answer = q->second.front();
        q->second.pop_front();
        return answer;
    }
    if (auto d = m_defaults.find(code); d != m_defaults.end())
        return d->second;
    return 0;
}

void RecordingViewHost::InvalidateRect(const RECT& rect, bool eraseBackground) {
    m_invalidations.push_back({false, rect, eraseBackground});
}

void RecordingViewHost::InvalidateAll(bool eraseBackground) {
    m_invalidations.push_back({true, RECT{}, eraseBackground});
}

std::vector<RecordingViewHost::RequestCall> RecordingViewHost::RequestsWithCode(std::uint32_t code) const {
    std::vector<RequestCall> out;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(out),
                 [code](const RequestCall& r) { return r.code == code; });
    return out;
}

int RecordingViewHost::WholeInvalidations() const {
    return static_cast<int>(std::count_if(m_invalidations.begin(), m_invalidations.end(),
                                          [](const Invalidation& i) { return i.whole; }));
}

// Drops only the record; the handler, queued and default answers and scroll position stay in
// force.
void RecordingViewHost::ClearRecord() {
    m_requests.clear();
    m_invalidations.clear();
    m_updates = 0;
}

}  // namespace orv::test
