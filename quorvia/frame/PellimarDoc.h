// The main program's one document: it owns the shared database connection for the run and the
// four long-lived recordsets over patients, claims, service lines and payers.
#pragma once

#include "quorvia/db/BillingItemsSet.h"
#include "quorvia/db/ClaimSet.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/PayerSet.h"

#include <memory>
#include <string>

class CDocumentAutomation;

class CPellimarDoc {
public:
    CPellimarDoc();
    ~CPellimarDoc();
    CPellimarDoc(const CPellimarDoc&) = delete;
    CPellimarDoc& operator=(const CPellimarDoc&) = delete;

    // A new document opens the database.
    bool OnNewDocument();
    // Opens what is not open yet; true when everything is open. Failures are shown.
    bool OpenDatabase();
    // Closes the four recordsets and then the shared connection.
    bool CloseDatabase();

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    // CheckAndLockPatient on the text's leading decimal number.
    bool CheckAndLockPatientText(const std::string& patient);

    CPatientSet m_PatientSet;
    CClaimSet m_ClaimSet;
    CBillingItemsSet m_BillingItemsSet;
    CPayerSet m_PayerSet;
    // The automation interface served to the outside document manager; made once the main view
    // exists. Going with the document, it first tells a connected manager.
    std::unique_ptr<CDocumentAutomation> m_Automation;

private:
    bool modified_ = false;
};
