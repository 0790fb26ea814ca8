// PLACEHOLDER: replaced by its routines before this folder is finished.
#include "plimbex/export/CustomFieldColumns.h"

#include "plimbex/core/ComError.h"
#include "plimbex/export/ExportRun.h"

namespace modAccess {

namespace {
[[noreturn]] void notBuilt() {
    throw plimbex::ComError(plimbex::kInvalidProcedureCall, "modAccess", "not built yet");
}
}  // namespace

void LoadCustomFieldNames() { notBuilt(); }
void AddCustomFieldName(std::span<std::string>, const std::string&) { notBuilt(); }
void UpdateCustomFields(ExportRun&, pugi::xml_node, ExportRow&) { notBuilt(); }
void UpdateNameCustomFields(std::span<const std::string>, pugi::xml_node, ExportRow&) { notBuilt(); }
void UpdateItemCustomFields(pugi::xml_node, ExportRow&) { notBuilt(); }

}  // namespace modAccess
