// The vendorCredits collection.
#include "plimbex/transactions/VendorCredits.h"

#include "plimbex/core/Address.h"

namespace {

const plimbex::TxnKind kVendorCredits{.className = "VendorCredit", .objectType = pwObjectTypeVendorCredit, .queryName = "VendorCreditQueryRq",
                                      .make = &plimbex::TxnCollectionOf<VendorCredit>::Make,
                                      .linkedTxns = plimbex::LinkedTxns::Gated20,
                                      .reloadLinked = plimbex::ReloadLinked::WhenFlag,
                                      .validateField = plimbex::ValidateField::None};

}  // namespace

VendorCredits::VendorCredits() : TxnCollectionOfShortDates<VendorCredit>(kVendorCredits) {}

std::shared_ptr<VendorCredit> VendorCredits::Add(const std::string& Vendor, qv::DateValue& TxnDate,
                                                 const std::string& RefNumber, const std::string& Memo) {
    auto credit = StartAddOf();
    plimbex::defaultToToday(TxnDate, false);
    credit->Memo(Memo);
    if (!RefNumber.empty()) credit->RefNumber(RefNumber);
    if (!Vendor.empty()) credit->Vendor(Vendor);
    credit->TxnDate(TxnDate);
    AppendAdded(credit, false);
    return credit;
}
