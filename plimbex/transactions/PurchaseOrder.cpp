// A purchase order's fields, addresses and lines, and its add and modify requests.
#include "plimbex/transactions/PurchaseOrder.h"

#include "plimbex/core/Company.h"
#include "plimbex/transactions/PurchaseOrders.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxTerm.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/OtherName.h"
#include "plimbex/lists/Vendor.h"
#include "plimbex/transactions/TxnFields.h"
#include "plimbex/transactions/txnItemLine.h"

// The purchase order's elements, copied once from its reply, request and image layouts.
struct PurchaseOrderFields : plimbex::TxnFieldTable<PurchaseOrder> {
    // The addresses are reached through their accessors, which create them when needed, so the
    // tables can read into or write from an address without a null check.
    static EntitySubRecord& vendorAddress(E& e) { return *e.VendorAddress(); }
    static EntitySubRecord& shipTo(E& e) { return *e.ShipTo(); }

    // The table is built on the first call and shared by all orders. Values go straight into the
    // members, past the lets, so reading a reply neither marks the order dirty nor sets
    // refNumberSet_.
    static const plimbex::fields::Reader<E>& Reader() {
        static const plimbex::fields::Reader<E> reader{
            R{"TotalAmount", Conv::Amount, &E::totalAmount_},
            R{"DueDate", Conv::Date, &E::dueDate_},
            R{"ExpectedDate", Conv::Date, &E::expectedDate_},
            R{"Memo", Conv::Text, &E::memo_},
            R{"FOB", Conv::Text, &E::fob_},
            R{"RefNumber", Conv::Text, &E::refNumber_},
            R{"VendorMsg", Conv::Text, &E::vendorMessage_},
            R{"IsToBePrinted", Conv::Bool, &E::isToBePrinted_},
            R{"VendorRef", Conv::Ref, &E::vendor_},
            R{"TermsRef", Conv::Ref, &E::terms_},
            R{"ClassRef", Conv::Ref, &E::class_},
            R{"ShipToEntityRef", Conv::Ref, &E::shipToEntity_},
            R{"ShipMethodRef", Conv::Ref, &E::shipMethod_},
            R{"TemplateRef", Conv::Ref, &E::template_},
            R{"VendorAddress", Conv::Sub, &vendorAddress},
            R{"ShipAddress", Conv::Sub, &shipTo},
            R{"IsManuallyClosed", Conv::Bool, &E::isManuallyClosed_},
            R{"IsFullyReceived", Conv::Bool, &E::isFullyReceived_},
            R{"IsToBeEmailed", Conv::Bool, &E::isToBeEmailed_},
            R{"Other1", Conv::Text, &E::other1_},
            R{"Other2", Conv::Text, &E::other2_},
        };
        return reader;
    }

    // The number is sent once its let has been called, even with an empty text. An order whose
    // number was never set, or only read from a reply, sends no RefNumber.
    static bool refNumberSet(const E& e) { return e.refNumberSet_; }
    // Outside the US edition a tax total is sent once its let has been called. The flag and not
    // the value decides, so a total set to 0 is sent too.
    static bool tax1(const E& e) { return !plimbex::USEdition() && e.tax1Set_; }
    static bool tax2(const E& e) { return !plimbex::USEdition() && e.tax2Set_; }
    // Request lines depend on writingModify_, which tells an add from a modify, while retLines
    // always asks for the reply form.
    static void lines(E& e, xmlBldr& builder) { e.ItemLinesOf()->WriteXml(builder, false, e.writingModify_); }
    static void retLines(E& e, xmlBldr& builder) { e.ItemLinesOf()->WriteXml(builder, true, false); }

