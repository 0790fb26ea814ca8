// CPatientSet: the columns it binds, in bind order, the defaults of a new patient, and which of
// its columns hold a birth date.
#include "quorvia/db/PatientSet.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/PrintOptions.h"
#include "quorvia/db/ContractSet.h"

#include <cctype>
#include <limits>

namespace {

// The patient group number of its text: its leading decimal number, 0 when there is none.
std::int32_t leadingGroupNumber(std::string_view text) {
    // This position only moves forward: over blanks, one sign, then digits. Whatever follows is
    // ignored, so "12 abc" gives 12 and "abc" gives 0, where groupNumber in the group functions
    // would refuse both.
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    // The increment steps over either sign, but only a minus sets negative.
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    // Wider than the result, so that a value too large for 32 bits can be seen before it is
    // narrowed. The check in the loop keeps it at or below 2147483647 before each step, so ten
    // times that plus a digit still fits.
    long long number = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        number = number * 10 + (text[at] - '0');
        // Too large a number gives 0, the same result as no number at all: 2147483648 returns 0.
        // The sign is not considered, so -2147483648 returns 0 as well.
        if (number > std::numeric_limits<std::int32_t>::max()) return 0;
    }
    // The magnitude is at most 2147483647 here, so neither the negation nor the cast can overflow.
    return static_cast<std::int32_t>(negative ? -number : number);
}

}  // namespace

CPatientSet::CPatientSet(qv::Database* database)
    : RecordsetBase(database, "Patient Table", RecordsetType::Dynaset) {
    // The order of these four calls is part of the bind order. A new column belongs in the helper
    // that covers its place in the table, not simply at the end of the one whose subject fits.
    bindFormBoxes();
    bindDefaultsAndPrintOptions();
    bindClaimFilingColumns();
    bindRecordAndLinkColumns();
}

// The columns bind in the table's order, group after group.

// The patient's and insured's boxes of the claim form, the condition, the referral and the
// diagnoses.
void CPatientSet::bindFormBoxes() {
    // The key by which StepToActivePatient finds the start patient, and the value that claims
    // carry in their own PatientID column.
    bind("PatientID", m_PatientID);
    // With the first name and the initial, this orders the patients inside a group, both in
    // PatientStepSort and in the patient list.
    bind("PatientLastName", m_PatientLastName);
    bind("PatientFirstName", m_PatientFirstName);
    bind("PatientMI", m_PatientMI);
    bind("PatientBirthDate", m_PatientBirthDate);
    bind("PatientStreetAddress", m_PatientStreetAddress);
    bind("PatientCity", m_PatientCity);
    bind("PatientSex", m_PatientSex);
    bind("PatientState", m_PatientState);
    bind("PatientZipCode", m_PatientZipCode);
    bind("PatientPhoneNo", m_PatientPhoneNo);
    bind("InsuranceType", m_InsuranceType);
    bind("InsuredName", m_InsuredName);
    // One of the three columns the patient list can search by prefix; the others are
    // PatientLastName and PatientAccountNo.
    bind("InsuredIDNo", m_InsuredIDNo);
    bind("InsuredGroupNo", m_InsuredGroupNo);
    bind("InsuredStreetAddress", m_InsuredStreetAddress);
    bind("InsuredCity", m_InsuredCity);
    bind("InsuredState", m_InsuredState);
    bind("InsuredZipCode", m_InsuredZipCode);
    bind("InsuredDOB", m_InsuredDOB);
    bind("InsuredSex", m_InsuredSex);
    bind("InsuredPhoneNo", m_InsuredPhoneNo);
    bind("InsuredEmployerName", m_InsuredEmployerName);
    bind("InsuredPlanName", m_InsuredPlanName);
    bind("OtherInsuredName", m_OtherInsuredName);
    bind("OtherPolicyNo", m_OtherPolicyNo);
    bind("OtherPlanName", m_OtherPlanName);
    bind("OtherDOB", m_OtherDOB);
    bind("OtherSex", m_OtherSex);
    bind("OtherEmployerName", m_OtherEmployerName);
    bind("PatientRel", m_PatientRel);
    bind("PatientMarriedStatus", m_PatientMarriedStatus);
    bind("PatientEmploymentStatus", m_PatientEmploymentStatus);
    bind("AnotherPlan", m_AnotherPlan);
    bind("RelatedTo", m_RelatedTo);
    bind("RelatedToState", m_RelatedToState);
    bind("DateOfInjury", m_DateOfInjury);
    bind("FirstDateOfInjury", m_FirstDateOfInjury);
    bind("OutsideLab", m_OutsideLab);
    bind("DateTotalFrom", m_DateTotalFrom);
    bind("DateTotalThrough", m_DateTotalThrough);
    bind("NameOfReferringProvider", m_NameOfReferringProvider);
    bind("ReferringProviderIDNo", m_ReferringProviderIDNo);
    bind("AdmittedDate", m_AdmittedDate);
    bind("DischargedDate", m_DischargedDate);
    bind("Diagnosis1", m_Diagnosis1);
    bind("Diagnosis2", m_Diagnosis2);
    bind("Diagnosis3", m_Diagnosis3);
    bind("Diagnosis4", m_Diagnosis4);
    bind("AcceptAssignment", m_AcceptAssignment);
    bind("PriorAuthorizationNo", m_PriorAuthorizationNo);
    bind("PatientAccountNo", m_PatientAccountNo);
}

