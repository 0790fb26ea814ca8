// The contact fields every record of the name lists carries, each set through the record's own marking
// rule.
#include "plimbex/lists/PersonContact.h"

#include "plimbex/core/Session.h"

void PersonContact::LetContact(std::string& field, const std::string& value) {
    MarkDirty(plimbex::qbVersion(1));
    field = value;
}
