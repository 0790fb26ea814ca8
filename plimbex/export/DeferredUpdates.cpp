// PLACEHOLDER: replaced by its routines before this folder is finished.
#include "plimbex/export/DeferredUpdates.h"

#include "plimbex/core/ComError.h"
#include "plimbex/export/ExportRun.h"

namespace modAccess {

namespace {
[[noreturn]] void notBuilt() {
    throw plimbex::ComError(plimbex::kInvalidProcedureCall, "modAccess", "not built yet");
}
}  // namespace

bool NotingOn() { notBuilt(); }
void AddRefKey(const std::string&, const std::string&, pugi::xml_node) { notBuilt(); }
void AddAppliedToTxn(const std::string&, pugi::xml_node) { notBuilt(); }
void AddLinkedTxn(const std::string&, const std::string&) { notBuilt(); }
void AddUniqueKey(const std::string&, std::optional<NoteSet>&) { notBuilt(); }
void InitDynUpdates() { notBuilt(); }
void ProcessDynUpdates() { notBuilt(); }

}  // namespace modAccess