// The defaults a new claim takes and how the form prints.
void CPatientSet::bindDefaultsAndPrintOptions() {
    bind("DefaultCharge", m_DefaultCharge);
    bind("DefaultDiagnosisCode", m_DefaultDiagnosisCode);
    bind("DefaultPlace", m_DefaultPlace);
    bind("DefaultType", m_DefaultType);
    bind("DefaultProcedure", m_DefaultProcedure);
    // Stepping and the patient list take a nonzero number as active, so code that tests this
    // column should compare with 0 and not with 1.
    bind("Active", m_Active);
    bind("InsuredSigOnFile", m_InsuredSigOnFile);
    bind("PatientSigOnFile", m_PatientSigOnFile);
    bind("DefaultCOB", m_DefaultCOB);
    bind("DefaultEMG", m_DefaultEMG);
    bind("DefaultEPSDT", m_DefaultEPSDT);
    bind("DefaultModifier", m_DefaultModifier);
    bind("DefaultReserved", m_DefaultReserved);
    bind("DefaultAmountPaid", m_DefaultAmountPaid);
    bind("PhysicianSigOnFile", m_PhysicianSigOnFile);
    bind("CarrierArea", m_CarrierArea);
    bind("Summarize", m_Summarize);
    bind("Notes", m_Notes);
    bind("PrintSigDate", m_PrintSigDate);
    bind("CurrencyFormat", m_CurrencyFormat);
    bind("DateFormat", m_DateFormat);
    bind("Reserved19", m_Reserved19);
    bind("Reserved10", m_Reserved10);
    bind("DefaultfDays", m_DefaultfDays);
    bind("PatientSigText", m_PatientSigText);
    bind("bPhysicianPrintDate", m_bPhysicianPrintDate);
    bind("bBlankZeroAmounts2930", m_bBlankZeroAmounts2930);
    bind("ServiceDateFormat", m_ServiceDateFormat);
    bind("LabCharges", m_LabCharges);
    bind("bBlankBox30", m_bBlankBox30);
    bind("bPhysicianPhoneOnBottom", m_bPhysicianPhoneOnBottom);
    bind("bBlankAllZeroAmounts", m_bBlankAllZeroAmounts);
    bind("bIncludeNotes", m_bIncludeNotes);
}

// What the electronic claim and the payers need: programs, payers, filing indicators and
// certificates.
void CPatientSet::bindClaimFilingColumns() {
    bind("SymptomIndicator", m_SymptomIndicator);
    bind("ChampusBranch", m_ChampusBranch);
    bind("ChampusGrade", m_ChampusGrade);
    bind("ChampusStatus", m_ChampusStatus);
    bind("InsCardEffective", m_InsCardEffective);
    bind("InsCardTerminate", m_InsCardTerminate);
    bind("Subluxation", m_Subluxation);
    bind("XRayDate", m_XRayDate);
    bind("ChampusNonAvail", m_ChampusNonAvail);
    bind("PrimaryPayerFKey", m_PrimaryPayerFKey);
    bind("SecondaryPayerFKey", m_SecondaryPayerFKey);
    bind("ProvSubID", m_ProvSubID);
    bind("PriClaimFilingInd", m_PriClaimFilingInd);
    bind("SecClaimFilingInd", m_SecClaimFilingInd);
    bind("PriSourceOfPayment", m_PriSourceOfPayment);
    bind("SecSourceOfPayment", m_SecSourceOfPayment);
    // The group the patient belongs to. The list and the stepping select by it, and
    // DeletePatientGroup deletes by it, so a wrong number here ties the patient to the fate of
    // another group.
    bind("ContractID", m_ContractID);
    bind("ClaimEditingInd", m_ClaimEditingInd);
    bind("SpecialProgramInd", m_SpecialProgramInd);
    bind("HomeboundInd", m_HomeboundInd);
    bind("PatientSigSource", m_PatientSigSource);
    bind("CPOProviderNum", m_CPOProviderNum);
    bind("IDENumber", m_IDENumber);
    bind("SuprProvNPI", m_SuprProvNPI);
    bind("bResponseInd", m_bResponseInd);
    bind("ClaimTypeInd", m_ClaimTypeInd);
    bind("DisabilityType", m_DisabilityType);
    bind("DocumentType", m_DocumentType);
    bind("MammographyCert", m_MammographyCert);
    bind("CLIANumber", m_CLIANumber);
    bind("DateLastSeen", m_DateLastSeen);
    bind("PrintHCFAForm", m_PrintHCFAForm);
    bind("ChiroManDate", m_ChiroManDate);
    bind("ChiroNatureOfCond", m_ChiroNatureOfCond);
    bind("ProvNoOne", m_ProvNoOne);
}

