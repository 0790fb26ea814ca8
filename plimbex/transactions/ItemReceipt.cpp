// An item receipt's fields, lines and purchase order links, and its add and modify requests.
#include "plimbex/transactions/ItemReceipt.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/lists/Vendor.h"
#include "plimbex/transactions/ItemReceipts.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The receipt's elements, copied once from its reply and request layouts.
struct ItemReceiptFields : plimbex::TxnFieldTable<ItemReceipt> {
    // The table rows take pointers to members of E, while fields such as memo_ are declared in
    // VendorTxnEntity. Returning the pointer from here converts it to the derived class;
    // totalAmount_ belongs to ItemReceipt itself and needs no such step.
    template <class T>
    static T E::*of(T VendorTxnEntity::*m) { return m; }

    // Built on the first call and shared by all receipts afterwards. TotalAmount is read here but
    // has no row in Body, so it is never sent.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"Memo", Conv::Text, of(&E::memo_)},
            R{"RefNumber", Conv::Text, of(&E::refNumber_)},
            R{"VendorRef", Conv::Ref, of(&E::vendor_)},
            R{"APAccountRef", Conv::Ref, of(&E::apAccount_)},
            R{"TotalAmount", Conv::Amount, &E::totalAmount_},
        };
        return reader;
    }

    // Gates the RefNumber row on the flag instead of on the text being non-empty.
    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    // Writes one element per linked transaction, and none when the collection is empty.
    static void links(E& e, xmlBldr& builder) {
        for (const auto& link : *e.LinkedTxnsOf()) builder.CreateElement("LinkToTxnID", link->TxnId());
    }
    // writingModify_ lets the same function serve add and modify requests. Expense lines go before
    // item lines, as qbXML expects.
    static void lines(E& e, xmlBldr& builder) {
        e.ExpenseLinesHeld()->WriteXml(builder, false, e.writingModify_);
        e.ItemLinesOf()->WriteXml(builder, false, e.writingModify_);
    }

    // Row order is element order, and qbXML rejects elements out of sequence, so a new row must go
    // at its place in the schema. The two rows without a name hand over to links and lines, which
    // write several elements each.
    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"VendorRef", Form::RefByName, of(&E::vendor_)},
            W{"APAccountRef", Form::RefByName, of(&E::apAccount_), When::Always, plimbex::qbVersion(2)},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, of(&E::refNumber_), When::Always, {}, 0, &refNumberSet},
            W{"Memo", Form::Text, of(&E::memo_)},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &links},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
        });
    }
};

namespace {

// Every field but the transaction date changes a saved receipt whatever the session: the gate's
// least version is none, and the date has its own fixed rule.
const plimbex::TxnShape kItemReceipt{"ItemReceipt", pwObjectTypeItemReceipt, plimbex::ChangeGate::ModifyGated,
                                     qv::Currency(), false, false, true, true, true,
                                     &plimbex::CompanyMaster<::ItemReceipts, &::Company::ItemReceipts>, false,
                                     &plimbex::kFieldTableCalls<ItemReceiptFields>};
const plimbex::VendorShape kItemReceiptVendor{false, true};

}  // namespace

ItemReceipt::ItemReceipt() : VendorTxnEntity(kItemReceipt, kItemReceiptVendor) {}

// The state passed on is a local copy, and nothing is stored back from it here.
void ItemReceipt::MarkDateDirty() {
    pwEnumObjectState state = ObjectState();
    modQBObjLib::MarkDirtyNewOnly(state, true, Shape().className);
}

// An empty name gives null without asking the reference for its object. An object that is not a
// Vendor also gives null, through the dynamic cast.
std::shared_ptr<::Vendor> ItemReceipt::VendorObject() {
    return std::dynamic_pointer_cast<::Vendor>(vendor_.FullName().empty() ? nullptr : vendor_.Object());
}
