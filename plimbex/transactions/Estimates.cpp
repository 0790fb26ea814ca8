// The estimates collection.
#include "plimbex/transactions/Estimates.h"

#include "plimbex/transactions/SalesFormAdd.h"

namespace {

// Designated initializers have to follow the order in which TxnKind declares its members, and a
// member not named here, such as paidStatus, keeps its default. hasVoid agrees with the deleted
// Void in the class; the two should change together.
const plimbex::TxnKind kEstimates{.className = "Estimate", .objectType = pwObjectTypeEstimate, .queryName = "EstimateQueryRq",
                                  .make = &plimbex::TxnCollectionOf<Estimate>::Make,
                                  .linkedTxns = plimbex::LinkedTxns::WrittenFrom30,
                                  .reloadLinked = plimbex::ReloadLinked::WhenFlag, .hasVoid = false,
                                  .cleanLinesModify = true};

}  // namespace

Estimates::Estimates() : TxnCollectionOfShortDates<Estimate>(kEstimates) {}

std::shared_ptr<Estimate> Estimates::Add(const std::string& Customer, const std::string& RefNumber,
                                         const qv::DateValue& TxnDate, const std::string& BillAddressLine1,
                                         const std::string& BillAddressLine2, const std::string& BillAddressLine3,
                                         const std::string& BillAddressCity, const std::string& BillAddressState,
                                         const std::string& BillAddressPostalCode,
                                         const std::string& BillAddressCountry, const std::string& Class,
                                         const std::string& CustomerMessage, const qv::DateValue& DueDate,
                                         const std::string& FOB, bool IsToBePrinted, const std::string& Memo,
                                         const std::string& PONumber, const std::string& SalesRep) {
    auto estimate = StartAddOf();
    // The customer goes first because setting it can bring in terms and an address, which the
    // arguments applied below must be able to override. An empty name skips the let altogether.
    if (!Customer.empty()) estimate->Customer(Customer);
    // The aggregate is filled by position, so its order matters; the nullopt and nullptr entries
    // stand for values this Add has no argument for.
    plimbex::setSalesForm(*estimate, {RefNumber, TxnDate,
                                      {BillAddressLine1, BillAddressLine2, BillAddressLine3, BillAddressCity,
                                       BillAddressState, BillAddressPostalCode, BillAddressCountry},
                                      std::nullopt, Class, CustomerMessage, DueDate, FOB, std::nullopt, IsToBePrinted,
                                      Memo, &PONumber, SalesRep, nullptr, nullptr});
    // Stays last, so that a let that raises leaves the collection as it was.
    AppendAdded(estimate, false);
    return estimate;
}
