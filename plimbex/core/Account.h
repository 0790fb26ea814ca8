// An account of the chart of accounts as the core reads it: the common list fields, the account
// type and number, and what the account list needs to make one (the New-only lets and the add
// writer). The full account record is built with its own subsystem.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ListRecord.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"

#include <string>

class PLIMBEX_API Account : public ListRecord {
public:
    Account();
    // The account type as its code; 0 when the reply named none or a type the library does not know.
    qbEnumAccountType AccountType() const { return accountType_; }
    const std::string& Number() const { return number_; }
    const std::string& BankNumber() const { return bankNumber_; }
    const std::string& Description() const { return description_; }
    qv::Currency OpeningBalance() const { return openingBalance_; }
    const qv::DateValue& OpeningBalanceDate() const { return openingBalanceDate_; }
    // Number, " · " and Name; Name alone without a number.
    std::string NameWithNumber() const;

    // The lets: only while the account is New (0x800403EA "Field cannot be modified" otherwise).
    void AccountType(qbEnumAccountType value);
    void BankNumber(const std::string& value);
    void Description(const std::string& value);
    void Number(const std::string& value);
    void OpeningBalance(qv::Currency value);
    // Given as text, kept as the date it denotes.
    void OpeningBalanceDate(const std::string& value);
    // Changes no state.
    void IsActive(bool value) { isActive_ = value; }
    using ListEntity::IsActive;

    // Internal members of the account list.
    void SetName(const std::string& value) { name_ = value; }
    pxListObjectRef& ParentRef() { return parent_; }

    void WriteAddXml(xmlBldr& builder) override;
    // The full name of the account's currency.
    std::string CurrencyType() const { return currency_.FullName(); }

protected:
    void Checks() override;
    void ResetOnLoad() override;
    bool ReadField(pugi::xml_node field) override;

private:
    qbEnumAccountType accountType_ = static_cast<qbEnumAccountType>(0);
    std::string number_, bankNumber_, description_;
    qv::Currency openingBalance_;
    qv::DateValue openingBalanceDate_;
    pxListObjectRef currency_{pwListCurrencies};
};
