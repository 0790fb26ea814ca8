// What the list collections of the company share: members filed under their full names, the
// master flag, queries by full name and ListID, validation and the commit of a batch.
// Each list collection class names its record kind and list type and may read its members
// with a record class of its own (NewMember).
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxList.h"
#include "plimbex/core/pxListObject.h"
#include "plimbex/core/xmlBldr.h"

#include <cstdint>
#include <functional>
#include <vector>
#include <memory>
#include <string>
#include <string_view>

namespace plimbex {

struct ListKind {
    pwEnumListType listType;            // what ListType answers (0 for the read-only lists)
    pwEnumListType recordListType;      // the list the members' parent references point into
    const char* className;              // the record's class name: source of the collection's errors
    pwEnumListObjectType objectType;    // of the members, for the data-extension owner elements
    const char* queryName;              // "CustomerQueryRq"
    bool hierarchical;
    // Whether a Dirty member is sent as a modify request; otherwise the commit refuses it
    // ("Modify not allowed") before anything is sent.
    bool modifiesDirty = true;
    // GetAll/GetActive as one single-value "ActiveStatus" query (no MaxReturned), rather than
    // the customer list's query form.
    bool singleValueStatus = false;
    // Whether each commit builds its batch in a builder of its own, leaving the collection's
    // builder to the queries.
    bool ownCommitBuilder = false;
    // The text of the refusal of a Dirty member.
    const char* dirtyRefusal = "Modify not allowed";
    // Members whose key is empty (the to-dos) are held without a key, reached by position.
    bool emptyKeyUnkeyed = false;
    // Queries opened without a requestID, the look-ups included (the customer list's form).
    bool bareQueries = false;
    // Whether a refusal's message loses the accounting program's "QuickBooks error message: "
    // lead-in before it reaches the member.
    bool stripMessageMarker = true;
    // A key already held, in a load or an add through the collection, raises 0x800403F9 with
    // this source and duplicatePrefix + FullName + " is duplicated in the QuickBooks file.";
    // without it the keyed collection's own error (or, in a load, the first member kept).
    const char* duplicateSource = nullptr;
    const char* duplicatePrefix = "";
    // New members held under a pending key move to their full-name key (at the end of the
    // collection) when their add succeeds.
    bool rekeyNew = false;
    // The status queries (single-value form) and the name filters carry the data-extension owner
    // tags when IncludeDataExtensions is on.
    bool statusDataExtensions = false;
    bool nameFilterDataExtensions = false;
    // GetByDateSpan asks for every active status ahead of the dates, and for custom fields after them.
    bool dateSpanActiveStatus = false;
    bool dateSpanDataExtensions = false;
    // Whether the look-ups by full name or ListID ask for custom fields when IncludeDataExtensions is on.
    bool lookupDataExtensions = true;
    // A New member that passes its checks is refused ("Insert not allowed") rather than added.
    bool refusesNew = false;
    // Status 3260 with names in the reply (a user who may not see every kind of name): the names
    // are read, then the fixed 3260 error is recorded.
    bool partialAnswer3260 = false;
    // A refusal with status 3180 (a name in use in this list) gets 0x80040400, field "QuickBooks",
    // with this text; without it 3180 is like any other status.
    const char* status3180 = nullptr;
    // The table a database export writes the entries into; the class name when null.
    const char* tableName = nullptr;
};

class PLIMBEX_API ListCollection : public pxList {
public:
    explicit ListCollection(const ListKind& kind);

    // Internal: only the company's instance is the master collection.
    void IsMaster(bool value) { isMaster_ = value; }
    bool IsMasterCollection() const { return isMaster_; }
    // Asks the queries for custom-field values; needs qbXML 2.0.
    void IncludeDataExtensions(bool value);
    bool IncludeDataExtensions() const { return includeDataExtensions_; }

