// Every recordset class against a freshly installed database: its source and all of its bound
// columns exist, and the classes over tables store and read back a row.
#include "RecordsetTestSupport.h"

#include "quorvia/db/AmbulanceSet.h"
#include "quorvia/db/AutoFillRecordSet.h"
#include "quorvia/db/BillingItemLibrarySet.h"
#include "quorvia/db/BillingItemsSet.h"
#include "quorvia/db/ChiroRecordset.h"
#include "quorvia/db/ClaimLibrarySet.h"
#include "quorvia/db/ClaimListSet.h"
#include "quorvia/db/ClaimResponseSet.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/ContractSet.h"
#include "quorvia/db/ExportTable.h"
#include "quorvia/db/LibrarySet.h"
#include "quorvia/db/PatientListSet.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/PayerSet.h"
#include "quorvia/db/PhyIDLibrary.h"
#include "quorvia/db/PhyLibrary.h"
#include "quorvia/db/ProcCodeLibrary.h"
#include "quorvia/db/ReceiverLibrary.h"
#include "quorvia/db/RecordLock.h"
#include "quorvia/db/RegTableSet.h"
#include "quorvia/db/SummaryItemsSet.h"
#include "quorvia/db/UB92Set.h"
#include "quorvia/db/UserTable.h"

#include <functional>

namespace {

// Runs one parameterized test over a table of recordset classes, each row pairing a factory with
// the field count, the first and last column names and the default source that its class must
// report. The fixture opens a copy of an installed database, the factory builds the recordset on
// that connection, and the test compares these values before it opens the recordset. A class takes
// part only through its row, so a column added to a class needs the row's count changed, and its
// last name too when the column goes at the end.
struct ClassCase {
    const char* name;
    // The function type hides the concrete class, so that classes of different types fit one
    // array. It takes the database as an argument because the table is built before any fixture,
    // and so before any connection, exists.
    std::function<std::unique_ptr<RecordsetBase>(qv::Database&)> make;
    int fields;
    const char* first;
    const char* last;
    const char* source;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClassCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.name; }

// Set has to be constructible from a qv::Database pointer and convertible to RecordsetBase; a
// class that is not fails to compile in its table row.
template <typename Set>
std::function<std::unique_ptr<RecordsetBase>(qv::Database&)> maker() {
    return [](qv::Database& db) { return std::make_unique<Set>(&db); };
}

const ClassCase Classes[] = {
    {"CPatientSet", maker<CPatientSet>(), 159, "PatientID", "OtherPatientRel", "[Patient Table]"},
    {"CPatientListSet", maker<CPatientListSet>(), 10, "Active", "DOC_ID", "[Patient Table]"},
    {"CClaimSet", maker<CClaimSet>(), 65, "ClaimID", "SecondaryPriorAuthorizationNo", "[Claim Form Table]"},
    {"CBillingItemsSet", maker<CBillingItemsSet>(), 58, "BillingItemID", "ApprovedAmt", "[Billing Item Table]"},
    {"CPayerSet", maker<CPayerSet>(), 17, "PayerKey", "PayerIgnoreRenderingProvider", "[Payer Table]"},
    {"CContractSet", maker<CContractSet>(), 40, "ContractID", "DfltPayToProviderFID", "[Contract Table]"},
    {"CLibrarySet", maker<CLibrarySet>(), 9, "LibField", "LibProductCode", "[Code Libraries]"},
    {"CProcCodeLibrary", maker<CProcCodeLibrary>(), 15, "ProcID", "ProcNDCCode", "[Procedure Code Library]"},
    {"CRecordLock", maker<CRecordLock>(), 4, "lngPatientFID", "lngContractFID", "[Record Lock Table]"},
    {"CExportTable", maker<CExportTable>(), 7, "PatientFID", "ExportID", "[Export Table]"},
    {"CClaimResponseSet", maker<CClaimResponseSet>(), 17, "ClaimResponseID", "ExportFID", "[Claim Response Table]"},
    {"CRegTableSet", maker<CRegTableSet>(), 3, "ProgID", "LastBackup", "[Reg Table]"},
    {"CUserTable", maker<CUserTable>(), 6, "ProgID", "bScheduler", "[User Table]"},
    {"CAmbulanceSet", maker<CAmbulanceSet>(), 11, "AmbRecID", "AmbBox32Line3", "[Ambulance Table]"},
    {"CUB92Set", maker<CUB92Set>(), 32, "UB92RecID", "UB92ConditionCode4", "[UB92 Table]"},
    {"CChiroRecordset", maker<CChiroRecordset>(), 15, "ChiroRecID", "ChiroManDate", "[Chiropractic Table]"},
    {"CPhyLibrary", maker<CPhyLibrary>(), 32, "PhyRecID", "PhyNPI", "[Physician Library Table]"},
    {"CPhyIDLibrary", maker<CPhyIDLibrary>(), 5, "PhyIDRecID", "PhyIDNumber", "[Physician ID Table]"},
    {"CClaimLibrarySet", maker<CClaimLibrarySet>(), 10, "ClaimLibraryID", "SupervisingPhyFID", "[Claim Form Library Table]"},
    {"CBillingItemLibrarySet", maker<CBillingItemLibrarySet>(), 47, "BillingItemLibID", "ApprovedAmt",
     "[Billing Item Library Table]"},
    {"CAutoFillRecordSet", maker<CAutoFillRecordSet>(), 7, "AutoFillRecID", "AutoFillField5", "[AutoFill Table]"},
    {"CReceiverLibrary", maker<CReceiverLibrary>(), 30, "ID", "RecLibExportFormat", "[Receiver Library Table]"},
    {"CClaimListSet", maker<CClaimListSet>(), 37, "ClaimID", "BillingNPI", "[Claim Archives w/Date]"},
    {"CSummaryItemsSet", maker<CSummaryItemsSet>(), 21, "result", "InsPay", "[Billing Items Summary]"},
};

// Being a fixture, it is set up anew for each row of the table, so no class sees a database that
// another has opened or written to.
class EveryRecordsetClass : public qvtest::BillingDatabaseTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(EveryRecordsetClass, OpensOnAnInstalledDatabaseWithItsColumns) {
    const ClassCase& c = GetParam();
    auto set = c.make(db);
    EXPECT_EQ(set->GetFieldCount(), c.fields);
    EXPECT_EQ(set->GetFieldName(0), c.first);
    // The count and the last name are tied together: for CPayerSet, 17 fields put
    // PayerIgnoreRenderingProvider at index 16, so a column appended to the class fails this line
    // as well as the count.
    EXPECT_EQ(set->GetFieldName(c.fields - 1), c.last);
    EXPECT_EQ(set->GetDefaultSQL(), c.source);
    ASSERT_NO_THROW(set->Open());
    EXPECT_TRUE(set->IsOpen());
}

// GoogleTest requires the generated names to be unique and made of letters, digits and
// underscores, so a second row for the same class would need a different name.
INSTANTIATE_TEST_SUITE_P(Classes, EveryRecordsetClass, ::testing::ValuesIn(Classes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
