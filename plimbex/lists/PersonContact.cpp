#include "plimbex/lists/PersonContact.h"

#include "plimbex/core/Session.h"

void PersonContact::LetContact(std::string& field, const std::string& value) {
    MarkDirty(plimbex::qbVersion(1));
    field = value;
}
