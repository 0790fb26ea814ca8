// PLACEHOLDER: replaced by its routines before this folder is finished.
#include "plimbex/export/ExportHistory.h"

#include "plimbex/core/ComError.h"
#include "plimbex/export/ExportRun.h"

namespace modAccess {

namespace {
[[noreturn]] void notBuilt() {
    throw plimbex::ComError(plimbex::kInvalidProcedureCall, "modAccess", "not built yet");
}
}  // namespace

void UpdateHistory(ExportRun&, std::string&) { notBuilt(); }
std::int32_t RefreshDatabase(ExportRun&, pugi::xml_node, std::string&) { notBuilt(); }
void ReplaceItemRecord(ExportRun&, pugi::xml_node, const std::string&, int) { notBuilt(); }
void UpdateItemsTable(ExportRun&, const std::string&, const std::string&) { notBuilt(); }
void CheckBooleanValue(ExportRun&, const std::string&, const std::string&) { notBuilt(); }
void DoDeleteQuery(ExportRun&, const std::string&, std::string&) { notBuilt(); }
std::int32_t ObjectTypeOfTable(std::string_view) { notBuilt(); }

}  // namespace modAccess
