// The report request's filters: written into the request and read back from a saved one.
#include "plimbex/reports/ReportFilters.h"

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/reports/ReportResults.h"

using plimbex::reports::BaseName;

namespace {

// Reads the filter elements of a saved request into filter objects and resets those objects in
// place. The accessors build a list or filter on first use, so they return a usable object even
// after a setter stored a null pointer. FromDom adds to what a filter already holds, so a fresh
// read needs Reset or Clear first. Typed filters join the shared reader through the virtual
// ReadType.
template <class T>
T& made(std::shared_ptr<T>& slot) {
    if (!slot) slot = std::make_shared<T>();
    return *slot;
}

}  // namespace

pxIdList& rptNameFilter::ListIds() { return made(listIds_); }
pxIdList& rptNameFilter::FullNames() { return made(fullNames_); }

// Empties the lists themselves rather than replacing them, so a list handed in through a setter is
// emptied for its other holders too.
void rptNameFilter::Reset() {
    FullNames().Clear();
    ListIds().Clear();
    withChildren_ = false;
}

void rptNameFilter::FromDom(const pugi::xml_node& obj) {
    for (pugi::xml_node child : obj.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = BaseName(child);
        const char* text = child.text().get();
        // A typed filter takes its own type element here; the class filter keeps the base
        // ReadType, which claims nothing.
        if (ReadType(name, text)) continue;
        if (name == "ListID") {
            ListIds().Add(text);
        } else if (name == "FullName") {
            FullNames().Add(text);
        } else if (name == "ListIDWithChildren") {
            // One flag covers both lists: a single WithChildren element marks the whole filter,
            // and no later element clears it.
            withChildren_ = true;
            ListIds().Add(text);
        } else if (name == "FullNameWithChildren") {
            withChildren_ = true;
            FullNames().Add(text);
        }
    }
}

void rptTypedFilter::Reset() {
    rptNameFilter::Reset();
    typeFilter_ = 0;
}

bool rptTypedFilter::ReadType(std::string_view name, const char* text) {
    if (name != typeElement_) return false;
    typeFilter_ = modQBObjLib::EnumCodeByKey(text, table_);
    return true;
}

// The element name is kept as a pointer, so it must outlive the filter, as these literals do.
rptAccountFilter::rptAccountFilter() : rptTypedFilter(pweReportAccountFilters, "AccountTypeFilter") {}
rptEntityFilter::rptEntityFilter() : rptTypedFilter(pweEntityType, "EntityTypeFilter") {}
rptItemFilter::rptItemFilter() : rptTypedFilter(pweItemType, "ItemTypeFilter") {}

// Codes are added without a key, so repeats stay and the order is that of the elements.
void rptTxnTypeFilter::FromDom(const pugi::xml_node& obj) {
    for (pugi::xml_node child : obj.children()) {
        if (child.type() == pugi::node_element && BaseName(child) == "TxnTypeFilter")
            items_.Add(modQBObjLib::EnumCodeByKey(child.text().get(), pweTxnType));
    }
}

rptAccountFilter& rptFilters::AccountFilter() { return made(account_); }
rptEntityFilter& rptFilters::EntityFilter() { return made(entity_); }
rptItemFilter& rptFilters::ItemFilter() { return made(item_); }
rptTxnTypeFilter& rptFilters::TxnTypes() { return made(txnTypes_); }
rptClassFilter& rptFilters::ClassFilter() { return made(class_); }

void rptFilters::Clear() {
    // Reset is virtual, so the typed filters also lose their type code.
    AccountFilter().Reset();
    EntityFilter().Reset();
    ItemFilter().Reset();
    ClassFilter().Reset();
    TxnTypes().Clear();
}
