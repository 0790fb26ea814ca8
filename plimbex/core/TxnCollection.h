// What the company's transaction collections share: members of one kind seen through the narrow
// entity interface, the master flag, the queries, the reload of one member, the commit of a
// batch, delete and void, and the automatic numbering through the auxiliary session. Each
// collection class is this frame and a row of constants (TxnKind), plus its own Add.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxTxnEntity.h"

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class pxErrors;
class xmlBldr;

namespace plimbex {

// How a kind treats the IncludeLinkedTxns flag.
enum class LinkedTxns : std::uint8_t {
    None,           // the kind has no such flag; nothing is written
    Ungated,        // the let stores any value; the queries write it when set
    Gated20,        // the let needs qbXML 2.0
    Gated30,        // the let needs qbXML 3.0
    WrittenFrom30,  // the let is free; the queries write it only from qbXML 3.0 on
};

// When the reload of one member asks for the linked transactions.
enum class ReloadLinked : std::uint8_t { Always, WhenFlag, Never };

// What names a member that fails validation (in Validate and a commit of all).
enum class ValidateField : std::uint8_t { Position, CollectionKey, None };

// The key a member is held under.
enum class MemberKey : std::uint8_t { None, TxnId, CollectionKey };

// The elements a query writes after its filter, and the queries whose order a kind may set.
enum class Tail : std::uint8_t { End, PaidStatus, LineItems, Own, Owners };
enum class QueryId : std::uint8_t {
    DateMacro, DateSpan, Entity, Account, RefNumber, RefNumberMatch, All, Multiple, TxnId, SingleEntity, SingleAccount,
    Count
};
using TailOrder = std::array<Tail, 4>;
// A kind's order of those elements for each query; without one every query writes the family's
// PaidStatus, IncludeLineItems, its own elements, the owner elements.
using QueryTails = std::array<TailOrder, static_cast<std::size_t>(QueryId::Count)>;

struct TxnKind {
    const char* className;                 // "Invoice": error source and field, TxnDelType
    pwEnumListObjectType objectType;
    const char* queryName;                 // "InvoiceQueryRq"
    std::shared_ptr<pxTxnEntity> (*make)();  // a fresh New entity of the kind; null in the stand-ins
    LinkedTxns linkedTxns = LinkedTxns::None;
    ReloadLinked reloadLinked = ReloadLinked::Never;
    MemberKey loadedKey = MemberKey::None;  // of the members a list query reads
    bool keepsRepeatedKeys = false;         // a record whose key is held already joins unkeyed, else it is dropped
    bool hasVoid = true;
    bool paidStatus = true;                // the list queries write PaidStatus
    bool lineItems = true;                 // the queries write IncludeLineItems
    bool dataExtensions = true;            // the queries carry the owner elements
    bool multipleDataExtensions = true;    // GetMultiple carries them too
    bool multipleLinkedTxns = true;        // GetMultiple asks for the linked transactions when the flag is set
    bool filteredLinkedTxns = true;        // so do the date, name and reference-number queries
    bool keysByPosition = true;            // a commit of all gives each member its position as CollectionKey
    bool cleanLinesModify = false;         // a Clean member with Dirty lines is sent as a modify
    bool failFieldIsRequestId = false;     // 0x800403FA names the requestID, else the member's CollectionKey
    bool savesDataExtensions = true;       // a commit saves the members' custom fields from qbXML 2.0 on
    bool numbering = false;                // the kind has automatic numbering
    const char* statusMarker = nullptr;    // a refusal's message loses everything up to this text
    ValidateField validateField = ValidateField::Position;
    const QueryTails* tails = nullptr;     // the kind's own query orders
    bool namesMaxReturned = true;          // GetByEntity and GetByAccount write MaxReturned
    const char* tableName = nullptr;       // of a database export; the class name when null
};

class PLIMBEX_API TxnCollection {
public:
    explicit TxnCollection(const TxnKind& kind);
    // The core's stand-ins of the collections not built yet: a kind of that name that holds
    // nothing of its own.
    explicit TxnCollection(std::string className);
    virtual ~TxnCollection();

    // Internal: only the company's instance is the master collection.
    void IsMaster(bool value) { isMaster_ = value; }
    bool IsMasterCollection() const { return isMaster_; }
    const TxnKind& Kind() const { return kind_; }

    // Needs qbXML 2.0, for either value (0x800403ED; the flag is kept).
    void IncludeDataExtensions(bool value);
    bool IncludeDataExtensions() const { return includeDataExtensions_; }
    // Gated as the kind's row says.
    void IncludeLinkedTxns(bool value);
    bool IncludeLinkedTxns() const { return includeLinkedTxns_; }

