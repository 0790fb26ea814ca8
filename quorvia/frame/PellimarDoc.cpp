// The document: the shared connection and the four recordsets the main view works on.
#include "quorvia/frame/PellimarDoc.h"

#include "platform/messages/MessageService.h"
#include "quorvia/admin/automation/DocumentAutomation.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"

namespace {

void show(const std::string& prefix, const qv::DbError& error) {
    qv::messages().inform(prefix + error.description(), "Quorvia", qv::MessageIcon::Warning);
}

// Opens a recordset that is not open yet; false (after telling the user) on an engine error.
bool openSet(RecordsetBase& set, const char* prefix, unsigned options = 0) {
    if (set.IsOpen()) return true;
    try {
        set.Open(RecordsetType::Default, options);
    } catch (const qv::DbError& error) {
        show(prefix, error);
        return false;
    }
    return true;
}

}  // namespace

CPellimarDoc::CPellimarDoc() = default;

CPellimarDoc::~CPellimarDoc() {
    // Recordsets close themselves; the shared connection stays for whoever owns the process.
}

bool CPellimarDoc::OnNewDocument() {
    modified_ = false;
    return OpenDatabase();
}

bool CPellimarDoc::OpenDatabase() {
    qv::Database& shared = SharedDatabase();
    if (!shared.isOpen()) {
        try {
            shared.open(Program().databasePath, SharedDatabaseOptions(Program().databasePassword));
        } catch (const qv::DbError& error) {
            show("OnNewDocument, OpenDatabase: ", error);
            return false;
        }
    }
    // The recordsets write a row only while saving it (optimistic locking); patients are kept
    // apart by the patient locks.
    return openSet(m_PatientSet, "OnNewDocument, PatientSet: ") && openSet(m_ClaimSet, "OnNewDocument, ClaimSet: ") &&
           openSet(m_BillingItemsSet, "OnNewDocument, Open BillingItemsSet: ") &&
           openSet(m_PayerSet, "OnNewDocument, Open PayerSet: ", RecordsetBase::ReadOnly);
}

bool CPellimarDoc::CloseDatabase() {
    try {
        m_PatientSet.Close();
        m_ClaimSet.Close();
        m_BillingItemsSet.Close();
        m_PayerSet.Close();
        SharedDatabase().close();
    } catch (const qv::DbError& error) {
        qv::messages().inform("Document, Close Database: " + error.description(), "Quorvia");
        return false;
    }
    return true;
}

bool CPellimarDoc::CheckAndLockPatientText(const std::string& patient) {
    return CheckAndLockPatient(LeadingDecimalNumber(patient));
}
