// The registry of the graph windows and designers opened for one document. The graph
// library enters every window it creates and takes it out again when the window goes (its
// entry becomes null), so the registry only refers to live windows; the document releases
// those still open when it goes, before its model.
#pragma once

#include <cstddef>
#include <vector>

namespace orv::graph {

// What the registry holds: a window of the graph library.
class IGraphObject {
public:
    // Closes and frees the window.
    virtual void Release() = 0;

protected:
    virtual ~IGraphObject() = default;
};

class CReferenceManager {
public:
    CReferenceManager();
    // Releases every window still registered.
    virtual ~CReferenceManager();
    CReferenceManager(const CReferenceManager&) = delete;
    CReferenceManager& operator=(const CReferenceManager&) = delete;

    // ---- used by the graph library ----
    void Register(IGraphObject* object);
    // The object's entry becomes null (also while ReleaseAll runs).
    void Unregister(IGraphObject* object);

    // Releases every registered window once. Windows that unregister (or close others)
    // meanwhile are safe: the entries are taken out of the registry first.
    void ReleaseAll();

    // Entries, nulls included, and the live ones.
    std::size_t EntryCount() const { return m_entries.size(); }
    IGraphObject* Entry(std::size_t index) const { return index < m_entries.size() ? m_entries[index] : nullptr; }
    std::size_t LiveCount() const;

private:
    std::vector<IGraphObject*> m_entries;
    std::vector<IGraphObject*> m_releasing;  // the entries ReleaseAll is working through
};

}  // namespace orv::graph
