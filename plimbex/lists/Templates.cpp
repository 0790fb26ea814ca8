// The templates collection.
#include "plimbex/lists/Templates.h"

#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

namespace {
// Fills the collection from one full-table query, or exports the reply when a database path is
// given. Look-ups by name go through the members held and start that query themselves when there
// are none. Query errors are recorded in Errors and not raised here.
constexpr plimbex::ListKind kTemplatesKind{static_cast<pwEnumListType>(0), pwListTemplates, "Template", pwObjectTypeTemplate,
                                  "TemplateQueryRq", false};
}  // namespace

Templates::Templates() : ListCollection(kTemplatesKind) {}

std::int32_t Templates::GetAll(std::int32_t, const std::string& sMDBPath) {
    // Emptied before the query, so a failed one does not leave old templates behind.
    Clear();
    Errors()->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    auto reply = builder.QueryFullTableExecute(Kind().queryName, 0);
    // Tested before reply is dereferenced below.
    if (builder.ErrNumber() != 0) {
        Errors()->Add(builder.ErrNumber(), "", builder.ErrMsg());
        return Count();
    }
    if (!sMDBPath.empty()) {
        Export(*reply, sMDBPath);
        return Count();
    }
    // The first template with a key wins; later ones are dropped before AddMember sees them.
    for (auto& member : ReadResponse(*reply))
        if (!ItemExists(std::string_view(member->CollectionKey()))) AddMember(std::move(member));
    return Count();
}

std::shared_ptr<pxListObject> Templates::GetByFullName(const std::string& sFullName) {
    if (sFullName.empty()) return nullptr;
    // An empty collection triggers the query on every call, also when the last one failed or found
    // nothing.
    if (Count() == 0) GetAll();
    return ItemExists(std::string_view(sFullName)) ? Item(std::string_view(sFullName)) : nullptr;
}
