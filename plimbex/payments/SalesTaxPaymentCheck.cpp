// One sales-tax payment check read from a query reply, its lines and its amount in words.
#include "plimbex/payments/SalesTaxPaymentCheck.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/payments/SalesTaxPaymentChecks.h"
#include "plimbex/transactions/AmountWords.h"
#include "plimbex/transactions/TxnFields.h"

namespace {

// The company's collection, which reads a check again when its lines are asked for.
std::shared_ptr<plimbex::TxnCollection> companyChecks() {
    const auto& company = plimbex::session().company;
    return company ? SalesTaxPaymentChecks::FrameOf(company->SalesTaxPaymentChecks()) : nullptr;
}

// The frame's line mark carries "read without lines"; the check's own lines clear it.
const plimbex::TxnShape kSalesTaxPaymentCheck{"SalesTaxPaymentCheck", pwObjectTypeSalesTaxPaymentCheck,
                                              plimbex::ChangeGate::FixedAfterCreation, {}, false, false, true, false,
                                              false, &companyChecks, false};

}  // namespace

// The check's elements, copied once from its reply layout.
struct SalesTaxPaymentCheckFields : plimbex::TxnFieldTable<SalesTaxPaymentCheck> {
    static EntitySubRecord& address(E& e) { return *e.address_; }

    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"Amount", Conv::Amount, &E::amount_},
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"IsToBePrinted", Conv::Bool, &E::isToBePrinted_},
            R{"BankAccountRef", Conv::Ref, &E::account_},
            R{"PayeeEntityRef", Conv::Ref, &E::payee_},
            R{"Address", Conv::Sub, &address},
        };
        return reader;
    }
};

SalesTaxPaymentCheck::SalesTaxPaymentCheck()
    : TxnEntity(kSalesTaxPaymentCheck), address_(std::make_shared<::Address>()),
      lines_(std::make_shared<salesTaxCheckLines>()) {}

void SalesTaxPaymentCheck::RequireNew() const {
    pwEnumObjectState state = ObjectState();
    modQBObjLib::MarkDirtyNewOnly(state, true, "SalesTaxPaymentCheck");
}

void SalesTaxPaymentCheck::TxnDate(const qv::DateValue& value) {
    RequireNew();
    txnDate_ = value;
}

void SalesTaxPaymentCheck::IsToBePrinted(bool value) {
    RequireNew();
    isToBePrinted_ = value;
}

void SalesTaxPaymentCheck::Account(const std::string& value) {
    RequireNew();
    account_.SetFullName(value);
}

void SalesTaxPaymentCheck::PayeeEntity(const std::string& value) {
    RequireNew();
    payee_.SetFullName(value);
}

void SalesTaxPaymentCheck::RefNumber(const std::string& value) {
    RequireNew();
    refNumber_ = value;
}

void SalesTaxPaymentCheck::Amount(qv::Currency value) {
    RequireNew();
    amount_ = value;
}

void SalesTaxPaymentCheck::Memo(const std::string& value) {
    RequireNew();
    memo_ = value;
}

std::string SalesTaxPaymentCheck::AmountAsString() const { return plimbex::AmountInWords(amount_); }

std::shared_ptr<salesTaxCheckLines> SalesTaxPaymentCheck::Lines() {
    ReloadIfNeeded();
    return lines_;
}

bool SalesTaxPaymentCheck::Validate() { return Errors()->Count() == 0; }

std::int32_t SalesTaxPaymentCheck::XMLModify(xmlBldr&) {
    modQBObjLib::RaiseObjectError("SalesTaxPaymentCheck", "ModRq not supported");
}

void SalesTaxPaymentCheck::BeginLoad() { lines_->ClearForReading(); }

bool SalesTaxPaymentCheck::ReadElement(std::string_view name, pugi::xml_node element) {
    if (name == "SalesTaxPaymentCheckLineRet") {
        lines_->AddFromDom(element);
        LinesRead();
        return true;
    }
    return SalesTaxPaymentCheckFields::Reader().Read(*this, name, element);
}
