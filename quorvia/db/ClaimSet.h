// The claims, one row each: status, dates, totals, diagnoses, providers and notes.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

// Holds the fields of one claim row in members. CopyClaimToPatient changes a new row by column
// name, calls Update, and then reads the result from the members. StartClaimCopy copies between
// two of these sets by position, so source and copy depend on one shared column order.
class CClaimSet : public RecordsetBase {
public:
    // Without a database the class works on the shared connection.
    explicit CClaimSet(qv::Database* database = nullptr);

    // For a new claim, CopyClaimToPatient reads this only after Update and a move to the last
    // modified bookmark.
    std::int32_t m_ClaimID = 0;
    std::int32_t m_PatientID = 0;
    std::string m_Printed;
    // Text, not a flag: a copy starts as "Not Paid", and the upgrade looks for exactly "Paid".
    std::string m_Paid;
    qv::Currency m_AmountPaid;
    qv::Currency m_BalanceDue;
    std::int16_t m_MultiplyUnits = 0;
    qv::Currency m_TotalCharge;
    std::optional<qv::DateValue> m_dtmExported;
    std::optional<qv::DateValue> m_dtmPrinted;
    std::string m_strBatchNumber;
    std::string m_strFileName;
    std::int32_t m_ContractID = 0;
    std::string m_PriorAuthorizationNo;
    std::optional<qv::DateValue> m_dtmBillDate;
    std::string m_Diagnosis1;
    std::string m_Diagnosis2;
    std::string m_Diagnosis3;
    std::string m_Diagnosis4;
    std::string m_ClaimNote;
    std::int16_t m_TotalLastPageOnly = 0;
    // The upgrade fills a Null here with the earliest FromDate of the claim's lines: lines of the
    // 3rd and the 1st give the 1st.
    std::optional<qv::DateValue> m_dtmFirstClaimDate;
    std::optional<qv::DateValue> m_dtmPaidDate;
    std::int16_t m_SuppressAmtPaid = 0;
    std::int16_t m_ChargesLocked = 0;
    std::optional<qv::DateValue> m_dtmDateOfCurrent;
    std::string m_DMEFormData;
    // 0 means no provider; each upgrade pass turns Null and -1 into 0 for the three provider ids.
    std::int32_t m_RenderingPhyFID = 0;
    std::int32_t m_OrderingPhyFID = 0;
    std::int32_t m_SupervisingPhyFID = 0;
    std::int16_t m_bShowInsPaymentsOnly = 0;
    std::optional<qv::DateValue> m_dtmFollowUp;
    std::string m_MedicaidResubmissionCode;
    std::string m_OriginalRefNo;
    std::int16_t m_bArchived = 0;
    std::int16_t m_bReadyForExport = 0;
    std::int32_t m_FacilityClaimFID = 0;
    std::string m_StatementMessage;
    std::optional<qv::DateValue> m_AdmittedDateClaim;
    std::optional<qv::DateValue> m_DischargedDateClaim;
    std::string m_FollowUpReference;
    std::string m_ClaimQBInvoiceNumber;
    std::string m_ClaimDelayCode;
    std::string m_ClaimAdjustment;
    std::int32_t m_ExportFunctionalGroupNum = 0;
    std::int32_t m_ExportSubmissionNumber = 0;
    std::optional<qv::DateValue> m_DateLastSeen;
    std::string m_ClaimQBTransferred;
    std::optional<qv::DateValue> m_dtmOtherClaimDate;
    std::string m_OtherDateQualifier;
    std::optional<qv::DateValue> m_dtmOtherClaimDate2;
    std::string m_OtherDateQualifier2;
    std::string m_RecurringTimeFrame;
    std::optional<qv::DateValue> m_dtmRecurUntil;
    // When the upgrade adds the column, "Paid" gives Accepted, neither an export nor a print date
    // gives Unbilled, and either date gives Submitted.
    std::string m_ClaimStatus;
    std::string m_PaperWorkInd;
    std::string m_MOASegment;
    std::int16_t m_bBillSecondary = 0;
    std::optional<qv::DateValue> m_dtmSecBillDate;
    std::optional<qv::DateValue> m_dtmSecExported;
    std::optional<qv::DateValue> m_dtmSecPrinted;
    std::string m_OtherPayerPhyQualifier;
    std::string m_ClaimReserved19;
    std::string m_PaperWorkControlNumber;
    std::string m_SecondaryPriorAuthorizationNo;
};