// The columns later levels of the table added: where the record came from and when it changed,
// the accounting link's class and rep, the links to providers and the facility, and what later
// claims ask of the patient.
void CPatientSet::bindRecordAndLinkColumns() {
    bind("VISIBLE_ID", m_VISIBLE_ID);
    bind("SITE_ID", m_SITE_ID);
    bind("FLD_ID", m_FLD_ID);
    bind("DOC_ID", m_DOC_ID);
    bind("ChangeDate", m_ChangeDate);
    bind("ChangeTime", m_ChangeTime);
    bind("PatientNotes", m_PatientNotes);
    bind("OriginInfo", m_OriginInfo);
    bind("DestinationInfo", m_DestinationInfo);
    bind("DestPayerSeq", m_DestPayerSeq);
    bind("OtherPayerSeq", m_OtherPayerSeq);
    bind("OtherInsuredIDNo", m_OtherInsuredIDNo);
    bind("QBClass", m_QBClass);
    bind("QBSalesRep", m_QBSalesRep);
    bind("CodeLibraryName", m_CodeLibraryName);
    bind("InsuredSigText", m_InsuredSigText);
    bind("PatientWeight", m_PatientWeight);
    bind("SubscriberSSN", m_SubscriberSSN);
    bind("ReferringProviderFID", m_ReferringProviderFID);
    bind("CoPayAmount", m_CoPayAmount);
    bind("CoPayPercent", m_CoPayPercent);
    bind("PatientHeight", m_PatientHeight);
    bind("FacilityFID", m_FacilityFID);
    bind("BillingProviderFID", m_BillingProviderFID);
    bind("RenderingProviderFID", m_RenderingProviderFID);
    bind("StatementMessage", m_StatementMessage);
    bind("ExternalFID", m_ExternalFID);
    bind("ReminderNote", m_ReminderNote);
    bind("PatientMemberID", m_PatientMemberID);
    bind("ReferringNPI", m_ReferringNPI);
    bind("ReferringIDType", m_ReferringIDType);
    bind("AdditionalRefID", m_AdditionalRefID);
    bind("BillingProvIDQual", m_BillingProvIDQual);
    bind("bLockRecord", m_bLockRecord);
    bind("DefaultClaimTemplate", m_DefaultClaimTemplate);
    bind("ProviderAgreementCode", m_ProviderAgreementCode);
    bind("CN1Segment", m_CN1Segment);
    bind("BillToAddress", m_BillToAddress);
    bind("OtherPatientRel", m_OtherPatientRel);
}

