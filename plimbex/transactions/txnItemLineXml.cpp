// The item line's elements: one reader table for every owner kind, and the line and group bodies
// of the four owner families (purchase, purchase order, sales, estimate), each a table of rows in
// the order they are written. A line whose item no longer resolves writes as item type 99.
#include "plimbex/transactions/txnItemLine.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"

namespace {

using namespace plimbex;
using V = ItemLineValues;

// Picks one of the four pairs of bodies in ItemLineWriters. The element name is chosen separately,
// by BaseName, because owners of one family share their rows but not their names: an invoice and a
// credit memo are both Sales, yet one writes InvoiceLine and the other CreditMemoLine.
enum class Family : std::uint8_t { Purchase, PurchaseOrder, Sales, Estimate };

// An owner type not listed gets the purchase body, and the default in BaseName gives it the
// matching ItemLine name. A new owner kind with a body or name of its own needs a case in both
// switches, or it is written as a purchase line.
Family FamilyOf(std::int32_t owner) {
    switch (owner) {
    case pwObjectTypePurchaseOrder: return Family::PurchaseOrder;
    case pwObjectTypeInvoice:
    case pwObjectTypeSalesReceipt:
    case pwObjectTypeCreditMemo:
    case pwObjectTypeSalesOrder: return Family::Sales;
    case pwObjectTypeEstimate: return Family::Estimate;
    default: return Family::Purchase;
    }
}

// The group flag must be the one that also selects the body, so WriteXml works it out once and
// passes it to both. A sales order with group true gives "SalesOrderLineGroup".
std::string BaseName(std::int32_t owner, bool group) {
    switch (owner) {
    case pwObjectTypePurchaseOrder: return group ? "PurchaseOrderLineGroup" : "PurchaseOrderLine";
    case pwObjectTypeInvoice: return group ? "InvoiceLineGroup" : "InvoiceLine";
    case pwObjectTypeSalesReceipt: return group ? "SalesReceiptLineGroup" : "SalesReceiptLine";
    case pwObjectTypeCreditMemo: return group ? "CreditMemoLineGroup" : "CreditMemoLine";
    case pwObjectTypeSalesOrder: return group ? "SalesOrderLineGroup" : "SalesOrderLine";
    case pwObjectTypeEstimate: return group ? "EstimateLineGroup" : "EstimateLine";
    default: return group ? "ItemGroupLine" : "ItemLine";
    }
}

// The custom fields of a line, as the custom-field reader reaches an owner.
struct LineFieldsOwner {
    // Borrowed, not owned: Own builds this struct on the stack for one ReadDataExtRet call, so the
    // line outlives it.
    txnItemLine& line;
    // The answer is the type of the line's parent, not a type of its own. The cast changes the
    // enumeration and leaves the number as it is.
    pwEnumListObjectType ObjectType() const { return static_cast<pwEnumListObjectType>(line.ParentObjectType()); }
    std::shared_ptr<DataExtensions> CustomFields() { return line.CustomFields(); }
};

}  // namespace

