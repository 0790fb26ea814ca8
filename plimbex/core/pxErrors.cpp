// The errors collection of business objects and collections.
#include "plimbex/core/pxErrors.h"

#include <utility>

void pxErrors::Clear() { errors_.Clear(); }

std::shared_ptr<pxError> pxErrors::Add(std::int64_t Code, const std::string& sField, const std::string& sMsg) {
    auto error = std::make_shared<pxError>();
    // SetNumber keeps the low 32 bits as a signed value, so 0x800407DA is stored and read back as
    // -2147219494.
    error->SetNumber(Code);
    error->SetField(sField);
    error->SetDescription(sMsg);
    // No key is passed, so several errors on the same field can stand side by side; the caller's
    // pointer shares the stored object.
    errors_.Add(error);
    return error;
}

std::shared_ptr<pxError> pxErrors::Item(std::int32_t position) const { return errors_.Item(position); }

std::shared_ptr<pxError> pxErrors::Item(std::string_view key) const { return errors_.Item(key); }

std::int32_t pxErrors::Count() const { return errors_.Count(); }

std::int32_t pxErrors::AddObject(std::shared_ptr<pxError> oNew) {
    if (!oNew) plimbex::raiseInvalidProcedureCall();
    // Copied before oNew is moved from, since CollectionKey returns a reference into the error
    // itself.
    std::string key = oNew->CollectionKey();
    errors_.Add(std::move(oNew), key);
    return errors_.Count();
}

void pxErrors::Remove(std::int32_t position) { errors_.Remove(position); }

void pxErrors::Remove(std::string_view key) { errors_.Remove(key); }
