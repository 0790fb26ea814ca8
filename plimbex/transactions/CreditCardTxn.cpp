// Credit card charges and credits: one transaction design told apart by its row.
#include "plimbex/transactions/CreditCardTxn.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/Company.h"
#include "plimbex/transactions/CreditCardCharges.h"
#include "plimbex/transactions/CreditCardCredits.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The card transaction's elements, copied once from its reply, request and image layouts.
struct CreditCardTxnFields : plimbex::TxnFieldTable<CreditCardTxn> {
    static EntitySubRecord& address(E& e) { return *e.Address(); }

    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"Amount", Conv::Amount, &E::amount_},
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"AccountRef", Conv::Ref, &E::account_},
            R{"PayeeEntityRef", Conv::Ref, &E::payee_},
            R{"Address", Conv::Sub, &address},
            R{"Tax1Total", Conv::Amount, &E::tax1Total_},
            R{"Tax2Total", Conv::Amount, &E::tax2Total_},
            R{"ExchangeRate", Conv::Single, &E::exchangeRate_},
        };
        return reader;
    }

    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    static bool tax1(const E& e) { return !plimbex::USEdition() && e.tax1Set_; }
    static bool tax2(const E& e) { return !plimbex::USEdition() && e.tax2Set_; }
    static bool vatInAdd(const E& e) { return e.row_.vatInAdd && plimbex::VATEdition(); }
    static bool vatInImage(const E& e) { return e.row_.vatInImage && plimbex::VATEdition(); }
    static void lines(E& e, xmlBldr& builder) {
        e.ExpenseLinesHeld()->WriteXml(builder, false, false);
        e.ItemLinesOf()->WriteXml(builder, false, false);
    }
    static void retLines(E& e, xmlBldr& builder) {
        e.ExpenseLinesHeld()->WriteXml(builder, true, false);
        e.ItemLinesOf()->WriteXml(builder, true, false);
    }

    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"AccountRef", Form::RefByName, &E::account_},
            W{"PayeeEntityRef", Form::RefByName, &E::payee_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &refNumberSet},
            W{"Memo", Form::Text, &E::memo_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
            W{"Tax1Total", Form::Amount, &E::tax1Total_, When::Always, {}, 0, &tax1},
            W{"Tax2Total", Form::Amount, &E::tax2Total_, When::Always, {}, 0, &tax2},
            W{"AmountIncludesVAT", Form::Bool10, &E::amountIncludesVAT_, When::Always, {}, 0, &vatInAdd},
        });
    }

    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"AccountRef", Form::RefByName, &E::account_},
            W{"PayeeEntityRef", Form::RefByName, &E::payee_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"Amount", Form::Amount, &E::amount_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"Memo", Form::Text, &E::memo_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &retLines},
        });
    }
};

namespace {

const plimbex::TxnShape kCharge{"CreditCardCharge", pwObjectTypeCreditCardCharge,
                                plimbex::ChangeGate::FixedAfterCreation, {}, false, false, true, false, true,
                                &plimbex::CompanyMaster<::CreditCardCharges, &::Company::CreditCardCharges>, false,
                                &plimbex::kFieldTableCalls<CreditCardTxnFields>};
const plimbex::TxnShape kCredit{"CreditCardCredit", pwObjectTypeCreditCardCredit,
                                plimbex::ChangeGate::FixedAfterCreation, {}, false, false, true, false, true,
                                &plimbex::CompanyMaster<::CreditCardCredits, &::Company::CreditCardCredits>, false,
                                &plimbex::kFieldTableCalls<CreditCardTxnFields>};
const plimbex::CardRow kChargeRow{true, false};
const plimbex::CardRow kCreditRow{false, true};
const plimbex::VendorShape kCardLines{false, false};

}  // namespace

CreditCardTxn::CreditCardTxn(const plimbex::TxnShape& shape, const plimbex::CardRow& row)
    : VendorTxnEntity(shape, kCardLines), row_(row), address_(std::make_shared<::Address>()) {}

CreditCardCharge::CreditCardCharge() : CreditCardTxn(kCharge, kChargeRow) {}

CreditCardCredit::CreditCardCredit() : CreditCardTxn(kCredit, kCreditRow) {}

void CreditCardTxn::Amount(qv::Currency value) {
    MarkDirty(true);
    amount_ = value;
}

std::int32_t CreditCardTxn::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError(Shape().className, "ModRq not supported"); }

void CreditCardTxn::AccountCheck() {
    // An account that does not resolve is no credit-card account either.
    auto account = std::dynamic_pointer_cast<::Account>(account_.FullName().empty() ? nullptr : account_.Object());
    if (!account || account->AccountType() != qbCreditCard)
        Errors()->Add(0x800407DB, Shape().className, "Account type must be Credit Card");
}

void CreditCardTxn::WriteRetTail(xmlBldr& builder) {
    if (CreditCardTxnFields::vatInImage(*this))
        builder.CreateElement("AmountIncludesVAT", ModConvertDtypes::BoolToStr(amountIncludesVAT_));
}
