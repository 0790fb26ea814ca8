// The public class a host hands its own qbXML reply to for the export database; it works on the calling
// thread's export state.
#include "plimbex/export/DBInterface.h"

#include "plimbex/core/DatabaseExport.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/DeferredUpdates.h"
#include "plimbex/export/ExportState.h"
#include "plimbex/export/modAccess.h"

void DBInterface::DynUpdateInit() { modAccess::InitDynUpdates(); }

void DBInterface::DynProcessUpdates() { modAccess::ProcessDynUpdates(); }

void DBInterface::DatabaseRecursiveUpdates(bool value) { plimbex::session().databaseRecursiveUpdates = value; }

bool DBInterface::DatabaseRecursiveUpdates() const { return plimbex::session().databaseRecursiveUpdates; }

void DBInterface::SendOutputToDB(const pugi::xml_document& oDomDoc, const std::string& MDBPath,
                                 const std::string& TableName, std::int32_t TotalRecs, std::int32_t CurrentRec,
                                 bool& bCancelRet) {
    auto& state = modAccess::exportState();
    // Cleared per call, so a cancel of an earlier call (or of a refresh) is never reported again.
    bCancelRet = false;
    state.CancelRequested = false;
    state.RecordOffset = CurrentRec;
    state.TotalRecords = TotalRecs;
    // The total is the host's for this call only, also when the export fails: later queries
    // report their own numbers.
    struct TotalReset {
        ~TotalReset() { modAccess::exportState().TotalRecords = 0; }
    } totalReset;
    std::string path = MDBPath;
    std::string table = TableName;
    modAccess::GenMakeDBRecs(plimbex::FirstResponseElement(oDomDoc), path, table);
    bCancelRet = state.CancelRequested;
}
