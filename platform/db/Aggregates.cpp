// The First, Last, StDev and Var aggregates the billing statements use, registered on every connection.
#include "platform/db/Aggregates.h"

#include <sqlite3.h>

#include <cmath>
#include <new>

namespace qv::detail {
namespace {

// First and Last keep the value of the first or last row they see, Null included.
struct Kept {
    sqlite3_value* value;
    // Set by the first row whatever its value, so First stops there even when that row holds Null.
    bool seen;
};

template <bool last>
void keepStep(sqlite3_context* context, int, sqlite3_value** values) {
    // SQLite gives each group one zeroed block and returns the same block on later rows, so value
    // starts null and seen false without a constructor.
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(context, sizeof(Kept)));
    if (kept == nullptr) return sqlite3_result_error_nomem(context);
    if (kept->seen && !last) return;
    // Freeing a null pointer does nothing, so the first row needs no case of its own. A copy is
    // kept because SQLite's argument values last only for this call.
    sqlite3_value_free(kept->value);
    kept->value = sqlite3_value_dup(values[0]);
    kept->seen = true;
    if (kept->value == nullptr && sqlite3_value_type(values[0]) != SQLITE_NULL) sqlite3_result_error_nomem(context);
}

void keepFinal(sqlite3_context* context) {
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(context, 0));
    if (kept == nullptr || kept->value == nullptr) return sqlite3_result_null(context);
    // SQLite copies the value into the result, so the kept one can be freed right after.
    sqlite3_result_value(context, kept->value);
    sqlite3_value_free(kept->value);
}

// Sample variance by Welford's method; Null values are left out, as the other aggregates do.
struct Spread {
    sqlite3_int64 count;
    double mean;
    double squares;
};

void spreadStep(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) return;
    auto* spread = static_cast<Spread*>(sqlite3_aggregate_context(context, sizeof(Spread)));
    if (spread == nullptr) return sqlite3_result_error_nomem(context);
    const double x = sqlite3_value_double(values[0]);
    ++spread->count;
    // delta uses the old mean and the second factor the new one, so the mean must move in between.
    // For 2, 4, 6 the mean goes 2, 3, 4 and squares 0, 2, 8; Var is then 8 / 2 = 4 and StDev 2.
    const double delta = x - spread->mean;
    spread->mean += delta / static_cast<double>(spread->count);
    spread->squares += delta * (x - spread->mean);
}

template <bool root>
void spreadFinal(sqlite3_context* context) {
    auto* spread = static_cast<Spread*>(sqlite3_aggregate_context(context, 0));
    // A group with no rows or only Nulls has no block; a single value would divide by zero. Both
    // give Null.
    if (spread == nullptr || spread->count < 2) return sqlite3_result_null(context);
    const double variance = spread->squares / static_cast<double>(spread->count - 1);
    sqlite3_result_double(context, root ? std::sqrt(variance) : variance);
}

}  // namespace

void registerAggregates(sqlite3* handle) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(handle, "First", 1, flags, nullptr, nullptr, &keepStep<false>, &keepFinal, nullptr);
    sqlite3_create_function_v2(handle, "Last", 1, flags, nullptr, nullptr, &keepStep<true>, &keepFinal, nullptr);
    sqlite3_create_function_v2(handle, "StDev", 1, flags, nullptr, nullptr, &spreadStep, &spreadFinal<true>, nullptr);
    sqlite3_create_function_v2(handle, "Var", 1, flags, nullptr, nullptr, &spreadStep, &spreadFinal<false>, nullptr);
}

}  // namespace qv::detail
