// The debit and credit rows of a journal entry, with no events and no owner type.
#include "plimbex/transactions/JournalEntryLine.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxListObject.h"

namespace {

using namespace plimbex;

constexpr const char* kJournalLineClass = "JournalEntryLine";

const CollectionRow kJournalLines{{"JournalEntryLines", false}, false, true, {true, true, false},
                                  {false, false, false}, {false, false, false}};

}  // namespace

// The line names this struct as a friend, so the tables can point straight at its private members.
// Reading and writing each have their own table, and a new field that travels both ways needs a
// row in both.
struct JournalLineFields {
    using L = JournalEntryLine;

    // Built on the first call and shared by all lines afterwards. There is no row for the debit
    // flag, because the element's tag carries it and the caller sets it.
    static const fields::Reader<L>& Reader() {
        static const fields::Reader<L> reader{
            {"Amount", fields::Conv::Amount, &L::amount_},
            {"Memo", fields::Conv::Text, &L::memo_},
            {"AccountRef", fields::Conv::Ref, &L::account_},
            {"ClassRef", fields::Conv::Ref, &L::class_},
            {"EntityRef", fields::Conv::Ref, &L::entity_},
            {"TxnLineID", fields::Conv::Text, &L::txnLineId_},
            {"BillableStatus", fields::Conv::EnumKey, &L::billableStatus_, pweBillableStatus},
        };
        return reader;
    }

    // Decides whether the Amount element is written: a zero amount without text leaves the element
    // out instead of sending a zero.
    static bool HasAmount(const L& line) { return !line.amountAsString_.empty() || line.amount_.raw() != 0; }

    // Keep the rows in this order, since qbXML expects the elements of a request in a fixed
    // sequence.
    static void Write(L& line, xmlBldr& builder) {
        fields::Write<L>(line, builder,
                         {
                             {"AccountRef", fields::Form::RefByName, &L::account_},
                             {"Amount", fields::Form::Amount, &L::amount_, fields::When::Always, {}, 0, &HasAmount},
                             {"Memo", fields::Form::Text, &L::memo_, fields::When::Set},
                             {"", fields::Form::RefOwn, &L::entity_},
                             {"", fields::Form::RefOwn, &L::class_},
                             {"BillableStatus", fields::Form::EnumTag, &L::billableStatus_, fields::When::Set, {},
                              pweBillableStatus},
                         });
    }
};

JournalEntryLine::JournalEntryLine() : TxnLine({kJournalLineClass, false}) {}

// Reading needs qbXML 3.0 just as setting does, so the getter can raise too.
qbEnumBillableStatus JournalEntryLine::BillableStatus() const {
    modQBObjLib::RequireVersion(3);
    return static_cast<qbEnumBillableStatus>(billableStatus_);
}

// The version check stands before MarkDirty so that a refused call does not leave the line marked
// as changed.
void JournalEntryLine::BillableStatus(qbEnumBillableStatus value) {
    modQBObjLib::RequireVersion(3);
    MarkDirty(true);
    billableStatus_ = value;
}

// An empty text only clears the kept text and leaves the amount alone. For other text the
// conversion finishes before the assignment, so a refused one keeps the old amount.
void JournalEntryLine::AmountAsString(const std::string& value) {
    if (value.empty()) {
        amountAsString_.clear();
        return;
    }
    amount_ = TypedAmount(value, kJournalLineClass);
}

// An empty value skips the lookup check and gives an empty reference, which is how the lets clear
// a field. Any other value must lead to an object, or the caller's error number and text are
// raised.
pxListObjectRef JournalEntryLine::Resolved(pwEnumListType list, const std::string& value, std::uint32_t number,
                                           const char* text) const {
    pxListObjectRef ref(list, value);
    if (!value.empty() && !ref.Object()) RaiseLineError(kJournalLineClass, number, text);
    return ref;
}

// Checked twice: the name must exist in the list, and the object found must really be an account.
// The reference is stored only after both, so a refused name keeps the previous account.
void JournalEntryLine::Account(const std::string& value) {
    MarkDirty(true);
    auto ref = Resolved(pwListAccounts, value, 0x800403F6, "Invalid account specified");
    if (!value.empty() && !std::dynamic_pointer_cast<::Account>(ref.Object()))
        RaiseLineError(kJournalLineClass, 0x800403F6, "Invalid account specified");
    account_ = std::move(ref);
}

// An emptied class or entity is replaced as a whole: an id kept from the old one would still be
// sent.
void JournalEntryLine::Class(const std::string& value) {
    MarkDirty(true);
    class_ = Resolved(pwListClasses, value, 0x800407DD, "Class code does not exist");
}

