// What an export removes before it writes: a table emptied the first time a run writes it
// (never in append mode), the tables that hold rows of several kinds emptied owner by owner, and
// one entry's detail rows removed by its id before they are written again.
#pragma once

#include <string>

namespace modAccess {

class ExportRun;

// TableName is lower-cased in the caller's variable; DatabasePath upper-cased in every mode but
// append. Errors are logged, never passed on.
void GenDeleteTable(ExportRun& run, std::string& DatabasePath, std::string& TableName);
// The detail rows of one entry by its kind ("invoice", "[check]", "PriceLevel"; any case) and
// its ListID, TxnID or TxnLineID. Errors go to the caller.
void DeleteDetailRows(ExportRun& run, const std::string& Kind, const std::string& ID);
// The linked-transaction rows of every row of a transaction table; the table stays.
void DeleteLinkedTxnDetails(ExportRun& run, const std::string& table);
// The applied-to rows of every row of a payment table, then the table's rows.
void DeleteAppliedToTxnDetails(ExportRun& run, const std::string& table);
// kind "txn": the shared line rows of every row of a transaction table; kind "item": the sales
// and purchase rows of every row of an item table; then the table's rows. Both lower-cased in
// the caller's variables.
void DeleteLineDetails(ExportRun& run, std::string& table, std::string& kind);

}  // namespace modAccess