    std::shared_ptr<pxErrors> Errors() { return errors_; }
    bool ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }
    bool ItemExists(std::string_view key) const { return members_.Exists(key); }
    std::shared_ptr<pxTxnEntity> ItemOf(std::int32_t position) const { return members_.Item(position); }
    std::shared_ptr<pxTxnEntity> ItemOf(std::string_view key) const { return members_.Item(key); }
    std::int32_t Count() const { return members_.Count(); }
    void Remove(std::int32_t position) { members_.Remove(position); }
    void Remove(std::string_view key) { members_.Remove(key); }
    // Empties the members; the errors and flags stay.
    void Clear() { members_.Clear(); }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    // Queries. Each clears Errors, sends one query and replaces the members by the records of
    // the reply; a refused query records its status in Errors and keeps no records. A database
    // path goes to the company's export hook. The list queries return Count.
    std::int32_t GetByDateMacro(qbEnumDateMacro DateMacro, bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                                qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {},
                                const std::string& Entity = {}, bool WithChildren = false);
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, bool UseModifiedDate = false,
                               bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                               qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {},
                               const std::string& Entity = {}, bool WithChildren = false);
    // A never-dimensioned list is nullopt (0x800403FB, returned); WithChildren with more than one
    // name returns 0x80040640. Both are recorded in Errors and send nothing; the members are emptied first.
    std::int32_t GetByEntity(const std::optional<std::vector<std::string>>& EntityList, bool WithChildren,
                             bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                             qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {});
    // The names as any values with a text form (texts, numbers, Booleans); an empty std::any is a
    // never-dimensioned array, any other held type a type mismatch (13).
    std::int32_t GetByEntityV(const std::any& EntityList, bool WithChildren = false, bool IncludeLineItems = true,
                              std::int32_t MaxReturned = 0, qbEnumPaidStatus PaidStatus = qbPaidStatusAll,
                              const std::string& sMDBPath = {});
    std::int32_t GetByAccount(const std::optional<std::vector<std::string>>& AccountList, bool WithChildren,
                              bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                              qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {});
    std::int32_t GetByRefNumber(const std::string& FromRefNumber, const std::string& ToRefNumber,
                                bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                                qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {});
    std::int32_t GetByRefNumberMatch(const std::string& MatchString, qbEnumMatchType MatchType,
                                     bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                                     qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {});
    std::int32_t GetAll(bool IncludeLineItems = true, std::int32_t MaxReturned = 0,
                        qbEnumPaidStatus PaidStatus = qbPaidStatusAll, const std::string& sMDBPath = {});
    // Returns nothing; a never-dimensioned list raises 9 before anything is sent.
    void GetMultiple(const std::optional<std::vector<std::string>>& TxnIds, bool IncludeLineItems = true,
                     const std::string& sMDBPath = {});
    // A member holding that TxnID (exact comparison) is returned without a query; a fetched one
    // joins the members without a key. Null after a refusal (in Errors), an empty reply or an export.
    std::shared_ptr<pxTxnEntity> GetByTxnIDOf(const std::string& TxnId, bool IncludeLineItems = true,
                                              const std::string& sMDBPath = {});
    std::int32_t GetBySingleEntity(const std::string& Entity, bool WithChildren, bool IncludeLineItems = true,
                                   const std::string& sMDBPath = {});
    // PaidStatus only for the kinds whose single-account query takes one.
    std::int32_t GetBySingleAccount(const std::string& Account, bool WithChildren, bool IncludeLineItems = true,
                                    const std::string& sMDBPath = {},
                                    std::optional<qbEnumPaidStatus> PaidStatus = std::nullopt);

    // Internal: reads the entity again by its TxnID, with its lines, through a builder of its own,
    // so a reload during a commit leaves the batch and its errors alone. A refused query raises
    // its status (source the class name) and a reply without a record answers false: either way
    // the entity is left as it was.
    bool ReloadMember(pxTxnEntity& entity, bool includeLinkedTxns);
    // Internal: files a member under its CollectionKey (none when empty); returns Count.
    std::int32_t AddMember(std::shared_ptr<pxTxnEntity> member);
    // Internal: replaces the members by the records of a query's response element.
    void LoadFromResponse(pugi::xml_node response);

    // Commits every New and Dirty member (and, where the kind says, every Clean member with Dirty
    // lines) in one request; null commits all. Returns the errors recorded; in error mode a
    // commit with errors raises 0x800403FF. More than 32,767 members raise Overflow (6) before
    // anything is written.
    std::int32_t Commit(const std::shared_ptr<pxTxnEntity>& Member = nullptr);
    std::int32_t Commit2() { return Commit(nullptr); }
    // Validates every member; 0x800403F3 with the position for each that fails.
    bool Validate();
    // Deletes or voids by TxnID with a builder of their own; a refusal raises 0x80040402 or
    // 0x80040403 and changes nothing. With bRemove the first member of that TxnID leaves. Return 0.
    std::int32_t Delete(const std::string& TxnId, bool bRemove = true);
    std::int32_t Void(const std::string& TxnId, bool bRemove = true);