    // pxList
    pwEnumListType ListType() const override { return kind_.listType; }
    std::shared_ptr<pxListObject> Item(std::int32_t position) override;
    std::shared_ptr<pxListObject> Item(std::string_view key) override;
    std::shared_ptr<pxErrors> Errors() override { return errors_; }
    bool ItemExists(std::int32_t position) const override;
    bool ItemExists(std::string_view key) const override;
    std::int32_t Count() const override { return members_.Count(); }
    void Remove(std::int32_t position) override { members_.Remove(position); }
    void Remove(std::string_view key) override { members_.Remove(key); }
    void Clear() override { members_.Clear(); }
    // Commits every New and Dirty member; the same as Commit2.
    std::int32_t Commit() override;
    std::int32_t Commit2() { return Commit(); }
    // Commits that one member: 0x800403FE when it is not a member, nothing sent.
    std::int32_t Commit(const std::shared_ptr<pxListObject>& Member);
    bool Validate() override;
    std::int32_t GetActive(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    std::int32_t GetAll(std::int32_t MaxReturned = 0, const std::string& sMDBPath = {}) override;
    std::shared_ptr<pxListObject> GetByFullName(const std::string& sFullName) override;
    std::shared_ptr<pxListObject> GetByListID(const std::string& sListID) override;
    std::shared_ptr<pxListObject> GetByFullName(const std::string& sFullName, const std::string& sMDBPath);
    std::shared_ptr<pxListObject> GetByListID(const std::string& sListID, const std::string& sMDBPath);

    // The filtered queries: the members are replaced only when the reply reads; after a refused
    // query or an export the members of the previous query stay. Each returns Count.
    std::int32_t GetByNameRange(const std::string& FromName, const std::string& ToName, std::int32_t MaxReturned = 0,
                                const std::string& sMDBPath = {});
    // 0x800403EF for a MatchType outside 1 to 3, before anything is sent.
    std::int32_t GetByNameMatch(const std::string& MatchString, qbEnumMatchType MatchType, std::int32_t MaxReturned = 0,
                                const std::string& sMDBPath = {});
    std::int32_t GetByDateSpan(const qv::DateValue& FromDate, const qv::DateValue& ToDate, std::int32_t MaxReturned = 0,
                               const std::string& sMDBPath = {});
    // Deletes the entry with a builder of its own; a refusal raises 0x80040402 and removes nothing.
    // An empty ListID is refused (error 5) before anything is sent. With bRemove the member of that
    // ListID, when the collection finds one, leaves the members too. Returns 0.
    std::int32_t Delete(const std::string& ListID, bool bRemove = true);

    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    // Internal: files a member under its collection key.
    void AddMember(std::shared_ptr<pxListObject> member);
    // Internal: adds an object made elsewhere and hands it back.
    virtual std::shared_ptr<pxListObject> AddObject(std::shared_ptr<pxListObject> object);
    // Internal: writes every valid member's request (or, with asQueryRs, its query response) into
    // builder under its position; true when any was written. Invalid members become errors.
    bool AddRequests(xmlBldr& builder, bool asQueryRs);
    // Internal: writes one member's request by its state (New: add; Clean: nothing; Dirty: modify
    // or refused); true when one was written.
    bool AddRequest(const std::shared_ptr<pxListObject>& object, xmlBldr& builder, bool asQueryRs,
                    std::int32_t requestID);
    // The 1-based position of that very object among the members; 0 when it is not one of them.
    std::int32_t IndexOf(const std::shared_ptr<pxListObject>& member) const;

protected:
    // The object a response element ("...Ret") becomes; by default the common list entry.
    virtual std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret);
    // Raises 0x800403FD unless this is the master collection.
    void CheckMaster() const;
    // Raises 0x80040401 on the master collection (AddExisting).
    void CheckNotMaster() const;
    // The field of the error a refused member gets: "QuickBooks: " for most lists.
    virtual std::string ResponseField() const { return "QuickBooks: "; }
    xmlBldr& Builder();
    const ListKind& Kind() const { return kind_; }
    // Reads every response element of the reply's first response into members; returns them in order.
    // listLoad: the reply of a query that replaces the members (each then passes Loaded).
    std::vector<std::shared_ptr<pxListObject>> ReadResponse(const pugi::xml_document& reply, bool listLoad = true);
    // The key a member is held under and named by in errors: its CollectionKey through the list
    // object interface, unless the record class keys itself otherwise.
    virtual std::string KeyOf(const pxListObject& member) const { return member.CollectionKey(); }
    // A member a query that replaces the members has read, at its 1-based place in the reply.
    virtual void Loaded(pxListObject& /*member*/, std::int32_t /*position*/) {}
    // A query of the members' element holding MaxReturned (when above 0) and then filter's elements.
    std::int32_t QueryFiltered(const std::function<void(xmlBldr&)>& filter, std::int32_t MaxReturned,
                               const std::string& sMDBPath);
    // The first response of a reply, found by name; null when there is none.
    static pugi::xml_node FirstResponse(const pugi::xml_document& reply);
    // The table the next export writes: the one selected, else the kind's.
    std::string ExportTable() const;
    // Runs query with its export going to the table named after the selected query element
    // ("ItemServiceQueryRq" -> "ItemService"), the kind's table again afterwards.
    std::int32_t ExportingAsQueryBase(const std::function<std::int32_t()>& query);
    // Hands the reply's first response element and the export table to the database export.
    void Export(const pugi::xml_document& reply, const std::string& sMDBPath);

