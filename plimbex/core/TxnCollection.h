// What the company's transaction collections hold in the core: the master rule. Adding
// transactions comes with each transaction's own subsystem; until then a collection has no
// members, and a commit on the master collection has nothing to send.
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>

class pxErrors;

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

protected:
    void CheckMaster() const;
    // Opens the auxiliary session that automatic numbering needs, once per session: a version-1
    // processor with an empty application id, the session's application name, no company file.
    static void OpenAuxiliarySession();

private:
    std::string className_;
    bool isMaster_ = false;
    std::shared_ptr<pxErrors> errors_;
};

}  // namespace plimbex
