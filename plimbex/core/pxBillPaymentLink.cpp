// The link the payments folder fills so that the core and the vendors reach bill payments without linking
// them.
#include "plimbex/core/pxBillPaymentLink.h"

#include "plimbex/core/ComError.h"

namespace plimbex {
namespace {

BillPaymentLink& link() {
    static BillPaymentLink filled;
    return filled;
}

}  // namespace

void SetBillPaymentLink(const BillPaymentLink& value) { link() = value; }

const BillPaymentLink& GetBillPaymentLink() {
    const BillPaymentLink& filled = link();
    if (!filled.make || !filled.setPayee || !filled.addMember || !filled.kindOf)
        throw ComError(kInvalidProcedureCall, "Plimbex",
                       "Invalid procedure call or argument: bill payments are not available in this library");
    return filled;
}

}  // namespace plimbex
