// The template: its reader.
#include "plimbex/lists/Template.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/pxErrors.h"

using namespace plimbex::fields;

namespace {
// Reads a template's transaction kind and leaves the other elements to the shared reader; its
// settings allow the shared setters only while New.
constexpr SimpleListEntity::Simple kTemplateSimple{
    {"Template", pwObjectTypeTemplate, pwListTemplates, false, false}, true, "XMLModify not supported", false};
}  // namespace

Template::Template() : SimpleListEntity(kTemplateSimple) {}

bool Template::Validate() {
    Errors()->Clear();
    return false;
}

bool Template::ReadElement(std::string_view name, pugi::xml_node element) {
    using T = Template;
    // The converted key lands in a plain integer that AppliesTo casts to the enum; it stays 0 when
    // the element is absent.
    static const Reader<T> reader{
        {"TemplateType", Conv::EnumKey, &T::appliesTo_, pweTxnType},
    };
    return reader.Read(*this, name, element) || SimpleListEntity::ReadElement(name, element);
}
