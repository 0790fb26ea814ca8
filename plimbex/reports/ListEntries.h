// Chosen fields of all entries of one list of the accounting program as plain texts, one row of
// values per entry, read out of the reply text without a business object per entry; and the
// older road that hands the entries out one at a time as customers.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/reports/EntryArrays.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class pxListObject;

class PLIMBEX_API ListEntries {
public:
    ListEntries();
    ~ListEntries();
    ListEntries(const ListEntries&) = delete;
    ListEntries& operator=(const ListEntries&) = delete;

    bool IncludeCustomFields() const { return includeCustomFields_; }
    void IncludeCustomFields(bool value) { includeCustomFields_ = value; }
    pwEnumListType ListType() const { return listType_; }
    // Stored as given; the queries check it.
    void ListType(pwEnumListType value) { listType_ = value; }
    // lowerBound is the index of the first element as the host's array has it; the queries read
    // positions 1 to the upper bound.
    std::vector<pwFields> Fields() const { return fields_.Codes(); }
    std::int32_t FieldsLowerBound() const { return fields_.LowerBound(); }
    void Fields(const std::vector<pwFields>& value, std::int32_t lowerBound = 1) { fields_ = FieldCodeArray(value, lowerBound); }
    std::int32_t Count() const { return count_; }
    FieldValueArray FieldValueStrings() const { return values_; }

    // The next entry of the last GetFirst read into a customer; null after the last.
    std::shared_ptr<pxListObject> GetNext();
    std::shared_ptr<pxListObject> GetFirst(std::int32_t MaxReturned = 0);
    // Fills FieldValueStrings and Count; always 0.
    std::int32_t GetByActiveStatus(qbEnumActiveStatus ActiveStatus, std::int32_t MaxReturned = 0);

private:
    void ParseResponse(std::string_view response);
    void GatherCustomFieldNames();

    bool includeCustomFields_ = false;
    std::int32_t count_ = 0;
    FieldValueArray values_;
    std::int32_t nextEntry_ = 0;
    // GetNext walks the entries of GetFirst under their own count, whatever GetByActiveStatus
    // read since.
    std::int32_t firstCount_ = 0;
    std::shared_ptr<pugi::xml_document> document_;
    std::vector<pugi::xml_node> entries_;
    pwEnumListType listType_ = static_cast<pwEnumListType>(0);
    FieldCodeArray fields_{{pwFldFullName}, 1};
    std::array<std::string, 7> customFieldNames_;
};
