// A vendor of the accounting program's vendor list: names and contact data, an address, terms and
// vendor type, credit limit, tax identity and 1099 eligibility, balances; it can query its open
// bills and credits and prepare one bill payment. Setters follow the version-gated modify rule.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/Address.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/CompanyContact.h"

#include <cstdint>
#include <memory>
#include <string>

class BillPayment;
class DataExtensions;
class txnLinkedTransactions;

class PLIMBEX_API Vendor : public CompanyContact {
public:
    Vendor();
    ~Vendor() override;

    std::shared_ptr<DataExtensions> CustomFields() { return CustomFieldsOf(); }
    std::shared_ptr<DataExtensions> ApplicationFields() { return ApplicationFieldsOf(); }
    bool SaveDataExtensions(const std::string& ListOrTxnId) { return SaveDataExtensionsOf(ListOrTxnId); }

    bool EligibleFor1099() const { return eligibleFor1099_; }
    void EligibleFor1099(bool value);
    std::string VendorType() const { return vendorType_.FullName(); }
    void VendorType(const std::string& value);
    std::string Terms() const { return terms_.FullName(); }
    void Terms(const std::string& value);
    const std::string& NameOnCheck() const { return nameOnCheck_; }
    void NameOnCheck(const std::string& value);
    const std::string& Notes() const { return notes_; }
    void Notes(const std::string& value);
    const std::string& AppendNotes() const { return appendNotes_; }
    void AppendNotes(const std::string& value);
    qv::Currency CreditLimit() const { return creditLimit_; }
    void CreditLimit(qv::Currency value);
    const std::string& TaxId() const { return taxId_; }
    void TaxId(const std::string& value);
    qv::Currency Balance() const { return balance_; }
    void Balance(qv::Currency value);
    qv::Currency OpeningBalance() const { return openingBalance_; }
    void OpeningBalance(qv::Currency value);
    const qv::DateValue& OpeningBalanceDate() const { return openingBalanceDate_; }
    void OpeningBalanceDate(const qv::DateValue& value);
    std::shared_ptr<::Address> Address() { return address_; }

    // Takes every field of the other vendor, its key and state included, without the modify rule.
    void Copy(const Vendor& From);
    std::shared_ptr<Vendor> Clone() const;

    // Asks the accounting program for the vendor's open bills and credits (qbXML 2.0). A refused
    // query goes into Errors and leaves HaveOpenBillsAndCredits as it was.
    std::int32_t GetBillsAndCredits(const std::string& APAccount);
    bool HaveOpenBillsAndCredits() const { return haveOpenBillsAndCredits_; }
    // qbXML 2.0; 0x800406AC before GetBillsAndCredits has answered.
    std::shared_ptr<txnLinkedTransactions> OpenCredits() const;
    std::shared_ptr<txnLinkedTransactions> OpenBills() const;
    // The bill payment being prepared, its payee this vendor; made on first read.
    std::shared_ptr<BillPayment> Payment();
    // Hands the payment to the company's bill payments and starts a new one next time.
    std::int32_t AddPaymentForPosting();

    // Internal members of the collections.
    void SetName(const std::string& name);
    void SetIsActive(bool value) { isActive_ = value; }

    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void AfterLoad() override { address_->SetObjectState(pwObjectStateClean); }
    void Checks() override;
    void ReadDataExt(pugi::xml_node node) override;

private:
    void Gate(std::string& field, const std::string& value, std::int32_t minVersion);

    bool eligibleFor1099_ = false;
    pxListObjectRef vendorType_, terms_;
    std::string nameOnCheck_, notes_, appendNotes_, taxId_;
    qv::Currency creditLimit_, balance_, openingBalance_;
    qv::DateValue openingBalanceDate_;
    std::shared_ptr<::Address> address_;
    std::unique_ptr<xmlBldr> builder_;
    std::shared_ptr<txnLinkedTransactions> openBills_, openCredits_;
    bool haveOpenBillsAndCredits_ = false;
    std::shared_ptr<BillPayment> payment_;
};
