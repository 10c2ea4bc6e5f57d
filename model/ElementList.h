// The elements of one list kind, keyed by element id, in ascending id order, with one
// built-in cursor. The list owns its elements.
//
// Walking idiom of the cursor:  if (list.MoveFirst()) do { list.GetNext(&more, &id, &e); ... }
// while (more);  The cursor is shared by every such walk, so the model's own walks (drawing,
// searches, extent, broadcasts, destruction) use local iterators (begin/end) instead.
#pragma once

#include <cstddef>
#include <map>

namespace orv {

class Archive;
class IKaElement;
class PowerSystem;

class ElementList {
public:
    using Map = std::map<int, IKaElement*>;
    using const_iterator = Map::const_iterator;

    ElementList() = default;
    // Deletes every element in ascending id order.
    ~ElementList();
    ElementList(const ElementList&) = delete;
    ElementList& operator=(const ElementList&) = delete;

    // Cursor to the first element; true when the list is not empty.
    bool MoveFirst();
    // Hands out the id and element under the cursor and moves on; *more = 1 when an element
    // was handed out and it was not the last one, else 0. Past the end: id 0, no element.
    void GetNext(int* more, int* id, IKaElement** element);

    // The element with the id; false and null when absent.
    bool Lookup(int id, IKaElement** element) const;
    IKaElement* Find(int id) const;
    // Inserts; an id already present keeps its element and the new one is not stored (false).
    bool Add(int id, IKaElement* element);
    // Removes the entry; the element is not deleted.
    void Remove(int id);
    int GetCount() const { return static_cast<int>(m_elements.size()); }
    bool IsEmpty() const { return m_elements.empty(); }

    // Takes the elements out one by one in ascending id order and deletes each after it has
    // left the list, so an element being deleted is no longer found by id while the others
    // still are.
    void DeleteAll();

    // The list record of the document file. The model passes itself for creating the
    // elements by class tag when reading.
    void Serialize(Archive& ar, PowerSystem& model);

    // Local iteration in ascending id order (does not touch the cursor).
    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }
    // First entry with an id above the given one.
    const_iterator UpperBound(int id) const { return m_elements.upper_bound(id); }

private:
    Map m_elements;
    Map::iterator m_cursor = m_elements.end();
};

}  // namespace orv
