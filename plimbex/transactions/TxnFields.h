// What the transaction classes' field tables share: the table types, the edition tests of their
// rows, the company's master collection of a kind, and the calls through which the frame reads and
// writes a kind by its table.
#pragma once

#include "plimbex/core/Company.h"
#include "plimbex/core/EntityFields.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/TxnCollection.h"
#include "plimbex/transactions/TxnEntity.h"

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

// The frame's calls of a table with a Reader, a Body and, where the kind has one, an Image.
template <class Table>
inline constexpr FieldTableCalls kFieldTableCalls{
    [](TxnEntity& e, std::string_view name, pugi::xml_node element) {
        return Table::Reader().Read(static_cast<typename Table::E&>(e), name, element);
    },
    [](TxnEntity& e, xmlBldr& builder) { Table::Body(static_cast<typename Table::E&>(e), builder); },
    [] {
        if constexpr (requires(typename Table::E& e, xmlBldr& builder) { Table::Image(e, builder); })
            return +[](TxnEntity& e, xmlBldr& builder) { Table::Image(static_cast<typename Table::E&>(e), builder); };
        else
            return static_cast<void (*)(TxnEntity&, xmlBldr&)>(nullptr);
    }(),
};

}  // namespace plimbex
