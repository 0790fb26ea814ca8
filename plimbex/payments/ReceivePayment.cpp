// One received payment's fields, the transactions it is applied to, and its add request.
#include "plimbex/payments/ReceivePayment.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/payments/ReceivePayments.h"
#include "plimbex/transactions/CreditMemos.h"
#include "plimbex/transactions/TxnFields.h"

#include <unordered_set>

namespace {

// Holds a received payment, the transactions it is applied to and the amounts left over. Replies
// are read through one element table, with each applied transaction handed to the line collection,
// and two further tables write the add request and the image. A change of a line's amount arrives
// through OnLineEvent and starts a recalculation, which raises when more is applied than was
// received. FieldChecks collects its findings in Errors and repeats that comparison, since the
// total can change without a recalculation.
const plimbex::TxnShape kReceivePayment{
    "ReceivePayment", pwObjectTypeReceivePayment, plimbex::ChangeGate::FixedAfterCreation, {}, false, false, false,
    false, false, &plimbex::CompanyMaster<::ReceivePayments, &::Company::ReceivePayments>, false};

// Shared by RecalcTotals, which raises it, and FieldChecks, which records it, so 0x800407EF has
// the same text in both.
constexpr const char* kOverApplied = "Total AppliedTos payment amount cannot exceed ReceivePayment.Total";

}  // namespace

// The payment's elements, copied once from its reply, request and image layouts.
struct ReceivePaymentFields : plimbex::TxnFieldTable<ReceivePayment> {
    // Built once and shared by all payments, as the rows hold only member pointers.
    // AppliedToTxnRet has no row because ReadElement takes it first.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"TotalAmount", Conv::Amount, &E::total_},
            R{"UnusedPayment", Conv::Amount, &E::unusedPayment_},
            R{"UnusedCredits", Conv::Amount, &E::unusedCredit_},
            R{"ARAccountRef", Conv::Ref, &E::arAccount_},
            R{"CustomerRef", Conv::Ref, &E::customer_},
            R{"DepositToAccountRef", Conv::Ref, &E::depositToAccount_},
            R{"PaymentMethodRef", Conv::Ref, &E::paymentMethod_},
        };
        return reader;
    }

    // Keeps the applied lines out of the request when the payment is to be applied automatically,
    // in step with FieldChecks, which reports lines given together with IsAutoApply.
    static bool notAutoApply(const E& e) { return !e.isAutoApply_; }
    static void lines(E& e, xmlBldr& builder) { e.appliedToTxns_->WriteXml(builder, false); }
    static void retLines(E& e, xmlBldr& builder) { e.appliedToTxns_->WriteXml(builder, true); }

    // The rows stand in the order in which qbXML expects the elements. The unused amounts are left
    // out here, as they are results and not input.
    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, &E::customer_},
            W{"ARAccountRef", Form::RefByName, &E::arAccount_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"TotalAmount", Form::Amount, &E::total_},
            W{"PaymentMethodRef", Form::RefByName, &E::paymentMethod_},
            W{"Memo", Form::Text, &E::memo_},
            W{"DepositToAccountRef", Form::RefByName, &E::depositToAccount_},
            W{"IsAutoApply", Form::BoolTF, &E::isAutoApply_, When::Set},
            W{"", Form::Call, {}, When::Always, {}, 0, &notAutoApply, &lines},
        });
    }

    // Unlike Body, this also writes the two unused amounts, leaves out IsAutoApply and writes the
    // lines whatever that flag says. A new field usually needs a row in Reader, Body and here.
    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"CustomerRef", Form::RefByName, &E::customer_},
            W{"ARAccountRef", Form::RefByName, &E::arAccount_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"TotalAmount", Form::Amount, &E::total_},
            W{"PaymentMethodRef", Form::RefByName, &E::paymentMethod_},
            W{"Memo", Form::Text, &E::memo_},
            W{"DepositToAccountRef", Form::RefByName, &E::depositToAccount_},
            W{"UnusedPayment", Form::Amount, &E::unusedPayment_},
            W{"UnusedCredits", Form::Amount, &E::unusedCredit_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &retLines},
        });
    }
};

ReceivePayment::ReceivePayment() : PaymentTxnEntity(kReceivePayment), appliedToTxns_(std::make_shared<txnAppliedTos>()) {
    // Connects the lines to this payment, so that a changed amount reaches OnLineEvent and the
    // unused amounts follow it.
    appliedToTxns_->SetEventSink(Sink());
    appliedToTxns_->SetParentObjectType(pwObjectTypeReceivePayment);
    // The company's default, taken unchecked and without marking the payment.
    if (const auto& company = plimbex::session().company) arAccount_.SetFullName(company->DefaultARAccount());
}

void ReceivePayment::RefNumber(const std::string& value) {
    // The gate comes first, so a payment that refuses the change keeps its old number.
    MarkDirty(true);
    refNumber_ = value;
}

void ReceivePayment::Memo(const std::string& value) {
    MarkDirty(true);
    memo_ = value;
}