// The table covers elements that each fill a value, and Own takes those that have to reach the
// line object itself. LoadFromDom hands both to ReadLine.
struct ItemLineFields {
    // Built on the first call and shared by every line after that, so a row holds member pointers
    // and nothing about a particular line. Names used by different owners end in the same value:
    // Rate, RatePercent and Cost all fill cost. A RatePercent of 10 is kept as cost 10 with
    // costIsPercent true, the flag by which the writers later choose the element name.
    static const fields::Reader<V>& Reader() {
        using fields::Conv;
        static const fields::Reader<V> reader{
            {"Amount", Conv::Amount, &V::amount},
            {"TotalAmount", Conv::Amount, &V::amount},
            {"RatePercent", Conv::PlainSingle, &V::cost, 0, &V::costIsPercent, true},
            {"Rate", Conv::PlainSingle, &V::cost},
            {"Cost", Conv::PlainSingle, &V::cost},
            {"Desc", Conv::Text, &V::description},
            {"Quantity", Conv::PlainSingle, &V::quantity},
            {"ItemRef", Conv::Ref, &V::item},
            {"ItemGroupRef", Conv::Ref, &V::item},
            {"CustomerRef", Conv::Ref, &V::customer},
            {"ClassRef", Conv::Ref, &V::klass},
            {"SalesTaxCodeRef", Conv::Ref, &V::salesTaxCode},
            {"TaxCodeRef", Conv::Ref, &V::taxCode},
            {"IsPrintItemsInGroup", Conv::Bool, &V::printItemsInGroup},
            {"ReceivedQuantity", Conv::Single, &V::receivedQuantity},
            {"ServiceDate", Conv::Date, &V::serviceDate},
            {"MarkupRate", Conv::Single, &V::markup, 0, &V::markupIsPercent, false},
            {"MarkupRatePercent", Conv::Single, &V::markup, 0, &V::markupIsPercent, true},
            {"BillableStatus", Conv::EnumKey, &V::billableStatus, pweBillableStatus},
            {"IsManuallyClosed", Conv::Bool, &V::isManuallyClosed},
            {"Invoiced", Conv::Amount, &V::invoiced},
            {"Other1", Conv::Text, &V::other1},
            {"Other2", Conv::Text, &V::other2},
        };
        return reader;
    }

    // What a row cannot say: the line id, the member lines of a group and the custom fields.
    static bool Own(V& values, std::string_view name, pugi::xml_node element) {
        // The reader passes only the values, so self is the way back to the line and must be set
        // before a read starts.
        txnItemLine& line = *values.self;
        if (name == "TxnLineID") {
            // The id is stored on the line and not among the values, which is why LoadFromDom has
            // to guard it separately.
            line.txnLineId_ = modQBObjLib::detail::NodeText(element);
        } else if (name == "ItemLineRet" || name == "PurchaseOrderLineRet" || name == "InvoiceLineRet" ||
                   name == "SalesReceiptLineRet" || name == "CreditMemoLineRet" || name == "EstimateLineRet" ||
                   name == "SalesOrderLineRet") {
            // Any of the seven names counts as a member line; the name is not compared with the
            // type of this line's parent.
            line.GroupLines()->AddFromDom(element, true);
        } else if (name == "DataExtRet") {
            LineFieldsOwner owner{line};
            modQBObjLib::ReadDataExtRet(owner, element);
        } else {
            // False tells the caller that the element was not taken here. A member element with a
            // new name ends up here until it is added to the test above.
            return false;
        }
        return true;
    }
};

// Own can change txnLineId_ halfway through the read, and that id is not part of v_. It is
// therefore copied first and put back by hand if anything throws, and the same exception then goes
// on to the caller.
void txnItemLine::LoadFromDom(pugi::xml_node node) {
    const std::string lineId = txnLineId_;
    try {
        Transaction([&] {
            // Has to come before the read: an element without Quantity then loads as 1. This
            // matches the quantityNotOne row, which leaves out a quantity of 1 when writing.
            v_.quantity = 1.0f;
            ReadLine(v_, ItemLineFields::Reader(), node, &ItemLineFields::Own);
            // Both change only through their lets.
            v_.quantitySet = false;
            v_.isTaxable = false;
        });
    } catch (...) {
        txnLineId_ = lineId;
        throw;
    }
}

// The bodies. Each writer looks the item up once (its type decides rows) and keeps it.
struct ItemLineWriters {
    using R = fields::WriteRow<V>;
    using Form = fields::Form;

    // Holds what the row tests need but cannot find in the values. WriteXml fills it before any
    // row is tested.
    struct Context {
        std::int32_t itemType = qbItemEmpty;
        bool ret = false;
    };
    // The one line being written on this thread (the row tests see only the values).
    static Context& Current() {
        // Each thread has its own context, so lines written on different threads do not disturb
        // each other. Within a thread there is just one, shared by a group and its members, so
        // nested writes must save and restore it.
        thread_local Context context;
        return context;
    }
    static std::int32_t Type() { return Current().itemType; }

