// The query of deleted list entries and transactions, and the reading of its answer.
#include "plimbex/reports/DeletedItems.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/reports/ReportResults.h"

#include <string_view>

using plimbex::reports::BaseName;

namespace {

// One code stands for two transaction words: a query for 42 asks for both BillPaymentCheck and
// BillPaymentCreditCard, and ReadDeletedRet turns either word back into 42.
constexpr std::int32_t kBillPayment = 42;

// Written out for type 0 and not derived from IsListKind, so a type added to one has to be added
// to the other as well.
constexpr const char* kAllListWords[] = {
    "Account", "Customer", "Employee", "OtherName", "Vendor", "StandardTerms", "DateDrivenTerms", "Class",
    "SalesRep", "CustomerType", "VendorType", "JobType", "CustomerMsg", "PaymentMethod", "ShipMethod",
    "SalesTaxCode", "ToDo", "ItemService", "ItemNonInventory", "ItemOtherCharge", "ItemInventory",
    "ItemInventoryAssembly", "ItemSubtotal", "ItemDiscount", "ItemPayment", "ItemSalesTax", "ItemSalesTaxGroup",
    "ItemGroup"};

constexpr const char* kAllTxnWords[] = {
    "Bill", "BillPaymentCheck", "BillPaymentCreditCard", "Charge", "Check", "CreditCardCharge", "CreditCardCredit",
    "CreditMemo", "Deposit", "Estimate", "Invoice", "InventoryAdjustment", "JournalEntry", "PurchaseOrder",
    "ReceivePayment", "SalesReceipt", "TimeTracking", "VendorCredit"};

// Transaction and list codes interleave (27 is a transaction, 28 a list, 29 a transaction), so a
// plain range test won't do. The two sets must stay disjoint; a code in neither, such as 37, is
// refused by IsListType.
bool IsTxnKind(std::int32_t type) {
    switch (type) {
        case 22: case 23: case 27: case 29: case 32: case 33: case 34: case 35: case 36: case 38: case 39:
        case 40: case 41: case 42: case 43: case 44: case 48: case 50: case 51: case 52:
            return true;
        default:
            return false;
    }
}

bool IsListKind(std::int32_t type) {
    if (type >= 1 && type <= 21) return true;
    switch (type) {
        case 24: case 25: case 26: case 28: case 30: case 31: case 49: case 55: case 64:
            return true;
        default:
            return false;
    }
}

// Counts from 0 over element children only, so text or comments between them don't shift the
// position. With n = 1 the first element lowers n to 0 and the second is returned. Too few
// elements give an empty node, which tests false.
pugi::xml_node NthElement(const pugi::xml_node& parent, int n) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element) continue;
        if (n-- == 0) return child;
    }
    return {};
}

}  // namespace

// Children are matched by name, so their order doesn't matter. A field the element lacks keeps its
// default: type 0, a null date or an empty string. An unknown child is logged and reading goes on.
void DeletedItem::ReadDeletedRet(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = BaseName(child);
        // A view into the parsed document; the string members copy it, so an entry outlives the
        // reply it was read from.
        const std::string_view text = child.text().get();
        if (name == "ListDelType" || name == "TxnDelType") {
            deletedObjectType_ = (text == "BillPaymentCheck" || text == "BillPaymentCreditCard")
                                     ? kBillPayment
                                     : modQBObjLib::EnumCodeByKey(text, pweObjectType);
        } else if (name == "ListID" || name == "TxnID") {
            listOrTxnId_ = text;
        } else if (name == "TimeCreated") {
            timeCreated_ = ModConvertDtypes::StrToDate(text);
        } else if (name == "TimeDeleted") {
            timeDeleted_ = ModConvertDtypes::StrToDate(text);
        } else if (name == "FullName" || name == "RefNumber") {
            fullNameOrRefNumber_ = text;
        } else {
            modQBObjLib::LogUnknownField("DeletedItem", "Unknown Field: " + std::string(name));
        }
    }
}

// Constructor and destructor are defined here because the header only forward-declares pxErrors
// and xmlBldr, and unique_ptr needs the complete types to destroy them.
DeletedItems::DeletedItems() = default;
DeletedItems::~DeletedItems() = default;

pxErrors& DeletedItems::Errors() {
    if (!errors_) errors_ = std::make_unique<pxErrors>();
    return *errors_;
}

