// The follow-up re-query: in update mode with recursive updates on, the entries that exported
// entries refer to are noted, and DynProcessUpdates queries each of them once more into the
// same database, one level deep.
#pragma once

#include "plimbex/export/ExportState.h"

#include <pugixml.hpp>

#include <optional>
#include <string>

namespace modAccess {

// Update mode with recursive updates on.
bool NotingOn();
// A customer or vendor reference (ListID:FullName) or an item reference's ListID.
void AddRefKey(const std::string& OwnerKind, const std::string& ElementName, pugi::xml_node reference);
// The invoice a received payment, or the bill a bill payment, is applied to.
void AddAppliedToTxn(const std::string& OwnerKind, pugi::xml_node appliedTo);
// A linked sales order or purchase order.
void AddLinkedTxn(const std::string& TxnID, const std::string& TxnType);
// Notes Key once; nothing when the collection does not exist.
void AddUniqueKey(const std::string& Key, std::optional<NoteSet>& Collection);
// New, empty notes (recursive updates on, no re-query running).
void InitDynUpdates();
// Queries every noted entry into the database of the last export, in resync mode.
void ProcessDynUpdates();

}  // namespace modAccess
