// One sales-tax payment check: drawn on a bank account to a tax agency, one line per sales-tax
// item paid, and its amount in words for printing. Read-only: checks come only from queries, every
// let of a transaction field is refused on them, and nothing writes a check back.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/Address.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/transactions/TxnEntity.h"
#include "plimbex/transactions/salesTaxCheckLine.h"

#include <memory>
#include <string>

struct SalesTaxPaymentCheckFields;

class PLIMBEX_API SalesTaxPaymentCheck : public TxnEntity {
public:
    SalesTaxPaymentCheck();

    // The lets store only while New (0x800403EA, source "SalesTaxPaymentCheck"); the two names
    // are taken as given, without a look-up.
    void TxnDate(const qv::DateValue& value);
    using TxnEntity::TxnDate;
    bool IsToBePrinted() const { return isToBePrinted_; }
    void IsToBePrinted(bool value);
    std::string Account() const { return account_.FullName(); }
    void Account(const std::string& value);
    std::string PayeeEntity() const { return payee_.FullName(); }
    void PayeeEntity(const std::string& value);
    std::shared_ptr<::Address> Address() const { return address_; }
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value);
    // The amount for the check face (error 5 below 0 and from 2,100,000,000 on).
    std::string AmountAsString() const;
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    // The lines; a check read without them is read again first, through the company's collection.
    std::shared_ptr<salesTaxCheckLines> Lines();
    // No checks: true while Errors is empty.
    bool Validate() override;

    // pxBase: nothing to add or show; the modify is refused ("ModRq not supported").
    std::int32_t XMLInsert(xmlBldr&) override { return 0; }
    std::int32_t XMLQueryRs(xmlBldr&) override { return 0; }
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    bool LinesDirty() override { return false; }

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void BeginLoad() override;
    void WriteBody(xmlBldr&, bool) override {}
    void WriteRetFields(xmlBldr&) override {}

private:
    friend struct ::SalesTaxPaymentCheckFields;
    // The only-while-new step, without the reload of a check read without lines: a refused let
    // sends nothing.
    void RequireNew() const;

    pxListObjectRef payee_{pwListEntity}, account_{pwListAccounts};
    std::shared_ptr<::Address> address_;
    std::string refNumber_, memo_;
    qv::Currency amount_;
    bool isToBePrinted_ = false;
    std::shared_ptr<salesTaxCheckLines> lines_;
};
