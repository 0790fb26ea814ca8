// The maker tables, filled once at library start and read afterwards.
#include "plimbex/core/Makers.h"

#include <map>
#include <mutex>

namespace plimbex {
namespace {

// Keeps two tables of factories, one for list collections and one for records, behind a single
// mutex. Registration and lookup both go through tables(), and the transparent comparison lets a
// string_view be looked up without building a string.
struct Tables {
    std::mutex mutex;
    std::map<std::string, ListMaker, std::less<>> lists;
    std::map<std::string, RecordMaker, std::less<>> records;
};

Tables& tables() {
    // Built on first use, so registration doesn't depend on the order of static initialization.
    static Tables instance;
    return instance;
}

}  // namespace

void RegisterListMaker(std::string name, ListMaker maker) {
    std::lock_guard<std::mutex> lock(tables().mutex);
    tables().lists[std::move(name)] = std::move(maker);
}

void RegisterRecordMaker(std::string retElement, RecordMaker maker) {
    std::lock_guard<std::mutex> lock(tables().mutex);
    tables().records[std::move(retElement)] = std::move(maker);
}

MadeList MakeList(std::string_view name) {
    // The maker is copied under the lock and run after it is released, because a maker that came
    // back to these tables would block on the non-recursive mutex.
    ListMaker maker;
    {
        std::lock_guard<std::mutex> lock(tables().mutex);
        auto found = tables().lists.find(name);
        if (found == tables().lists.end() || !found->second) return {};
        maker = found->second;
    }
    return maker();
}

std::shared_ptr<pxListObject> MakeRecord(std::string_view retElement) {
    RecordMaker maker;
    {
        std::lock_guard<std::mutex> lock(tables().mutex);
        auto found = tables().records.find(retElement);
        if (found == tables().records.end()) return nullptr;
        maker = found->second;
    }
    return maker();
}

}  // namespace plimbex
