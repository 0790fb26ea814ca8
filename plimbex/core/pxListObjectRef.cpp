// A reference to an entry of another list, resolved on demand through the company's lists.
#include "plimbex/core/pxListObjectRef.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxList.h"
#include "plimbex/core/pxListObject.h"
#include "plimbex/core/xmlBldr.h"

#include <string_view>
#include <utility>

// Resolves a list reference to its object and carries the reference in and out of XML. Resolution
// goes by full name alone, so a reference that holds just a ListID resolves to null, although
// WriteXml prefers that ListID. Object holds what it finds weakly, and the ListID and full name
// setters drop it, so the next call looks it up afresh.
pxListObjectRef::pxListObjectRef(pwEnumListType list, std::string fullName, std::string listID)
    : listID_(std::move(listID)), fullName_(std::move(fullName)), list_(list) {}

std::shared_ptr<pxListObject> pxListObjectRef::Object() {
    if (fullName_.empty()) return nullptr;
    // lock() yields null once the object's owners have released it, and the lookup below then runs
    // again.
    if (auto kept = resolved_.lock()) return kept;
    std::shared_ptr<pxList> list = modQBObjLib::CompanyList(list_);
    std::shared_ptr<pxListObject> found =
        list->ItemExists(std::string_view(fullName_)) ? list->Item(std::string_view(fullName_)) : list->GetByFullName(fullName_);
    resolved_ = found;
    return found;
}

void pxListObjectRef::SetListID(std::string listID) {
    listID_ = std::move(listID);
    resolved_.reset();
}

void pxListObjectRef::SetFullName(std::string fullName) {
    fullName_ = std::move(fullName);
    resolved_.reset();
}

void pxListObjectRef::LoadFromDom(pugi::xml_node node) {
    // A ListID or FullName child that is absent leaves the value held before.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = modQBObjLib::detail::BaseName(child);
        if (name == "ListID") {
            listID_ = modQBObjLib::detail::NodeText(child);
        } else if (name == "FullName") {
            fullName_ = modQBObjLib::detail::NodeText(child);
        }
    }
}

void pxListObjectRef::WriteXml(xmlBldr& builder, std::string& Tag) const {
    // A list whose key is Customer gives CustomerRef. The caller gets the tag back even when both
    // names are empty and nothing is written.
    if (Tag.empty()) Tag = modQBObjLib::EnumTable(pweListType)->ItemByCode(list_)->CollectionKey() + "Ref";
    if (!listID_.empty()) {
        builder.OpenAggregateOnly(Tag);
        builder.CreateElement("ListID", listID_);
        builder.EndAggregate(Tag);
    } else if (!fullName_.empty()) {
        builder.OpenAggregateOnly(Tag);
        builder.CreateElement("FullName", fullName_);
        builder.EndAggregate(Tag);
    }
}
