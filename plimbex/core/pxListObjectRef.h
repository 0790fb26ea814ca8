// A reference from a business object to an entry of another list, by ListID, full name or
// both, with the list it points into. It finds the referenced object on demand through the
// open company's lists.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <any>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>

class pxListObject;
class xmlBldr;

class PLIMBEX_API pxListObjectRef {
public:
    explicit pxListObjectRef(pwEnumListType list = static_cast<pwEnumListType>(0), std::string fullName = {},
                             std::string listID = {});

    const std::string& ListID() const { return listID_; }
    pwEnumListType List() const { return list_; }
    const std::string& FullName() const { return fullName_; }
    // The referenced object, looked up (and queried when the company list does not hold it)
    // on the first call that finds it, then kept. Null when FullName is empty or nothing is
    // found; a null result is not kept, so the next call tries again.
    std::shared_ptr<pxListObject> Object();
    void UserData(std::any value) { userData_ = std::move(value); }
    const std::any& UserData() const { return userData_; }

    // Library-internal members.
    void SetListID(std::string listID);        // forgets the resolved object
    void SetFullName(std::string fullName);    // forgets the resolved object
    void SetList(pwEnumListType list) { list_ = list; }
    // Reads the "ListID" and "FullName" children of an element such as CustomerRef; other
    // children are ignored and a resolved object is kept.
    void LoadFromDom(pugi::xml_node node);
    // Writes the reference as element Tag with a ListID child (preferred) or a FullName
    // child, or nothing when both are empty. An empty Tag becomes the list's key followed
    // by "Ref" and is handed back through Tag.
    void WriteXml(xmlBldr& builder, std::string& Tag) const;

private:
    std::string listID_;
    std::string fullName_;
    pwEnumListType list_;
    std::any userData_;
    // Weak: a parent and its children refer to each other, and the company list owns both.
    std::weak_ptr<pxListObject> resolved_;
};

// The object a reference names; none when it names nothing (an empty full name).
inline std::shared_ptr<pxListObject> namedObject(pxListObjectRef& ref) {
    return ref.FullName().empty() ? nullptr : ref.Object();
}
