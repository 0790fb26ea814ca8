// The company the payment and deposit tests work in: the invoice tests' company (accounts
// "Checking" and "Visa", customers, items, the scripted processor) with this folder's collections
// registered before the company is made.
#pragma once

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

}  // namespace plimbex::test
