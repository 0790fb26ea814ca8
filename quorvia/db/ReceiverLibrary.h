// The receivers of electronic claims with their envelope settings. Opens the shared
// connection itself, with the database password.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>
#include <vector>

class CReceiverLibrary : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CReceiverLibrary(qv::Database* database = nullptr);

    std::int32_t m_ID = 0;
    std::string m_EntryName;
    std::string m_AuthorizationInformationQualifier_ISA01;
    std::string m_AuthorizationInformation_ISA02;
    std::string m_SubmitterPassword_ISA04;
    std::string m_SenderIDQualifier_ISA05;
    std::string m_SenderID_ISA06;
    std::string m_ReceiverIDQualifier_ISA07;
    std::string m_ReceiverID_ISA08;
    std::int16_t m_AcknowledgementRequested_ISA14 = 0;
    std::string m_TestProductionIndicator_ISA15;
    std::string m_SenderCode_GS02;
    std::string m_ReceiverCode_GS03;
    std::string m_PayerName_NM103;
    std::string m_PayerID_NM109;
    std::string m_ReceiverIDQualifier_NM108;
    std::string m_ReceiverIDCode_NM109;
    std::string m_SubmitterQualifier_NM102;
    std::string m_SubmitterName_NM103;
    std::string m_SubmitterFirstName_NM104;
    std::string m_SubmitterID_NM109;
    std::string m_SubmitterContact_PER02;
    std::string m_SubmitterContactQual_PER03;
    std::string m_SubmitterTelephone_PER04;
    std::string m_ReceiverName_NM103;
    std::int16_t m_StripChars = 0;
    std::string m_SecurityInfoQual_ISA03;
    std::string m_ReceiverNotes;
    std::int16_t m_ZipFile = 0;
    std::string m_RecLibExportFormat;
};

struct ReceiverName {
    std::int32_t id = 0;
    std::string name;
};

// Every entry's ID and name, in the order of their names. Without a database, the shared
// connection. Throws qv::DbError.
std::vector<ReceiverName> ListReceiverNames(qv::Database* database = nullptr);

// What a list shows for each of the entries, in their order: the name, followed by " (entry <ID>)"
// where another entry has the same name (a database saved before each name was kept to one
// entry), so that the two are told apart and a choice remembered by its text stays one entry.
std::vector<std::string> ReceiverListLabels(const std::vector<ReceiverName>& entries);
