// The sales-tax payment checks collection.
#include "plimbex/payments/SalesTaxPaymentChecks.h"

namespace {

// A failing check is named by its CollectionKey; nothing of the write side is used.
const plimbex::TxnKind kSalesTaxPaymentChecks{.className = "SalesTaxPaymentCheck",
                                              .objectType = pwObjectTypeSalesTaxPaymentCheck,
                                              .queryName = "SalesTaxPaymentCheckQueryRq",
                                              .make = &plimbex::TxnCollectionOf<SalesTaxPaymentCheck>::Make,
                                              .hasVoid = false, .savesDataExtensions = false,
                                              .validateField = plimbex::ValidateField::CollectionKey};

}  // namespace

SalesTaxPaymentChecks::SalesTaxPaymentChecks() : TxnCollectionOfShortDates<SalesTaxPaymentCheck>(kSalesTaxPaymentChecks) {}

std::shared_ptr<plimbex::TxnCollection> SalesTaxPaymentChecks::FrameOf(
    const std::shared_ptr<SalesTaxPaymentChecks>& checks) {
    // The frame is a protected base: others reach it only through this hand-over.
    if (!checks) return nullptr;
    return std::shared_ptr<plimbex::TxnCollection>(checks, static_cast<plimbex::TxnCollection*>(checks.get()));
}

plimbex::MadeList SalesTaxPaymentChecks::Made() {
    auto made = std::make_shared<SalesTaxPaymentChecks>();
    return plimbex::MadeList{nullptr, made, FrameOf(made)};
}
