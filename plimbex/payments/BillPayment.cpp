// One bill payment's fields, its lines applied to bills, and its add and query requests.
#include "plimbex/payments/BillPayment.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/payments/BillPayments.h"
#include "plimbex/transactions/TxnFields.h"

namespace {

// Maps a bill payment to and from its XML by two tables, one for reading a reply and one for
// writing an add. On loading, ReadElement sends applied lines to their own collection and hands
// other elements to the reader table. On writing, WriteBody runs the body table, where small
// predicates on the payment method, the printing flag and the session version choose the rows. The
// shape given here fixes most fields after creation, and a modify request is refused.
const plimbex::TxnShape kBillPayment{
    "BillPayment", pwObjectTypeBillPayment, plimbex::ChangeGate::FixedAfterCreation, {}, false, false, false, false,
    false, &plimbex::CompanyMaster<::BillPayments, &::Company::BillPayments>, false};

}  // namespace

// The bill payment's elements, copied once from its reply and request layouts.
struct BillPaymentFields : plimbex::TxnFieldTable<BillPayment> {
    // Built once, on the first call, and then shared by all payments. It has no row for the
    // payment method, so whoever loads a payment must set that separately.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"PayeeEntityRef", Conv::Ref, &E::payee_},
            R{"APAccountRef", Conv::Ref, &E::apAccount_},
            R{"BankAccountRef", Conv::Ref, &E::bankAccount_},
            R{"CreditCardAccountRef", Conv::Ref, &E::creditCardAccount_},
            R{"Amount", Conv::Amount, &E::amount_},
            R{"IsToBePrinted", Conv::Bool, &E::isToBePrinted_},
        };
        return reader;
    }

    static bool check(const E& e) { return e.paymentMethod_ == qbBillPaymentMethodCheck; }
    // Defined as the opposite of check, so exactly one of the two account rows applies to a
    // payment.
    static bool card(const E& e) { return !check(e); }
    // A check to be printed takes its number when printed.
    static bool checkNumbered(const E& e) { return check(e) && !e.isToBePrinted_; }
    // Strictly above: a 2.1 session sends no Memo.
    static bool above21(const E&) { return plimbex::session().qbXMLVersionNumber > plimbex::qbVersion(2, 1); }
    static void lines(E& e, xmlBldr& builder) { e.appliedToTxns_->WriteXml(builder, false); }

    // Rows are written in this order, and qbXML expects its elements in a fixed sequence.
    // RefNumber has two rows because its place differs by method, and their conditions exclude
    // each other. A check with the printing flag on matches neither, so it goes out without a
    // number.
    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"PayeeEntityRef", Form::RefOwn, &E::payee_},
            W{"APAccountRef", Form::RefOwn, &E::apAccount_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"BankAccountRef", Form::RefOwn, &E::bankAccount_, When::Always, {}, 0, &check},
            W{"IsToBePrinted", Form::Bool10, &E::isToBePrinted_, When::Set, {}, 0, &check},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &checkNumbered},
            W{"CreditCardAccountRef", Form::RefOwn, &E::creditCardAccount_, When::Always, {}, 0, &card},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &card},
            W{"Memo", Form::Text, &E::memo_, When::Always, {}, 0, &above21},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
        });
    }
};

BillPayment::BillPayment() : PaymentTxnEntity(kBillPayment), appliedToTxns_(std::make_shared<txnAppliedTos>()) {
    // The lines share the payment's own event sink and are told which kind of transaction they
    // belong to.
    appliedToTxns_->SetEventSink(Sink());
    appliedToTxns_->SetParentObjectType(pwObjectTypeBillPayment);
}

void BillPayment::RefNumber(const std::string& value) {
    // Marking comes before the assignment, so if the change is refused the old number stays.
    MarkDirty(true);
    refNumber_ = value;
}

void BillPayment::Memo(const std::string& value) {
    MarkDirty(true);
    memo_ = value;
}

void BillPayment::PaymentMethod(qbEnumBillPaymentMethod value) {
    // The starting value 0 is refused here too, so a caller with no method to give must skip this
    // let. The payment is not marked dirty, which lets a loaded payment be given its method.
    if (value != qbBillPaymentMethodCheck && value != qbBillPaymentMethodCreditCard)
        RaiseError(0x80040A8C, "Invalid bill payment method specified.");
    paymentMethod_ = value;
}

void BillPayment::Payee(const std::string& value) { ReplaceRef(payee_, value, 0x800407DA, "Entity does not exist"); }

bool BillPayment::Validate() {
    Errors()->Clear();
    return true;
}

std::int32_t BillPayment::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("BillPayment", "ModRq not supported"); }

std::int32_t BillPayment::XMLQueryRs(xmlBldr&) { return 0; }

bool BillPayment::ReadElement(std::string_view name, pugi::xml_node element) {
    // This element repeats, once for each applied transaction, so each one is added to the
    // collection instead of overwriting a single field.
    if (name == "AppliedToTxnRet") {
        appliedToTxns_->AddFromDom(element);
        return true;
    }
    return BillPaymentFields::Reader().Read(*this, name, element);
}

void BillPayment::WriteBody(xmlBldr& builder, bool) { BillPaymentFields::Body(*this, builder); }
