// Gives the core the payment and deposit collections at library start; a second call changes nothing.
#include "plimbex/payments/RegisterPayments.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/Makers.h"
#include "plimbex/core/pxBillPaymentLink.h"
#include "plimbex/payments/BillPayments.h"
#include "plimbex/payments/Deposits.h"
#include "plimbex/payments/ReceivePayment.h"
#include "plimbex/payments/ReceivePayments.h"
#include "plimbex/payments/SalesTaxPaymentChecks.h"
#include "plimbex/payments/UndepositedFunds.h"

namespace plimbex {
namespace {

// The bill payments as the core and the vendors reach them.
const BillPaymentLink kBillPaymentLink{
    [] { return std::make_shared<::BillPayment>(); },
    [](::BillPayment& payment, const std::string& payee) { payment.Payee(payee); },
    [](::Company& company, std::shared_ptr<::BillPayment> payment) {
        auto master = company.BillPayments();
        // A company made before this registration has none.
        if (!master) throw ComError(kInvalidProcedureCall, "Plimbex", "Invalid procedure call or argument: the company has no bill payments");
        return master->AddMember(std::move(payment));
    },
    [](const std::string& TxnId) -> std::int32_t {
        ::BillPayments payments;
        auto payment = payments.GetByTxnID(TxnId, true);
        return payment ? payment->PaymentMethod() : 0;
    },
};

}  // namespace

void RegisterPaymentCollections() {
    RegisterTxnCollectionClass<::BillPayments>("BillPayments");
    RegisterTxnCollectionClass<::ReceivePayments>("ReceivePayments");
    SetBillPaymentLink(kBillPaymentLink);
    RegisterTxnCollectionClass<::Deposits>("Deposits");
    RegisterListMaker("UndepositedFunds", &::UndepositedFunds::Made);
    RegisterListMaker("SalesTaxPaymentChecks", &::SalesTaxPaymentChecks::Made);
    // An undeposited payment takes its method and reference from the received payment it stands for.
    ::UndepositedFunds::SetReceivePaymentReader([](pxTxnEntity& payment, UndepositedFund& entry) {
        auto& received = static_cast<::ReceivePayment&>(payment);
        entry.SetPaymentMethod(received.PaymentMethod());
        entry.SetRefNumber(received.RefNumber());
    });
}

}  // namespace plimbex
