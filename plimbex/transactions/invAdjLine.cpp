// The lines of an inventory adjustment: an item's quantity or value difference, chosen when the line is
// written.
#include "plimbex/transactions/invAdjLine.h"

#include "plimbex/core/ComError.h"
#include "plimbex/items/Items.h"
#include "plimbex/core/pxItem.h"
#include "plimbex/items/ItemWithStock.h"
#include "plimbex/transactions/LineArithmetic.h"

namespace {

using namespace plimbex;

const CollectionRow kInvAdjLines{{"invAdjLines", false}, false, false, {true, true, false},
                                 {true, true, false}, {false, false, false}};

[[noreturn]] void raiseAdjustmentLineError(std::uint32_t number, const char* text) {
    RaiseLineError("InventoryAdjustmentLine", number, text);
}

}  // namespace

struct InvAdjLineFields {
    using L = invAdjLine;

    static const fields::Reader<L>& Reader() {
        static const fields::Reader<L> reader{
            {"TxnLineID", fields::Conv::Text, &L::txnLineId_},
            {"ItemRef", fields::Conv::Ref, &L::item_},
            {"QuantityDifference", fields::Conv::Single, &L::quantityDifference_},
            {"ValueDifference", fields::Conv::Amount, &L::valueDifference_},
        };
        return reader;
    }

    // A value adjustment when the value changes by other than the average cost of the quantity.
    static bool IsValueAdjustment(const L& line) {
        return line.valueDifference_.raw() != 0 &&
               line.valueDifference_ != SingleProduct(line.averageCost_, line.quantityDifference_);
    }

    static void WriteAdjustment(L& line, xmlBldr& builder) {
        if (IsValueAdjustment(line)) {
            builder.OpenAggregateOnly("ValueAdjustment");
            builder.CreateElement("NewQuantity", ModConvertDtypes::SngToStr5(line.oldQuantity_ + line.quantityDifference_));
            builder.CreateElement("NewValue", ModConvertDtypes::CurToAmount(line.oldValue_ + line.valueDifference_));
            builder.EndAggregate("ValueAdjustment");
        } else {
            builder.OpenAggregateOnly("QuantityAdjustment");
            builder.CreateElement("QuantityDifference", ModConvertDtypes::SngToStr5(line.quantityDifference_));
            builder.EndAggregate("QuantityAdjustment");
        }
    }

    static void Write(L& line, xmlBldr& builder) {
        fields::Write<L>(line, builder,
                         {
                             {"", fields::Form::RefOwn, &L::item_},
                             {"", fields::Form::Call, {}, fields::When::Always, {}, 0, nullptr, &WriteAdjustment},
                         });
    }
};

invAdjLine::invAdjLine() : TxnLine({"InventoryAdjustmentLine", false}) {}

void invAdjLine::Item(const std::string& value) {
    ::Items items;
    std::shared_ptr<pxListObject> found = value.empty() ? nullptr : items.GetByFullName(value);
    if (!found) raiseAdjustmentLineError(0x800407D1, "Invalid item specified");
    MarkDirty(true);
    auto item = std::dynamic_pointer_cast<pxItem>(found);
    const auto type = item ? item->ItemType() : qbItemEmpty;
    auto stock = std::dynamic_pointer_cast<ItemWithStock>(found);
    if ((type != qbItemInventory && type != qbItemAssembly) || !stock)
        raiseAdjustmentLineError(0x800407D2, "Unsupported item type for this transaction");
    const qv::Currency oldValue = SingleProduct(stock->QuantityOnHand(), stock->AverageCost());
    item_ = pxListObjectRef(pwListItems, value);
    oldQuantity_ = stock->QuantityOnHand();
    oldValue_ = oldValue;
    averageCost_ = stock->AverageCost();
}

void invAdjLine::FromDom(pugi::xml_node obj) {
    invAdjLine read;
    read.ReadLine(read, InvAdjLineFields::Reader(), obj);
    txnLineId_ = read.txnLineId_;
    item_ = read.item_;
    quantityDifference_ = read.quantityDifference_;
    valueDifference_ = read.valueDifference_;
    SetObjectState(pwObjectStateClean);
}

void invAdjLine::WriteXml(xmlBldr& builder, bool bRet, bool) {
    if (bRet) return;
    WriteLine(builder, false, false, "InventoryAdjustmentLine", false, [&] { InvAdjLineFields::Write(*this, builder); });
}

invAdjLines::invAdjLines() : TxnLineCollection(kInvAdjLines) {}

std::shared_ptr<invAdjLine> invAdjLines::Add(const std::string& Item, float QuantityDifference,
                                             qv::Currency ValueDifference) {
    Step(row_.add);
    Errors()->Clear();
    auto line = NewLine();
    line->Item(Item);
    line->QuantityDifference(QuantityDifference);
    line->ValueDifference(ValueDifference);
    lines_.Add(line);
    return line;
}

void invAdjLines::AddFromDom(pugi::xml_node node) {
    AppendRead([&](invAdjLine& line) { line.FromDom(node); });
}
