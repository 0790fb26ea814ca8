// The component lines: the line's lets, the list, and the line's element in requests and replies.
#include "plimbex/items/itemGroupLines.h"

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

itemGroupLine::itemGroupLine() = default;

std::shared_ptr<pxErrors> itemGroupLine::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

void itemGroupLine::MarkDirty() {
    if (auto lock = lock_.lock()) lock->check();
    modQBObjLib::MarkDirtyNewOnly(state_, true, "itemGroupLine");
}

void itemGroupLine::Quantity(float value) {
    MarkDirty();
    quantity_ = value;
}

void itemGroupLine::Item(const std::string& value) {
    MarkDirty();
    itemRef_.SetFullName(value);
    itemRef_.SetListID({});
}

void itemGroupLines::CheckLock() const {
    if (auto lock = lock_.lock()) lock->check();
}

itemGroupLines::Line itemGroupLines::Add(float Quantity, const std::string& ItemRef) {
    CheckLock();
    auto line = std::make_shared<itemGroupLine>();
    line->Quantity(Quantity);
    line->Item(ItemRef);
    AppendLine(line);
    return line;
}

itemGroupLines::Line itemGroupLines::Item(std::int32_t position) const {
    if (!ItemExists(position)) plimbex::raiseInvalidProcedureCall();
    return lines_[static_cast<std::size_t>(position - 1)];
}

itemGroupLines::Line itemGroupLines::Item(std::string_view) const { plimbex::raiseInvalidProcedureCall(); }

bool itemGroupLines::Validate(itemGroupLine& cItemGroupLine) {
    cItemGroupLine.Errors()->Clear();
    return true;
}

void itemGroupLines::Remove(std::int32_t position) {
    if (!ItemExists(position)) plimbex::raiseInvalidProcedureCall();
    CheckLock();
    lines_[static_cast<std::size_t>(position - 1)]->SetLock({});
    lines_.erase(lines_.begin() + (position - 1));
}

void itemGroupLines::Clear() {
    for (const auto& line : lines_) line->SetLock({});
    lines_.clear();
}

void itemGroupLines::Remove(std::string_view) { plimbex::raiseInvalidProcedureCall(); }

std::int32_t itemGroupLines::WriteLineXml(itemGroupLine& line, xmlBldr& builder, std::int32_t ownerItemType) {
    const bool assembly = ownerItemType == qbItemAssembly;
    const std::string_view aggregate = assembly ? "ItemInventoryAssemblyLine" : "ItemGroupLine";
    const std::string_view reference = assembly ? "ItemInventoryRef" : "ItemRef";
    builder.OpenAggregateOnly(aggregate);
    // By full name only: a ListID read with the line is never sent.
    if (!line.Item().empty()) {
        builder.OpenAggregateOnly(reference);
        builder.CreateElement("FullName", line.Item());
        builder.EndAggregate(reference);
    }
    if (line.Quantity() != 0.0f) builder.CreateElement("Quantity", ModConvertDtypes::SngToStr5(line.Quantity()));
    builder.EndAggregate(aggregate);
    return 0;
}

itemGroupLines::Line itemGroupLines::ReadLine(pugi::xml_node node) {
    auto line = std::make_shared<itemGroupLine>();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = modQBObjLib::detail::BaseName(child);
        if (name == "Quantity") {
            line->Quantity(ModConvertDtypes::PctToSng(modQBObjLib::detail::NodeText(child)));
        } else if (name == "ItemRef" || name == "ItemInventoryRef") {
            line->ItemRef().LoadFromDom(child);
        } else {
            modQBObjLib::LogUnknownField("itemGroupLines", "Unknown Field: " + std::string(name));
        }
    }
    return line;
}

std::int32_t itemGroupLines::AppendLine(Line line) {
    line->SetLock(lock_);
    lines_.push_back(std::move(line));
    return Count();
}
