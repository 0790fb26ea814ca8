// The patient groups (contracts): submitter block, provider block of the claim form and the
// defaults for new patients. Opens the shared connection itself, with the database password.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <string>

class CContractSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CContractSet(qv::Database* database = nullptr);

    std::int32_t m_ContractID = 0;
    std::string m_CompanyName;
    std::string m_SubID;
    std::string m_SubName;
    std::string m_SubAddr1;
    std::string m_SubAddr2;
    std::string m_SubCity;
    std::string m_SubState;
    std::string m_SubZip;
    std::string m_SubContact;
    std::string m_SubTelephone;
    std::string m_SubType;
    std::string m_SubIndicator;
    std::string m_Box31Date;
    std::string m_Box31Signed;
    std::string m_Box33Address;
    std::string m_Box33City;
    std::string m_Box33Grp;
    std::string m_Box33Name;
    std::string m_Box33Phone;
    std::string m_Box33Pin;
    std::string m_Box33PinQual;
    std::int16_t m_DfltAcceptAssignment = 0;
    std::int16_t m_DfltAnotherPlan = 0;
    std::int16_t m_DfltPatientSigOnFile = 0;
    std::int16_t m_DfltPatSigCurrentDate = 0;
    std::string m_DfltPatSigDate;
    std::int16_t m_DfltPhyPrintDate = 0;
    std::int16_t m_DfltPhySigOnFile = 1;
    std::int16_t m_DfltInsuredSigOnFile = 0;
    std::string m_ReceiverTypeCode;
    std::string m_Password;
    std::string m_SubRegion;
    std::int16_t m_StripChars = 0;
    std::string m_SenderCode;
    std::string m_SenderID;
    std::int32_t m_DfltBillingPhyFID = 0;
    std::int32_t m_DfltRenderingPhyFID = 0;
    std::int16_t m_AckRequested = 0;
    std::int32_t m_DfltPayToProviderFID = 0;
};
