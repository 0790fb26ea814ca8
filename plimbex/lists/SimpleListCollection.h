// What the collections of the simple lists add to the list collection frame: their records made
// by class, and Add of a named, active record (in the trees, under a parent's full name).
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/modQBObjLib.h"

#include <memory>
#include <string>

template <class T>
class PLIMBEX_API SimpleListCollection : public plimbex::ListCollection {
protected:
    using ListCollection::ListCollection;

    // Only on the master collection (0x800403FD); a key already held raises 457 and adds nothing.
    // A parent the collection holds lists the new record among its children.
    std::shared_ptr<T> AddEntry(const std::string& Name, bool IsActive, const std::string& ParentFullName = {}) {
        CheckMaster();
        auto entry = std::make_shared<T>();
        entry->SetName(Name);
        entry->SetIsActive(IsActive);
        if (!ParentFullName.empty()) entry->SetParent(ParentFullName);
        AddMember(entry);
        modQBObjLib::LinkToParent(*this, *entry);
        return entry;
    }

    std::shared_ptr<pxListObject> NewMember(pugi::xml_node) override { return std::make_shared<T>(); }
};