    // Serves the add and the modify request alike; the conditions in the rows decide what is left
    // out. The order of the rows is the order qbXML expects, so a new field has to go in at its
    // proper place.
    static void Body(E& e, xmlBldr& builder) {
        // The same version that the lets of IsToBeEmailed, Other1 and Other2 require, used here
        // for their three rows.
        const qv::Currency v60 = plimbex::qbVersion(6);
        plimbex::fields::Write<E>(e, builder, {
            W{"VendorRef", Form::RefByName, &E::vendor_},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"ShipToEntityRef", Form::RefByName, &E::shipToEntity_},
            W{"TemplateRef", Form::RefByName, &E::template_, When::Always, plimbex::qbVersion(3)},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_, When::Always, {}, 0, &refNumberSet},
            W{"VendorAddress", Form::Sub, &vendorAddress, When::Always, {}, 1},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1},
            W{"TermsRef", Form::RefByName, &E::terms_},
            W{"ShipMethodRef", Form::RefByName, &E::shipMethod_},
            W{"FOB", Form::Text, &E::fob_},
            W{"Memo", Form::Text, &E::memo_},
            W{"VendorMsg", Form::Text, &E::vendorMessage_},
            W{"IsToBePrinted", Form::Bool10, &E::isToBePrinted_},
            W{"IsToBeEmailed", Form::Bool10, &E::isToBeEmailed_, When::Always, v60},
            W{"Other1", Form::Text, &E::other1_, When::Always, v60},
            W{"Other2", Form::Text, &E::other2_, When::Always, v60},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &lines},
            W{"Tax1Total", Form::Amount, &E::tax1Total_, When::Always, {}, 0, &tax1},
            W{"Tax2Total", Form::Amount, &E::tax2Total_, When::Always, {}, 0, &tax2},
            W{"AmountIncludesVAT", Form::Bool10, &E::amountIncludesVAT_, When::Always, {}, 0, &vatEdition},
        });
    }

    // Writes the order in the form of a reply. RefNumber therefore has no condition here,
    // TotalAmount is included, and the lines use their reply form.
    static void Image(E& e, xmlBldr& builder) {
        plimbex::fields::Write<E>(e, builder, {
            W{"VendorRef", Form::RefByName, &E::vendor_},
            W{"ClassRef", Form::RefByName, &E::class_},
            W{"ShipToEntityRef", Form::RefByName, &E::shipToEntity_},
            W{"TxnDate", Form::Date, &E::txnDate_},
            W{"RefNumber", Form::Text, &E::refNumber_},
            W{"VendorAddress", Form::Sub, &vendorAddress, When::Always, {}, 1},
            W{"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1},
            W{"TermsRef", Form::RefByName, &E::terms_},
            W{"DueDate", Form::Date, &E::dueDate_},
            W{"ExpectedDate", Form::Date, &E::expectedDate_},
            W{"ShipMethodRef", Form::RefByName, &E::shipMethod_},
            W{"FOB", Form::Text, &E::fob_},
            W{"TotalAmount", Form::Amount, &E::totalAmount_},
            W{"Memo", Form::Text, &E::memo_},
            W{"VendorMsg", Form::Text, &E::vendorMessage_},
            W{"IsToBePrinted", Form::Bool10, &E::isToBePrinted_},
            W{"", Form::Call, {}, When::Always, {}, 0, nullptr, &retLines},
        });
    }
};

namespace {

// Ties the shared transaction code to this class: the last entry hands it the field tables above,
// so reading and writing need no overrides here.
const plimbex::TxnShape kPurchaseOrder{"PurchaseOrder", pwObjectTypePurchaseOrder, plimbex::ChangeGate::ModifyGated,
                                       plimbex::kAbove20, true, false, true, true, true, &plimbex::CompanyMaster<::PurchaseOrders, &::Company::PurchaseOrders>,
                                       false,
                                       &plimbex::kFieldTableCalls<PurchaseOrderFields>};

}  // namespace

// Both addresses exist from the start. With a company in the session its address is copied in as
// the default ship-to address; without one the ship-to address starts blank. The vendor address is
// filled when a vendor is chosen.
PurchaseOrder::PurchaseOrder() : TxnEntity(kPurchaseOrder) {
    VendorAddress();
    if (const auto& company = plimbex::session().company) company->Address()->CopyAddress(*ShipTo());
    else ShipTo();
}

