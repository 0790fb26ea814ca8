// The core's stand-ins of the transaction collections not built yet: a query is refused with a
// clear error rather than reaching a kind that has no entity class, and a commit sends nothing.
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/TxnCollection.h"

#include <gtest/gtest.h>

namespace plimbex {
namespace {

TEST(TxnStandIn, RefusesQueriesAndCommitsNothing) {
    session() = SessionState{};
    TxnCollection deposits("Deposit");
    for (auto query : {+[](TxnCollection& c) { c.GetAll(); }, +[](TxnCollection& c) { c.GetByTxnIDOf("T1"); }}) {
        try {
            query(deposits);
            ADD_FAILURE() << "the query ran";
        } catch (const ComError& e) {
            EXPECT_EQ(e.number(), kInvalidProcedureCall);
            EXPECT_EQ(e.source(), "Deposit");
        }
    }
    deposits.IsMaster(true);
    EXPECT_EQ(deposits.Commit2(), 0);
    session() = SessionState{};
}

}  // namespace
}  // namespace plimbex
