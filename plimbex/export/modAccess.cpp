// PLACEHOLDER: replaced by its routines before this folder is finished.
#include "plimbex/export/modAccess.h"

#include "plimbex/core/ComError.h"
#include "plimbex/export/ExportRun.h"

namespace modAccess {

namespace {
[[noreturn]] void notBuilt() {
    throw plimbex::ComError(plimbex::kInvalidProcedureCall, "modAccess", "not built yet");
}
}  // namespace

void GenMakeDBRecs(pugi::xml_node, std::string&, std::string&) { notBuilt(); }
void RegisterDatabaseExport() { notBuilt(); }

}  // namespace modAccess
