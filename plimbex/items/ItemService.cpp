// The service item: its codes and the field tables of its bodies.
#include "plimbex/items/ItemService.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/modQBObjLib.h"

using namespace plimbex::fields;

namespace {

constexpr plimbex::ItemKind kKind{"ItemService", qbItemService, pwObjectTypeItemService, "ItemServiceRet",
                                  true, true, true, true, true};

}  // namespace

ItemService::ItemService() : ItemWithSalesRecord(kKind) {}

void ItemService::WriteAddXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ParentRef", Form::RefByName, &I::parent_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteTaxCodes(b); }},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteRecordAdd(b); }},
    });
}

void ItemService::WriteModXml(xmlBldr& builder) {
    modQBObjLib::RequireVersion(2);
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ParentRef", Form::RefByName, &I::parent_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteTaxCodes(b); }},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteRecordMod(b); }},
    });
}

void ItemService::WriteRetXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"TimeCreated", Form::Date, &I::timeCreated_},
        {"TimeModified", Form::Date, &I::timeModified_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"FullName", Form::Text, &I::storedFullName_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ParentRef", Form::RefByName, &I::parent_},
        {"Sublevel", Form::Int, &I::sublevel_},
        {"", Form::RefOwn, &I::salesTaxCode_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteRecordAdd(b); }},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}
