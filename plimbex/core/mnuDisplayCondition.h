// When a menu item or submenu is shown and enabled: four lists of menu conditions.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/mnuConditions.h"

#include <memory>

class xmlBldr;

class PLIMBEX_API mnuDisplayCondition {
public:
    // Each list is created empty on first use; the host may hand in another.
    std::shared_ptr<mnuConditions> VisibleIfs() { return Made(visibleIfs_); }
    void VisibleIfs(std::shared_ptr<mnuConditions> value) { visibleIfs_ = std::move(value); }
    std::shared_ptr<mnuConditions> VisibleIfNots() { return Made(visibleIfNots_); }
    void VisibleIfNots(std::shared_ptr<mnuConditions> value) { visibleIfNots_ = std::move(value); }
    std::shared_ptr<mnuConditions> EnabledIfs() { return Made(enabledIfs_); }
    void EnabledIfs(std::shared_ptr<mnuConditions> value) { enabledIfs_ = std::move(value); }
    std::shared_ptr<mnuConditions> EnabledIfNots() { return Made(enabledIfNots_); }
    void EnabledIfNots(std::shared_ptr<mnuConditions> value) { enabledIfNots_ = std::move(value); }

    // The DisplayCondition aggregate, written also when every list is empty; a condition code the
    // menu-conditions table does not hold raises 0x800403EF.
    void ToXML(xmlBldr& bldr);

private:
    static std::shared_ptr<mnuConditions> Made(std::shared_ptr<mnuConditions>& list) {
        if (!list) list = std::make_shared<mnuConditions>();
        return list;
    }

    std::shared_ptr<mnuConditions> visibleIfs_;
    std::shared_ptr<mnuConditions> visibleIfNots_;
    std::shared_ptr<mnuConditions> enabledIfs_;
    std::shared_ptr<mnuConditions> enabledIfNots_;
};