protected:
    void CheckMaster() const;
    // The common start of every Add: Errors cleared; the master rule after the entity was made.
    std::shared_ptr<pxTxnEntity> StartAdd();
    // Appends a member made by Add: without a key, or under its CollectionKey where the kind keys them.
    void AppendAdded(std::shared_ptr<pxTxnEntity> member, bool keyed);
    // Automatic numbering: the let of the kinds that have it (Invoices, PurchaseOrders).
    void SetNumbering(bool value);
    bool Numbering() const { return numbering_; }
    // Opens the auxiliary session that automatic numbering needs, once per session, on the
    // company file the main session has open; a session on another file is refused (and closed).
    static void OpenAuxiliarySession();
    // Hooks of a one-member commit, around its exchange (the invoices' line custom fields).
    virtual void BeforeMemberCommit(pxTxnEntity&) {}
    virtual void AfterMemberCommit(pxTxnEntity&) {}
    // The kind's own elements of a query, after IncludeLinkedTxns (the family has none).
    virtual void WriteOwnQueryElements(xmlBldr&) {}
    // The add request of a New member (the family's: the aggregates named by its object type).
    virtual void WriteAddRequest(pxTxnEntity& member, xmlBldr& builder, std::int16_t requestID);
    // A query's answer for a database path, written into table (the kind's when empty).
    void ExportToDatabase(pugi::xml_node response, const std::string& sMDBPath, const std::string& table = {});
    xmlBldr& Builder();
    // A query of the kind's own filter elements (after MaxReturned), then the family's tail;
    // clears Errors first and returns Count.
    std::int32_t Query(const std::function<void(xmlBldr&)>& filter, bool IncludeLineItems, std::int32_t MaxReturned,
                       const std::string& sMDBPath);
    // What every query does with the builder's reply: a refusal recorded in Errors (the members
    // emptied), a database path to the export, else the records become the members. Returns Count.
    std::int32_t TakeQueryReply(xmlBldr& builder, const std::shared_ptr<pugi::xml_document>& reply,
                                const std::string& sMDBPath);

private:
    struct Batch {
        std::vector<pxTxnEntity*> sent;  // by requestID - 1; null when not sent
        std::vector<bool> answered;
    };
    struct QueryArgs;
    void RequireKind() const;
    std::int32_t RunQuery(const QueryArgs& args);
    void WriteQueryTail(xmlBldr& builder, const QueryArgs& args);
    bool LinkedTxnsWritten() const;
    bool WriteMemberRequest(pxTxnEntity& member, xmlBldr& builder, std::int32_t requestID);
    void ParseCommitResponse(pugi::xml_node response, Batch& batch);
    void SendBatch(xmlBldr& builder, Batch& batch);
    std::int32_t CommitOne(const std::shared_ptr<pxTxnEntity>& member, bool& sentAny);
    std::int32_t IndexOfMember(const pxTxnEntity& member) const;
    bool TxnIdExists(const std::string& TxnId) const;
    std::int32_t DeleteOrVoid(const std::string& TxnId, bool bRemove, bool isVoid);
    std::int32_t RejectList(std::int32_t number, const std::string& field, const char* text);
    std::int32_t ByNames(const std::optional<std::vector<std::string>>& names, bool WithChildren, bool accounts,
                         bool IncludeLineItems, std::int32_t MaxReturned, qbEnumPaidStatus PaidStatus,
                         const std::string& sMDBPath);

    TxnKind kind_;
    std::string ownClassName_;  // the stand-ins' class name, which kind_ points into
    bool isMaster_ = false;
    bool includeDataExtensions_ = false;
    bool includeLinkedTxns_ = false;
    bool numbering_ = false;
    bool committing_ = false;
    KeyedCollection<std::shared_ptr<pxTxnEntity>> members_;
    std::shared_ptr<pxErrors> errors_;
    std::unique_ptr<xmlBldr> builder_;
};

// The next provisional TxnID of the session: word + the counter, raised by one ("JournalEntry7").
// The counter is shared by every kind and never reset; past 2,147,483,647 it raises Overflow (6)
// and stays as it was.
PLIMBEX_API std::string NextProvisionalTxnId(std::string_view word);

}  // namespace plimbex
