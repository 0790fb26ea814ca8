// An account of the chart of accounts: its name and number, its type, its place in the account
// tree, its balances and what the accounting program reports about it. An account is added,
// never modified: every let but IsActive is refused once it is no longer New.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ListRecord.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"

#include <cstdint>
#include <memory>
#include <string>

class DataExtensions;
struct AccountFields;

class PLIMBEX_API Account : public ListRecord {
public:
    Account();
    // The account type as its code; 0 when the reply named none or a type the library does not know.
    qbEnumAccountType AccountType() const { return accountType_; }
    const std::string& Number() const { return number_; }
    const std::string& LastCheckNumber() const { return lastCheckNumber_; }
    const std::string& BankNumber() const { return bankNumber_; }
    const std::string& Description() const { return description_; }
    // This account alone, and with all its sub-accounts, as the reply gave them.
    qv::Currency Balance() const { return balance_; }
    qv::Currency TotalBalance() const { return totalBalance_; }
    qv::Currency OpeningBalance() const { return openingBalance_; }
    // The date in the user's short form; empty when there is none.
    std::string OpeningBalanceDate() const;
    const std::string& CashFlowClassification() const { return cashFlowClassification_; }
    const std::string& SpecialAccountType() const { return specialAccountType_; }
    std::int16_t TaxLineId() const { return taxLineId_; }
    const std::string& TaxLineName() const { return taxLineName_; }
    // The full name of the account's tax code (non-US company files).
    std::string CDNTaxCode() const { return cdnTaxCode_.FullName(); }
    // Always the parent's full name and Name, whatever full name a reply gave.
    std::string FullName() const override;
    // Number, " · " and Name; Name alone without a number.
    std::string NameWithNumber() const;
    // The full name when the company does not use account numbers; else each ancestor's
    // NameWithNumber joined by ":" (an ancestor the master list lacks gives its plain name).
    std::string FullNameWithNumber() const;
    // Balance plus every sub-account's balance, to any depth; a sub-account that cannot be
    // resolved raises error 91.
    qv::Currency RollUpBalances();
    // Owner type the account's, owner id the session's data-extension owner, at every get.
    std::shared_ptr<DataExtensions> ApplicationFields() { return ApplicationFieldsOf(); }
    // True when the commit of the application fields reported errors.
    bool SaveDataExtensions(const std::string& ListOrTxnId);

    // The lets: only while the account is New (0x800403EA "Field cannot be modified" otherwise).
    void AccountType(qbEnumAccountType value);
    void BankNumber(const std::string& value);
    void Description(const std::string& value);
    void Number(const std::string& value);
    void LastCheckNumber(const std::string& value);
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
    // The account as an "AccountRet" of a reply holds it.
    void WriteRetXml(xmlBldr& builder) override;
    // The full name of the account's currency.
    std::string CurrencyType() const { return currency_.FullName(); }

protected:
    void Checks() override;
    bool ReadField(pugi::xml_node field) override;
    void ReadDataExt(pugi::xml_node node) override;

private:
    friend struct ::AccountFields;
    // Name to Desc, as the add writer and the image share them.
    void WriteHead(xmlBldr& builder) const;
    // A positive opening balance, or the image's, is dated today when it has no date.
    void DateOpeningBalance();

    qbEnumAccountType accountType_ = static_cast<qbEnumAccountType>(0);
    std::string number_, lastCheckNumber_, bankNumber_, description_;
    qv::Currency balance_, totalBalance_, openingBalance_;
    qv::DateValue openingBalanceDate_;
    std::string cashFlowClassification_, specialAccountType_;
    std::int16_t taxLineId_ = 0;
    std::string taxLineName_;
    pxListObjectRef cdnTaxCode_{pwListTaxCodes};
    pxListObjectRef currency_{pwListCurrencies};
};
