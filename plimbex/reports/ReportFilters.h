// The choices that narrow a report request: accounts, entities, items and classes by type, ListID
// or full name, and transaction types. Written into the request by the report, read back from a
// saved request by the FromDom readers.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexExport.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// An ordered list of texts, each its own key, so a text is held at most once.
class PLIMBEX_API pxIdList {
public:
    void Clear() { items_.Clear(); }
    void Add(std::string_view ID) { items_.Add(std::string(ID), ID); }
    const std::string& Item(std::int32_t position) const { return items_.Item(position); }
    const std::string& Item(std::string_view key) const { return items_.Item(key); }
    std::int32_t Count() const { return items_.Count(); }
    void Remove(std::int32_t position) { items_.Remove(position); }
    void Remove(std::string_view key) { items_.Remove(key); }

private:
    plimbex::KeyedCollection<std::string> items_;
};

// ListIds, FullNames and WithChildren, shared by the class filter and the typed filters.
class PLIMBEX_API rptNameFilter {
public:
    virtual ~rptNameFilter() = default;
    pxIdList& ListIds();
    void SetListIds(std::shared_ptr<pxIdList> value) { listIds_ = std::move(value); }
    pxIdList& FullNames();
    void SetFullNames(std::shared_ptr<pxIdList> value) { fullNames_ = std::move(value); }
    bool WithChildren() const { return withChildren_; }
    void SetWithChildren(bool value) { withChildren_ = value; }

    void FromDom(const pugi::xml_node& obj);
    // Library-internal: empties both lists and clears WithChildren (and a type filter).
    virtual void Reset();

protected:
    // The type element of a typed filter read into TypeFilter; false for any other name.
    virtual bool ReadType(std::string_view /*name*/, const char* /*text*/) { return false; }

private:
    std::shared_ptr<pxIdList> listIds_;
    std::shared_ptr<pxIdList> fullNames_;
    bool withChildren_ = false;
};

// A name filter with a TypeFilter code from one enumeration table.
class PLIMBEX_API rptTypedFilter : public rptNameFilter {
public:
    std::int32_t TypeFilter() const { return typeFilter_; }
    void SetTypeFilter(std::int32_t value) { typeFilter_ = value; }
    void Reset() override;
    // Library-internal: the table of the type codes and the element that carries one.
    std::int32_t TypeTable() const { return table_; }
    const char* TypeElement() const { return typeElement_; }

protected:
    rptTypedFilter(std::int32_t table, const char* typeElement) : table_(table), typeElement_(typeElement) {}
    bool ReadType(std::string_view name, const char* text) override;

private:
    std::int32_t typeFilter_ = 0;
    std::int32_t table_;
    const char* typeElement_;
};

class PLIMBEX_API rptAccountFilter : public rptTypedFilter {
public:
    rptAccountFilter();
};

class PLIMBEX_API rptEntityFilter : public rptTypedFilter {
public:
    rptEntityFilter();
};

class PLIMBEX_API rptItemFilter : public rptTypedFilter {
public:
    rptItemFilter();
};

class PLIMBEX_API rptClassFilter : public rptNameFilter {};

// Transaction-type codes in order; a code may appear more than once.
class PLIMBEX_API rptTxnTypeFilter {
public:
    void Clear() { items_.Clear(); }
    void Add(std::int32_t TxnType) { items_.Add(TxnType); }
    std::int32_t Item(std::int32_t position) const { return items_.Item(position); }
    std::int32_t Count() const { return items_.Count(); }
    void Remove(std::int32_t position) { items_.Remove(position); }
    void FromDom(const pugi::xml_node& obj);

private:
    plimbex::KeyedCollection<std::int32_t> items_;
};

class PLIMBEX_API rptFilters {
public:
    rptAccountFilter& AccountFilter();
    void SetAccountFilter(std::shared_ptr<rptAccountFilter> value) { account_ = std::move(value); }
    rptEntityFilter& EntityFilter();
    void SetEntityFilter(std::shared_ptr<rptEntityFilter> value) { entity_ = std::move(value); }
    rptItemFilter& ItemFilter();
    void SetItemFilter(std::shared_ptr<rptItemFilter> value) { item_ = std::move(value); }
    rptTxnTypeFilter& TxnTypes();
    void SetTxnTypes(std::shared_ptr<rptTxnTypeFilter> value) { txnTypes_ = std::move(value); }
    rptClassFilter& ClassFilter();
    void SetClassFilter(std::shared_ptr<rptClassFilter> value) { class_ = std::move(value); }
    // Resets the five filters in place; the filter objects stay the same.
    void Clear();

private:
    std::shared_ptr<rptAccountFilter> account_;
    std::shared_ptr<rptEntityFilter> entity_;
    std::shared_ptr<rptItemFilter> item_;
    std::shared_ptr<rptTxnTypeFilter> txnTypes_;
    std::shared_ptr<rptClassFilter> class_;
};
