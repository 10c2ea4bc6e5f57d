/*
 * Keeps one pointer per registered object and releases those left at destruction. Unregister
 * writes null where it finds the object and erases nothing, both in the registry and in the batch
 * being released, so positions hold while a Release call comes back into this class. Register
 * sweeps the nulls out later.
 */
#include "platform/graph/core/ReferenceManager.h"

#include <algorithm>

namespace orv::graph {

namespace {
// Serves as the initial capacity and as the size from which Register sweeps out nulls; it is no
// upper limit on live entries.
constexpr std::size_t kReserved = 100;
}

CReferenceManager::CReferenceManager() { m_entries.reserve(kReserved); }

CReferenceManager::~CReferenceManager() { ReleaseAll(); }

void CReferenceManager::Register(IGraphObject* object) {
    if (!object) return;
    if (std::find(m_entries.begin(), m_entries.end(), object) != m_entries.end()) return;
    // entries of closed windows are dropped as new ones come, so the array stays short
    if (m_entries.size() >= kReserved)
        m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), nullptr), m_entries.end());
    m_entries.push_back(object);
}

void CReferenceManager::Unregister(IGraphObject* object) {
    if (!object) return;
    std::replace(m_entries.begin(), m_entries.end(), object, static_cast<IGraphObject*>(nullptr));
    std::replace(m_releasing.begin(), m_releasing.end(), object, static_cast<IGraphObject*>(nullptr));
}

void CReferenceManager::ReleaseAll() {
    // windows registered while this runs are released as well
    while (!m_entries.empty()) {
        std::vector<IGraphObject*> batch;
        batch.swap(m_entries);
        m_releasing = batch;
        for (std::size_t i = 0; i < m_releasing.size(); ++i) {
            IGraphObject* object = m_releasing[i];
            if (!object) continue;
            // Nulled before the call, so the batch keeps no pointer to an object that Release may
            // have freed.
            m_releasing[i] = nullptr;
            object->Release();
        }
        m_releasing.clear();
    }
    m_entries.shrink_to_fit();
}

std::size_t CReferenceManager::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const IGraphObject* o) { return o != nullptr; }));
}

}  // namespace orv::graph
