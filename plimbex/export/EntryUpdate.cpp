// PLACEHOLDER: replaced by its routines before this folder is finished.
#include "plimbex/export/EntryUpdate.h"

#include "plimbex/core/ComError.h"
#include "plimbex/export/ExportRun.h"

namespace modAccess {

namespace {
[[noreturn]] void notBuilt() {
    throw plimbex::ComError(plimbex::kInvalidProcedureCall, "modAccess", "not built yet");
}
}  // namespace

void UpdateEntryDB(ExportRun&, pugi::xml_node, ExportRow&, const std::string&, const std::string&) { notBuilt(); }
void DeleteAggregateRows(ExportRun&, const std::string&, const std::string&) { notBuilt(); }

}  // namespace modAccess
