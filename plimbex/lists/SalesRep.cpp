// The sales rep: its field tables and its check of the name it stands for.
#include "plimbex/lists/SalesRep.h"

#include "plimbex/lists/Entities.h"
#include "plimbex/core/EntityFields.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {
constexpr SimpleListEntity::Simple kSalesRepSimple{{"SalesRep", pwObjectTypeSalesRep, pwListSalesRep, false, false}, true,
                                           "XMLModify not supported", true};
}  // namespace

SalesRep::SalesRep() : SimpleListEntity(kSalesRepSimple), entity_(pwListEntity) {}

void SalesRep::Entity(const std::string& value) {
    Allow();
    entity_.SetFullName(value);
}

void SalesRep::SetInitial(const std::string& value) {
    Allow();
    initial_ = value;
}

bool SalesRep::ReadElement(std::string_view name, pugi::xml_node element) {
    using R = SalesRep;
    static const Reader<R> reader{
        {"EditSequence", Conv::Text, &R::editSequence_},
        {"Initial", Conv::Text, &R::initial_},
        {"IsActive", Conv::Bool, &R::isActive_},
        {"ListID", Conv::Text, &R::listId_},
        {"SalesRepEntityRef", Conv::Ref, &R::entity_},
        {"TimeCreated", Conv::Date, &R::timeCreated_},
        {"TimeModified", Conv::Date, &R::timeModified_},
    };
    return reader.Read(*this, name, element);
}

void SalesRep::WriteAddXml(xmlBldr& builder) {
    using R = SalesRep;
    Write<R>(*this, builder, {
        {"Initial", Form::Text, &R::initial_, When::Set},
        {"IsActive", Form::BoolTF, &R::isActive_},
        {"SalesRepEntityRef", Form::RefByName, &R::entity_},
    });
}

void SalesRep::WriteRetXml(xmlBldr& builder) {
    using R = SalesRep;
    Write<R>(*this, builder, {
        {"ListID", Form::Text, &R::listId_},
        {"TimeCreated", Form::Date, &R::timeCreated_},
        {"TimeModified", Form::Date, &R::timeModified_},
        {"EditSequence", Form::Text, &R::editSequence_},
        {"Initial", Form::Text, &R::initial_},
        {"IsActive", Form::BoolTF, &R::isActive_},
        {"SalesRepEntityRef", Form::RefByName, &R::entity_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](R& r, xmlBldr& b) { r.WriteUserData(b); }},
    });
}

void SalesRep::Checks() {
    CheckLength(initial_, 5, 0x80040898, "Initial", "Initials cannot exceed 5 characters");
    CheckLength(entity_.FullName(), 31, 0x80040899, "SalesRepEntity:FullName",
                "SalesRepEntity FullName cannot exceed 31 characters");
    // A fresh look-up every time: what the company holds may have changed since the last check.
    Entities names;
    if (!names.GetByFullName(entity_.FullName()))
        AddError(0x8004089C, "SalesRepEntityRef", "SalesRepEntity not found");
    else if (names.LastEntityKind() == 1)
        AddError(0x8004089B, "SalesRepEntityRef", "SalesRepEntity is not valid");
}
