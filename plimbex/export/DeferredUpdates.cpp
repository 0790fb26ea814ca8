// The follow-up re-query: the entries exported entries refer to, queried once more into the same database,
// one level deep.
#include "plimbex/export/DeferredUpdates.h"

#include "platform/types/TextScan.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/ExportHelpers.h"
#include "plimbex/items/Items.h"
#include "plimbex/lists/Entities.h"
#include "plimbex/transactions/Bills.h"
#include "plimbex/transactions/Invoices.h"
#include "plimbex/transactions/PurchaseOrders.h"
#include "plimbex/transactions/SalesOrders.h"

#include <string_view>
#include <vector>

using qv::textscan::asciiUppered;

namespace modAccess {

namespace {

// Restores update mode and clears the running flag however the follow-up ends, so a failed
// query leaves neither the resync mode nor a follow-up that blocks every later one.
class FollowUpScope {
public:
    // Resync mode makes NotingOn false, so entries exported by the follow-up queries add no notes
    // of their own. That keeps the re-query one level deep.
    FollowUpScope() {
        exportState().DynUpdateRunning = true;
        plimbex::session().databaseMode = pwDBReSynch;
    }
    ~FollowUpScope() {
        // Update mode can be restored as a constant because ProcessDynUpdates makes the scope only
        // when that mode is set.
        plimbex::session().databaseMode = pwDBUpdate;
        exportState().DynUpdateRunning = false;
    }
    FollowUpScope(const FollowUpScope&) = delete;
    FollowUpScope& operator=(const FollowUpScope&) = delete;
};

// The notes of a set, none when it was never made.
std::vector<std::string> notesOf(const std::optional<NoteSet>& notes) {
    return notes ? notes->Items() : std::vector<std::string>{};
}

// Fetches all noted transactions of one kind with a single GetMultiple call on a fresh collection;
// with nothing noted, no collection is made.
template <class Collection>
void requeryTransactions(const std::optional<NoteSet>& notes, const std::string& path) {
    const std::vector<std::string> ids = notesOf(notes);
    if (ids.empty()) return;
    Collection collection;
    collection.IncludeDataExtensions(true);
    collection.IncludeLinkedTxns(true);
    collection.GetMultiple(ids, true, path);
}

}  // namespace

bool NotingOn() {
    const auto& session = plimbex::session();
    return session.databaseMode == pwDBUpdate && session.databaseRecursiveUpdates;
}

void AddRefKey(const std::string& OwnerKind, const std::string& ElementName, pugi::xml_node reference) {
    auto& state = exportState();
    if (!NotingOn() || state.DynUpdateRunning) return;
    if (ElementName == "CustomerRef" || ElementName == "VendorRef") {
        // These owners name a customer or vendor whose own row the host does not keep current.
        const std::string owner = asciiUppered(OwnerKind);
        // Only customer and vendor references are held back for these owners; an ItemRef on a
        // purchase order line, for one, is still noted below.
        if (owner == "PURCHASEORDER" || owner == "PURCHASEORDERLINE" || owner == "ITEMRECEIPT" ||
            owner == "TXNITEMLINE" || owner == "SALESRECEIPT")
            return;
        // The full name goes along because its colon-separated parts name the parents that
        // ProcessDynUpdates queries too.
        AddUniqueKey(ChildText(reference, 0) + ":" + ChildText(reference, 1), state.DynEntityRefs);
    } else if (ElementName == "ItemRef") {
        AddUniqueKey(ChildText(reference, 0), state.DynItemRefs);
    }
}

void AddAppliedToTxn(const std::string& OwnerKind, pugi::xml_node appliedTo) {
    if (!NotingOn()) return;
    auto& state = exportState();
    const std::string type = ChildText(appliedTo, 1);
    // OwnerKind is compared as it stands, without the upper-casing AddRefKey does, so callers have
    // to pass it in lower case.
    if (OwnerKind == "receivepayment") {
        if (type == "Invoice") AddUniqueKey(ChildText(appliedTo, 0), state.DynInvoices);
    } else if (OwnerKind == "billpaymentcheck" || OwnerKind == "billpaymentcreditcard") {
        if (type == "Bill") AddUniqueKey(ChildText(appliedTo, 0), state.DynBills);
    }
}

void AddLinkedTxn(const std::string& TxnID, const std::string& TxnType) {
    if (!NotingOn()) return;
    auto& state = exportState();
    // DoLineItemUpdate passes an empty type when nothing follows the TxnID element; such a link is
    // noted nowhere.
    if (TxnType == "SalesOrder")
        AddUniqueKey(TxnID, state.DynSalesOrders);
    else if (TxnType == "PurchaseOrder")
        AddUniqueKey(TxnID, state.DynPurchaseOrders);
}

void AddUniqueKey(const std::string& Key, std::optional<NoteSet>& Collection) {
    if (Collection) Collection->Add(Key);
}

// Has to run before the export whose references are to be noted, since AddUniqueKey drops keys
// while the sets do not exist. A repeated call discards notes not yet processed; one made during
// the follow-up changes nothing, so the sets being worked through survive.
void InitDynUpdates() {
    auto& state = exportState();
    if (!plimbex::session().databaseRecursiveUpdates || state.DynUpdateRunning) return;
    for (auto* notes : {&state.DynEntityRefs, &state.DynItemRefs, &state.DynInvoices, &state.DynBills,
                        &state.DynSalesOrders, &state.DynPurchaseOrders})
        notes->emplace();
}

void ProcessDynUpdates() {
    auto& state = exportState();
    // Tested before the scope is made, as the scope's resync mode would turn NotingOn false.
    if (!NotingOn() || state.DynUpdateRunning) return;
    FollowUpScope scope;
    const std::string path = state.ExportPath;

    const std::vector<std::string> entities = notesOf(state.DynEntityRefs);
    if (!entities.empty()) {
        Entities collection;
        for (const std::string& note : entities) {
            std::vector<std::string> parts;
            std::size_t start = 0;
            // Splits the note at its colons: "80-1:Smith:Kitchen:Tile" gives the ListID "80-1" and
            // three name parts. The last part is added after the loop, so parts[0] exists even for
            // a note without a colon.
            for (std::size_t colon = note.find(':'); colon != std::string::npos; colon = note.find(':', start)) {
                parts.push_back(note.substr(start, colon - start));
                start = colon + 1;
            }
            parts.push_back(note.substr(start));
            collection.GetByListID(parts[0], path);
            // The entity's parents in the customer and job hierarchy, each by its full name; the
            // entity itself came with its ListID.
            std::string name;
            // For "80-1:Smith:Kitchen:Tile" this asks for "Smith", then "Smith:Kitchen", and stops
            // before "Tile". A name without a colon has no parents, and the loop does not run.
            for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
                name = i == 1 ? parts[i] : name + ":" + parts[i];
                collection.GetByFullName(name, path);
            }
        }
    }

    const std::vector<std::string> items = notesOf(state.DynItemRefs);
    if (!items.empty()) {
        Items collection;
        collection.GetByListIDs(items, path);
    }

    // The sets are not emptied after use: until InitDynUpdates renews them, another run queries
    // the same entries again.
    requeryTransactions<Invoices>(state.DynInvoices, path);
    requeryTransactions<Bills>(state.DynBills, path);
    requeryTransactions<SalesOrders>(state.DynSalesOrders, path);
    requeryTransactions<PurchaseOrders>(state.DynPurchaseOrders, path);
}

}  // namespace modAccess
