// PLACEHOLDER: replaced by its routines before this folder is finished.
#include "plimbex/export/TableClearing.h"

#include "plimbex/core/ComError.h"
#include "plimbex/export/ExportRun.h"

namespace modAccess {

namespace {
[[noreturn]] void notBuilt() {
    throw plimbex::ComError(plimbex::kInvalidProcedureCall, "modAccess", "not built yet");
}
}  // namespace

void GenDeleteTable(ExportRun&, std::string&, std::string&) { notBuilt(); }
void DeleteDetailRows(ExportRun&, const std::string&, const std::string&) { notBuilt(); }
void DeleteLinkedTxnDetails(ExportRun&, const std::string&) { notBuilt(); }
void DeleteAppliedToTxnDetails(ExportRun&, const std::string&) { notBuilt(); }
void DeleteLineDetails(ExportRun&, std::string&, std::string&) { notBuilt(); }

}  // namespace modAccess
