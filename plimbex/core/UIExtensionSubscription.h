// One menu extension subscription: the menu extended, the items added to it (two or more form a
// submenu with conditions of its own) and the callback the accounting program calls on a pick.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/Subscription.h"
#include "plimbex/core/mnuDisplayCondition.h"
#include "plimbex/core/mnuItems.h"

#include <memory>
#include <string>

class PLIMBEX_API UIExtensionSubscription : public Subscription {
public:
    UIExtensionSubscription() : Subscription("UIExtensionSubscription") {}

    qbMnuNames AddToMenu() const { return addToMenu_; }
    void AddToMenu(qbMnuNames value) { addToMenu_ = value; }
    // The submenu's conditions and the items; each created on first use, replaceable.
    std::shared_ptr<mnuDisplayCondition> DisplayConditions();
    void DisplayConditions(std::shared_ptr<mnuDisplayCondition> value) { conditions_ = std::move(value); }
    std::shared_ptr<mnuItems> MenuItems();
    void MenuItems(std::shared_ptr<mnuItems> value) { items_ = std::move(value); }
    // The subscriber id registered at the moment it is read; the subscription keeps none.
    std::string SubscriberId() const;

    // Raises 0x800403F4 for a subscription without menu items and 0x800403EF for a menu or
    // condition code outside its table; nothing of the request is sent then.
    std::int32_t XMLInsert(xmlBldr& cxmlbldr) override;
    pwEnumListObjectType ObjectType() const override { return pwObjectTypeUIExtensionSubscription; }
    // The element's content is not read; the subscription becomes Clean.
    void LoadFromDom(pugi::xml_node node) override;

private:
    qbMnuNames addToMenu_ = static_cast<qbMnuNames>(0);
    std::shared_ptr<mnuDisplayCondition> conditions_;
    std::shared_ptr<mnuItems> items_;
};
