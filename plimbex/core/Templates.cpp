// The templates collection.
#include "plimbex/core/Templates.h"

namespace {
constexpr plimbex::ListKind kKind{static_cast<pwEnumListType>(0), pwListTemplates, "Template", pwObjectTypeTemplate, "TemplateQueryRq", false};
}  // namespace

Templates::Templates() : ListCollection(kKind) {}
