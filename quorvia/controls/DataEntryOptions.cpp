// Two switches of the user-interface thread; atomics only so that a stray reader elsewhere is safe.
#include "quorvia/controls/DataEntryOptions.h"

#include <atomic>

namespace DataEntryOptions {

namespace {
std::atomic<bool> warnForFutureDates{true};
std::atomic<bool> autoFill{true};
}  // namespace

bool WarnForFutureDates() { return warnForFutureDates.load(); }
void SetWarnForFutureDates(bool on) { warnForFutureDates.store(on); }

bool AutoFill() { return autoFill.load(); }
void SetAutoFill(bool on) { autoFill.store(on); }

}  // namespace DataEntryOptions
