// What the company's transaction collections hold in the core: the master rule. Adding
// transactions comes with each transaction's own subsystem; until then a collection has no
// members, and a commit on the master collection has nothing to send.
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>

class pxErrors;
class pxTxnEntity;
class xmlBldr;

namespace plimbex {

class PLIMBEX_API TxnCollection {
public:
    explicit TxnCollection(std::string className);
    virtual ~TxnCollection() = default;

    // Internal: only the company's instance is the master collection.
    void IsMaster(bool value) { isMaster_ = value; }
    bool IsMasterCollection() const { return isMaster_; }
    std::shared_ptr<pxErrors> Errors() { return errors_; }
    // Refused with 0x800403FD unless this is the master collection; returns the errors held.
    std::int32_t Commit();
    // Internal: reads the entity again by its TxnID, with its lines (and its linked transactions
    // when asked), through this collection's own request builder; the first record of the reply
    // is loaded into the entity. A refused query raises its status (source the class name) and a
    // reply without a record answers false: either way the entity is left as it was.
    bool ReloadMember(pxTxnEntity& entity, bool includeLinkedTxns);

protected:
    void CheckMaster() const;
    // Opens the auxiliary session that automatic numbering needs, once per session: a version-1
    // processor with an empty application id, the session's application name, no company file.
    static void OpenAuxiliarySession();

private:
    std::string className_;
    bool isMaster_ = false;
    std::shared_ptr<pxErrors> errors_;
    std::shared_ptr<xmlBldr> builder_;
};

}  // namespace plimbex
