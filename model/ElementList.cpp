/*
 * Keeps a map from id to element and one cursor into it that must stay valid through every change.
 * Inserting leaves a map's iterators intact, so only Remove and DeleteAll have to adjust the
 * cursor. Lookups leave it alone.
 */
#include "model/ElementList.h"

#include "model/elements/IKaElement.h"

namespace orv {

ElementList::~ElementList() {
    DeleteAll();
}

bool ElementList::MoveFirst() {
    m_cursor = m_elements.begin();
    return m_cursor != m_elements.end();
}

void ElementList::GetNext(int* more, int* id, IKaElement** element) {
    if (m_cursor == m_elements.end()) {
        if (more) *more = 0;
        if (id) *id = 0;
        if (element) *element = nullptr;
        return;
    }
    if (id) *id = m_cursor->first;
    if (element) *element = m_cursor->second;
    ++m_cursor;
    if (more) *more = m_cursor != m_elements.end() ? 1 : 0;
}

bool ElementList::Lookup(int id, IKaElement** element) const {
    auto it = m_elements.find(id);
    if (it == m_elements.end()) {
        if (element) *element = nullptr;
        return false;
    }
    if (element) *element = it->second;
    return true;
}

IKaElement* ElementList::Find(int id) const {
    auto it = m_elements.find(id);
    return it == m_elements.end() ? nullptr : it->second;
}

bool ElementList::Add(int id, IKaElement* element) {
    // On false the list has not taken the element over, so it stays with the caller.
    return m_elements.emplace(id, element).second;
}

void ElementList::Remove(int id) {
    auto it = m_elements.find(id);
    if (it == m_elements.end())
        return;
    // A walk whose cursor stands on the entry goes on with the next one.
    if (m_cursor == it)
        ++m_cursor;
    m_elements.erase(it);
}

void ElementList::DeleteAll() {
    m_cursor = m_elements.end();
    while (!m_elements.empty()) {
        // Fetched anew each round, because Delete may change the list and invalidate a kept
        // iterator.
        auto first = m_elements.begin();
        IKaElement* element = first->second;
        m_elements.erase(first);
        // An earlier Delete may have moved the cursor onto the entry just erased, so it is reset
        // before the next one runs.
        m_cursor = m_elements.end();
        if (element)
            element->Delete();
    }
    m_cursor = m_elements.end();
}

}  // namespace orv
