// The accounts collection.
#include "plimbex/lists/Accounts.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxListObjectRefs.h"

#include <unordered_map>
#include <vector>

namespace {

plimbex::ListKind accountKind() {
    plimbex::ListKind kind{pwListAccounts, pwListAccounts, "Account", pwObjectTypeAccount, "AccountQueryRq", true};
    kind.stripMessageMarker = false;
    kind.lookupDataExtensions = false;
    kind.dateSpanActiveStatus = true;
    return kind;
}

// The middle dot (U+00B7) and the blank after it, as the display form writes them.
constexpr std::string_view kDotBlank = "\xC2\xB7 ";

// A text key split into the name the members are held under and the account number to fall back on.
struct KeyParts {
    std::string_view name;
    std::string_view number;
};

KeyParts SplitKey(std::string_view key) {
    const auto dot = key.find(kDotBlank);
    if (dot == std::string_view::npos) return {key, key};
    // The number is what stands before the blank ahead of the dot.
    return {key.substr(dot + kDotBlank.size()), key.substr(0, dot == 0 ? 0 : dot - 1)};
}

}  // namespace

Accounts::Accounts() : ListCollection(accountKind()) {}

std::shared_ptr<pxListObject> Accounts::NewMember(pugi::xml_node) { return std::make_shared<Account>(); }

std::shared_ptr<pxListObject> Accounts::ByNumber(std::string_view number) const {
    for (const auto& member : *this) {
        const auto* account = dynamic_cast<const Account*>(member.get());
        if (account != nullptr && account->Number() == number) return member;
    }
    return nullptr;
}

std::shared_ptr<pxListObject> Accounts::Item(std::string_view vntIndexKey) {
    const KeyParts parts = SplitKey(vntIndexKey);
    // An empty key is no number: the keyed collection's own error.
    if (parts.name.empty() || ListCollection::ItemExists(parts.name)) return ListCollection::Item(parts.name);
    return ByNumber(parts.number);
}

std::shared_ptr<Account> Accounts::Item(std::string& vntIndexKey) {
    auto found = Item(std::string_view(vntIndexKey));
    vntIndexKey = std::string(SplitKey(vntIndexKey).name);
    return std::dynamic_pointer_cast<Account>(found);
}

bool Accounts::ItemExists(std::string_view vntIndexKey) const {
    const KeyParts parts = SplitKey(vntIndexKey);
    if (ListCollection::ItemExists(parts.name)) return true;
    return !parts.name.empty() && ByNumber(parts.number) != nullptr;
}

std::int32_t Accounts::AddAccount(const std::shared_ptr<pxListObject>& account) {
    const std::string key = account->CollectionKey();
    // Held in another spelling of case: the keyed collection's duplicate error reaches the caller.
    if (ListCollection::ItemExists(std::string_view(key)) &&
        ListCollection::Item(std::string_view(key))->CollectionKey() == key)
        return 0;
    AddMember(account);
    return Count();
}

std::shared_ptr<pxListObject> Accounts::AddObject(std::shared_ptr<pxListObject> object) {
    AddAccount(object);
    return object;
}

std::shared_ptr<Account> Accounts::Add(qbEnumAccountType AccountType, const std::string& Name,
                                       const std::string& Parent, const std::string& BankNumber,
                                       const std::string& Description, bool IsActive, const std::string& Number,
                                       qv::Currency OpeningBalance, const qv::DateValue& OpeningBalanceDate) {
    Errors()->Clear();
    CheckMaster();
    auto account = std::make_shared<Account>();
    account->SetName(Name);
    account->AccountType(AccountType);
    account->BankNumber(BankNumber);
    account->Description(Description);
    account->IsActive(IsActive);
    account->Number(Number);
    account->OpeningBalance(OpeningBalance);
    account->OpeningBalanceDate(ModConvertDtypes::IsNullDate(OpeningBalanceDate)
                                    ? std::string()
                                    : ModConvertDtypes::DateToStr(OpeningBalanceDate));
    account->SetParent(Parent);
    std::int16_t sublevel = 0;
    if (!Parent.empty()) {
        sublevel = 1;
        for (char c : Parent)
            if (c == ':') ++sublevel;
    }
    account->SetSublevel(sublevel);
    AddMember(account);
    modQBObjLib::LinkToParent(*this, *account);
    return account;
}

std::int32_t Accounts::QueryStatus(std::int32_t MaxReturned, bool all, const std::string& sMDBPath) {
    Errors()->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregate("AccountQueryRq", "requestID", "1");
    if (MaxReturned > 0) builder.CreateElement("MaxReturned", std::to_string(MaxReturned));
    builder.CreateElement("ActiveStatus", all ? "All" : "ActiveOnly");
    builder.AddDataExtTag(IncludeDataExtensions(), pwObjectTypeAccount);
    builder.EndAggregate("AccountQueryRq");
    auto reply = builder.NewSendRequest();
    return CompleteQuery(*reply, sMDBPath);
}

