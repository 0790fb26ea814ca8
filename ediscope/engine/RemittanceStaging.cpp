// The process's billing-database writer for analysis results.
#include "ediscope/engine/RemittanceStaging.h"

#include <mutex>
#include <utility>

namespace ediscope {

namespace {

// Function-local statics are built on first use, so an install during another unit's static
// initialization finds them ready.
std::mutex& stagingMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<RemittanceStaging>& installed() {
    static std::shared_ptr<RemittanceStaging> staging;
    return staging;
}

}  // namespace

std::shared_ptr<RemittanceStaging> installRemittanceStaging(std::shared_ptr<RemittanceStaging> staging) {
    const std::lock_guard lock(stagingMutex());
    // After the swap the parameter holds the previous writer, which goes back to the caller.
    std::swap(installed(), staging);
    return staging;
}

std::shared_ptr<RemittanceStaging> remittanceStaging() {
    const std::lock_guard lock(stagingMutex());
    // The copy shares ownership, so a writer replaced meanwhile stays alive for its user.
    return installed();
}

}  // namespace ediscope
