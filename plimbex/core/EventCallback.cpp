// The registry of the host's event callbacks.
#include "plimbex/core/EventCallback.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/KeyedCollection.h"

#include <map>
#include <mutex>

namespace plimbex {
namespace {

// Keeps the host's callbacks in one map for the whole process, guarded by one mutex. Registering
// and finding both fold the name first, so "My.Sink" and "MY.SINK" share an entry, and a second
// registration replaces the first.
struct CallbackRegistry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<EventCallback>> callbacks;  // folded name
};

CallbackRegistry& callbackRegistry() {
    // Built on first use; C++ makes this initialisation thread-safe, so it needs no lock of its
    // own.
    static CallbackRegistry instance;
    return instance;
}

}  // namespace

void registerEventCallback(const std::string& progIdOrClsid, std::shared_ptr<EventCallback> callback) {
    if (progIdOrClsid.empty())
        throw ComError(kInvalidProcedureCall, "Plimbex", "An event callback needs a ProgID or CLSID to be found by.");
    auto& r = callbackRegistry();
    std::lock_guard lock(r.mutex);
    if (callback)
        r.callbacks[foldKey(progIdOrClsid)] = std::move(callback);
    else
        r.callbacks.erase(foldKey(progIdOrClsid));
}

std::shared_ptr<EventCallback> findEventCallback(const std::string& progIdOrClsid) {
    auto& r = callbackRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.callbacks.find(foldKey(progIdOrClsid));
    // The shared pointer is copied under the lock, so the callback outlives a removal by another
    // thread.
    return it == r.callbacks.end() ? nullptr : it->second;
}

}  // namespace plimbex
