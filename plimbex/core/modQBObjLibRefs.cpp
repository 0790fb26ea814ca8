// The library module's list-reference routines: finding a list type's company list, writing
// references into requests, resolving them and linking list objects to their parents.
#include "plimbex/core/modQBObjLib.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/Lists.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxList.h"
#include "plimbex/core/pxListObject.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/core/pxListObjectRefs.h"
#include "plimbex/core/xmlBldr.h"


#include <mutex>
#include <utility>

namespace modQBObjLib {

namespace {

// Guards installedSource, which one thread may replace while another is copying it.
std::mutex sourceMutex;
CompanyListsSource installedSource;

[[noreturn]] void raiseNoCompany() {
    throw plimbex::ComError(0x800403E8, "Plimbex", "QBConnect has not been called, or it failed");
}

// An installed source takes the place of the session's company. If it returns null the call
// raises; it does not fall back to the session, which is asked only when no source is installed.
Lists& companyLists() {
    CompanyListsSource source;
    {
        // The lock covers the copy alone. The source runs after the release, because std::mutex is
        // not recursive and a source that calls SetCompanyListsSource would otherwise lock it
        // twice.
        std::lock_guard<std::mutex> lock(sourceMutex);
        source = installedSource;
    }
    Lists* lists = nullptr;
    if (source) {
        lists = source();
    } else if (const auto& company = plimbex::session().company) {
        lists = &company->Lists();
    }
    if (lists == nullptr) raiseNoCompany();
    return *lists;
}

std::shared_ptr<pxListObject> heldOrQueried(pxList& list, const std::string& fullName) {
    if (list.ItemExists(std::string_view(fullName))) return list.Item(std::string_view(fullName));
    return list.GetByFullName(fullName);
}

}  // namespace

void SetCompanyListsSource(CompanyListsSource source) {
    std::lock_guard<std::mutex> lock(sourceMutex);
    installedSource = std::move(source);
}

// ListType is a code from kListType, not a row position in that table.
std::shared_ptr<pxList> CompanyList(std::int32_t ListType) {
    const std::string key = EnumTable(pweListType)->ItemByCode(ListType)->CollectionKey();
    return companyLists().Item(std::string_view(key));
}

// A non-empty FullName wins over ListID. Force with an empty name writes an empty FullName
// element, even when a ListID is set. Without Force, a reference with neither value writes
// nothing.
void WriteListRef(const pxListObjectRef& Ref, xmlBldr& Builder, std::string_view Tag, bool Force,
                  qv::Currency MinVersion) {
    if (plimbex::session().qbXMLVersionNumber < MinVersion) return;
    if (!Ref.FullName().empty() || Force) {
        Builder.OpenAggregateOnly(Tag);
        Builder.CreateElement("FullName", Ref.FullName());
        Builder.EndAggregate(Tag);
    } else if (!Ref.ListID().empty()) {
        Builder.OpenAggregateOnly(Tag);
        Builder.CreateElement("ListID", Ref.ListID());
        Builder.EndAggregate(Tag);
    }
}

// Tries the name among the held members, then the ListID, then a query by name. Only the last path
// stores the found ListID in Ref, so a later call can use it if the name is not held.
std::shared_ptr<pxListObject> ResolveListRef(pxListObjectRef& Ref) {
    std::shared_ptr<pxList> list = CompanyList(Ref.List());
    if (list->ItemExists(std::string_view(Ref.FullName()))) return list->Item(std::string_view(Ref.FullName()));
    if (!Ref.ListID().empty()) return list->GetByListID(Ref.ListID());
    std::shared_ptr<pxListObject> found = list->GetByFullName(Ref.FullName());
    if (found) Ref.SetListID(found->ListID());
    return found;
}

bool RefExists(pxListObjectRef& Ref) { return ResolveListRef(Ref) != nullptr; }

// A blank reference counts as valid and is not looked up.
bool RefIsValid(pxListObjectRef& Ref) {
    if (Ref.ListID().empty() && Ref.FullName().empty()) return true;
    return RefExists(Ref);
}

std::shared_ptr<pxListObject> FindListObject(const std::string& FullName, std::int32_t ListType) {
    return heldOrQueried(*CompanyList(ListType), FullName);
}

// Null has two meanings: Obj names no parent, or the parent was not found, in which case an error
// is added to Obj.
std::shared_ptr<pxListObject> GetParentObject(pxListObject& Obj, std::int32_t ListType) {
    const std::string parent = Obj.Parent();
    if (parent.empty()) return nullptr;
    std::shared_ptr<pxListObject> found = FindListObject(parent, ListType);
    if (!found) Obj.Errors()->Add(0x800403F2, "Parent", "Invalid parent specified");
    return found;
}

// Positions count from 1. A parent outside List is skipped without a query.
void LinkChildren(pxList& List) {
    const std::int32_t count = List.Count();
    for (std::int32_t position = 1; position <= count; ++position) {
        std::shared_ptr<pxListObject> member = List.Item(position);
        if (!member) continue;
        const std::string parent = member->Parent();
        if (parent.empty() || !List.ItemExists(std::string_view(parent))) continue;
        List.Item(std::string_view(parent))->Children()->Add(member->FullName(), List.ListType());
    }
}

// Links one object, where LinkChildren walks the whole list. Only ComError is absorbed; other
// exceptions reach the caller.
void LinkToParent(pxList& List, pxListObject& Obj) {
    const std::string parent = Obj.Parent();
    if (parent.empty()) return;
    try {
        // A list that answers a missing key with no member rather than an error.
        std::shared_ptr<pxListObject> held = List.Item(std::string_view(parent));
        if (held) held->Children()->Add(Obj.FullName(), List.ListType());
    } catch (const plimbex::ComError&) {
        // A parent the list does not hold, or a child already listed: nothing to link.
    }
}

}  // namespace modQBObjLib
