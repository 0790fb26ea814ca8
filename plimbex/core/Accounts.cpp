// The accounts collection.
#include "plimbex/core/Accounts.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"

namespace {
constexpr plimbex::ListKind kKind{pwListAccounts, pwListAccounts, "Account", pwObjectTypeAccount, "AccountQueryRq", true};
}  // namespace

Accounts::Accounts() : ListCollection(kKind) {}

std::shared_ptr<pxListObject> Accounts::NewMember(pugi::xml_node) { return std::make_shared<Account>(); }

std::int32_t Accounts::GetByAccountType(qbEnumAccountType AccountType, std::int32_t MaxReturned,
                                        const std::string& sMDBPath) {
    Errors()->Clear();
    if (!sMDBPath.empty()) RefuseDatabaseExport();
    std::string typeTag = modQBObjLib::EnumXMLTag(AccountType, pweAccountType);
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregate("AccountQueryRq", "requestID", "1");
    if (MaxReturned > 0) builder.CreateElement("MaxReturned", std::to_string(MaxReturned));
    builder.CreateElement("AccountType", typeTag);
    builder.EndAggregate("AccountQueryRq");
    auto reply = builder.NewSendRequest();
    if (builder.ErrNumber() != 0) {
        Errors()->Add(builder.ErrNumber(), "", builder.ErrMsg());
        return Count();
    }
    for (auto& account : ReadResponse(*reply))
        if (!ItemExists(account->CollectionKey())) AddMember(std::move(account));
    return Count();
}
