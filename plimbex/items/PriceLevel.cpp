// The price level and its per-item prices: the reader and the bodies.
#include "plimbex/items/PriceLevel.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"

using namespace plimbex::fields;

namespace {

constexpr ListEntity::Shape kPriceLevelShape{"PriceLevel", pwObjectTypePriceLevel, static_cast<pwEnumListType>(0), false, false};

// Text to Currency (a trailing "%" dropped, "" is 0), then to Single.
float priceOf(pugi::xml_node element) {
    qv::Currency value = ModConvertDtypes::StrToCur(modQBObjLib::detail::NodeText(element));
    return static_cast<float>(static_cast<double>(value.raw()) / qv::Currency::Scale);
}

}  // namespace

levelsPerItem::Entry levelsPerItem::AddFromDom(pugi::xml_node node) {
    auto entry = std::make_shared<levelPerItem>();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = modQBObjLib::detail::BaseName(child);
        if (name == "ItemRef") {
            entry->ItemRef().LoadFromDom(child);
        } else if (name == "CustomPrice") {
            entry->SetCustomPrice(priceOf(child));
        } else if (name == "CustomPricePercent") {
            entry->SetCustomPrice(priceOf(child));
            entry->SetCustomPriceIsPercent(true);
        }
    }
    entries_.Add(entry, entry->Item());
    return entry;
}

// Created with no state: only a read (Clean) or the list's own loading (New) gives it one.
PriceLevel::PriceLevel() : ListEntity(kPriceLevelShape) { state_ = static_cast<pwEnumObjectState>(0); }

std::int32_t PriceLevel::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("PriceLevel", "XMLModify not allowed"); }

void PriceLevel::WriteModXml(xmlBldr& builder) { XMLModify(builder); }

bool PriceLevel::ReadElement(std::string_view name, pugi::xml_node element) {
    static const Reader<P> reader{
        {"EditSequence", Conv::Text, &P::editSequence_},
        {"ListID", Conv::Text, &P::listId_},
        {"Name", Conv::Text, &P::name_},
        {"PriceLevelType", Conv::Text, &P::priceLevelType_},
        {"IsActive", Conv::Bool, &P::isActive_},
        {"TimeCreated", Conv::Date, &P::timeCreated_},
        {"TimeModified", Conv::Date, &P::timeModified_},
    };
    if (name == "PriceLevelFixedPercentage") {
        fixedPercentage_ = priceOf(element);
        return true;
    }
    if (name == "PriceLevelPerItemRet") {
        if (!perItem_) perItem_ = std::make_shared<levelsPerItem>();
        perItem_->AddFromDom(element);
        return true;
    }
    return reader.Read(*this, name, element);
}

void PriceLevel::WriteAddXml(xmlBldr& builder) {
    Write<P>(*this, builder, {
        {"Name", Form::Text, &P::name_},
        {"IsActive", Form::Bool10, &P::isActive_},
    });
}

void PriceLevel::WriteRetXml(xmlBldr& builder) {
    Write<P>(*this, builder, {
        {"ListID", Form::Text, &P::listId_},
        {"TimeCreated", Form::Date, &P::timeCreated_},
        {"TimeModified", Form::Date, &P::timeModified_},
        {"EditSequence", Form::Text, &P::editSequence_},
        {"Name", Form::Text, &P::name_},
        {"IsActive", Form::BoolTF, &P::isActive_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](P& p, xmlBldr& b) { p.WriteUserData(b); }},
    });
}

void PriceLevel::Checks() { CheckRequiredName(31, 0x800403F5, "Name cannot exceed 31 characters"); }
