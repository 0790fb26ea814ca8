// The display conditions of a menu item or submenu, grouped by kind.
#include "plimbex/core/mnuDisplayCondition.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

void mnuDisplayCondition::ToXML(xmlBldr& bldr) {
    const std::pair<const char*, std::shared_ptr<mnuConditions>*> kinds[] = {
        {"VisibleIf", &visibleIfs_}, {"VisibleIfNot", &visibleIfNots_},
        {"EnabledIf", &enabledIfs_}, {"EnabledIfNot", &enabledIfNots_}};
    bldr.OpenAggregateOnly("DisplayCondition");
    for (const auto& [tag, list] : kinds) {
        if (!*list) continue;
        for (qbMnuConditions code : **list) bldr.CreateElement(tag, modQBObjLib::EnumDescription(code, pweMenuConditions));
    }
    bldr.EndAggregate("DisplayCondition");
}
