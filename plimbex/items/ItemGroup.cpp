// The group item: its codes, lines, the field tables of its bodies and its checks.
#include "plimbex/items/ItemGroup.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxList.h"

using namespace plimbex::fields;

namespace {

// Reads a group item from reply elements, writes its add and offline bodies, and answers questions
// about the bundle by asking the items that its lines name. Lines hold item names, so the answers
// depend on what the company's item list resolves at the time of the call. The constructor puts
// the line collection under the same new-only gate as the item's own lets. A modify request ends
// in an error, whichever of the two modify methods is called.
constexpr plimbex::ItemKind kItemGroupKind{"ItemGroup", qbItemGroup, pwObjectTypeItemGroup, "ItemGroupRet",
                                  false, false, true, false, true};

// The item a line names, or null when the company does not have it (nothing is raised).
std::shared_ptr<pxItem> lineItem(itemGroupLine& line) {
    if (line.Item().empty()) return nullptr;
    pxListObjectRef ref(pwListItems, line.Item());
    // The cast also yields null for a list object that is no pxItem, so callers test one pointer
    // for both cases.
    return std::dynamic_pointer_cast<pxItem>(modQBObjLib::ResolveListRef(ref));
}

}  // namespace

ItemGroup::ItemGroup() : ItemEntity(kItemGroupKind) {
    // The callback runs MarkDirtyNewOnly, the gate that Description and PrintItemsInGroup also
    // pass, so line edits made through the lock follow the same rule.
    lock_ = std::make_shared<plimbex::LineLock>(plimbex::LineLock{[this] { MarkDirtyNewOnly(true); }});
    lines_->SetLock(lock_);
}

// One resolved item without both sides is enough for false. A group with no lines, or with none
// that resolve, gives true.
bool ItemGroup::HasSalesAndPurchase() {
    for (const auto& line : *lines_) {
        auto item = lineItem(*line);
        if (item && !item->HasSalesAndPurchase()) return false;
    }
    return true;
}

// The opposite default to HasSalesAndPurchase: one match gives true, and a group without
// resolvable lines gives false.
bool ItemGroup::ContainsExpenseAccount() {
    for (const auto& line : *lines_) {
        auto item = lineItem(*line);
        if (item && item->ContainsExpenseAccount()) return true;
    }
    return false;
}

// There is no return statement, so the raising call must not come back.
std::int32_t ItemGroup::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("ItemGroup", "modify not supported"); }

void ItemGroup::WriteModXml(xmlBldr& builder) { XMLModify(builder); }

bool ItemGroup::ReadElement(std::string_view name, pugi::xml_node element) {
    static const Reader<I> reader{
        {"Name", Conv::Text, &I::name_},
        {"ItemDesc", Conv::Text, &I::description_},
        {"EditSequence", Conv::Text, &I::editSequence_},
        {"IsActive", Conv::Bool, &I::isActive_},
        {"IsPrintItemsInGroup", Conv::Bool, &I::printItemsInGroup_},
        {"ListID", Conv::Text, &I::listId_},
        {"TimeCreated", Conv::Date, &I::timeCreated_},
        {"TimeModified", Conv::Date, &I::timeModified_},
    };
    if (name == "ItemGroupLine") {
        // The reply holds the whole list: the lines held before are dropped once, at its first line.
        if (!linesRead_) lines_->Clear();
        // The flag stays set until ResetOnLoad clears it. A group holding 2 lines that reads a
        // reply with 3 ends with 3, not 5, because only the first line element clears.
        linesRead_ = true;
        lines_->AppendLine(itemGroupLines::ReadLine(element));
        return true;
    }
    return reader.Read(*this, name, element);
}

void ItemGroup::WriteLines(xmlBldr& builder) {
    for (const auto& line : *lines_) itemGroupLines::WriteLineXml(*line, builder, qbItemGroup);
}

void ItemGroup::WriteAddXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::Bool10, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
        {"IsPrintItemsInGroup", Form::Bool10, &I::printItemsInGroup_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteLines(b); }},
    });
}

// Unlike the add body, this one carries the identity, dates and user data, and writes its booleans
// as BoolTF instead of Bool10.
void ItemGroup::WriteRetXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"TimeCreated", Form::Date, &I::timeCreated_},
        {"TimeModified", Form::Date, &I::timeModified_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
        {"IsPrintItemsInGroup", Form::BoolTF, &I::printItemsInGroup_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteLines(b); }},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}

void ItemGroup::Checks() {
    CheckItemName();
    auto items = modQBObjLib::CompanyList(pwListItems);
    for (const auto& line : *lines_) {
        // Skipped lines are not looked up at all, so an unknown item with quantity 0 adds no
        // error. A discount item passes with quantity 0 and is reported with quantity 2.
        if (line->Quantity() == 0.0f || line->Item().empty()) continue;
        auto found = std::dynamic_pointer_cast<pxItem>(items->GetByFullName(line->Item()));
        if (!found) AddError(0x800407D1, "GroupLine", "Invalid item specified");
        else if (found->ItemType() == qbItemDiscount)
            AddError(0x80040451, "GroupLine", "Cannot specify Quanity if Item is of type Discount.");
    }
}
