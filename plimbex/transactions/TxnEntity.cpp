// What every transaction shares: state and change gate, reference lets, reader and writer frames,
// validation.
#include "plimbex/transactions/TxnEntity.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ListEntity.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/TxnCollection.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxEventSink.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/transactions/txnItemLine.h"

#include <charconv>

namespace {

// The entity's fields as the custom-field reader reaches an owner.
struct FieldsOwner {
    TxnEntity& entity;
    std::shared_ptr<DataExtensions> (*customFields)(TxnEntity&);
    std::shared_ptr<DataExtensions> (*applicationFields)(TxnEntity&);
    pwEnumListObjectType ObjectType() const { return entity.ObjectType(); }
    std::shared_ptr<DataExtensions> CustomFields() { return customFields(entity); }
    std::shared_ptr<DataExtensions> ApplicationFields() { return applicationFields(entity); }
};

bool ownedByCaller(pugi::xml_node dataExt) {
    for (pugi::xml_node child : dataExt.children())
        if (modQBObjLib::detail::BaseName(child) == "OwnerID") return modQBObjLib::detail::NodeText(child) == "0";
    return false;
}

// Marks a modify request while its body is written, and clears the mark on every way out.
class ModifyScope {
public:
    explicit ModifyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~ModifyScope() { flag_ = false; }
    ModifyScope(const ModifyScope&) = delete;
    ModifyScope& operator=(const ModifyScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

std::int32_t TxnEntity::WholeNumber(const std::string& text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) throw plimbex::ComError(6, "Plimbex", "Overflow");
    if (error != std::errc() || end != text.data() + text.size()) throw plimbex::ComError(13, "Plimbex", "Type mismatch");
    return value;
}

TxnEntity::TxnEntity(const plimbex::TxnShape& shape)
    : txnDate_(qv::DateValue::today()), shape_(shape), sink_(std::make_shared<pxEventSink>()) {
    sink_->SetHandler([this](pwEnumEventTypes& id, std::string& param) { OnLineEvent(id, param); });
}

TxnEntity::~TxnEntity() {
    // Lines a caller still holds must not reach an owner that is gone.
    sink_->SetHandler(nullptr);
}

std::shared_ptr<pxErrors> TxnEntity::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

void TxnEntity::MarkDirty(bool restricted) {
    // A change the gate refuses needs no fresh copy.
    const bool refused = restricted && shape_.gate == plimbex::ChangeGate::FixedAfterCreation;
    if (needsReload_ && state_ != pwObjectStateNew && !refused) Reload();
    if (!restricted) {
        modQBObjLib::MarkDirtyNewOnly(state_, false, shape_.className);
    } else if (shape_.gate == plimbex::ChangeGate::ModifyGated) {
        modQBObjLib::MarkDirtyByVersion(state_, shape_.leastModifyVersion, shape_.className);
    } else {
        modQBObjLib::MarkDirtyNewOnly(state_, true, shape_.className);
    }
}

void TxnEntity::RaiseError(std::uint32_t number, const char* description) const {
    throw plimbex::ComError(number, std::string("Plimbex:") + shape_.className, description);
}

void TxnEntity::TxnDate(const qv::DateValue& value) {
    MarkDateDirty();
    txnDate_ = value;
    AfterTxnDate();
}

void TxnEntity::SetFreeRef(pxListObjectRef& ref, const std::string& value) {
    MarkDirty(true);
    ref.SetFullName(value);
}

bool TxnEntity::SetCheckedRef(pxListObjectRef& ref, const std::string& value, std::uint32_t number,
                              const char* description) {
    if (value.empty()) return false;
    pxListObjectRef found(ref.List(), value);
    if (!found.Object()) RaiseError(number, description);
    MarkDirty(true);
    ref = std::move(found);
    return true;
}

void TxnEntity::Reload() {
    auto master = shape_.master ? shape_.master() : nullptr;
    if (!master) throw plimbex::ComError(0x800403E8, "Plimbex", "QBConnect has not been called, or it failed");
    master->ReloadMember(*this, shape_.reloadsLinkedTxns);
}

bool TxnEntity::LinesDirty() {
    return shape_.itemLines && ItemLinesOf()->ObjectState() == pwObjectStateDirty;
}

std::shared_ptr<txnItemLines> TxnEntity::ItemLinesOf() {
    if (needsReload_ && state_ != pwObjectStateNew) Reload();
    return EnsureItemLines();
}

std::shared_ptr<txnItemLines> TxnEntity::EnsureItemLines() {
    if (!itemLines_) {
        itemLines_ = std::make_shared<txnItemLines>();
        itemLines_->SetEventSink(sink_);
        itemLines_->SetParentObjectType(shape_.objectType);
    }
    return itemLines_;
}

std::shared_ptr<txnLinkedTransactions> TxnEntity::LinkedTxnsOf() {
    if (!linkedTxns_) {
        linkedTxns_ = std::make_shared<txnLinkedTransactions>();
        linkedTxns_->SetParentObjectType(shape_.objectType);
    }
    return linkedTxns_;
}

std::shared_ptr<DataExtensions> TxnEntity::CustomFieldsOf() {
    if (!customFields_) customFields_ = std::make_shared<DataExtensions>();
    customFields_->OwnerId("0");
    customFields_->OwnerType(shape_.objectType);
    return customFields_;
}

std::shared_ptr<DataExtensions> TxnEntity::ApplicationFields() {
    if (!applicationFields_) applicationFields_ = std::make_shared<DataExtensions>();
    applicationFields_->OwnerType(shape_.objectType);
    applicationFields_->OwnerId(plimbex::session().dataExtOwnerId);
    return applicationFields_;
}

void TxnEntity::CommitCustomFields() { CommitCustomFieldsCounted(); }

std::int32_t TxnEntity::CommitCustomFieldsCounted() {
    std::int32_t errors = CustomFieldsOf()->Commit(txnId_, "");
    if (!shape_.itemLines) return errors;
    for (const auto& line : *ItemLinesOf()) {
        line->SetParentObjectType(shape_.objectType);
        errors += line->CustomFields()->Commit(txnId_, line->TxnLineId());
    }
    return errors;
}

bool TxnEntity::SaveDataExtensions(const std::string& ListOrTxnId) {
    // A failed commit of the custom fields is reported too, not answered as success.
    std::int32_t errors = shape_.saveCommitsCustomFields ? CommitCustomFieldsCounted() : 0;
    errors += ApplicationFields()->Commit(ListOrTxnId, "");
    return errors != 0;
}

void TxnEntity::OnLineEvent(pwEnumEventTypes, std::string&) {}

bool TxnEntity::ReadElement(std::string_view name, pugi::xml_node element) {
    return shape_.fields && shape_.fields->read(*this, name, element);
}

bool TxnEntity::IsItemLineElement(std::string_view, bool&) const { return false; }

bool TxnEntity::IsOwnLineElement(std::string_view name, bool& group) const {
    const std::string_view kind = shape_.className;
    group = false;
    if (!name.starts_with(kind)) return false;
    const std::string_view rest = name.substr(kind.size());
    group = rest == "LineGroupRet";
    return group || rest == "LineRet";
}

void TxnEntity::WriteBody(xmlBldr& builder, bool) {
    if (shape_.fields) shape_.fields->body(*this, builder);
}

void TxnEntity::WriteRetFields(xmlBldr& builder) {
    if (shape_.fields && shape_.fields->image) shape_.fields->image(*this, builder);
}

std::int32_t TxnEntity::LoadFromDom(pugi::xml_node node) {
    BeginLoad();
    if (shape_.itemLines) {
        EnsureItemLines()->ClearForReading();
        needsReload_ = true;
    }
    if (shape_.linkedTxns) LinkedTxnsOf()->Clear();
    using namespace plimbex::fields;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = modQBObjLib::detail::BaseName(child);
        bool group = false;
        if (name == "TxnID") txnId_ = modQBObjLib::detail::NodeText(child);
        else if (name == "TimeCreated") timeCreated_ = ModConvertDtypes::StrToDate(modQBObjLib::detail::NodeText(child));
        else if (name == "TimeModified") timeModified_ = ModConvertDtypes::StrToDate(modQBObjLib::detail::NodeText(child));
        else if (name == "EditSequence") editSequence_ = modQBObjLib::detail::NodeText(child);
        else if (name == "TxnNumber") ReadTxnNumber(modQBObjLib::detail::NodeText(child));
        else if (name == "TxnDate") txnDate_ = ModConvertDtypes::StrToDate(modQBObjLib::detail::NodeText(child));
        else if (name == "UserData") userData_ = modQBObjLib::detail::NodeText(child);
        else if (name == "LinkedTxn" && shape_.linkedTxns) linkedTxns_->AddFromDom(child);
        else if (shape_.itemLines && IsItemLineElement(name, group)) {
            itemLines_->AddFromDom(child, group);
            needsReload_ = false;
        } else if (name == "DataExtRet") {
            if (!shape_.dataExtensions || (!shape_.customFields && ownedByCaller(child))) {
                modQBObjLib::LogUnknownField(shape_.className, "Unknown Field: DataExtRet");
                continue;
            }
            FieldsOwner owner{*this, [](TxnEntity& e) { return e.CustomFieldsOf(); },
                              [](TxnEntity& e) { return e.ApplicationFields(); }};
            modQBObjLib::ReadDataExtRet(owner, child);
        } else if (name == "ShipAddressBlock" || name == "BillAddressBlock") {
        } else if (!ReadElement(name, child)) {
            modQBObjLib::LogUnknownField(shape_.className, "Unknown Field: " + std::string(name));
        }
    }
    state_ = pwObjectStateClean;
    if (itemLines_) itemLines_->SetObjectState(pwObjectStateClean);
    if (linkedTxns_) linkedTxns_->SetObjectState(pwObjectStateClean);
    return 0;
}

std::int32_t TxnEntity::XMLInsert(xmlBldr& cxmlbldr) {
    WriteBody(cxmlbldr, false);
    return 0;
}

std::int32_t TxnEntity::XMLModify(xmlBldr& cxmlbldr) {
    cxmlbldr.CreateElement("TxnID", txnId_);
    cxmlbldr.CreateElement("EditSequence", editSequence_);
    ModifyScope modifying(writingModify_);
    WriteBody(cxmlbldr, true);
    return 0;
}

std::int32_t TxnEntity::XMLQueryRs(xmlBldr& cxmlbldr) {
    cxmlbldr.CreateElement("TxnID", txnId_);
    cxmlbldr.CreateElement("TimeCreated", ModConvertDtypes::DateToStr(timeCreated_));
    cxmlbldr.CreateElement("TimeModified", ModConvertDtypes::DateToStr(timeModified_));
    cxmlbldr.CreateElement("EditSequence", editSequence_);
    cxmlbldr.CreateElement("TxnNumber", TxnNumberImage());
    WriteRetFields(cxmlbldr);
    std::string text;
    if (plimbex::UserDataText(userData_, text)) cxmlbldr.CreateElement("UserData", text);
    WriteRetTail(cxmlbldr);
    return 0;
}

bool TxnEntity::Validate() {
    Errors()->Clear();
    if (state_ != pwObjectStateClean) {
        FieldChecks();
        if (shape_.itemLines) LineChecks();
    }
    AlwaysChecks();
    return Errors()->Count() == 0;
}

void TxnEntity::LineChecks() {
    auto lines = ItemLinesOf();
    const bool byItemOnly = shape_.trimByItemOnly;
    const std::int32_t examined = TrimLines(*lines, [byItemOnly](txnItemLine& line) {
        return !line.Item().empty() || (!byItemOnly && !line.Description().empty());
    });
    if (lines->Count() == 0)
        Errors()->Add(0x800407E6, std::to_string(examined), "Transactions must have at least one line item");
}
