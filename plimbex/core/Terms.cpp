// The terms collection.
#include "plimbex/core/Terms.h"

namespace {
constexpr plimbex::ListKind kKind{pwListTerms, pwListTerms, "Terms", pwObjectTypeTerm, "TermsQueryRq", false};
}  // namespace

Terms::Terms() : ListCollection(kKind) {}
