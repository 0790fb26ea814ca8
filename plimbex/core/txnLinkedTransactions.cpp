// The transactions linked to another one (payments on an invoice, bills from an order), read from replies
// or named for an add.
#include "plimbex/core/txnLinkedTransactions.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxEventSink.h"
#include "plimbex/core/xmlBldr.h"

namespace {
// Holds links between transactions in two ways: replies fill lines through AddFromDom and
// LoadFromDom, which store into the fields directly, while callers go through Add and the setters,
// which check the line's state first. A line starts New and turns Clean once read, and that state
// decides which later edits are accepted. The collection keeps its own state beside those of its
// lines and combines them on request. Removal by position or key shares one path that also raises
// an event.
constexpr const char* kLine = "txnLinkedTransaction";
}  // namespace

struct LinkedTxnFields {
    using L = txnLinkedTransaction;
    // The table is built on first use and shared by later reads. The owner struct is a friend of
    // the line class because the entries point at private fields.
    static const plimbex::fields::Reader<L>& Reader() {
        using plimbex::fields::Conv;
        // Three element names feed the one amount field, so a line does not remember which of them
        // supplied its figure.
        static const plimbex::fields::Reader<L> reader{
            {"TxnID", Conv::Text, &L::txnId_},
            {"TxnType", Conv::EnumKey, &L::txnType_, pweLinkedTxnType},
            {"TxnDate", Conv::Date, &L::txnDate_},
            {"RefNumber", Conv::Text, &L::refNumber_},
            {"Amount", Conv::Amount, &L::amount_},
            {"AmountDue", Conv::Amount, &L::amount_},
            {"CreditRemaining", Conv::Amount, &L::amount_},
            {"DueDate", Conv::Ignore},
            {"APAccountRef", Conv::Ignore},
        };
        return reader;
    }
};

std::shared_ptr<pxErrors> txnLinkedTransaction::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

void txnLinkedTransaction::TxnId(const std::string& value) {
    // The state check comes before the assignment, so a refusal leaves the old value in place.
    modQBObjLib::MarkDirtyNewOnly(state_, false, kLine);
    txnId_ = value;
}

void txnLinkedTransaction::TxnLineId(const std::string& value) {
    modQBObjLib::MarkDirtyNewOnly(state_, false, kLine);
    txnLineId_ = value;
}

// Translates in two steps: the stored code becomes its tag in the linked-kinds table, and that tag
// is looked up as a key in the object-type table. The numbers of the two tables are therefore
// never mixed.
pwEnumListObjectType txnLinkedTransaction::TxnType() const {
    if (txnType_ == 0) return static_cast<pwEnumListObjectType>(0);
    try {
        const std::string kind = modQBObjLib::EnumXMLTag(txnType_, pweLinkedTxnType);
        return static_cast<pwEnumListObjectType>(modQBObjLib::EnumCodeByKey(kind, pweObjectType));
    } catch (const plimbex::ComError&) {
        return static_cast<pwEnumListObjectType>(0);
    }
}

void txnLinkedTransaction::Amount(qv::Currency value) {
    // Comparing first lets a caller assign the current amount to a Clean line without an error.
    if (value == amount_) return;
    modQBObjLib::MarkDirtyNewOnly(state_, true, kLine);
    amount_ = value;
}

void txnLinkedTransaction::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = modQBObjLib::detail::BaseName(child);
        // Only the exact text AMTTYPE gives false; other text, even empty, gives true. Without the
        // element the flag keeps its default, false.
        if (name == "LinkType") isQuantityLink_ = modQBObjLib::detail::NodeText(child) != "AMTTYPE";
        else if (!LinkedTxnFields::Reader().Read(*this, name, child))
            modQBObjLib::LogUnknownField(kLine, "Unknown Field: " + std::string(name));
    }
    // Set last, so a read that throws part way does not mark the line Clean.
    state_ = pwObjectStateClean;
}

void txnLinkedTransaction::WriteXml(xmlBldr& builder) const {
    builder.OpenAggregateOnly("LinkedTxn");
    builder.CreateElement("TxnID", txnId_);
    // Code 0 means no kind was read, so an empty text is written without a table lookup.
    builder.CreateElement("TxnType", txnType_ == 0 ? std::string() : modQBObjLib::EnumXMLTag(txnType_, pweLinkedTxnType));
    builder.CreateElement("TxnDate", ModConvertDtypes::DateToStr(txnDate_));
    builder.CreateElement("RefNumber", refNumber_);
    builder.CreateElement("Amount", ModConvertDtypes::CurToAmount(amount_));
    builder.EndAggregate("LinkedTxn");
}

bool txnLinkedTransaction::ValidateLine() {
    Errors()->Clear();
    return true;
}

txnLinkedTransactions::txnLinkedTransactions() : sink_(std::make_shared<pxEventSink>()) {}

pwEnumObjectState txnLinkedTransactions::ObjectState() const {
    // The collection's own state wins: a New one reports New whatever its lines hold. If it is
    // Clean, a single New or Dirty line makes the answer Dirty.
    if (state_ != pwObjectStateClean) return state_;
    for (const auto& line : lines_)
        if (line->ObjectState() != pwObjectStateClean) return pwObjectStateDirty;
    return pwObjectStateClean;
}

std::shared_ptr<pxErrors> txnLinkedTransactions::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

void txnLinkedTransactions::Clear() {
    lines_.Clear();
    state_ = pwObjectStateDirty;
}

std::shared_ptr<txnLinkedTransaction> txnLinkedTransactions::Add(const std::string& TxnId, const std::string& TxnLineId) {
    auto line = std::make_shared<txnLinkedTransaction>();
    // The setters pass because the fresh line is still New.
    line->TxnId(TxnId);
    line->TxnLineId(TxnLineId);
    lines_.Add(line);
    state_ = pwObjectStateDirty;
    return line;
}

// The removal runs first, so if it throws, neither the state changes nor the event is raised.
template <class F>
void txnLinkedTransactions::RemoveWith(F&& remove) {
    // Add and Clear make the collection Dirty and a reply makes it Clean, so a step that refused
    // once saved would refuse every Remove of lines it holds: Remove marks it Dirty as they do.
    remove();
    state_ = pwObjectStateDirty;
    std::string param;
    pwEnumEventTypes id = pwEventAmountChange;
    sink_->Raise(id, param);
}

void txnLinkedTransactions::Remove(std::int32_t position) {
    RemoveWith([&] { lines_.Remove(position); });
}

// Lines held without a key cannot be reached here and have to be removed by position.
void txnLinkedTransactions::Remove(std::string_view key) {
    RemoveWith([&] { lines_.Remove(key); });
}

void txnLinkedTransactions::AddFromDom(pugi::xml_node node) {
    auto line = std::make_shared<txnLinkedTransaction>();
    line->SetParentObjectType(parentType_);
    line->SetEventSink(sink_);
    // Reading before adding keeps a half-read line out of the collection. With T1 read twice,
    // Count is 2 and Item("T1") still returns the first line.
    line->LoadFromDom(node);
    // A TxnID held already keeps its first line under it; the repeat is held without a key, so
    // one repeated link does not fail the owner's whole reading.
    if (line->TxnId().empty() || lines_.Exists(line->TxnId())) lines_.Add(line);
    else lines_.Add(line, line->TxnId());
    state_ = pwObjectStateClean;
}

void txnLinkedTransactions::WriteXml(xmlBldr& builder) const {
    for (const auto& line : lines_) line->WriteXml(builder);
}