    // Not the opposite of BothLinked. With just one of the two ids filled neither test holds, and
    // a purchase line then has neither ItemRef nor LinkToTxn.
    static bool NoLink(const V& v) { return v.linkedTxnId.empty() && v.linkedTxnLineId.empty(); }
    static bool BothLinked(const V& v) { return !v.linkedTxnId.empty() && !v.linkedTxnLineId.empty(); }
    // The argument is ignored: the answer comes from the current context, so it is right only
    // while the line being tested is the one WriteXml has put there.
    static bool NotSubtotal(const V&) { return Type() != qbItemSubtotal; }
    static bool NonUS(const V&) { return session().isNonUS; }
    static bool US(const V&) { return !session().isNonUS; }
    static bool Ret(const V&) { return Current().ret; }
    static bool Named(const V& v) { return !v.item.FullName().empty(); }
    // False straight after LoadFromDom, even when a Quantity was read. A purchase order line
    // loaded with quantity 5 keeps the 5 but writes no Quantity until the flag is set.
    static bool QuantitySet(const V& v) { return v.quantitySet; }
    static bool NotOne(const V& v) { return v.quantity != 1.0f; }
    static bool Percent(const V& v) { return v.costIsPercent; }
    static bool NotPercent(const V& v) { return !v.costIsPercent; }

    // Recurses through each member's own WriteXml, which replaces the current context and restores
    // it afterwards. A group whose member collection does not exist writes nothing here. The fixed
    // true matches the Ret test on the members row.
    static void Members(V& v, xmlBldr& builder) {
        if (!v.self->groupLines_) return;
        for (const auto& member : *v.self->groupLines_) member->WriteXml(builder, true, false);
    }
    // Reached through the BothLinked row, so both ids are non-empty here.
    static void LinkToTxn(V& v, xmlBldr& builder) {
        builder.OpenAggregateOnly("LinkToTxn");
        builder.CreateElement("TxnID", v.linkedTxnId);
        builder.CreateElement("TxnLineID", v.linkedTxnLineId);
        builder.EndAggregate("LinkToTxn");
    }

    // The rows two or more families write alike, made once a line as the line is written.
    struct SharedRows {
        // Must stay declared above other1 and other2: default member initializers run in
        // declaration order, and those two rows copy this value.
        qv::Currency v6 = qbVersion(6);
        // Has no element name because the Members callback writes whole elements itself. The Ret
        // test keeps member lines out of anything not written as a Ret.
        R members{"", Form::Call, {}, fields::When::Always, {}, 0, &Ret, &Members};
        R other1{"Other1", Form::Text, &V::other1, fields::When::Always, v6};
        R other2{"Other2", Form::Text, &V::other2, fields::When::Always, v6};
        R taxCode{"TaxCodeRef", Form::RefByName, &V::taxCode, fields::When::Always, {}, 0, &NonUS};
        R itemGroupRef{"ItemGroupRef", Form::RefByName, &V::item};
        R desc{"Desc", Form::Text, &V::description};
        R quantity{"Quantity", Form::Single, &V::quantity};
        R serviceDate{"ServiceDate", Form::Date, &V::serviceDate, fields::When::Set};
        R billable{"BillableStatus", Form::EnumTag, &V::billableStatus, fields::When::Set, {}, pweBillableStatus};
        R itemRef{"ItemRef", Form::RefByName, &V::item};
        R quantityNotOne{"Quantity", Form::Single, &V::quantity, fields::When::Always, {}, 0, &NotOne};
        R namedAmount{"Amount", Form::Amount, &V::amount, fields::When::Always, {}, 0,
                      [](const V& x) { return Named(x) && Type() != qbItemSubtotal; }};
    };