void JournalEntryLine::Entity(const std::string& value) {
    MarkDirty(true);
    entity_ = Resolved(pwListEntity, value, 0x800407DA, "Entity does not exist");
}

void JournalEntryLine::LoadFromDom(pugi::xml_node node) {
    // Everything is read into a scratch line and copied over only when the whole row has been
    // read, so an error halfway cannot leave a mixture of old and new values. A field added to the
    // reader table must be copied below as well, or it is lost.
    JournalEntryLine read;
    read.ReadLine(read, JournalLineFields::Reader(), node);
    txnLineId_ = read.txnLineId_;
    amount_ = read.amount_;
    memo_ = read.memo_;
    account_ = read.account_;
    class_ = read.class_;
    entity_ = read.entity_;
    billableStatus_ = read.billableStatus_;
    SetObjectState(pwObjectStateClean);
}

// The side is carried by the tag alone, so opening and closing must use the same one.
void JournalEntryLine::WriteXml(xmlBldr& builder) {
    const char* tag = isDebit_ ? "JournalDebitLine" : "JournalCreditLine";
    builder.OpenAggregateOnly(tag);
    JournalLineFields::Write(*this, builder);
    builder.EndAggregate(tag);
}

// A clean line, such as one just read from a reply, is not checked again. Amount, entity and class
// problems are all collected in one pass, while an account problem ends the check because the
// rules after it need the account's type.
void JournalEntryLine::Checks() {
    if (ObjectState() == pwObjectStateClean) return;
    // The side comes from IsDebit and never from the sign, so a credit of 50 is entered as 50.
    // Zero passes.
    if (amount_.raw() < 0) AddError(0x8004070B, "Amount", "Journal lines can only contain positive amounts");
    // The pointer is null both for no entity and for a name that is not found. The second case is
    // reported on the next line and, on a payable or receivable account, again as a missing vendor
    // or customer.
    std::shared_ptr<pxListObject> entity = entity_.FullName().empty() ? nullptr : entity_.Object();
    if (!entity_.FullName().empty() && !entity) AddError(0x800407DA, "Entity", "Entity does not exist");
    if (!class_.FullName().empty() && !class_.Object()) AddError(0x800407DD, "Class", "Class code does not exist");
    if (account_.FullName().empty()) {
        AddError(pErrorAccountRequired, "Account", "Journal entries require an account on each line with an amount");
        return;
    }
    // The cast gives null for a missing object and for one that is not an account, so one error
    // covers both.
    auto account = std::dynamic_pointer_cast<::Account>(account_.Object());
    if (!account) {
        AddError(pErrorBadAccount, "Account", "Invalid account specified");
        return;
    }
    // Type 0 stands for no entity, so a payable line without one fails the vendor test just as a
    // payable line naming a customer does.
    const std::int32_t entityType = entity ? entity->ObjectType() : 0;
    switch (account->AccountType()) {
    case qbAccountsPayable:
        if (entityType != pwObjectTypeVendor)
            AddError(pErrorNeedVendor, "Entity", "Transactions to accounts payable must include a vendor");
        break;
    case qbAccountsReceivable:
        if (entityType != pwObjectTypeCustomer)
            AddError(pErrorNeedCustomer, "Entity", "Transactions to accounts receivable must include a customer");
        break;
    case qbNonPosting: AddError(0x8004070F, "Account", "Non-posting accounts cannot be used"); break;
    default: break;
    }
}

JournalEntryLines::JournalEntryLines() : TxnLineCollection(kJournalLines) {}

// The row is built completely before it joins the collection. If one of the lets raises, the
// unfinished row is simply dropped and the collection is unchanged.
std::shared_ptr<JournalEntryLine> JournalEntryLines::Add(const std::string& Account, qv::Currency Amount, bool IsDebit,
                                                         const std::string& Class, const std::string& Entity,
                                                         const std::string& Memo, std::int16_t Before) {
    Step(row_.add);
    Errors()->Clear();
    auto line = NewLine();
    if (!Account.empty()) line->Account(Account);
    line->Amount(Amount);
    line->Class(Class);
    line->Entity(Entity);
    line->IsDebit(IsDebit);
    line->Memo(Memo);
    // A Before of 0 means no position was given, and the row goes to the end.
    if (Before != 0) lines_.Insert(line, Before);
    else lines_.Add(line);
    return line;
}

// Unlike Add, this does not go through Step, so it works while a reply is being read. The side is
// set here because LoadFromDom leaves it alone, and the row is appended only once it has been
// read.
void JournalEntryLines::AddFromDom(bool IsDebit, pugi::xml_node node) {
    auto line = NewLine();
    line->IsDebit(IsDebit);
    line->LoadFromDom(node);
    lines_.Add(line);
}
