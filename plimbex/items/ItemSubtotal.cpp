// The subtotal item: its codes, the field tables of its bodies and its name check.
#include "plimbex/items/ItemSubtotal.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/TextLength.h"
#include "plimbex/core/pxError.h"
#include "plimbex/core/pxErrors.h"

using namespace plimbex::fields;

namespace {

// Gives the subtotal item its reply reader, three request and reply writers driven by field
// tables, and a name check. Reader and writers share the same members, so the list ID and edit
// sequence taken from a reply are what a later modify body sends back to identify the item.
constexpr plimbex::ItemKind kItemSubtotalKind{"ItemSubtotal", qbItemSubtotal, pwObjectTypeItemSubtotal, "ItemSubtotalRet",
                                  false, true, true, false, false};

}  // namespace

ItemSubtotal::ItemSubtotal() : ItemEntity(kItemSubtotalKind) {}

bool ItemSubtotal::ReadElement(std::string_view name, pugi::xml_node element) {
    static const Reader<I> reader{
        {"EditSequence", Conv::Text, &I::editSequence_},
        {"IsActive", Conv::Bool, &I::isActive_},
        {"ItemDesc", Conv::Text, &I::description_},
        {"ListID", Conv::Text, &I::listId_},
        {"Name", Conv::Text, &I::name_},
        {"TimeCreated", Conv::Date, &I::timeCreated_},
        {"TimeModified", Conv::Date, &I::timeModified_},
    };
    // Tells the caller whether the table took the element; a subtotal has no tax codes to try
    // afterwards.
    return reader.Read(*this, name, element);
}

void ItemSubtotal::WriteAddXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::Bool10, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
    });
}

// Besides the two identifiers, the description is the one value a modify carries, and it goes out
// under the When::Set condition.
void ItemSubtotal::WriteModXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"ItemDesc", Form::Text, &I::description_, When::Set},
    });
}

void ItemSubtotal::WriteRetXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"TimeCreated", Form::Date, &I::timeCreated_},
        {"TimeModified", Form::Date, &I::timeModified_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}

// Adds at most one error, since the empty test excludes the length test. A name of 31 characters
// returns without an error, one of 32 is refused.
void ItemSubtotal::Checks() {
    std::string text;
    if (name_.empty()) text = "Name must be entered";
    else if (plimbex::TextLength(name_) > 31) text = "Name length cannot exceed 31";
    else return;
    // Reached for a refused name only, so text is filled here.
    auto error = std::make_shared<pxError>();
    error->SetKey("0");
    error->SetNumber(0);
    error->SetField("Name");
    error->SetDescription(text);
    Errors()->AddObject(error);
}
