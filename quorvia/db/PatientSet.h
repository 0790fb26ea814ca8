// The patients of the practice, one row each; a new patient's defaults come from its patient
// group and the profile (SetNewPatientDefaults). Also which of its columns hold a birth date.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Presents the current row of a patient recordset as typed members, on top of the open, find, add
// and update calls it inherits from RecordsetBase. A caller opens the set and positions it with a
// find or a bookmark before reading members; for a new row it calls AddNew, fills in values, then
// calls Update. Dates are optional, so a missing date stays apart from a real one, while text and
// number members have no null state of their own. Code that must tell null from empty therefore
// asks by column name, as CopyPatientToGroup does with IsFieldNull. A small constant table beside
// the class names the birth date columns for code that works by column name.
class CPatientSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CPatientSet(qv::Database* database = nullptr);

    // Fills the members of a patient row being added (between AddNew and Update) from the
    // defaults of the current patient group (its ContractID as text) and the profile.
    void SetNewPatientDefaults(std::string_view currentGroup);

    // Key of the row. After adding a row, move to the last modified bookmark before reading it, as
    // CopyPatientToGroup does; that is how it learns the number of the new patient.
    std::int32_t m_PatientID = 0;
    std::string m_PatientLastName;
    std::string m_PatientFirstName;
    std::string m_PatientMI;
    // No value means that no date is known. Together with m_InsuredDOB and m_OtherDOB it is named
    // in PatientBirthDateColumns below, so renaming the column means changing that table too.
    std::optional<qv::DateValue> m_PatientBirthDate;
    std::string m_PatientStreetAddress;
    std::string m_PatientCity;
    std::int16_t m_PatientSex = 0;
    std::string m_PatientState;
    std::string m_PatientZipCode;
    std::string m_PatientPhoneNo;
    std::int16_t m_InsuranceType = 0;
    std::string m_InsuredName;
    std::string m_InsuredIDNo;
    std::string m_InsuredGroupNo;
    std::string m_InsuredStreetAddress;
    std::string m_InsuredCity;
    std::string m_InsuredState;
    std::string m_InsuredZipCode;
    std::optional<qv::DateValue> m_InsuredDOB;
    std::int16_t m_InsuredSex = 0;
    std::string m_InsuredPhoneNo;
    std::string m_InsuredEmployerName;
    std::string m_InsuredPlanName;
    std::string m_OtherInsuredName;
    std::string m_OtherPolicyNo;
    std::string m_OtherPlanName;
    std::optional<qv::DateValue> m_OtherDOB;
    std::int16_t m_OtherSex = 0;
    std::string m_OtherEmployerName;
    std::int16_t m_PatientRel = 0;
    std::int16_t m_PatientMarriedStatus = 0;
    std::int16_t m_PatientEmploymentStatus = 0;
    std::int16_t m_AnotherPlan = 0;
    std::int16_t m_RelatedTo = 0;
    std::string m_RelatedToState;
    std::optional<qv::DateValue> m_DateOfInjury;
    std::optional<qv::DateValue> m_FirstDateOfInjury;
    std::int16_t m_OutsideLab = 0;
    std::optional<qv::DateValue> m_DateTotalFrom;
    std::optional<qv::DateValue> m_DateTotalThrough;
    std::string m_NameOfReferringProvider;
    std::string m_ReferringProviderIDNo;
    std::optional<qv::DateValue> m_AdmittedDate;
    std::optional<qv::DateValue> m_DischargedDate;
    std::string m_Diagnosis1;
    std::string m_Diagnosis2;
    std::string m_Diagnosis3;
    std::string m_Diagnosis4;
    std::int16_t m_AcceptAssignment = 0;
    std::string m_PriorAuthorizationNo;
    std::string m_PatientAccountNo;
    qv::Currency m_DefaultCharge;
    std::string m_DefaultDiagnosisCode;
    std::string m_DefaultPlace;
    std::string m_DefaultType;
    std::string m_DefaultProcedure;
    std::int16_t m_Active = 0;
    std::int16_t m_InsuredSigOnFile = 0;
    std::int16_t m_PatientSigOnFile = 0;
    std::string m_DefaultCOB;
    std::string m_DefaultEMG;
    std::string m_DefaultEPSDT;
    std::string m_DefaultModifier;
    std::string m_DefaultReserved;
    qv::Currency m_DefaultAmountPaid;
    std::int16_t m_PhysicianSigOnFile = 0;
    std::string m_CarrierArea;
    std::int16_t m_Summarize = 0;
    std::string m_Notes;
    std::int16_t m_PrintSigDate = 0;
    // A copy to another group replaces a null here with the default of CopyFormats, "DD CC". An
    // empty text is not null and is copied as it stands.
    std::string m_CurrencyFormat;
    // Handled like m_CurrencyFormat when a patient is copied; the default is "MMDDYYYY".
    std::string m_DateFormat;
    std::string m_Reserved19;
    std::string m_Reserved10;
    float m_DefaultfDays = 0;
    std::string m_PatientSigText;
    std::int16_t m_bPhysicianPrintDate = 0;
    std::int16_t m_bBlankZeroAmounts2930 = 0;
    std::string m_ServiceDateFormat;
    std::string m_LabCharges;
    std::int16_t m_bBlankBox30 = 0;
    std::int16_t m_bPhysicianPhoneOnBottom = 0;
    std::int16_t m_bBlankAllZeroAmounts = 0;
    std::int16_t m_bIncludeNotes = 0;
    std::string m_SymptomIndicator;
    std::string m_ChampusBranch;
    std::string m_ChampusGrade;
    std::string m_ChampusStatus;
    std::optional<qv::DateValue> m_InsCardEffective;
    std::optional<qv::DateValue> m_InsCardTerminate;
    std::string m_Subluxation;
    std::optional<qv::DateValue> m_XRayDate;
    std::string m_ChampusNonAvail;
    std::int32_t m_PrimaryPayerFKey = 0;
    std::int32_t m_SecondaryPayerFKey = 0;
    std::string m_ProvSubID;
    std::string m_PriClaimFilingInd;
    std::string m_SecClaimFilingInd;
    std::string m_PriSourceOfPayment;
    std::string m_SecSourceOfPayment;
    // The patient group. The claims of the patient carry the same number in their own ContractID
    // column, so a change of group goes through MovePatientToGroup, which updates both tables in
    // one transaction; writing it here alone would leave the claims in the old group. The initial
    // 0 is also the number of the default group that the upgrade creates.
    std::int32_t m_ContractID = 0;
    std::string m_ClaimEditingInd;
    std::string m_SpecialProgramInd;
    std::string m_HomeboundInd;
    std::string m_PatientSigSource;
    std::string m_CPOProviderNum;
    std::string m_IDENumber;
    std::string m_SuprProvNPI;
    std::int16_t m_bResponseInd = 0;
    std::string m_ClaimTypeInd;
    std::string m_DisabilityType;
    std::string m_DocumentType;
    std::string m_MammographyCert;
    std::string m_CLIANumber;
    std::optional<qv::DateValue> m_DateLastSeen;
    std::int16_t m_PrintHCFAForm = 0;
    std::optional<qv::DateValue> m_ChiroManDate;
    std::string m_ChiroNatureOfCond;
    std::string m_ProvNoOne;
    std::string m_VISIBLE_ID;
    std::string m_SITE_ID;
    std::string m_FLD_ID;
    std::string m_DOC_ID;
    std::string m_ChangeDate;
    std::string m_ChangeTime;
    std::string m_PatientNotes;
    // The upgrade copies this and m_DestinationInfo to an ambulance row for each claim of the
    // patient, once, in the pass that creates [Ambulance Table]. That step does not carry over
    // changes made here afterwards.
    std::string m_OriginInfo;
    std::string m_DestinationInfo;
    std::string m_DestPayerSeq;
    std::string m_OtherPayerSeq;
    std::string m_OtherInsuredIDNo;
    std::string m_QBClass;
    std::string m_QBSalesRep;
    std::string m_CodeLibraryName;
    std::string m_InsuredSigText;
    std::string m_PatientWeight;
    std::string m_SubscriberSSN;
    std::int32_t m_ReferringProviderFID = 0;
    qv::Currency m_CoPayAmount;
    float m_CoPayPercent = 0;
    std::string m_PatientHeight;
    std::int32_t m_FacilityFID = 0;
    std::int32_t m_BillingProviderFID = 0;
    std::int32_t m_RenderingProviderFID = 0;
    std::string m_StatementMessage;
    std::string m_ExternalFID;
    std::string m_ReminderNote;
    std::string m_PatientMemberID;
    std::string m_ReferringNPI;
    std::string m_ReferringIDType;
    std::string m_AdditionalRefID;
    std::string m_BillingProvIDQual;
    std::int16_t m_bLockRecord = 0;
    std::string m_DefaultClaimTemplate;
    std::string m_ProviderAgreementCode;
    std::string m_CN1Segment;
    std::string m_BillToAddress;
    std::int16_t m_OtherPatientRel = 0;

private:
    void bindFormBoxes();
    void bindDefaultsAndPrintOptions();
    void bindClaimFilingColumns();
    void bindRecordAndLinkColumns();
};

// The columns of [Patient Table] that hold a birth date, and whose each is ("patient's"), in the
// order the patient page checks them: every route that stores one holds it to the birth-date rule
// (quorvia/base/BirthDate.h).
struct BirthDateColumn {
    // Column name as the table has it, without the m_ prefix of the member: "OtherDOB" for
    // m_OtherDOB. The view owns no text, so it must point at something that outlives the entry, as
    // the string literals below do.
    std::string_view column;
    // Already in the possessive, so it can stand directly before "birth date" in a sentence.
    std::string_view whose;
};
// Being inline, the array is one and the same object in every source file that includes this
// header, so pointers to its entries can be compared and kept for the life of the program.
inline constexpr BirthDateColumn PatientBirthDateColumns[] = {
    {"InsuredDOB", "insured's"}, {"PatientBirthDate", "patient's"}, {"OtherDOB", "other insured's"}};
// The birth date of that column name (letter case aside, as the engine takes column names);
// nullptr for a column that holds none.
const BirthDateColumn* FindBirthDateColumn(std::string_view column);
