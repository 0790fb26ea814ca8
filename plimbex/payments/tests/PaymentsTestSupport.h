// The companies the payment and deposit tests work in. PaymentsTest: the invoice tests' company
// (accounts "Checking" and "Visa", customers, items, the scripted processor) with this folder's
// collections registered before the company is made. PaymentTest: that company with the payment
// methods "Cash" and "Check" and "Receivables" as the default receivable account.
#pragma once

#include "plimbex/core/Makers.h"
#include "plimbex/payments/ReceivePayments.h"
#include "plimbex/payments/RegisterPayments.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {

class PaymentsTest : public InvoiceTest {
public:
    void SetUp() override {
        RegisterPaymentCollections();
        InvoiceTest::SetUp();
    }
};

class PaymentTest : public PaymentsTest {
protected:
    void SetUp() override {
        PaymentsTest::SetUp();
        AddList(pwListPaymentMethods, "PaymentMethod", pwObjectTypePaymentMethod, "PaymentMethodQueryRq", "Cash");
        LookUpDefaultReceivables();
        processor->requests.clear();
    }
    void TearDown() override {
        RegisterListMaker("Accounts", {});
        PaymentsTest::TearDown();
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