std::int32_t Accounts::GetAll(std::int32_t MaxReturned, const std::string& sMDBPath) {
    return QueryStatus(MaxReturned, true, sMDBPath);
}

std::int32_t Accounts::GetActive(std::int32_t MaxReturned, const std::string& sMDBPath) {
    return QueryStatus(MaxReturned, false, sMDBPath);
}

std::shared_ptr<pxListObject> Accounts::GetByFullName(const std::string& sFullName) { return GetByFullName(sFullName, {}); }

std::shared_ptr<pxListObject> Accounts::GetByFullName(const std::string& sFullName, const std::string& sMDBPath) {
    Errors()->Clear();
    if (sFullName.empty()) return nullptr;
    if (ItemExists(std::string_view(sFullName))) return Item(std::string_view(sFullName));
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregateOnly("AccountQueryRq");
    builder.CreateElement("FullName", SplitKey(sFullName).name);
    builder.AddDataExtTag(IncludeDataExtensions(), pwObjectTypeAccount);
    builder.EndAggregate("AccountQueryRq");
    auto reply = builder.NewSendRequest();
    if (builder.ErrNumber() != 0) {
        Errors()->Add(builder.ErrNumber(), "", builder.ErrMsg());
        return nullptr;
    }
    if (!sMDBPath.empty()) {
        Export(*reply, sMDBPath);
        return nullptr;
    }
    auto read = ReadResponse(*reply, false);
    if (read.empty()) return nullptr;
    const std::string key = read.front()->CollectionKey();
    if (ListCollection::ItemExists(std::string_view(key))) return ListCollection::Item(std::string_view(key));
    AddAccount(read.front());
    return read.front();
}

std::int32_t Accounts::GetByAccountType(qbEnumAccountType AccountType, std::int32_t MaxReturned,
                                        const std::string& sMDBPath) {
    Errors()->Clear();
    const std::string typeTag = modQBObjLib::EnumXMLTag(AccountType, pweAccountType);
    return QueryFiltered([&](xmlBldr& builder) { builder.CreateElement("AccountType", typeTag); }, MaxReturned,
                         sMDBPath);
}

void Accounts::LoadReply(const pugi::xml_document& reply) {
    Clear();
    struct Read {
        std::shared_ptr<Account> account;
        std::string replyFullName;
    };
    std::vector<Read> read;
    // The parent's full name as the reply's full name of the account gives it.
    auto parentPart = [](const Read& r) {
        const auto cut = r.replyFullName.rfind(':');
        return cut != std::string::npos ? r.replyFullName.substr(0, cut) : r.account->ParentRef().FullName();
    };
    std::unordered_map<std::string, std::size_t> byListID;
    for (pugi::xml_node ret : FirstResponse(reply).children()) {
        if (ret.type() != pugi::node_element) continue;
        auto account = std::make_shared<Account>();
        account->FromDom(ret);
        byListID.emplace(account->ListID(), read.size());
        read.push_back({std::move(account), ret.child_value("FullName")});
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto& account = read[i].account;
        if (account->Sublevel() != 0) {
            std::string parentName;
            auto prepend = [&parentName](const std::string& part) {
                parentName = parentName.empty() ? part : part + ":" + parentName;
            };
            std::size_t current = i;
            for (std::size_t steps = 0; read[current].account->Sublevel() > 0; ++steps) {
                const std::string& parentId = read[current].account->ParentRef().ListID();
                auto parent = parentId.empty() ? byListID.end() : byListID.find(parentId);
                if (steps == read.size()) {
                    // Parents that name each other in a circle: the account's own full name counts.
                    parentName = parentPart(read[i]);
                    break;
                }
                if (parent == byListID.end()) {
                    // The parent is not in this reply (a filtered query): the reply's own full
                    // name of the account reached names it.
                    prepend(parentPart(read[current]));
                    break;
                }
                current = parent->second;
                prepend(read[current].account->Name());
            }
            account->ParentRef().SetFullName(parentName);
        }
        AddAccount(account);
    }
    for (const auto& member : *this) {
        const std::string parent = member->Parent();
        if (parent.empty() || !ListCollection::ItemExists(std::string_view(parent))) continue;
        auto children = ListCollection::Item(std::string_view(parent))->Children();
        if (!children->ItemExists(std::string_view(member->FullName()))) children->Add(member->FullName(), pwListAccounts);
    }
}