    // The queries of the small lists: a single "ActiveStatus" filter ("All", "ActiveOnly") or the
    // bare full-table query. Both empty the members first and return Count.
    std::int32_t QueryActiveStatus(std::string_view status, const std::string& sMDBPath);
    std::int32_t QueryFullTable(const std::string& sMDBPath);
    // GetAll/GetActive of the lists that build their own status query: MaxReturned (when above
    // 0), ActiveStatus, then what extra writes, then the data-extension owner tags. Empties the
    // members and the errors first; returns Count.
    std::int32_t QueryList(std::int32_t MaxReturned, bool all, const std::function<void(xmlBldr&)>& extra,
                           const std::string& sMDBPath);
    // Opens the kind's query element on builder: bare or with requestID "1".
    void OpenQuery(xmlBldr& builder) const;
    // A succeeded add or modify of a commit, after its member read the answer.
    virtual void Committed(const std::shared_ptr<pxListObject>& /*member*/) {}
    // Every answer of a commit is read and the members re-keyed: the succeeded members in answer order.
    virtual void CommitAnswered(const std::vector<std::shared_ptr<pxListObject>>& /*succeeded*/) {}
    // The state a commit writes a member by: its own, unless a sub-record makes it a modify.
    virtual pwEnumObjectState CommitState(const pxListObject& member) const { return member.ObjectState(); }
    // A Clean member whose address is Dirty is written as a modify; an address state outside
    // 1 to 3 raises "Unknown Child Object State" (0x800403EB).
    pwEnumObjectState WithAddress(pwEnumObjectState own, pwEnumObjectState address) const;
    // A query without a requestID: children's elements, then the owner tags; the reply replaces
    // the members as every filtered query's does. Returns Count.
    std::int32_t QueryBare(const std::function<void(xmlBldr&)>& children, const std::string& sMDBPath);
    // The name filters with what a list adds after the filter (the balance filter).
    std::int32_t NameRangeQuery(const std::string& FromName, const std::string& ToName, std::int32_t MaxReturned,
                                const std::function<void(xmlBldr&)>& extra, const std::string& sMDBPath);
    std::int32_t NameMatchQuery(const std::string& MatchString, qbEnumMatchType MatchType, std::int32_t MaxReturned,
                                const std::function<void(xmlBldr&)>& extra, const std::string& sMDBPath);
    // The total-balance filter of the customer and vendor queries; nothing for operator 0, and
    // 0x800403EF for a code the operator table lacks.
    static void WriteBalanceFilter(xmlBldr& builder, qbEnumOperator BalanceFilter, qv::Currency Balance);
    // The names of the company's custom fields assigned to the members' object type, in the
    // definitions' order; gathered on the first call and kept for the life of the collection.
    std::vector<std::string> CustomFieldNamesOfKind();
    // Saves a committed member's custom fields; called from qbXML 2.0 only for members that have
    // a ListID (never-saved members have nothing to attach them to).
    virtual void SaveExtensions(pxListObject& /*member*/) {}
    // The members a read reply replaces the collection's with: by default every response element
    // through AddMember, then the children linked in a tree.
    virtual void LoadReply(const pugi::xml_document& reply);
    // The common completion of a query: a refused status becomes one entry of Errors; a database
    // path goes to the export; otherwise the members are replaced by the reply's records.
    std::int32_t CompleteQuery(const pugi::xml_document& reply, const std::string& sMDBPath, bool acceptPartial = true);
    // One query of many values of one element ("FullName", "ListID"), then extra's elements and the
    // owner tags of dataExtObjectType; the reply replaces the members. With sXmlRet the reply's
    // text goes there and nothing else happens (the members and errors stay). Returns Count.
    std::int32_t QueryMany(std::string_view element, const std::vector<std::string>& values,
                           const std::function<void(xmlBldr&)>& extra, std::int32_t dataExtObjectType,
                           const std::string& sMDBPath, std::string* sXmlRet = nullptr);
    // The element the status, full-table and filtered queries send, the kind's query element
    // until a list of several kinds selects another for its next typed query.
    void SelectQuery(const char* queryName) { queryName_ = queryName; }
    const char* SelectedQuery() const { return queryName_; }
    // Delete with the ListDelType of that object type.
    std::int32_t DeleteAs(const std::string& ListID, pwEnumListObjectType objectType, bool bRemove);
    // The held member with that ListID (exact comparison), or null.
    std::shared_ptr<pxListObject> HeldByListID(const std::string& ListID) const;
    // The member a Delete removes: the one GetByListID finds, by default.
    virtual std::shared_ptr<pxListObject> FindForDelete(const std::string& ListID) { return GetByListID(ListID); }
    // The members a commit sent, by requestID (a member's position), and which were answered.
    struct CommitBatch {
        std::vector<std::shared_ptr<pxListObject>> sent;   // index requestID - 1; null when not sent
        std::vector<bool> answered;
        // New members to move to their full-name keys: place and new key.
        std::vector<std::pair<std::shared_ptr<pxListObject>, std::string>> rekeyed;
        std::vector<std::shared_ptr<pxListObject>> succeeded;
        std::shared_ptr<pxListObject> only;  // the member of Commit(Member)
    };
    // Applies one response of a commit to the batch member its requestID names, the attributes
    // read by name and the accounting program's message marker stripped. A requestID outside the
    // batch, or one already answered, is an error of the collection and changes no member.
    void ParseCommitResponse(pugi::xml_node response, CommitBatch& batch);

private:
    xmlBldr& StartCommit(std::unique_ptr<xmlBldr>& own);
    std::vector<std::string> customFieldNames_;
    bool customFieldNamesBuilt_ = false;
    std::int32_t SendCommit(xmlBldr& builder, CommitBatch& batch);
    std::int32_t FinishCommit(const xmlBldr* sentWith, const std::shared_ptr<pxListObject>& only);
    void Rekey(CommitBatch& batch);
    bool WriteMembers(xmlBldr& builder, bool asQueryRs, CommitBatch* batch);
    std::shared_ptr<pxListObject> QueryOne(std::string_view identifier, const std::string& value,
                                           const std::string& sMDBPath);

    ListKind kind_;
    const char* queryName_;
    std::string exportTable_;
    bool isMaster_ = false;
    bool includeDataExtensions_ = false;
    KeyedCollection<std::shared_ptr<pxListObject>> members_;
    std::shared_ptr<pxErrors> errors_;
    std::unique_ptr<xmlBldr> builder_;
};

}  // namespace plimbex
