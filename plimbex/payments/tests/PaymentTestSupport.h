// The company the payment tests work in: the invoice tests' company (customers "Ann & Co" and
// "Bare", accounts of every kind, the vendor "Supply Co") with the payment methods "Cash" and
// "Check", and "Receivables" as the default receivable account.
#pragma once

#include "plimbex/core/Makers.h"
#include "plimbex/payments/ReceivePayments.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {

class PaymentTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        AddList(pwListPaymentMethods, "PaymentMethod", pwObjectTypePaymentMethod, "PaymentMethodQueryRq", "Cash");
        LookUpDefaultReceivables();
        processor->requests.clear();
    }
    void TearDown() override {
        RegisterListMaker("Accounts", {});
        InvoiceTest::TearDown();
    }
    ::ReceivePayments& payments() { return *session().company->ReceivePayments(); }
    // A payment read from a reply: Clean, with these children after its TxnID.
    static std::shared_ptr<ReceivePayment> ReadPayment(const std::string& children) {
        auto payment = std::make_shared<ReceivePayment>();
        Element ret("<ReceivePaymentRet><TxnID>P-1</TxnID>" + children + "</ReceivePaymentRet>");
        payment->FromDom(ret.node());
        return payment;
    }
};

}  // namespace plimbex::test
