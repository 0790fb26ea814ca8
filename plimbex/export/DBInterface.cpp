// PLACEHOLDER: replaced by its members before this folder is finished.
#include "plimbex/export/DBInterface.h"

#include "plimbex/core/ComError.h"

namespace {
[[noreturn]] void notBuilt() {
    throw plimbex::ComError(plimbex::kInvalidProcedureCall, "DBInterface", "not built yet");
}
}  // namespace

void DBInterface::DynUpdateInit() { notBuilt(); }
void DBInterface::DynProcessUpdates() { notBuilt(); }
void DBInterface::DatabaseRecursiveUpdates(bool) { notBuilt(); }
bool DBInterface::DatabaseRecursiveUpdates() const { notBuilt(); }
void DBInterface::SendOutputToDB(const pugi::xml_document&, const std::string&, const std::string&, std::int32_t,
                                 std::int32_t, bool&) {
    notBuilt();
}
