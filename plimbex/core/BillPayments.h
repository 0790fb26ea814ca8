// The company's bill payments: the master rule, and the look-up of one payment by its TxnID
// that the connection's form display needs.
#pragma once

#include "plimbex/core/BillPayment.h"
#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

#include <cstdint>
#include <memory>
#include <string>

class xmlBldr;

class PLIMBEX_API BillPayments : public plimbex::TxnCollection {
public:
    BillPayments();
    ~BillPayments() override;

    // A held payment, else the payment queried as a check payment and then as a credit-card
    // payment, added to the collection; null when neither finds it (a refused query is recorded in Errors).
    std::shared_ptr<BillPayment> GetByTxnID(const std::string& TxnId, bool IncludeLineItems = true,
                                            const std::string& sMDBPath = {});
    std::int32_t Count() const { return members_.Count(); }
    // Internal: adds a payment under its CollectionKey (without a key when that is empty);
    // returns the new count.
    std::int32_t AddMember(std::shared_ptr<BillPayment> payment);
    std::shared_ptr<BillPayment> Item(std::int32_t position) const { return members_.Item(position); }
    std::shared_ptr<BillPayment> Item(std::string_view key) const { return members_.Item(key); }

private:
    std::shared_ptr<BillPayment> Query(const char* request, const std::string& TxnId, bool IncludeLineItems);

    plimbex::KeyedCollection<std::shared_ptr<BillPayment>> members_;
    std::unique_ptr<xmlBldr> builder_;
};
