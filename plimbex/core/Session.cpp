// The per-thread instance of the library's module-level state.
#include "plimbex/core/Session.h"

#include "platform/db/Database.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/LogFile.h"
#include "plimbex/core/RequestProcessor.h"

namespace plimbex {

SessionState& session() {
    thread_local SessionState state;
    return state;
}

}  // namespace plimbex