// Hands out the order's own record, not a copy, so a change made through it belongs to the order
// and is noticed by ObjectState.
std::shared_ptr<Address> PurchaseOrder::VendorAddress() {
    if (!vendorAddress_) vendorAddress_ = std::make_shared<Address>();
    return vendorAddress_;
}

std::shared_ptr<Address> PurchaseOrder::ShipTo() {
    if (!shipTo_) shipTo_ = std::make_shared<Address>();
    return shipTo_;
}

// A change to an address or a line does not pass through the order's own lets, so a clean order
// also asks its parts. For example, editing the ship-to address of an order just read makes the
// order dirty. A state other than clean is returned at once, so a new order stays new.
pwEnumObjectState PurchaseOrder::ObjectState() const {
    const pwEnumObjectState state = TxnEntity::ObjectState();
    if (state != pwObjectStateClean) return state;
    // The members are read directly instead of through the accessors, so asking for the state
    // creates no address.
    const bool dirty = (vendorAddress_ && vendorAddress_->ObjectState() == pwObjectStateDirty) ||
                       (shipTo_ && shipTo_->ObjectState() == pwObjectStateDirty) ||
                       (ItemLinesHeld() && ItemLinesHeld()->ObjectState() == pwObjectStateDirty);
    return dirty ? pwObjectStateDirty : state;
}

// The version is checked before MarkDirty, so a refused call leaves the order as it was. Other1
// and Other2 follow the same order.
void PurchaseOrder::IsToBeEmailed(bool value) {
    modQBObjLib::RequireVersion(6);
    MarkDirty(false);
    isToBeEmailed_ = value;
}

void PurchaseOrder::Other1(const std::string& value) {
    modQBObjLib::RequireVersion(6);
    MarkDirty(false);
    other1_ = value;
}

void PurchaseOrder::Other2(const std::string& value) {
    modQBObjLib::RequireVersion(6);
    MarkDirty(false);
    other2_ = value;
}

// No edition check is made here; the condition on the row in Body decides whether the value is
// sent.
void PurchaseOrder::AmountIncludesVAT(bool value) {
    MarkDirty(false);
    amountIncludesVAT_ = value;
}

// The edition check guards the getter as well as the let.
qv::Currency PurchaseOrder::Tax1TotalTotal() const {
    modQBObjLib::CheckEditionProperty(true);
    return tax1Total_;
}

// Setting the flag is what gets the total into the request; a new path that stores the total must
// set it too. Tax2TotalTotal works the same way.
void PurchaseOrder::Tax1TotalTotal(qv::Currency value) {
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(false);
    tax1Total_ = value;
    tax1Set_ = true;
}

qv::Currency PurchaseOrder::Tax2TotalTotal() const {
    modQBObjLib::CheckEditionProperty(true);
    return tax2Total_;
}

void PurchaseOrder::Tax2TotalTotal(qv::Currency value) {
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(false);
    tax2Total_ = value;
    tax2Set_ = true;
}

void PurchaseOrder::RefNumber(const std::string& value) {
    MarkDirty(true);
    refNumber_ = value;
    // Without this flag Body leaves the number out. It is set last, so a change refused by
    // MarkDirty does not turn the element on.
    refNumberSet_ = true;
}

void PurchaseOrder::DueDate(const qv::DateValue& value) {
    MarkDirty(true);
    dueDate_ = value;
}

void PurchaseOrder::ExpectedDate(const qv::DateValue& value) {
    MarkDirty(true);
    expectedDate_ = value;
}

void PurchaseOrder::FOB(const std::string& value) {
    MarkDirty(true);
    fob_ = value;
}

void PurchaseOrder::VendorMessage(const std::string& value) {
    MarkDirty(true);
    vendorMessage_ = value;
}

void PurchaseOrder::IsToBePrinted(bool value) {
    MarkDirty(true);
    isToBePrinted_ = value;
}

