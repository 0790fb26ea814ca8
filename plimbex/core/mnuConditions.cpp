// The list of menu condition codes.
#include "plimbex/core/mnuConditions.h"

void mnuConditions::Changed() {
    if (state_ != pwObjectStateNew) state_ = pwObjectStateDirty;
}

void mnuConditions::Clear() {
    Changed();
    items_.Clear();
}

void mnuConditions::Add(qbMnuConditions MenuCondition) {
    Changed();
    items_.Add(MenuCondition);
}

void mnuConditions::Remove(std::int32_t position) {
    Changed();
    items_.Remove(position);
}