// 0 is answered first because neither kind test accepts it and it would reach the throw. False
// therefore means "transaction or all", and callers must test for 0 themselves: 21 gives true, 42
// and 0 give false, 37 throws.
bool DeletedItems::IsListType(std::int32_t ObjectType) {
    if (ObjectType == 0) return false;
    if (IsListKind(ObjectType)) return true;
    if (IsTxnKind(ObjectType)) return false;
    throw plimbex::ComError(plimbex::comNumber(0x80040406), "DeletedItems",
                            "This operation is not supported for the indicated object type.");
}

// Call it while a request aggregate is open, since the filter is written inside it. Either date
// may be null, leaving that end of the span open; with both null no filter element is written at
// all.
void DeletedItems::WriteDateRange(const qv::DateValue& FromDate, const qv::DateValue& ToDate) {
    const bool from = !ModConvertDtypes::IsNullDate(FromDate);
    const bool to = !ModConvertDtypes::IsNullDate(ToDate);
    if (!from && !to) return;
    builder_->OpenAggregateOnly("DeletedDateRangeFilter");
    if (from) builder_->CreateElement("FromDeletedDate", ModConvertDtypes::DateToStr(FromDate.dateOnly()));
    if (to) builder_->CreateElement("ToDeletedDate", ModConvertDtypes::DateToStr(ToDate.dateOnly()));
    builder_->EndAggregate("DeletedDateRangeFilter");
}

std::int32_t DeletedItems::GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate,
                                         std::int32_t ObjectType) {
    Errors().Clear();
    if (!builder_) builder_ = std::make_unique<xmlBldr>();
    builder_->NewClear();
    items_.Clear();
    // Throws for an unsupported type before anything is sent; the earlier entries are already
    // cleared by then, so Count is 0 afterwards.
    const bool listType = IsListType(ObjectType);

    // Type 0 passes both this test and the next one, so a single message carries two requests. A
    // list type such as 5 writes only the first, a transaction type such as 42 only the second.
    if (listType || ObjectType == 0) {
        builder_->OpenAggregateOnly("ListDeletedQueryRq");
        if (ObjectType == 0) {
            for (const char* word : kAllListWords) builder_->CreateElement("ListDelType", word);
        } else {
            builder_->CreateElement("ListDelType", modQBObjLib::EnumXMLTag(ObjectType, pweObjectType));
        }
        WriteDateRange(FromDate, ToDate);
        builder_->EndAggregate("ListDeletedQueryRq");
    }
    if (!listType) {
        builder_->OpenAggregateOnly("TxnDeletedQueryRq");
        if (ObjectType == 0) {
            for (const char* word : kAllTxnWords) builder_->CreateElement("TxnDelType", word);
        } else if (ObjectType == kBillPayment) {
            builder_->CreateElement("TxnDelType", "BillPaymentCheck");
            builder_->CreateElement("TxnDelType", "BillPaymentCreditCard");
        } else {
            builder_->CreateElement("TxnDelType", modQBObjLib::EnumXMLTag(ObjectType, pweObjectType));
        }
        // Each request needs its own copy of the date filter.
        WriteDateRange(FromDate, ToDate);
        builder_->EndAggregate("TxnDeletedQueryRq");
    }

    ReplyDocument reply = builder_->NewSendRequest();
    if (reply) {
        const pugi::xml_node messageSet = reply->child("QBXML").child("QBXMLMsgsRs");
        // At most two responses can come back, one per request written. For a single type the
        // second lookup yields an empty node and is skipped.
        for (int n = 0; n < 2; ++n)
            if (pugi::xml_node response = NthElement(messageSet, n)) ReadDeletedRs(response);
    }
    return Count();
}

std::int32_t DeletedItems::GetAll(std::int32_t ObjectType) {
    return GetByDateSpan(ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), ObjectType);
}

// Appends without clearing, which lets the list and transaction answers gather in one collection;
// GetByDateSpan empties it beforehand.
void DeletedItems::ReadDeletedRs(const pugi::xml_node& response) {
    for (pugi::xml_node child : response.children()) {
        if (child.type() != pugi::node_element) continue;
        auto entry = std::make_shared<DeletedItem>();
        entry->ReadDeletedRet(child);
        items_.Add(entry);
    }
}
