// The public class through which a host hands the library a qbXML reply it obtained itself to be
// written into the export database, and drives the follow-up re-query of referenced entries.
// It holds nothing: every member works on the export state of the calling thread.
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>

class PLIMBEX_API DBInterface {
public:
    void DynUpdateInit();
    void DynProcessUpdates();
    void DatabaseRecursiveUpdates(bool value);
    bool DatabaseRecursiveUpdates() const;
    // Writes the reply's first response element into MDBPath as an export of TableName; progress
    // numbers run from CurrentRec within TotalRecs when TotalRecs is not 0. bCancelRet tells
    // whether the host cancelled during this call.
    void SendOutputToDB(const pugi::xml_document& oDomDoc, const std::string& MDBPath, const std::string& TableName,
                        std::int32_t TotalRecs, std::int32_t CurrentRec, bool& bCancelRet);
};
