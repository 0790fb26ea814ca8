// What the core and the vendors reach of the bill payments, which live above them: a new
// payment, its payee, the posting of a prepared payment into the company's master collection,
// and the kind of a saved payment. The payments folder fills it at registration; without it each
// step raises error 5.
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>

class BillPayment;
class Company;

namespace plimbex {

struct BillPaymentLink {
    std::shared_ptr<::BillPayment> (*make)() = nullptr;
    // An unknown name raises 0x800407DA and keeps the payee.
    void (*setPayee)(::BillPayment& payment, const std::string& payee) = nullptr;
    // Files the payment in the company's master bill payments; returns their count.
    std::int32_t (*addMember)(::Company& company, std::shared_ptr<::BillPayment> payment) = nullptr;
    // 1 for a check payment, 2 for a card payment, 0 when the accounting program has neither.
    std::int32_t (*kindOf)(const std::string& TxnId) = nullptr;
};

PLIMBEX_API void SetBillPaymentLink(const BillPaymentLink& link);
// The filled link; raises 5 when the payments folder did not register.
PLIMBEX_API const BillPaymentLink& GetBillPaymentLink();

}  // namespace plimbex