    // A line linked by both ids leaves out ItemRef and ends with LinkToTxn instead. A subtotal
    // line drops Quantity, Cost and Amount.
    static void WritePurchase(V& v, xmlBldr& builder, const SharedRows& rows, bool group) {
        if (group) {
            fields::Write<V>(v, builder, {rows.itemGroupRef, rows.desc, rows.quantity, rows.members, rows.billable});
        } else {
            fields::Write<V>(v, builder,
                             {{"ItemRef", Form::RefByName, &V::item, fields::When::Always, {}, 0, &NoLink},
                              rows.desc,
                              {"Quantity", Form::Single, &V::quantity, fields::When::Always, {}, 0, &NotSubtotal},
                              {"Cost", Form::Single, &V::cost, fields::When::Always, {}, 0, &NotSubtotal},
                              {"Amount", Form::Amount, &V::amount, fields::When::Always, {}, 0, &NotSubtotal},
                              {"CustomerRef", Form::RefByName, &V::customer},
                              {"ClassRef", Form::RefByName, &V::klass},
                              rows.billable,
                              rows.taxCode,
                              {"", Form::Call, {}, fields::When::Always, {}, 0, &BothLinked, &LinkToTxn}});
        }
    }

    // RatePercent and Rate test opposite states of one flag, so a plain line writes exactly one of
    // them. ReceivedQuantity is limited to the Ret form.
    static void WritePurchaseOrder(V& v, xmlBldr& builder, const SharedRows& rows, bool group) {
        if (group) {
            fields::Write<V>(v, builder, {rows.itemGroupRef, rows.desc, rows.quantity, rows.serviceDate, rows.members});
        } else {
            fields::Write<V>(
                v, builder,
                {rows.itemRef,
                 rows.desc,
                 {"Quantity", Form::Single, &V::quantity, fields::When::Always, {}, 0, &QuantitySet},
                 {"RatePercent", Form::Single, &V::cost, fields::When::Always, {}, 0, &Percent},
                 {"Rate", Form::Single, &V::cost, fields::When::Always, {}, 0, &NotPercent},
                 {"ClassRef", Form::RefByName, &V::klass},
                 {"Amount", Form::Amount, &V::amount},
                 {"CustomerRef", Form::RefByName, &V::customer},
                 rows.serviceDate,
                 rows.taxCode,
                 rows.other1,
                 rows.other2,
                 {"ReceivedQuantity", Form::Single, &V::receivedQuantity, fields::When::Always, {}, 0, &Ret}});
        }
    }

    // The tests depend on both the item name and the item type. A named discount item with cost 10
    // and costIsPercent true writes RatePercent 10 and its Amount but no Quantity; a subtotal
    // writes none of the three.
    static void WriteSales(V& v, xmlBldr& builder, const SharedRows& rows, bool group) {
        if (group) {
            fields::Write<V>(v, builder,
                             {rows.itemGroupRef, rows.quantityNotOne, rows.members});
        } else {
            fields::Write<V>(
                v, builder,
                {rows.itemRef,
                 rows.desc,
                 {"Quantity", Form::Single, &V::quantity, fields::When::Always, {}, 0,
                  [](const V& x) {
                      return Named(x) && x.quantitySet &&
                             !IsOneOf(Type(), {qbItemSubtotal, qbItemDiscount, qbItemPayment, qbItemSalesTax,
                                               qbItemSalesTaxGroup, qbItemFixedAsset});
                  }},
                 {"RatePercent", Form::Single, &V::cost, fields::When::Always, {}, 0,
                  [](const V& x) { return Named(x) && HasRate() && x.costIsPercent; }},
                 {"Rate", Form::Single, &V::cost, fields::When::Always, {}, 0,
                  [](const V& x) { return Named(x) && HasRate() && !x.costIsPercent; }},
                 {"ClassRef", Form::RefByName, &V::klass, fields::When::Always, {}, 0, &Named},
                 rows.namedAmount,
                 rows.serviceDate,
                 {"SalesTaxCodeRef", Form::RefByName, &V::salesTaxCode, fields::When::Always, {}, 0,
                  [](const V&) { return !session().isNonUS && !DefaultItemSalesTax().empty(); }},
                 rows.taxCode,
                 {"IsManuallyClosed", Form::Bool10, &V::isManuallyClosed, fields::When::Always, {}, 0,
                  [](const V& x) { return x.self->ParentObjectType() == pwObjectTypeSalesOrder; }},
                 rows.other1,
                 rows.other2});
        }
    }

