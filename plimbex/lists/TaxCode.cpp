// The tax code: its field tables and checks.
#include "plimbex/lists/TaxCode.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {
// Reads a tax code from its reply element, writes its bodies and checks its lengths on top of the
// shared simple list code. The settings let the shared setters store in any state and give
// IsActive as "true" or "false" in the offline body. ReadElement takes the rates itself, then
// tries the table, then the shared reader.
constexpr SimpleListEntity::Simple kTaxCodeSimple{
    {"TaxCode", pwObjectTypeTaxCode, pwListTaxCodes, false, false}, false, "XMLModify not supported", true};
}  // namespace

TaxCode::TaxCode() : SimpleListEntity(kTaxCodeSimple) {}

bool TaxCode::ReadElement(std::string_view name, pugi::xml_node element) {
    using T = TaxCode;
    static const Reader<T> reader{
        {"Desc", Conv::Text, &T::description_},
        {"IsPiggybackRate", Conv::Bool, &T::isPiggybackRate_},
        {"IsTax1Exempt", Conv::Bool, &T::tax1Exempt_},
        {"IsTax2Exempt", Conv::Bool, &T::tax2Exempt_},
    };
    // The rates are percentages read with their "%" dropped.
    if (name == "Tax1Rate" || name == "Tax2Rate") {
        (name == "Tax1Rate" ? tax1Rate_ : tax2Rate_) = ModConvertDtypes::PctToSng(modQBObjLib::detail::NodeText(element));
        // Answers here because the rates are in neither table; the lookup below would report them
        // as unknown.
        return true;
    }
    return reader.Read(*this, name, element) || SimpleListEntity::ReadElement(name, element);
}

void TaxCode::WriteAddXml(xmlBldr& builder) {
    using T = TaxCode;
    Write<T>(*this, builder, {
        {"Name", Form::Text, &T::name_},
        {"IsActive", Form::BoolTF, &T::isActive_},
        {"Desc", Form::Text, &T::description_},
    });
}

void TaxCode::WriteRetFields(xmlBldr& builder) {
    using T = TaxCode;
    Write<T>(*this, builder, {
        {"Desc", Form::Text, &T::description_},
    });
}

// Replaces the shared checks, so the limit of 31 for a name does not apply: a name of 4 characters
// is already an error.
void TaxCode::Checks() {
    CheckRequiredName(3, 0x80040578, "Sales tax code name cannot exceed 3 characters");
    CheckLength(description_, 31, 0x80040579, "Description", "Sales tax code description cannot exceed 31 characters");
}