// Only assigns members: nothing here begins or writes a record, so that is left to the caller, in
// the way AddNewContractInfo puts AddNew and Update around its assignments. Members not named
// below keep what they held before the call.
void CPatientSet::SetNewPatientDefaults(std::string_view currentGroup) {
    // Text without a leading number gives group 0 and no error, unlike CurrentGroupNumber, which
    // throws. The same number selects the defaults and is stored in the patient.
    const std::int32_t group = leadingGroupNumber(currentGroup);
    // The group's defaults as the provider information page loads them; when its row cannot be
    // read the page keeps the recordset's initial values, and so does the new patient.
    CContractSet defaults(&GetDatabase());
    // Only the look-up is guarded. After a DbError the warning is shown and the method carries on,
    // so the patient still gets a full set of defaults. A group without a row raises no warning of
    // its own.
    try {
        defaults.SetFilter("[ContractID] = ?1", {group});
        defaults.Open();
    } catch (const qv::DbError& error) {
        qv::messages().inform("LoadContractInfo 1: " + error.description(), "Quorvia", qv::MessageIcon::Warning);
    }

    // Written out one by one so that a new patient does not depend on what these members held
    // before, for example from the row last read.
    m_PatientSex = 0;
    m_InsuranceType = 0;
    m_InsuredSex = 0;
    m_OtherSex = 0;
    m_PatientRel = 0;
    m_PatientMarriedStatus = 0;
    m_PatientEmploymentStatus = 0;
    m_RelatedTo = 0;
    m_OutsideLab = 0;
    m_Summarize = 0;
    m_bIncludeNotes = 0;
    m_bResponseInd = 0;
    // The payer links start at 0 for every group, whereas the provider links below are taken from
    // the group's row.
    m_PrimaryPayerFKey = 0;
    m_SecondaryPayerFKey = 0;

    // The next ten values are copies, so a later change to the group's defaults does not reach
    // this patient. For a group still holding what SetDefaultContractInfo wrote,
    // m_PhysicianSigOnFile becomes 1 and the other flags copied here become 0.
    m_InsuredSigOnFile = defaults.m_DfltInsuredSigOnFile;
    m_PatientSigOnFile = defaults.m_DfltPatientSigOnFile;
    m_AnotherPlan = defaults.m_DfltAnotherPlan;
    m_PhysicianSigOnFile = defaults.m_DfltPhySigOnFile;
    m_bPhysicianPrintDate = defaults.m_DfltPhyPrintDate;
    m_AcceptAssignment = defaults.m_DfltAcceptAssignment;
    // Two defaults with similar names meet here: DfltPatSigCurrentDate is one of the fixed
    // settings and goes to m_PrintSigDate, while DfltPatSigDate on the next line is a text, filled
    // from the profile when group 0 is created.
    m_PrintSigDate = defaults.m_DfltPatSigCurrentDate;
    m_PatientSigText = defaults.m_DfltPatSigDate;
    // The rendering provider is not among the settings SetDefaultContractInfo writes, so it is
    // whatever the group's row holds; the billing provider is reset to 0 there.
    m_RenderingProviderFID = defaults.m_DfltRenderingPhyFID;
    m_BillingProviderFID = defaults.m_DfltBillingPhyFID;

    m_DefaultfDays = 1.0f;
    m_DefaultDiagnosisCode.assign(1, '1');   // not = "1": g++ 12 warns falsely (-Wrestrict) on that
    // With 0 here StepToActivePatient would pass over the new patient and the list would show it
    // as inactive.
    m_Active = 1;
    // From here to m_PrintHCFAForm the values come from the print options and not from the group.
    // The patient keeps its own copy, so changing the options later does not alter patients
    // already given these defaults.
    m_DateFormat = PrintOptions::GetDateFormat();
    m_ServiceDateFormat = PrintOptions::GetDateOfServiceFormat();
    m_CurrencyFormat = PrintOptions::GetCurrencyFormat();
    // The casts fit the options to the 16-bit members bound to these columns.
    m_bBlankZeroAmounts2930 = static_cast<std::int16_t>(PrintOptions::GetBlankZeroAmounts());
    m_bBlankAllZeroAmounts = static_cast<std::int16_t>(PrintOptions::GetBlankAllZeroAmounts());
    m_bBlankBox30 = static_cast<std::int16_t>(PrintOptions::GetBlankBox30());
    m_bPhysicianPhoneOnBottom = static_cast<std::int16_t>(PrintOptions::GetBottomPhone());
    m_PrintHCFAForm = static_cast<std::int16_t>(PrintOptions::GetPrintHCFAForm());
    // Stored even when no row with this number was found, so the patient can carry a group number
    // that has no group behind it.
    m_ContractID = group;
    m_CodeLibraryName = "Default";
    m_DefaultClaimTemplate = "<Use Default Values>";
}

// Gives the table entry for a column that holds a birth date, or null for any other column, so
// callers must test the result before using it. The entry belongs to the table and is not the
// caller's to free.
const BirthDateColumn* FindBirthDateColumn(std::string_view column) {
    // The loop variable has to be a reference: its address is returned, and the address of a copy
    // would be invalid once the loop ends.
    for (const BirthDateColumn& birth : PatientBirthDateColumns) {
        // Letter case is ignored, so a caller need not spell the column exactly as the table does;
        // the first match is returned.
        if (qv::textscan::equalsIgnoringCase(birth.column, column)) return &birth;
    }
    return nullptr;
}
