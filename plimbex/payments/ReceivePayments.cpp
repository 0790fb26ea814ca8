// The received payments collection: its query, its Add and the card-information option.
#include "plimbex/payments/ReceivePayments.h"

#include "plimbex/core/Session.h"
#include "plimbex/core/xmlBldr.h"

namespace {

using plimbex::QueryId;
using plimbex::Tail;

// The payments' element orders after each query's filter.
constexpr plimbex::TailOrder kPaidLines{Tail::PaidStatus, Tail::LineItems, Tail::Own, Tail::Owners};
constexpr plimbex::QueryTails kTails = [] {
    plimbex::QueryTails tails{};
    tails.fill(kPaidLines);
    auto at = [&](QueryId id) -> plimbex::TailOrder& { return tails[static_cast<std::size_t>(id)]; };
    at(QueryId::Entity) = {Tail::PaidStatus, Tail::Own, Tail::LineItems, Tail::Owners};
    at(QueryId::Account) = {Tail::PaidStatus, Tail::Own, Tail::LineItems, Tail::Owners};
    at(QueryId::RefNumber) = {Tail::LineItems, Tail::PaidStatus, Tail::Own, Tail::Owners};
    at(QueryId::Multiple) = {Tail::Own, Tail::LineItems, Tail::End, Tail::End};
    return tails;
}();

const plimbex::TxnKind kReceivePayments{.className = "ReceivePayment",
                                        .objectType = pwObjectTypeReceivePayment,
                                        .queryName = "ReceivePaymentQueryRq",
                                        .make = &plimbex::TxnCollectionOf<ReceivePayment>::Make,
                                        .hasVoid = false,
                                        .multipleDataExtensions = false,
                                        .tails = &kTails,
                                        .namesMaxReturned = false};

// The elements a query names when card fields are kept out.
constexpr const char* kRetElements[] = {"TxnID",        "TimeCreated",      "TimeModified", "EditSequence",
                                        "CustomerRef",  "ARAccountRef",     "TxnDate",      "RefNumber",
                                        "TotalAmount",  "PaymentMethodRef", "Memo",         "DepositToAccountRef",
                                        "UnusedPayment", "UnusedCredits"};

}  // namespace

ReceivePayments::ReceivePayments() : TxnCollectionOfShortDates<ReceivePayment>(kReceivePayments) {}

void ReceivePayments::WriteOwnQueryElements(xmlBldr& builder) {
    if (!ExcludeCCRetFields || plimbex::session().qbXMLVersionNumber <= plimbex::qbVersion(3)) return;
    for (const char* element : kRetElements) builder.CreateElement("IncludeRetElement", element);
}

std::shared_ptr<ReceivePayment> ReceivePayments::Add(const std::string& Customer, const std::string& RefNumber,
                                                     const qv::DateValue& TxnDate, const std::string& DepositToAccount,
                                                     const std::string& PaymentMethod, const std::string& Memo,
                                                     qv::Currency Total, bool IsAutoApply) {
    auto payment = StartAddOf();
    if (!Customer.empty()) payment->Customer(Customer);
    payment->DepositToAccount(DepositToAccount);
    payment->PaymentMethod(PaymentMethod);
    payment->RefNumber(RefNumber);
    if (!plimbex::noDate(TxnDate)) payment->TxnDate(TxnDate);
    payment->Memo(Memo);
    payment->Total(Total);
    payment->IsAutoApply(IsAutoApply);
    AppendAdded(payment, false);
    return payment;
}
