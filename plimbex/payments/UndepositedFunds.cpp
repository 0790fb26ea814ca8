// The undeposited funds and their completion from the source transactions.
#include "plimbex/payments/UndepositedFunds.h"

#include "plimbex/core/ComError.h"
#include "plimbex/items/ItemPayment.h"
#include "plimbex/transactions/Invoice.h"
#include "plimbex/transactions/SalesReceipt.h"
#include "plimbex/transactions/txnItemLine.h"

#include <vector>

namespace {

const plimbex::TxnKind kUndepositedFunds{.className = "UndepositedFund", .objectType = pwObjectTypeUndepositedFund,
                                         .queryName = "ReceivePaymentToDepositQueryRq",
                                         .make = &plimbex::TxnCollectionOf<UndepositedFund>::Make,
                                         .loadedKey = plimbex::MemberKey::TxnId, .keepsRepeatedKeys = true,
                                         .hasVoid = false, .paidStatus = false, .lineItems = false,
                                         .dataExtensions = false, .savesDataExtensions = false,
                                         .tableName = "ReceivePaymentToDeposit"};

UndepositedFunds::ReceivePaymentReader receivePaymentReader = nullptr;

void fromSalesReceipt(pxTxnEntity& txn, UndepositedFund& entry) {
    auto& receipt = static_cast<SalesReceipt&>(txn);
    entry.SetPaymentMethod(receipt.PaymentMethod());
    entry.SetRefNumber(receipt.RefNumber());
}

// The invoice's number, and the payment method of the payment item on the entry's line.
void fromInvoice(pxTxnEntity& txn, UndepositedFund& entry) {
    auto& invoice = static_cast<Invoice&>(txn);
    entry.SetRefNumber(invoice.RefNumber());
    for (const auto& line : *invoice.ItemLines()) {
        if (line->TxnLineId() != entry.TxnLineId()) continue;
        if (auto payment = std::dynamic_pointer_cast<ItemPayment>(line->ItemObject()))
            entry.SetPaymentMethod(payment->PaymentMethod());
        break;
    }
}

// One kind of source transaction: its type, the collection that fetches it, whether the fetch
// asks for lines, and what an entry takes from it.
struct Source {
    qbEnumTxnType type;
    const char* collection;
    bool lineItems;
    UndepositedFunds::ReceivePaymentReader complete;
};

}  // namespace

UndepositedFunds::UndepositedFunds() : TxnCollectionOf<UndepositedFund>(kUndepositedFunds) {}

void UndepositedFunds::SetReceivePaymentReader(ReceivePaymentReader reader) { receivePaymentReader = reader; }

plimbex::MadeList UndepositedFunds::Made() {
    auto made = std::make_shared<UndepositedFunds>();
    // The frame is a protected base: the company reaches it only through this hand-over.
    return plimbex::MadeList{nullptr, made, std::shared_ptr<plimbex::TxnCollection>(made, static_cast<plimbex::TxnCollection*>(made.get()))};
}

std::int32_t UndepositedFunds::GetAll(bool IncludeTxns, const std::string& sMDBPath) {
    Query({}, false, 0, sMDBPath);
    if (IncludeTxns) Complete();
    return Count();
}

void UndepositedFunds::Complete() {
    const Source sources[] = {
        {qbTxnReceivePayment, "ReceivePayments", false, receivePaymentReader},
        {qbTxnSalesReceipt, "SalesReceipts", false, &fromSalesReceipt},
        {qbTxnInvoice, "Invoices", true, &fromInvoice},
    };
    std::vector<std::string> ids[std::size(sources)];
    for (const auto& entry : *this) {
        const qbEnumTxnType type = static_cast<UndepositedFund&>(*entry).TxnType();
        if (type == qbTxnCreditMemo || type == qbTxnJournalEntry || type == qbTxnLiabilityAdjustment) continue;
        std::size_t kind = 0;
        while (kind < std::size(sources) && sources[kind].type != type) ++kind;
        if (kind == std::size(sources))
            throw plimbex::ComError(plimbex::comNumber(0x800403F1), "Plimbex", "Internal error.  Unknown transaction type.");
        ids[kind].push_back(entry->TxnId());
    }
    // Every collection is at hand before the first query, so a missing one leaves nothing half done.
    std::shared_ptr<plimbex::TxnCollection> fetched[std::size(sources)];
    for (std::size_t kind = 0; kind < std::size(sources); ++kind) {
        if (ids[kind].empty()) continue;
        // A collection of its own for this step, never the company's.
        fetched[kind] = plimbex::MakeList(sources[kind].collection).transactions;
        if (!fetched[kind] || sources[kind].complete == nullptr)
            throw plimbex::ComError(plimbex::kInvalidProcedureCall, "Plimbex",
                                    std::string("Invalid procedure call or argument: the ") + sources[kind].collection +
                                        " collection is not available in this library");
    }
    for (std::size_t kind = 0; kind < std::size(sources); ++kind) {
        if (!fetched[kind]) continue;
        fetched[kind]->GetMultiple(ids[kind], sources[kind].lineItems);
        for (const auto& txn : *fetched[kind]) {
            // Every entry of that transaction: one payment may wait with several lines.
            for (const auto& entry : *this)
                if (entry->TxnId() == txn->TxnId()) sources[kind].complete(*txn, static_cast<UndepositedFund&>(*entry));
        }
    }
}