void PurchaseOrder::Memo(const std::string& value) {
    MarkDirty(true);
    memo_ = value;
}

void PurchaseOrder::IsManuallyClosed(bool value) {
    MarkDirty(true);
    isManuallyClosed_ = value;
}

void PurchaseOrder::IsFullyReceived(bool value) {
    MarkDirty(true);
    isFullyReceived_ = value;
}

// The name is looked up before anything changes, so an unknown vendor leaves the order untouched.
// Unlike Terms and ShipToEntity, there is no exception for an empty name when nothing is found.
void PurchaseOrder::Vendor(const std::string& value) {
    pxListObjectRef found(pwListVendors, value);
    auto object = namedObject(found);
    if (!object) RaiseError(0x800407D3, "Vendor does not exist");
    MarkDirty(true);
    vendor_ = std::move(found);
    auto vendor = std::dynamic_pointer_cast<::Vendor>(object);
    // Without a full vendor object the reference is kept, but there are no terms or address to
    // take over.
    if (!vendor) return;
    // Goes through the let, so the due date is worked out again too. A vendor without terms passes
    // an empty name, and the order then keeps the terms and due date it had.
    Terms(vendor->Terms());
    // Overwrites the vendor address already on the order, so an address meant for this order alone
    // has to be entered after the vendor.
    vendor->Address()->CopyAddress(*VendorAddress());
}

void PurchaseOrder::Terms(const std::string& value) {
    pxListObjectRef found(pwListTerms, value);
    auto object = namedObject(found);
    // The cast gives null for no object and for one that is not a term, so both are handled
    // together. An empty name then returns quietly and does not clear the terms; any other name
    // raises.
    auto* terms = dynamic_cast<pxTerm*>(object.get());
    if (!terms) {
        if (!value.empty()) RaiseError(0x800407D4, "Term code does not exist");
        return;
    }
    MarkDirty(true);
    // The due date below is worked out from the transaction date as it stands now and replaces one
    // set earlier. A due date of the caller's own must be set after the terms, and after the
    // vendor, which sets terms as well.
    terms_ = std::move(found);
    // Standard terms add their days; date-driven terms fall due on their day of this or the next month.
    dueDate_ = terms->CalculateDueDate(txnDate_);
}

// An empty name clears the entity but leaves the ship-to address as it is. The reference is stored
// last, so an unknown name or an unsupported kind of entity keeps the old one.
void PurchaseOrder::ShipToEntity(const std::string& value) {
    Guarded(true, [&] {
        pxListObjectRef found(pwListEntity, value);
        auto object = namedObject(found);
        if (!object && !value.empty()) RaiseError(0x800407DA, "Entity does not exist");
        if (object) {
            // A customer supplies its ship-to address, while a vendor or other name supplies its
            // main address. Any other kind of entity raises before the address is touched.
            std::shared_ptr<Address> from;
            if (auto customer = std::dynamic_pointer_cast<::Customer>(object)) from = customer->ShipTo();
            else if (auto vendor = std::dynamic_pointer_cast<::Vendor>(object)) from = vendor->Address();
            else if (auto other = std::dynamic_pointer_cast<::OtherName>(object)) from = other->Address();
            else modQBObjLib::RaiseObjectError("PurchaseOrder", "Unknown entity type");
            from->CopyAddress(*ShipTo());
        }
        shipToEntity_ = std::move(found);
    });
}

void PurchaseOrder::FieldChecks() {
    // The error is collected and not raised, so it can be reported together with those of the
    // other checks.
    if (vendor_.FullName().empty()) Errors()->Add(0x800407E8, "Vendor", "Vendor is required for this type of transaction");
}

void PurchaseOrder::OnLineEvent(pwEnumEventTypes id, std::string&) {
    // The total is taken afresh from all lines instead of being adjusted by a difference, so it
    // cannot drift from them. It replaces the total read from a reply, and events other than an
    // amount change leave it alone.
    if (id == pwEventAmountChange) totalAmount_ = ItemLinesOf()->Total();
}
