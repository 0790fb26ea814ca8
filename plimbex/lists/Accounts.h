// The company's chart of accounts: the list collection frame with its row of constants, plus
// members keyed by full name from the start, look-ups by account number or by the "number · name"
// display form, the query by account type, and the hierarchy rebuilt from one reply.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/Account.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxAccountTypeQuery.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class PLIMBEX_API Accounts : public plimbex::ListCollection, public pxAccountTypeQuery {
public:
    Accounts();

    // By position, by key, and when the key is not held by account number: a text key in the
    // form "1000 · Checking" looks for "Checking", else for the number 1000; any other text is
    // also tried as a number. None when nothing matches; a position out of range raises.
    using ListCollection::Item;
    std::shared_ptr<pxListObject> Item(std::string_view vntIndexKey) override;
    // The same; a key in the display form is handed back as its name part.
    std::shared_ptr<Account> Item(std::string& vntIndexKey);
    using ListCollection::ItemExists;
    bool ItemExists(std::string_view vntIndexKey) const override;

    // A new account, New and held under its full name; only on the master collection
    // (0x800403FD). A full name already held raises the keyed collection's error. Nothing is sent.
    std::shared_ptr<Account> Add(qbEnumAccountType AccountType = {}, const std::string& Name = {},
                                 const std::string& Parent = {}, const std::string& BankNumber = {},
                                 const std::string& Description = {}, bool IsActive = true,
                                 const std::string& Number = {}, qv::Currency OpeningBalance = {},
                                 const qv::DateValue& OpeningBalanceDate = ModConvertDtypes::NullDate());

    // The status queries: a refused query keeps the members; a read reply replaces them.
    std::int32_t GetAll(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    std::int32_t GetActive(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    // Found among the members by the rules of Item without a request; otherwise asked for by
    // full name (the name part of the display form).
    std::shared_ptr<pxListObject> GetByFullName(const std::string& sFullName) override;
    std::shared_ptr<pxListObject> GetByFullName(const std::string& sFullName, const std::string& sMDBPath);
    using ListCollection::GetByListID;
    // 0x800403EF for a type the enumeration lacks, before anything is sent.
    std::int32_t GetByAccountType(qbEnumAccountType AccountType, std::int32_t MaxReturned = 0,
                                  const std::string& sMDBPath = {}) override;

    // Internal: the keyed add. An account whose key is held in exactly that spelling is passed
    // over (0); otherwise it is stored and the new Count returned.
    std::int32_t AddAccount(const std::shared_ptr<pxListObject>& account);
    std::shared_ptr<pxListObject> AddObject(std::shared_ptr<pxListObject> object) override;

protected:
    std::string ResponseField() const override { return "QuickBooks response: "; }
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret) override;
    // The members in reply order, each subaccount's parent named from the accounts of the same
    // reply (or, when its parent is not among them, from its own full name), children linked.
    void LoadReply(const pugi::xml_document& reply) override;

private:
    std::int32_t QueryStatus(std::int32_t MaxReturned, bool all, const std::string& sMDBPath);
    std::shared_ptr<pxListObject> ByNumber(std::string_view number) const;
};
