// CContractSet: the columns it binds, in bind order.
#include "quorvia/db/ContractSet.h"

// Pairs the columns of Contract Table with members, so one row carries a group's submitter data,
// its Box 31 and Box 33 texts and its defaults. Unlike the claim sets' constructors, it passes
// ConnectionUse::SharedWithPassword to the base.
CContractSet::CContractSet(qv::Database* database)
    : RecordsetBase(database, "Contract Table", RecordsetType::Dynaset, ConnectionUse::SharedWithPassword) {
    // The id that patients and claims refer to; CopyClaimToPatient gives a new claim the target
    // patient's group.
    bind("ContractID", m_ContractID);
    bind("CompanyName", m_CompanyName);
    bind("SubID", m_SubID);
    bind("SubName", m_SubName);
    bind("SubAddr1", m_SubAddr1);
    bind("SubAddr2", m_SubAddr2);
    bind("SubCity", m_SubCity);
    bind("SubState", m_SubState);
    bind("SubZip", m_SubZip);
    bind("SubContact", m_SubContact);
    bind("SubTelephone", m_SubTelephone);
    bind("SubType", m_SubType);
    bind("SubIndicator", m_SubIndicator);
    bind("Box31Date", m_Box31Date);
    bind("Box31Signed", m_Box31Signed);
    bind("Box33Address", m_Box33Address);
    bind("Box33City", m_Box33City);
    bind("Box33Grp", m_Box33Grp);
    bind("Box33Name", m_Box33Name);
    bind("Box33Phone", m_Box33Phone);
    bind("Box33Pin", m_Box33Pin);
    bind("Box33PinQual", m_Box33PinQual);
    bind("DfltAcceptAssignment", m_DfltAcceptAssignment);
    bind("DfltAnotherPlan", m_DfltAnotherPlan);
    bind("DfltPatientSigOnFile", m_DfltPatientSigOnFile);
    bind("DfltPatSigCurrentDate", m_DfltPatSigCurrentDate);
    // Text, while DfltPatSigCurrentDate beside it is a 16-bit number.
    bind("DfltPatSigDate", m_DfltPatSigDate);
    bind("DfltPhyPrintDate", m_DfltPhyPrintDate);
    // The member starts at 1, where the other Dflt members that are numbers start at 0.
    bind("DfltPhySigOnFile", m_DfltPhySigOnFile);
    bind("DfltInsuredSigOnFile", m_DfltInsuredSigOnFile);
    bind("ReceiverTypeCode", m_ReceiverTypeCode);
    bind("Password", m_Password);
    bind("SubRegion", m_SubRegion);
    bind("StripChars", m_StripChars);
    bind("SenderCode", m_SenderCode);
    bind("SenderID", m_SenderID);
    // Provider ids are 32-bit and start at 0.
    bind("DfltBillingPhyFID", m_DfltBillingPhyFID);
    bind("DfltRenderingPhyFID", m_DfltRenderingPhyFID);
    bind("AckRequested", m_AckRequested);
    bind("DfltPayToProviderFID", m_DfltPayToProviderFID);
}
