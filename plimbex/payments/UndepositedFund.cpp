// One read-only payment line waiting in the undeposited-funds account, as a deposit line names it.
#include "plimbex/payments/UndepositedFund.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"

// The entry's elements, copied once from its reply layout; any other element (a currency, an
// exchange rate) is passed over.
struct UndepositedFundFields {
    using E = UndepositedFund;
    using R = plimbex::fields::ReadRow<E>;
    using Conv = plimbex::fields::Conv;

    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"TxnID", Conv::Text, &E::txnId_},
            R{"TxnLineID", Conv::Text, &E::txnLineId_},
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"Amount", Conv::Amount, &E::amount_},
            R{"TxnDate", Conv::Date, &E::txnDate_},
            R{"CustomerRef", Conv::Ref, &E::customer_},
            R{"TxnType", Conv::EnumKey, &E::txnType_, pweTxnType},
        };
        return reader;
    }
};

std::shared_ptr<pxErrors> UndepositedFund::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

bool UndepositedFund::Validate() { return !errors_ || errors_->Count() == 0; }

std::int32_t UndepositedFund::XMLModify(xmlBldr&) {
    modQBObjLib::RaiseObjectError("UndepositedFund", "ModRq not supported");
}

std::int32_t UndepositedFund::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = modQBObjLib::detail::BaseName(child);
        if (name == "UserData")
            userData_ = modQBObjLib::detail::NodeText(child);
        else
            UndepositedFundFields::Reader().Read(*this, name, child);
    }
    state_ = pwObjectStateClean;
    return 0;
}
