// The menu extension subscription's add body.
#include "plimbex/core/UIExtensionSubscription.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

std::shared_ptr<mnuDisplayCondition> UIExtensionSubscription::DisplayConditions() {
    if (!conditions_) conditions_ = std::make_shared<mnuDisplayCondition>();
    return conditions_;
}

std::shared_ptr<mnuItems> UIExtensionSubscription::MenuItems() {
    if (!items_) items_ = std::make_shared<mnuItems>();
    return items_;
}

std::string UIExtensionSubscription::SubscriberId() const { return plimbex::session().eventOwnerId; }

std::int32_t UIExtensionSubscription::XMLInsert(xmlBldr& cxmlbldr) {
    // A menu extension without an item is no extension: refused before anything is written.
    if (MenuItems()->Count() == 0)
        throw plimbex::ComError(plimbex::comNumber(0x800403F4), "Plimbex: UIExtensionSubscription",
                                "A menu extension subscription needs at least one menu item.");
    const std::string menu = modQBObjLib::EnumDescription(addToMenu_, pweMenuNames);
    WriteSubscriberAndCallback(cxmlbldr, SubscriberId());
    cxmlbldr.OpenAggregateOnly("MenuExtensionSubscription");
    cxmlbldr.CreateElement("AddToMenu", menu);
    if (items_->Count() == 1) {
        items_->Item(1)->ToXML(cxmlbldr);
    } else {
        cxmlbldr.OpenAggregateOnly("Submenu");
        DisplayConditions()->ToXML(cxmlbldr);
        items_->ToXML(cxmlbldr);
        cxmlbldr.EndAggregate("Submenu");
    }
    cxmlbldr.EndAggregate("MenuExtensionSubscription");
    return 0;
}

void UIExtensionSubscription::LoadFromDom(pugi::xml_node) { MarkClean(); }
