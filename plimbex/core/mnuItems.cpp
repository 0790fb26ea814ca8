// The item list of a menu extension.
#include "plimbex/core/mnuItems.h"

void mnuItems::ToXML(xmlBldr& bldr) {
    for (const auto& item : *this) item->ToXML(bldr);
}
