// The reader of an event message the accounting program delivers to a subscriber: the kind of
// event and its details, from the message text alone.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pugi {
class xml_document;
}


class PLIMBEX_API qbEvent {
public:
    qbEvent();
    ~qbEvent();
    qbEvent(const qbEvent&) = delete;
    qbEvent& operator=(const qbEvent&) = delete;

    qbEventTypes EventType = static_cast<qbEventTypes>(0);
    std::string CompanyPath;
    std::string ProductName;
    std::string MajorVersion;
    std::string MinorVersion;
    bool CompanyfileOpened = false;
    bool AutomaticLogin = false;
    bool NewCompany = false;
    qv::DateValue DataEventRecoveryTime = ModConvertDtypes::NullDate();
    qv::DateValue LastRestoreTime = ModConvertDtypes::NullDate();
    qv::DateValue LastCondenseTime = ModConvertDtypes::NullDate();
    std::string ListID;
    std::string AfterMergeListID;
    std::string TxnId;
    std::string RefNumber;
    qbListEventOperations qbListEventOp = static_cast<qbListEventOperations>(0);
    qbTxnEventOperations qbTxnEventOp = static_cast<qbTxnEventOperations>(0);
    std::string EventTag;

    // Fills the fields the message's kind carries. A text that is not such a message raises 91,
    // a flag that is no truth word or number 13; either way no field changes.
    void ParseXML(const std::string& EventXML);

private:
    std::unique_ptr<pugi::xml_document> document_;
};
