// What the transaction classes' field tables share: the table types, the edition tests of their
// rows, the company's master collection of a kind, and the writers' modify mode.
#pragma once

#include "plimbex/core/Company.h"
#include "plimbex/core/EntityFields.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/TxnCollection.h"

#include <memory>

namespace plimbex {

// The session company's master collection of a kind; none without a company.
template <class C, std::shared_ptr<C> (::Company::*Get)()>
std::shared_ptr<TxnCollection> CompanyMaster() {
    const auto& company = session().company;
    return company ? std::static_pointer_cast<TxnCollection>(((*company).*Get)()) : nullptr;
}

inline bool USEdition() { return !session().isNonUS; }
inline bool VATEdition() { return session().isUK || session().isAU; }

template <class Entity>
struct TxnFieldTable {
    using E = Entity;
    using R = fields::ReadRow<E>;
    using W = fields::WriteRow<E>;
    using Conv = fields::Conv;
    using Form = fields::Form;
    using When = fields::When;

    static bool us(const E&) { return USEdition(); }
    static bool nonUS(const E&) { return !USEdition(); }
    static bool vatEdition(const E&) { return VATEdition(); }
};

// Holds a flag at a value while a writer runs, and clears it on every way out.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace plimbex
