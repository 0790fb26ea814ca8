// Enumeration tables.
#include "plimbex/core/PXEnum.h"

#include "plimbex/core/modQBObjLib.h"

#include <utility>

// Fills and searches one enumeration table. New values enter through AddObject, and text lookups
// strip blanks from the argument so that it can match the stored key.
void PXEnum::AddObject(std::shared_ptr<pxEnumValue> o) {
    if (!o) plimbex::raiseInvalidProcedureCall();
    // The key is read before the call below, whose std::move may leave o empty.
    std::string key = o->CollectionKey();
    entries_.Add(std::move(o), key);
}

std::shared_ptr<const pxEnumValue> PXEnum::Add(std::int16_t iCode, const std::string& sDesc,
                                               const std::string& XMLTag) {
    auto value = std::make_shared<pxEnumValue>(iCode, sDesc, XMLTag);
    AddObject(value);
    return value;
}

bool PXEnum::ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }

bool PXEnum::ItemExists(std::string_view vColKey) const {
    return entries_.Exists(modQBObjLib::RemoveSpaces(vColKey));
}

std::shared_ptr<const pxEnumValue> PXEnum::Item(std::int32_t position) const { return entries_.Item(position); }

std::shared_ptr<const pxEnumValue> PXEnum::Item(std::string_view vntIndexKey) const {
    return entries_.Item(modQBObjLib::RemoveSpaces(vntIndexKey));
}

std::shared_ptr<const pxEnumValue> PXEnum::ItemByCode(std::int32_t iCode) const {
    // Codes are not keys, so two entries may share one; the later is reachable only by key or
    // position.
    for (const auto& value : entries_) {
        if (value->Code() == iCode) return value;
    }
    modQBObjLib::RaiseObjectError("TypeCodes", "Unknown Code");
}
