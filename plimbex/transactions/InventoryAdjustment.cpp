// An inventory adjustment's fields and lines, and its add request.
#include "plimbex/transactions/InventoryAdjustment.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/transactions/InventoryAdjustments.h"
#include "plimbex/transactions/TxnFields.h"

// The adjustment's elements, copied once from its reply and request layouts.
struct InventoryAdjustmentFields : plimbex::TxnFieldTable<InventoryAdjustment> {
    // Only the header elements are listed. The repeated line elements are taken by ReadElement
    // before this table is consulted.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"CustomerRef", Conv::Ref, &E::customer_},
            R{"AccountRef", Conv::Ref, &E::account_},
            R{"ClassRef", Conv::Ref, &E::class_},
        };
        return reader;
    }

    static void lines(E& e, xmlBldr& builder) { e.Lines()->WriteXml(builder, false); }

    // There are no add and modify variants as in the estimate, because XMLModify raises and this
    // body serves the add request alone. RefNumber depends on When::Set and not on a separate
    // flag.
    static void Body(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"AccountRef", Form::RefByName, &E::account_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Set},
            W{"CustomerRef", Form::RefByName, &E::customer_},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"Memo", Form::Text, &E::memo_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
        });
    }
};

namespace {

const plimbex::TxnShape kInventoryAdjustment{
    "InventoryAdjustment", pwObjectTypeInventoryAdjustment, plimbex::ChangeGate::FixedAfterCreation, {}, false, false,
    false, false, false, &plimbex::CompanyMaster<::InventoryAdjustments, &::Company::InventoryAdjustments>, false,
    &plimbex::kFieldTableCalls<InventoryAdjustmentFields>};

}  // namespace

InventoryAdjustment::InventoryAdjustment() : TxnEntity(kInventoryAdjustment) {}

void InventoryAdjustment::RefNumber(const std::string& value) {
    // The gate for a saved adjustment: it raises before the store, so a refused number changes
    // nothing.
    MarkDirty(true);
    refNumber_ = value;
}

void InventoryAdjustment::Customer(const std::string& value) {
    SetCheckedRef(customer_, value, 0x800407E2, "Invalid customer specified");
}

void InventoryAdjustment::Account(const std::string& value) {
    MarkDirty(true);
    // Resolved into a local first, so a name that is not found leaves account_ as it was.
    pxListObjectRef found(pwListAccounts, value);
    // The empty test stands first and spares the look-up for an empty name, which is refused
    // anyway.
    if (value.empty() || !found.Object()) RaiseError(0x800407E3, "Invalid account specified");
    account_ = std::move(found);
}

void InventoryAdjustment::Class(const std::string& value) {
    MarkDirty(true);
    pxListObjectRef found(pwListClasses, value);
    // Differs from Account in that an empty name passes without a look-up; the empty reference
    // stored below is what clears the class.
    if (!value.empty() && !found.Object()) RaiseError(0x800407DD, "Class code does not exist");
    class_ = std::move(found);
}

// Created on first use and never null, which is why the methods here use the result without a
// test.
std::shared_ptr<invAdjLines> InventoryAdjustment::Lines() {
    if (!lines_) lines_ = std::make_shared<invAdjLines>();
    return lines_;
}

std::int32_t InventoryAdjustment::LoadFromDom(pugi::xml_node node) {
    // Must run before the next line, which uses the TxnID that this call reads.
    TxnEntity::LoadFromDom(node);
    CollectionKey(txnId_);
    return 0;
}

// Raising is the only way out, so no value is returned.
std::int32_t InventoryAdjustment::XMLModify(xmlBldr&) {
    modQBObjLib::RaiseObjectError("InventoryAdjustment", "ModRq not supported");
}

// Empties the lines before a read, since ReadElement appends: a record of three lines read twice
// still gives three and not six.
void InventoryAdjustment::BeginLoad() { Lines()->ClearForReading(); }

// True means the element has been dealt with. It is called once per line element, so the lines
// keep the order of the reply.
bool InventoryAdjustment::ReadElement(std::string_view name, pugi::xml_node element) {
    if (name == "InventoryAdjustmentLineRet") {
        Lines()->AddFromDom(element);
        return true;
    }
    return TxnEntity::ReadElement(name, element);
}

// Failures are collected in Errors() and not raised, so one pass can report several.
void InventoryAdjustment::FieldChecks() {
    auto lines = Lines();
    if (lines->Count() == 0) {
        Errors()->Add(0x800407E6, "Lines", "Transactions must have at least one line item");
        return;
    }
    for (std::int32_t i = 1; i <= lines->Count(); ++i)
        if (!lines->Item(i)->ValidateLine()) Errors()->Add(0x800403F3, std::to_string(i), kLineFailed);
}
