// The transaction ids of all bills or all invoices of the company file as plain texts, read out
// of the reply text without a transaction object per entry.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/reports/EntryArrays.h"

#include <cstdint>
#include <string_view>
#include <vector>

class PLIMBEX_API TxnEntries {
public:
    qbEnumTxnType TxnType() const { return txnType_; }
    // Bills and invoices only: 0x80040B5E for another type, which leaves the type as it was.
    void TxnType(qbEnumTxnType value);
    // Copied without a check: a code other than the transaction id is refused by GetAll.
    // lowerBound is the index of the first element as the host's array has it.
    std::vector<pwFields> Fields() const { return fields_.Codes(); }
    std::int32_t FieldsLowerBound() const { return fields_.LowerBound(); }
    void Fields(const std::vector<pwFields>& value, std::int32_t lowerBound = 1) { fields_ = FieldCodeArray(value, lowerBound); }
    std::int32_t Count() const { return count_; }
    FieldValueArray FieldValueStrings() const { return values_; }

    // Fills FieldValueStrings and Count; always 0.
    std::int32_t GetAll(std::int32_t MaxReturned = 0);

    // Library-internal: the six references of the replies turned into their characters in one
    // pass; a text without "&" is returned as it is.
    static std::string Decode(std::string_view value);

private:
    void ParseResponse(std::string_view response);

    std::int32_t count_ = 0;
    FieldValueArray values_;
    qbEnumTxnType txnType_ = static_cast<qbEnumTxnType>(0);
    FieldCodeArray fields_{{pwFldTxnId}, 1};
};
