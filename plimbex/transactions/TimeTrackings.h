// The company's collection of time entries: the transaction frame with the entries' row, their
// Add and their own queries. Entries have no lines, no paid status, no custom fields and no Void.
#pragma once

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/TimeTracking.h"
#include "plimbex/transactions/TxnCollectionOf.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PLIMBEX_API TimeTrackings : public plimbex::TxnCollectionOf<TimeTracking> {
public:
    TimeTrackings();

    // A New entry, appended without a key. A TxnDate that was not given becomes today (no time)
    // in the caller's variable. Every let is made, empty arguments too: names that resolve to
    // nothing leave their reference unset, an unknown wage item raises 0x800407DE and nothing is added.
    std::shared_ptr<TimeTracking> Add(std::int16_t DurationHours, std::int16_t DurationMinutes, const std::string& Entity,
                                      qv::DateValue& TxnDate, const std::string& Customer = {},
                                      const std::string& ServiceItem = {}, qv::Currency Rate = {},
                                      const std::string& Class = {}, const std::string& PayrollItemWage = {},
                                      const std::string& Notes = {}, bool IsBillable = false);
    std::shared_ptr<TimeTracking> Add(std::int16_t DurationHours = 0, std::int16_t DurationMinutes = 0,
                                      const std::string& Entity = {}) {
        qv::DateValue txnDate = ModConvertDtypes::NullDate();
        return Add(DurationHours, DurationMinutes, Entity, txnDate);
    }

    // The entries' own queries: no paid status, lines, linked transactions or custom fields.
    std::int32_t GetByDateMacro(qbEnumDateMacro DateMacro, bool UseModifiedDate = false, std::int32_t MaxReturned = 0,
                                const std::string& sMDBPath = {});
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, bool UseModifiedDate = false,
                               std::int32_t MaxReturned = 0, const std::string& sMDBPath = {});
    // Empties the members first; a never-dimensioned list returns 0x800403FB and WithChildren
    // with other than one name 0x80040640, both recorded in Errors with nothing sent.
    std::int32_t GetByEntity(const std::optional<std::vector<std::string>>& EntityList, bool WithChildren,
                             const std::string& sMDBPath = {});
    // The bare query: MaxReturned is taken and not written.
    std::int32_t GetAll(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {});
    // IncludeLineItems is taken and has no effect.
    std::int32_t GetBySingleEntity(const std::string& Entity, bool WithChildren, bool IncludeLineItems = true,
                                   const std::string& sMDBPath = {});

    // Members of the family this class does not have.
    void IncludeDataExtensions(bool) = delete;
    void IncludeLinkedTxns(bool) = delete;
    std::int32_t Void(const std::string&, bool) = delete;
    std::int32_t GetByEntityV(const std::any&) = delete;
    std::int32_t GetByAccount() = delete;
    std::int32_t GetByRefNumber() = delete;
    std::int32_t GetByRefNumberMatch() = delete;
    void GetMultiple() = delete;
    std::int32_t GetBySingleAccount() = delete;
};
