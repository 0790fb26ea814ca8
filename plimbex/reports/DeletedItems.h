// Which list entries and transactions were deleted in the accounting program, of one object
// type or all, optionally within a span of deletion dates.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

class pxErrors;
class xmlBldr;

class PLIMBEX_API DeletedItem {
public:
    std::int32_t DeletedObjectType() const { return deletedObjectType_; }
    const std::string& ListOrTxnId() const { return listOrTxnId_; }
    const qv::DateValue& TimeCreated() const { return timeCreated_; }
    const qv::DateValue& TimeDeleted() const { return timeDeleted_; }
    const std::string& FullNameOrRefNumber() const { return fullNameOrRefNumber_; }

    // Library-internal: reads one ListDeletedRet or TxnDeletedRet element.
    void ReadDeletedRet(const pugi::xml_node& element);

private:
    std::int32_t deletedObjectType_ = 0;
    std::string listOrTxnId_;
    qv::DateValue timeCreated_ = ModConvertDtypes::NullDate();
    qv::DateValue timeDeleted_ = ModConvertDtypes::NullDate();
    std::string fullNameOrRefNumber_;
};

class PLIMBEX_API DeletedItems {
public:
    DeletedItems();
    ~DeletedItems();
    DeletedItems(const DeletedItems&) = delete;
    DeletedItems& operator=(const DeletedItems&) = delete;

    pxErrors& Errors();
    bool ItemExists(std::int32_t position) const { return position >= 1 && position <= items_.Count(); }
    std::shared_ptr<DeletedItem> Item(std::int32_t position) const { return items_.Item(position); }
    std::int32_t Count() const { return items_.Count(); }
    void Clear() { items_.Clear(); }
    // ObjectType 0 asks for all types; returns the number of entries found.
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, std::int32_t ObjectType = 0);
    std::int32_t GetAll(std::int32_t ObjectType = 0);

    // Library-internal: true for a list type, false for a transaction type or 0; 0x80040406
    // for a type the query does not support.
    static bool IsListType(std::int32_t ObjectType);
    void ReadDeletedRs(const pugi::xml_node& response);

private:
    void WriteDateRange(const qv::DateValue& FromDate, const qv::DateValue& ToDate);

    plimbex::KeyedCollection<std::shared_ptr<DeletedItem>> items_;
    std::unique_ptr<xmlBldr> builder_;
    std::unique_ptr<pxErrors> errors_;
};
