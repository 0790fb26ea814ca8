// CReceiverLibrary: the columns it binds, in bind order; the entries' names as the lists show them.
#include "quorvia/db/ReceiverLibrary.h"

#include "quorvia/base/TextHelpers.h"

// Ties the columns of the receiver table to the class's members and turns its entries into labels
// for a list. Each bind records a member's address and its present value as the initial one, so
// the defaults declared in the class count as initial values. Open refuses the table when one of
// these columns is missing. ListReceiverNames reads IDs and names through the class, and
// ReceiverListLabels works on that result without touching the database.
CReceiverLibrary::CReceiverLibrary(qv::Database* database)
    : RecordsetBase(database, "Receiver Library Table", RecordsetType::Dynaset, ConnectionUse::SharedWithPassword) {
    bind("ID", m_ID);
    bind("EntryName", m_EntryName);
    bind("AuthorizationInformationQualifier_ISA01", m_AuthorizationInformationQualifier_ISA01);
    bind("AuthorizationInformation_ISA02", m_AuthorizationInformation_ISA02);
    bind("SubmitterPassword_ISA04", m_SubmitterPassword_ISA04);
    bind("SenderIDQualifier_ISA05", m_SenderIDQualifier_ISA05);
    bind("SenderID_ISA06", m_SenderID_ISA06);
    bind("ReceiverIDQualifier_ISA07", m_ReceiverIDQualifier_ISA07);
    bind("ReceiverID_ISA08", m_ReceiverID_ISA08);
    bind("AcknowledgementRequested_ISA14", m_AcknowledgementRequested_ISA14);
    bind("TestProductionIndicator_ISA15", m_TestProductionIndicator_ISA15);
    bind("SenderCode_GS02", m_SenderCode_GS02);
    bind("ReceiverCode_GS03", m_ReceiverCode_GS03);
    bind("PayerName_NM103", m_PayerName_NM103);
    bind("PayerID_NM109", m_PayerID_NM109);
    bind("ReceiverIDQualifier_NM108", m_ReceiverIDQualifier_NM108);
    bind("ReceiverIDCode_NM109", m_ReceiverIDCode_NM109);
    bind("SubmitterQualifier_NM102", m_SubmitterQualifier_NM102);
    bind("SubmitterName_NM103", m_SubmitterName_NM103);
    bind("SubmitterFirstName_NM104", m_SubmitterFirstName_NM104);
    bind("SubmitterID_NM109", m_SubmitterID_NM109);
    bind("SubmitterContact_PER02", m_SubmitterContact_PER02);
    bind("SubmitterContactQual_PER03", m_SubmitterContactQual_PER03);
    bind("SubmitterTelephone_PER04", m_SubmitterTelephone_PER04);
    bind("ReceiverName_NM103", m_ReceiverName_NM103);
    bind("StripChars", m_StripChars);
    bind("SecurityInfoQual_ISA03", m_SecurityInfoQual_ISA03);
    bind("ReceiverNotes", m_ReceiverNotes);
    bind("ZipFile", m_ZipFile);
    bind("RecLibExportFormat", m_RecLibExportFormat);
}

std::vector<ReceiverName> ListReceiverNames(qv::Database* database) {
    std::vector<ReceiverName> names;
    CReceiverLibrary library(database);
    // Set before Open, because the sort is applied while the rows are being read.
    library.SetSort("[EntryName]");
    // Asking for a snapshot overrides the dynaset default: Open reads the rows in one pass and the
    // loop needs no further query. An empty table gives an empty vector.
    library.Open(RecordsetType::Snapshot);
    for (; !library.IsEOF(); library.MoveNext()) names.push_back({library.m_ID, library.m_EntryName});
    library.Close();
    return names;
}

std::vector<std::string> ReceiverListLabels(const std::vector<ReceiverName>& entries) {
    std::vector<std::string> labels;
    labels.reserve(entries.size());
    for (const ReceiverName& entry : entries) {
        bool shared = false;
        // The ID test keeps an entry from counting as its own duplicate. Entries 3 and 8, both
        // named "North", become "North (entry 3)" and "North (entry 8)"; a lone "South" stays as
        // it is.
        for (const ReceiverName& other : entries)
            shared = shared || (other.id != entry.id && SameLibraryName(other.name, entry.name));
        labels.push_back(shared ? entry.name + " (entry " + std::to_string(entry.id) + ")" : entry.name);
    }
    return labels;
}
