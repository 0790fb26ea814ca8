// The frame's collection cases over the payment collections.
#include "plimbex/payments/ReceivePayments.h"
#include "plimbex/payments/RegisterPayments.h"
#include "plimbex/transactions/tests/TxnCollectionSuite.h"

namespace plimbex::test {
namespace {

// The company of every test of this program makes its payment collections through the makers.
const bool kRegistered = (RegisterPaymentCollections(), true);

const KindCase kCollectionKinds[] = {
    {"ReceivePayments", "ReceivePayment", &Master<::ReceivePayments, &Company::ReceivePayments>, false, "-", false,
     false, "AppliedToTxnRet", "<CustomerRef><FullName>Bare</FullName></CustomerRef>", true, true, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, KindSuite, ::testing::ValuesIn(kCollectionKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plimbex::test
