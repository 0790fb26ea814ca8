// PLACEHOLDER: replaced by its routines before this folder is finished.
#include "plimbex/export/DetailTables.h"

#include "plimbex/core/ComError.h"
#include "plimbex/export/ExportRun.h"

namespace modAccess {

namespace {
[[noreturn]] void notBuilt() {
    throw plimbex::ComError(plimbex::kInvalidProcedureCall, "modAccess", "not built yet");
}
}  // namespace

void DoLineItemUpdate(ExportRun&, pugi::xml_node, const std::string&, std::string) { notBuilt(); }
void DoGroupLineRow(ExportRun&, pugi::xml_node, ExportRow&, const std::string&, const std::string&) { notBuilt(); }
void DoChildDetail(ExportRun&, pugi::xml_node, const std::string&, const std::string&, const std::string&) { notBuilt(); }
void DoRefColumns(ExportRun&, pugi::xml_node, const std::string&, const std::string&, std::string, ExportRow&, bool) { notBuilt(); }
void DoLineRefColumns(ExportRun&, const std::string&, pugi::xml_node, ExportRow&) { notBuilt(); }

}  // namespace modAccess
