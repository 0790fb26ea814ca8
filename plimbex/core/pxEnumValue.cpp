// Enumeration entries.
#include "plimbex/core/pxEnumValue.h"

#include "plimbex/core/modQBObjLib.h"

// Texts that differ only in blanks share one key: "Sales Tax" and "SalesTax" both give "SalesTax".
std::string pxEnumValue::CollectionKey() const { return modQBObjLib::RemoveSpaces(description_); }
