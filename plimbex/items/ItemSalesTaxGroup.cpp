// The sales-tax group: its members, both ways of its tax, its bodies and its checks.
#include "plimbex/items/ItemSalesTaxGroup.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/items/ItemSalesTax.h"
#include "plimbex/items/TaxArithmetic.h"

using namespace plimbex::fields;

namespace {

// Resolves the sales-tax items named by the group's lines and computes the group's rate and tax
// from them. The members are looked up again on each request for a rate or tax, so a changed
// member rate or line takes effect without any refresh. An unusable member raises there, while
// writing and name tests work on the line names alone. Replies fill the lines, and the add and
// offline bodies write them back by name.
constexpr plimbex::ItemKind kItemSalesTaxGroupKind{"ItemSalesTaxGroup", qbItemSalesTaxGroup, pwObjectTypeItemSalesTaxGroup,
                                  "ItemSalesTaxGroupRet", false, false, true, false, false};

}  // namespace

namespace plimbex::detail {

// Each member's tax is rounded before it is added. With two members at 1.253 and an amount of
// 1.00, each gives 0.0125 and the sum is 0.0250; the summed rate 2.506 gives 0.0251. The downcast
// requires that this object is the base part of an ItemSalesTaxGroup.
qv::Currency GroupOwnTax::CalculateTax(qv::Currency Amount) const {
    qv::Currency sum;
    for (const auto& member : static_cast<const ItemSalesTaxGroup&>(*this).Members())
        sum += TaxOfProduct(Amount, member->TaxRate());
    return sum;
}

}  // namespace plimbex::detail

ItemSalesTaxGroup::ItemSalesTaxGroup() : ItemEntity(kItemSalesTaxGroupKind) {}

// The setter accepts a null pointer, so the collection is created again here when needed. The
// const methods cannot do that and test lines_ instead.
std::shared_ptr<itemGroupLines> ItemSalesTaxGroup::GroupLines() {
    if (!lines_) lines_ = std::make_shared<itemGroupLines>();
    return lines_;
}

std::vector<std::shared_ptr<pxItemTax>> ItemSalesTaxGroup::Members() const {
    std::vector<std::shared_ptr<pxItemTax>> members;
    if (!lines_) return members;
    for (const auto& line : *lines_) {
        pxListObjectRef ref(pwListItems, line->Item());
        // An empty name counts as a missing item and is not looked up.
        auto found = line->Item().empty() ? nullptr : modQBObjLib::ResolveListRef(ref);
        if (!found) throw plimbex::ComError(0x800407D1, "Plimbex: ItemSalesTaxGroup", "Invalid item specified");
        // Only ItemSalesTax is accepted, so a sales-tax group named as a member raises even though
        // it is a pxItemTax too.
        auto member = std::dynamic_pointer_cast<ItemSalesTax>(found);
        if (!member) throw plimbex::ComError(0x8004044D, "Plimbex: ItemSalesTaxGroup", "Invalid item type specified");
        members.push_back(member);
    }
    return members;
}

// Members at 6 and 2.25 give 8.25. Errors from Members pass through to the caller, so there is no
// partial sum.
qv::Currency ItemSalesTaxGroup::TaxRate() const {
    qv::Currency sum;
    for (const auto& member : Members()) sum += member->TaxRate();
    return sum;
}

qv::Currency ItemSalesTaxGroup::TaxAtSummedRate(qv::Currency Amount) const {
    return plimbex::TaxAtRate(Amount, TaxRate());
}

// Compares names without resolving them, so a line naming an unknown item can still match and
// nothing is raised for it.
bool ItemSalesTaxGroup::ContainsTax(const std::string& TaxCode) const {
    if (lines_)
        for (const auto& line : *lines_)
            if (line->Item() == TaxCode) return true;
    return name_ == TaxCode;
}

std::int32_t ItemSalesTaxGroup::XMLModify(xmlBldr&) {
    modQBObjLib::RaiseObjectError("ItemSalesTaxGroup", "XMLModify not supported");
}

void ItemSalesTaxGroup::WriteModXml(xmlBldr& builder) { XMLModify(builder); }

bool ItemSalesTaxGroup::ReadElement(std::string_view name, pugi::xml_node element) {
    static const Reader<I> reader{
        {"EditSequence", Conv::Text, &I::editSequence_},
        {"IsActive", Conv::Bool, &I::isActive_},
        {"ItemDesc", Conv::Text, &I::description_},
        {"ListID", Conv::Text, &I::listId_},
        {"Name", Conv::Text, &I::name_},
        {"TimeCreated", Conv::Date, &I::timeCreated_},
        {"TimeModified", Conv::Date, &I::timeModified_},
    };
    if (name == "ItemSalesTaxRef") {
        // A committed group is read back into itself: its members must not count twice.
        if (!linesRead_) GroupLines()->Clear();
        linesRead_ = true;
        pxListObjectRef member;
        member.LoadFromDom(element);
        // The reference brings no quantity, so each member gets 1, the one value Checks accepts.
        // Only the full name is kept from the reference.
        GroupLines()->Add(1.0f, member.FullName());
        return true;
    }
    return reader.Read(*this, name, element);
}

// Line quantities are not written; Checks reports those that differ from 1.
void ItemSalesTaxGroup::WriteLines(xmlBldr& builder) {
    if (!lines_) return;
    for (const auto& line : *lines_) {
        builder.OpenAggregateOnly("ItemSalesTaxRef");
        builder.CreateElement("FullName", line->Item());
        builder.EndAggregate("ItemSalesTaxRef");
    }
}

void ItemSalesTaxGroup::WriteAddXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::Bool10, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteLines(b); }},
    });
}

void ItemSalesTaxGroup::WriteRetXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"TimeCreated", Form::Date, &I::timeCreated_},
        {"TimeModified", Form::Date, &I::timeModified_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteLines(b); }},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}

void ItemSalesTaxGroup::Checks() {
    CheckItemName();
    // A null collection is treated like an empty one, and the name has been checked by then.
    if (!lines_) return;
    for (const auto& line : *lines_)
        if (line->Quantity() != 1.0f)
            AddError(0x8004044F, line->Item(), "Quantity must be 1 for sales tax group lines");
}
