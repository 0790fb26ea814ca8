// The sales tax code: its field tables and its checks.
#include "plimbex/lists/SalesTaxCode.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/pxListObjectRefs.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {
constexpr SimpleListEntity::Simple kSalesTaxCodeSimple{
    {"SalesTaxCode", pwObjectTypeSalesTaxCode, pwListSalesTaxCodes, false, false}, false, "XMLModify not supported",
    false};
}  // namespace

SalesTaxCode::SalesTaxCode() : SimpleListEntity(kSalesTaxCodeSimple) {}

std::shared_ptr<pxListObjectRefs> SalesTaxCode::Children() {
    if (!children_) children_ = std::make_shared<pxListObjectRefs>();
    return children_;
}

bool SalesTaxCode::ReadElement(std::string_view name, pugi::xml_node element) {
    using C = SalesTaxCode;
    static const Reader<C> reader{
        {"Desc", Conv::Text, &C::description_},
        {"IsActive", Conv::Bool, &C::isActive_},
        {"IsTaxable", Conv::Bool, &C::isTaxable_},
        {"Name", Conv::Text, &C::name_},
    };
    return reader.Read(*this, name, element) || SimpleListEntity::ReadElement(name, element);
}

void SalesTaxCode::WriteAddXml(xmlBldr& builder) {
    using C = SalesTaxCode;
    Write<C>(*this, builder, {
        {"Name", Form::Text, &C::name_},
        {"IsActive", Form::Bool10, &C::isActive_},
        {"IsTaxable", Form::Bool10, &C::isTaxable_},
        {"Desc", Form::Text, &C::description_},
    });
}

void SalesTaxCode::WriteRetFields(xmlBldr& builder) {
    using C = SalesTaxCode;
    Write<C>(*this, builder, {
        {"IsTaxable", Form::Bool10, &C::isTaxable_},
        {"Desc", Form::Text, &C::description_},
    });
}

void SalesTaxCode::Checks() {
    CheckRequiredName(3, 0x80040578, "Sales tax code name cannot exceed 3 characters");
    CheckLength(description_, 31, 0x80040579, "Description", "Sales tax code description cannot exceed 31 characters");
}