void ReceivePayment::PaymentMethod(const std::string& value) {
    // Finding the name in the payment method list is enough here, with no check of the object's
    // type as there is for accounts.
    SetLookedUpRef(paymentMethod_, value, 0x800407EC, "Invalid payment method specified",
                   [](const std::shared_ptr<pxListObject>& found) { return found != nullptr; });
}

void ReceivePayment::Customer(const std::string& value) {
    // Takes a fresh reference, so the ListID of the former customer cannot stay beside the new
    // name.
    ReplaceRef(customer_, value, 0x800407E2, "Invalid customer specified");
}

std::int32_t ReceivePayment::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("ReceivePayment", "ModRq not supported"); }

bool ReceivePayment::ReadElement(std::string_view name, pugi::xml_node element) {
    if (name == "AppliedToTxnRet") {
        appliedToTxns_->AddFromDom(element);
        return true;
    }
    return ReceivePaymentFields::Reader().Read(*this, name, element);
}

void ReceivePayment::WriteBody(xmlBldr& builder, bool) { ReceivePaymentFields::Body(*this, builder); }

void ReceivePayment::WriteRetFields(xmlBldr& builder) { ReceivePaymentFields::Image(*this, builder); }

// Problems are added to Errors and the checks go on, so one call can report several at once.
void ReceivePayment::FieldChecks() {
    if (customer_.FullName().empty())
        Errors()->Add(0x800407E9, "Customer", "Customer is required for this type of transaction");
    // An empty account is accepted; only a name that is present has to resolve to a receivable
    // account.
    if (!arAccount_.FullName().empty()) {
        // A name that no longer names an account cannot be sent either.
        auto account = std::dynamic_pointer_cast<::Account>(arAccount_.Object());
        if (!account)
            Errors()->Add(0x800407E3, "ARAccount", "Invalid account specified");
        else if (account->AccountType() != qbAccountsReceivable)
            Errors()->Add(0x800407E4, "ARAccount", "Account type must be Accounts Receivable");
    }
    if (isAutoApply_) {
        if (appliedToTxns_->Count() > 0)
            Errors()->Add(0x800407EB, "IsAutoApply",
                          "Cannot specify transactions to apply ReceivePayments to when IsAutoApply is True");
        // The remaining checks concern single lines and their sum, which have no place in an
        // automatically applied payment.
        return;
    }
    // Holds the TxnIDs met so far. With lines for A, a blank and A again, the third is reported
    // under field "3"; blanks are not compared with each other and are left to ValidateLine.
    std::unordered_set<std::string> applied;
    std::int32_t position = 0;
    for (const auto& line : *appliedToTxns_) {
        // Raised before use, so the field name given in an error counts the lines from 1.
        ++position;
        const std::string field = std::to_string(position);
        if (!line->TxnId().empty() && !applied.insert(line->TxnId()).second)
            Errors()->Add(0x800407EE, field, "Cannot apply more than one payment to the same TxnID in a ReceivePayment.Add call");
        if (!line->ValidateLine()) Errors()->Add(0x800403F3, field, kLineFailed);
    }
    // A line change that over-applied the payment was kept; it must not be sent.
    if (appliedToTxns_->Total() > total_) Errors()->Add(0x800407EF, "Total", kOverApplied);
}

void ReceivePayment::OnLineEvent(pwEnumEventTypes id, std::string&) {
    if (id == pwEventAmountChange) RecalcTotals();
}

// Runs on each amount change, so Total should be set before the lines: with Total still 0,
// applying 50 raises 0x800407EF. Setting Total later does not come through here, and the unused
// amounts stay as they are until a line's amount changes again.
void ReceivePayment::RecalcTotals() {
    const qv::Currency credits = appliedToTxns_->TotalCredits();
    const qv::Currency discounts = appliedToTxns_->TotalDiscounts();
    const qv::Currency payments = appliedToTxns_->Total();
    // Raised before either unused amount is stored, so both keep their earlier values. Applying
    // exactly the total is allowed.
    if (payments > total_) RaiseError(0x800407EF, kOverApplied);
    unusedPayment_ = total_ - (payments + discounts + credits);
    RecalcUnusedCredit(credits);
}

// Adds up the full totals of the credit memos behind the credits and takes off what the lines use.
// Memos of 50 and 30 with 60 used leave 20. The queries run inside the line event, so every amount
// change repeats them for all credits.
void ReceivePayment::RecalcUnusedCredit(qv::Currency creditTotal) {
    qv::Currency available;
    for (const auto& line : *appliedToTxns_) {
        // The local pointer keeps the credits alive while the inner loop goes through them.
        auto credits = line->Credits();
        for (const auto& credit : *credits) {
            ::CreditMemos memos;
            memos.Clear();
            // Each credit is looked up in a collection of its own, made for this one query. A memo
            // that is not found adds nothing, though its credit is still part of creditTotal, so
            // the result can fall below zero.
            if (auto memo = memos.GetByTxnID(credit->CreditTxnID(), true)) available += memo->Total();
        }
    }
    unusedCredit_ = available - creditTotal;
}