    // Quantity is left out both when it was not set and when it is 1. The markup rows look at the
    // quantity value instead, so a named line with quantity 1 and a markup of 15 percent has no
    // Quantity but does write MarkupRatePercent 15; at quantity 0 neither markup row is written.
    static void WriteEstimate(V& v, xmlBldr& builder, const SharedRows& rows, bool group) {
        if (group) {
            fields::Write<V>(
                v, builder,
                {rows.itemGroupRef, rows.desc, rows.quantityNotOne, rows.members});
        } else {
            fields::Write<V>(
                v, builder,
                {rows.itemRef,
                 rows.desc,
                 {"Quantity", Form::Single, &V::quantity, fields::When::Always, {}, 0,
                  [](const V& x) { return Named(x) && x.quantitySet && x.quantity != 1.0f; }},
                 {"RatePercent", Form::Single, &V::cost, fields::When::Always, {}, 0,
                  [](const V& x) { return Named(x) && x.costIsPercent; }},
                 {"Rate", Form::Single, &V::cost, fields::When::Always, {}, 0,
                  [](const V& x) { return Named(x) && !x.costIsPercent; }},
                 {"ClassRef", Form::RefByName, &V::klass},
                 rows.namedAmount,
                 {"SalesTaxCodeRef", Form::RefByName, &V::salesTaxCode, fields::When::Always, {}, 0,
                  [](const V& x) { return Named(x) && US(x); }},
                 {"TaxCodeRef", Form::RefByName, &V::taxCode, fields::When::Always, {}, 0,
                  [](const V& x) { return Named(x) && NonUS(x); }},
                 {"MarkupRatePercent", Form::Single, &V::markup, fields::When::Always, {}, 0,
                  [](const V& x) { return Named(x) && x.quantity != 0.0f && x.markupIsPercent; }},
                 {"MarkupRate", Form::Single, &V::markup, fields::When::Always, {}, 0,
                  [](const V& x) { return Named(x) && x.quantity != 0.0f && !x.markupIsPercent; }},
                 rows.other1,
                 rows.other2});
        }
    }

    // The switch has no default, so a family added to the enumeration writes an empty body until
    // it gets a case here.
    static void Write(V& v, xmlBldr& builder, Family family, bool group) {
        const SharedRows rows;
        switch (family) {
        case Family::Purchase: WritePurchase(v, builder, rows, group); break;
        case Family::PurchaseOrder: WritePurchaseOrder(v, builder, rows, group); break;
        case Family::Sales: WriteSales(v, builder, rows, group); break;
        case Family::Estimate: WriteEstimate(v, builder, rows, group); break;
        }
    }

    // Narrower than the list in the sales Quantity test: discount, payment and fixed asset items
    // have a rate there but no quantity.
    static bool HasRate() { return !IsOneOf(Type(), {qbItemSubtotal, qbItemSalesTax, qbItemSalesTaxGroup}); }
    // Without a company the answer is empty, and the sales body then leaves out SalesTaxCodeRef.
    static std::string DefaultItemSalesTax() {
        auto company = session().company;
        return company ? company->Preferences()->DefaultItemSalesTax() : std::string();
    }
};

void txnItemLine::WriteXml(xmlBldr& builder, bool bRet, bool bMod) {
    const std::int32_t type = ItemType();
    // Both the flag and the item type must agree. A line marked as a group whose item type is
    // anything else gets the plain line's name and body.
    const bool group = v_.isGroup && type == qbItemGroup;
    WriteLine(builder, bRet, bMod, BaseName(ParentObjectType(), group), true, [&] {
        // Members write themselves inside: the context of this line is put back after each.
        ItemLineWriters::Context& current = ItemLineWriters::Current();
        // A copy, not a reference, since the next statement overwrites the context in place.
        const ItemLineWriters::Context saved = current;
        current = {type, bRet};
        // The destructor puts the context back on a normal return and also when a row throws, so
        // an enclosing group goes on testing its remaining rows against its own item type and not
        // that of its last member.
        struct Restore {
            ItemLineWriters::Context& current;
            ItemLineWriters::Context saved;
            ~Restore() { current = saved; }
        } restore{current, saved};
        ItemLineWriters::Write(v_, builder, FamilyOf(ParentObjectType()), group);
    });
}
