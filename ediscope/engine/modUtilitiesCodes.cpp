// The X12 code lists the analyzer shows texts for: claim adjustment groups and reasons,
// the 278 certification, quantity, unit, period and delivery pattern codes, and the provider
// adjustment reasons of PLB. Reason texts follow the published code lists of their era.
#include "ediscope/engine/modUtilities.h"

#include "ediscope/engine/CodeTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace modUtilities {

namespace {

using ediscope::CodeText;
using ediscope::FindCode;

// Rows pair a code, kept as text, with its wording. The table must stay a constexpr array at
// namespace scope: asText and FindCode take it as a template argument by reference, which needs an
// object with static storage and a name fixed at compile time. LookupCode reads this one for
// element 1322. Codes mix digits and letters, so "1" is a string here and not a number. A code
// without a row gives the caller nullopt, not a placeholder text.
constexpr CodeText kCertificationType[] = {
    {"1", "Appeal - Immediate"}, {"2", "Appeal - Standard"}, {"3", "Cancel"}, {"4", "Extension"},
    {"I", "Initial"},           {"R", "Renewal"},           {"S", "Revised"},
};

// Read through AdjustmentGroupText, which LookupCode also uses for element 1033, so both give the
// same wording. The texts do not repeat the code: "CO" gives "Contractual Obligations" alone,
// unlike the reason tables below, whose texts start with their code. CR, OA and PI also occur as
// provider adjustment reasons with other meanings, so a code says nothing until it is known which
// element it came from.
constexpr CodeText kAdjustmentGroup[] = {
    {"CO", "Contractual Obligations"},  {"CR", "Correction and Reversals"}, {"OA", "Other adjustments"},
    {"PI", "Payor Initiated Reductions"}, {"PR", "Patient Responsibility"},
};

// Element 673. Its codes are not those of elements 355 and 615, although the wordings overlap:
// "Day(s)" is DY here, DA in the unit table and 7 in the period table. A code must therefore be
// looked up under its own element. This list has no row for weeks.
constexpr CodeText kQuantityQualifier[] = {
    {"DY", "Day(s)"}, {"FL", "Unit(s)"}, {"HS", "Hour(s)"}, {"MN", "Month(s)"}, {"VS", "Visit(s)"},
};

// Element 355. Months are MO here, but MN for element 673 and 34 for element 615. Hours and visits
// have no row, so a code for them under this element ends as nullopt in LookupCode.
constexpr CodeText kUnitOfMeasure[] = {{"DA", "Day(s)"}, {"MO", "Month(s)"}, {"WK", "Week(s)"}};

// Element 615. The rows follow the numeric value of the code, so "7" stands before "21", which is
// not the order a string comparison would give. The single digits 6 and 7 are also delivery
// patterns, where they name weeks of the month instead of hours and days.
constexpr CodeText kTimePeriod[] = {
    {"6", "Hour(s)"}, {"7", "Day(s)"}, {"21", "Year(s)"}, {"26", "Episode(s)"},
    {"27", "Visit(s)"}, {"34", "Month(s)"}, {"35", "Week(s)"},
};

constexpr CodeText kDeliveryPattern[] = {
    {"1", "1st Week of the Month"},
    {"2", "2nd Week of the Month"},
    {"3", "3rd Week of the Month"},
    {"4", "4th Week of the Month"},
    {"5", "5th Week of the Month"},
    {"6", "1st & 3rd Weeks of the Month"},
    {"7", "2nd & 4th Weeks of the Month"},
    {"8", "1st Working Day of Period"},
    {"9", "Last Working Day of Period"},
    {"A", "Monday through Friday"},
    {"B", "Monday through Saturday"},
    {"C", "Monday through Sunday"},
    {"D", "Monday"},
    {"E", "Tuesday"},
    {"F", "Wednesday"},
    {"G", "Thursday"},
    {"H", "Friday"},
    {"J", "Saturday"},
    {"K", "Sunday"},
    {"L", "Monday through Thursday"},
    {"M", "Immediately"},
    {"N", "As Directed"},
    {"O", "Daily Mon. through Fri."},
    {"P", "1/2 Mon. & 1/2 Thurs."},
    {"Q", "1/2 Tues. & 1/2 Thurs."},
    {"R", "1/2 Wed. & 1/2 Fri."},
    {"S", "Once Anytime Mon. through Fri."},
    {"SA", "Sunday, Monday, Thursday, Friday, Saturday"},
    {"SB", "Tuesday through Saturday"},
    {"SC", "Sunday, Wednesday, Thursday, Friday, Saturday"},
    {"SD", "Monday, Wednesday, Thursday, Friday, Saturday"},
    {"SG", "Tuesday through Friday"},
    {"SL", "Monday, Tuesday and Thursday"},
    {"SP", "Monday, Tuesday and Friday"},
    {"SX", "Wednesday and Thursday"},
    {"SY", "Monday, Wednesday and Thursday"},
    {"SZ", "Tuesday, Thursday and Friday"},
    {"T", "1/2 Tue. & 1/2 Fri."},
    {"U", "1/2 Mon. & 1/2 Wed."},
    {"V", "1/3 Mon., 1/3 Wed., 1/3 Fri."},
    {"W", "Whenever Necessary"},
    {"X", "1/2 By Wed., Bal. By Fri."},
    {"Y", "None (Also Used to Cancel or Override a Previous Pattern)"},
};

// Element 679, the time that goes with a pattern. Its letters overlap those of element 678 with
// different meanings: "D" is "A.M." here and "Monday" there. Only "Y" carries the same text in
// both tables, so a change to that wording has to be made twice.
constexpr CodeText kDeliveryTime[] = {
    {"A", "1st Shift (Normal Working Hours)"},
    {"B", "2nd Shift"},
    {"C", "C 3rd Shift"},
    {"D", "A.M."},
    {"E", "P.M."},
    {"F", "As Directed"},
    {"G", "Any Shift"},
    {"Y", "None (Also Used to Cancel or Override a Previous Pattern)"},
};

// Claim adjustment reason codes: the code, its separator and its description form the text.
// Numeric codes, D10 and D16 to D20 are joined by "-", the other letter codes by " -".
constexpr CodeText kAdjustmentReason[] = {
    {"1", "1-Deductible Amount"},
    {"2", "2-Coinsurance Amount"},
    {"3", "3-Co-payment Amount"},
    {"4", "4-The procedure code is inconsistent with the modifier used or a required modifier is missing."},
    {"5", "5-The procedure code/bill type is inconsistent with the place of service."},
    {"6", "6-The procedure/revenue code is inconsistent with the patient's age."},
    {"7", "7-The procedure/revenue code is inconsistent with the patient's gender."},
    {"8", "8-The procedure code is inconsistent with the provider type/specialty (taxonomy)."},
    {"9", "9-The diagnosis is inconsistent with the patient's age."},
    {"10", "10-The diagnosis is inconsistent with the patient's gender."},
    {"11", "11-The diagnosis is inconsistent with the procedure."},
    {"12", "12-The diagnosis is inconsistent with the provider type."},
    {"13", "13-The date of death precedes the date of service."},
    {"14", "14-The date of birth follows the date of service."},
    {"15", "15-Payment adjusted because the submitted authorization number is missing, invalid, or does not apply to the billed services or provider."},
    {"16", "16-Claim/service lacks information which is needed for adjudication."},
    {"17", "17-Payment adjusted because requested information was not provided or was insufficient/incomplete."},
    {"18", "18-Duplicate claim/service."},
    {"19", "19-Claim denied because this is a work-related injury/illness and thus the liability of the Worker's Compensation Carrier."},
    {"20", "20-Claim denied because this injury/illness is covered by the liability carrier."},
    {"21", "21-Claim denied because this injury/illness is the liability of the no-fault carrier."},
    {"22", "22-Payment adjusted because this care may be covered by another payer per coordination of benefits."},
    {"23", "23-Payment adjusted because charges have been paid by another payer."},
    {"24", "24-Payment for charges adjusted. Charges are covered under a capitation agreement/managed care plan."},
    {"25", "25-Payment denied. Your Stop loss deductible has not been met."},
    {"26", "26-Expenses incurred prior to coverage."},
    {"27", "27-Expenses incurred after coverage terminated."},
    {"28", "28-Coverage not in effect at the time the service was provided."},
    {"29", "29-The time limit for filing has expired."},
    {"30", "30-Payment adjusted because the patient has not met the required eligibility, spend down, waiting, or residency requirements."},
    {"31", "31-Claim denied as patient cannot be identified as our insured."},
    {"32", "32-Our records indicate that this dependent is not an eligible dependent as defined."},
    {"33", "33-Claim denied. Insured has no dependent coverage."},
    {"34", "34-Claim denied. Insured has no coverage for newborns."},
    {"35", "35-Lifetime benefit maximum has been reached."},
    {"36", "36-Balance does not exceed co-payment amount."},
    {"37", "37-Balance does not exceed deductible."},
    {"38", "38-Services not provided or authorized by designated (network/primary care) providers."},
    {"39", "39-Services denied at the time authorization/pre-certification was requested."},
    {"40", "40-Charges do not meet qualifications for emergent/urgent care."},
    {"41", "41-Discount agreed to in Preferred Provider contract."},
    {"42", "42-Charges exceed our fee schedule or maximum allowable amount."},
    {"43", "43-Gramm-Rudman reduction."},
    {"44", "44-Prompt-pay discount."},
    {"45", "45-Charges exceed your contracted/ legislated fee arrangement."},
    {"46", "46-This (these) service(s) is (are) not covered."},
    {"47", "47-This (these) diagnosis(es) is (are) not covered, missing, or are invalid."},
    {"48", "48-This (these) procedure(s) is (are) not covered."},
    {"49", "49-These are non-covered services because this is a routine exam or screening procedure done in conjunction with a routine exam."},
    {"50", "50-These are non-covered services because this is not deemed a 'medical necessity' by the payer."},
    {"51", "51-These are non-covered services because this is a pre-existing condition."},
    {"52", "52-The referring/prescribing/rendering provider is not eligible to refer/prescribe/order/perform the service billed."},
    {"53", "53-Services by an immediate relative or a member of the same household are not covered."},
    {"54", "54-Multiple physicians/assistants are not covered in this case."},
    {"55", "55-Claim/service denied because procedure/treatment is deemed experimental/investigational by the payer."},
    {"56", "56-Claim/service denied because procedure/treatment has not been deemed 'proven to be effective' by the payer."},
    {"57", "57-Payment denied/reduced because the payer deems the information submitted does not support this level of service, this many services, this length of service, this dosage, or this day's supply."},
    {"58", "58-Payment adjusted because treatment was deemed by the payer to have been rendered in an inappropriate or invalid place of service."},
    {"59", "59-Charges are adjusted based on multiple surgery rules or concurrent anesthesia rules."},
    {"60", "60-Charges for outpatient services with this proximity to inpatient services are not covered."},
    {"61", "61-Charges adjusted as penalty for failure to obtain second surgical opinion."},
    {"62", "62-Payment denied/reduced for absence of, or exceeded, pre-certification/authorization."},
    {"63", "63-Correction to a prior claim."},
    {"64", "64-Denial reversed per Medical Review."},
    {"65", "65-Procedure code was incorrect. This payment reflects the correct code."},
    {"66", "66-Blood Deductible."},
    {"67", "67-Lifetime reserve days. (Handled in QTY, QTY01=LA)"},
    {"68", "68-DRG weight. (Handled in CLP12)"},
    {"69", "69-Day outlier amount."},
    {"70", "70-Cost outlier - Adjustment to compensate for additonal costs."},
    {"71", "71-Primary Payer amount."},
    {"72", "72-Coinsurance day. (Handled in QTY, QTY01=CD)"},
    {"73", "73-Administrative days."},
    {"74", "74-Indirect Medical Education Adjustment."},
    {"75", "75-Direct Medical Education Adjustment."},
    {"76", "76-Disproportionate Share Adjustment."},
    {"77", "77-Covered days. (Handled in QTY, QTY01=CA)"},
    {"78", "78-Non-Covered days/Room charge adjustment."},
    {"79", "79-Cost Report days. (Handled in MIA15)"},
    {"80", "80-Outlier days. (Handled in QTY, QTY01=OU)"},
    {"81", "81-Discharges."},
    {"82", "82-PIP days."},
    {"83", "83-Total visits."},
    {"84", "84-Capital Adjustment. (Handled in MIA)"},
    {"85", "85-Interest amount."},
    {"86", "86-Statutory Adjustment."},
    {"87", "87-Transfer amount."},
    {"88", "88-Adjustment amount represents collection against receivable created in prior overpayment."},
    {"89", "89-Professional fees removed from charges."},
    {"90", "90-Ingredient cost adjustment."},
    {"91", "91-Dispensing fee adjustment."},
    {"92", "92-Claim Paid in full."},
    {"93", "93-No Claim level Adjustments."},
    {"94", "94-Processed in Excess of charges."},
    {"95", "95-Benefits adjusted. Plan procedures not followed."},
    {"96", "96-Non-covered charge(s)."},
    {"97", "97-Payment is included in the allowance for another service/procedure."},
    {"98", "98-The hospital must file the Medicare claim for this inpatient non-physician service."},
    {"99", "99-Medicare Secondary Payer Adjustment Amount."},
    {"100", "100-Payment made to patient/insured/responsible party."},
    {"101", "101-Predetermination: anticipated payment upon completion of services or claim adjudication."},
    {"102", "102-Major Medical Adjustment."},
    {"103", "103-Provider promotional discount (e.g., Senior citizen discount)."},
    {"104", "104-Managed care withholding."},
    {"105", "105-Tax withholding."},
    {"106", "106-Patient payment option/election not in effect."},
    {"107", "107-Claim/service denied because the related or qualifying claim/service was not previously paid or identified on this claim."},
    {"108", "108-Payment adjusted because rent/purchase guidelines were not met."},
    {"109", "109-Claim not covered by this payer/contractor. You must send the claim to the correct payer/contractor."},
    {"110", "110-Billing date predates service date."},
    {"111", "111-Not covered unless the provider accepts assignment."},
    {"112", "112-Payment adjusted as not furnished directly to the patient and/or not documented."},
    {"113", "113-Payment denied because service/procedure was provided outside the United States or as a result of war."},
    {"114", "114-Procedure/product not approved by the Food and Drug Administration."},
    {"115", "115-Payment adjusted as procedure postponed or canceled."},
    {"116", "116-Payment denied. The advance indemnification notice signed by the patient did not comply with requirements."},
    {"117", "117-Payment adjusted because transportation is only covered to the closest facility that can provide the necessary care."},
    {"118", "118-Charges reduced for ESRD network support."},
    {"119", "119-Benefit maximum for this time period has been reached."},
    {"120", "120-Patient is covered by a managed care plan."},
    {"121", "121-Indemnification adjustment."},
    {"122", "122-Psychiatric reduction."},
    {"123", "123-Payer refund due to overpayment."},
    {"124", "124-Payer refund amount - not our patient."},
    {"125", "125-Payment adjusted due to a submission/billing error(s)."},
    {"126", "126-Deductible -- Major Medical"},
    {"127", "127-Coinsurance -- Major Medical"},
    {"128", "128-Newborn's services are covered in the mother's Allowance."},
    {"129", "129-Payment denied - Prior processing information appears incorrect."},
    {"130", "130-Claim submission fee."},
    {"131", "131-Claim specific negotiated discount."},
    {"132", "132-Prearranged demonstration project adjustment."},
    {"133", "133-The disposition of this claim/service is pending further review."},
    {"134", "134-Technical fees removed from charges."},
    {"135", "135-Claim denied. Interim bills cannot be processed."},
    {"136", "136-Claim adjusted. Plan procedures of a prior payer were not followed."},
    {"137", "137-Payment/Reduction for Regulatory Surcharges, Assessments, Allowances or Health Related Taxes."},
    {"138", "138-Claim/service denied. Appeal procedures not followed or time limits not met."},
    {"139", "139-Contracted funding agreement - Subscriber is employed by the provider of services."},
    {"140", "140-Patient/Insured health identification number and name do not match."},
    {"141", "141-Claim adjustment because the claim spans eligible and ineligible periods of coverage."},
    {"142", "142-Claim adjusted by the monthly Medicaid patient liability amount."},
    {"143", "143-Portion of payment deferred."},
    {"144", "144-Incentive adjustment, e.g. preferred product/service."},
    {"145", "145-Premium payment withholding."},
    {"146", "146-Payment denied because the diagnosis was invalid for the date(s) of service reported."},
    {"147", "147-Provider contracted/negotiated rate expired or not on file."},
    {"148", "148-Claim/service rejected at this time because information from another provider was not provided or was insufficient/incomplete."},
    {"149", "149-Lifetime benefit maximum has been reached for this service/benefit category."},
    {"150", "150-Payment adjusted because the payer deems the information submitted does not support this level of service."},
    {"151", "151-Payment adjusted because the payer deems the information submitted does not support this many services."},
    {"152", "152-Payment adjusted because the payer deems the information submitted does not support this length of service."},
    {"153", "153-Payment adjusted because the payer deems the information submitted does not support this dosage."},
    {"154", "154-Payment adjusted because the payer deems the information submitted does not support this day's supply."},
    {"155", "155-This claim is denied because the patient refused the service/procedure."},
    {"156", "156-Flexible spending account payments."},
    {"157", "157-Payment denied/reduced because service/procedure was provided as a result of an act of war."},
    {"158", "158-Payment denied/reduced because the service/procedure was provided outside of the United States."},
    {"159", "159-Payment denied/reduced because the service/procedure was provided as a result of terrorism."},
    {"160", "160-Payment denied/reduced because injury/illness was the result of an activity that is a benefit exclusion."},
    {"161", "161-Provider performance bonus."},
    {"162", "162-State-mandated Requirement for Property and Casualty, see Claim Payment Remarks Code for specific explanation."},
    {"163", "163-Claim/Service adjusted because the attachment referenced on the claim was not received."},
    {"164", "164-Claim/Service adjusted because the attachment referenced on the claim was not received in a timely fashion."},
    {"A0", "A0 -Patient refund amount."},
    {"A1", "A1 -Claim denied charges."},
    {"A2", "A2 -Contractual adjustment."},
    {"A3", "A3 -Medicare Secondary Payer liability met."},
    {"A4", "A4 -Medicare Claim PPS Capital Day Outlier Amount."},
    {"A5", "A5 -Medicare Claim PPS Capital Cost Outlier Amount."},
    {"A6", "A6 -Prior hospitalization or 30 day transfer requirement not met."},
    {"A7", "A7 -Presumptive Payment Adjustment"},
    {"A8", "A8 -Claim denied; ungroupable DRG"},
    {"B1", "B1 -Non-covered visits."},
    {"B2", "B2 -Covered visits."},
    {"B3", "B3 -Covered charges."},
    {"B4", "B4 -Late filing penalty."},
    {"B5", "B5 -Payment adjusted because coverage/program guidelines were not met or were exceeded."},
    {"B6", "B6 -This payment is adjusted when performed/billed by this type of provider, by this type of provider in this type of facility, or by a provider of this specialty."},
    {"B7", "B7 -This provider was not certified/eligible to be paid for this procedure/service on this date of service."},
    {"B8", "B8 -Claim/service not covered/reduced because alternative services were available, and should have been utilized."},
    {"B9", "B9 -Services not covered because the patient is enrolled in a Hospice."},
    {"B10", "B10 -Allowed amount has been reduced because a component of the basic procedure/test was paid. The beneficiary is not liable for more than the charge limit for the basic procedure/test."},
    {"B11", "B11 -The claim/service has been transferred to the proper payer/processor for processing. Claim/service not covered by this payer/processor."},
    {"B12", "B12 -Services not documented in patients' medical records."},
    {"B13", "B13 -Previously paid. Payment for this claim/service may have been provided in a previous payment."},
    {"B14", "B14 -Payment denied because only one visit or consultation per physician per day is covered."},
    {"B15", "B15 -Payment adjusted because this procedure/service is not paid separately."},
    {"B16", "B16 -Payment adjusted because 'New Patient' qualifications were not met."},
    {"B17", "B17 -Payment adjusted because this service was not prescribed by a physician, not prescribed prior to delivery, the prescription is incomplete, or the prescription is not current."},
    {"B18", "B18 -Payment denied because this procedure code/modifier was invalid on the date of service or claim submission."},
    {"B19", "B19 -Claim/service adjusted because of the finding of a Review Organization."},
    {"B20", "B20 -Payment adjusted because procedure/service was partially or fully furnished by another provider."},
    {"B21", "B21 -The charges were reduced because the service/care was partially furnished by another physician."},
    {"B22", "B22 -This payment is adjusted based on the diagnosis."},
    {"B23", "B23 -Payment denied because this provider has failed an aspect of a proficiency testing program."},
    {"D1", "D1 -Claim/service denied. Level of subluxation is missing or inadequate."},
    {"D2", "D2 -Claim lacks the name, strength, or dosage of the drug furnished."},
    {"D3", "D3 -Claim/service denied because information to indicate if the patient owns the equipment that requires the part or supply was missing."},
    {"D4", "D4 -Claim/service does not indicate the period of time for which this will be needed."},
    {"D5", "D5 -Claim/service denied. Claim lacks individual lab codes included in the test."},
    {"D6", "D6 -Claim/service denied. Claim did not include patient's medical record for the service."},
    {"D7", "D7 -Claim/service denied. Claim lacks date of patient's most recent physician visit."},
    {"D8", "D8 -Claim/service denied. Claim lacks indicator that 'x-ray is available for review.'"},
    {"D9", "D9 -Claim/service denied. Claim lacks invoice or statement certifying the actual cost of the lens, less discounts or the type of intraocular lens used."},
    {"D10", "D10-Claim/service denied. Completed physician financial relationship form not on file."},
    {"D11", "D11 -Claim lacks completed pacemaker registration form."},
    {"D12", "D12 -Claim/service denied. Claim does not identify who performed the purchased diagnostic test or the amount you were charged for the test."},
    {"D13", "D13 -Claim/service denied. Performed by a facility/supplier in which the ordering/referring physician has a financial interest."},
    {"D14", "D14 -Claim lacks indication that plan of treatment is on file."},
    {"D15", "D15 -Claim lacks indication that service was supervised or evaluated by a physician."},
    {"D16", "D16-Claim lacks prior payer payment information."},
    {"D17", "D17-Claim/Service has invalid non-covered days."},
    {"D18", "D18-Claim/Service has missing diagnosis information."},
    {"D19", "D19-Claim/Service lacks Physician/Operative or other supporting documentation"},
    {"D20", "D20-Claim/Service missing service/product information."},
    {"W1", "W1 -Workers Compensation State Fee Schedule Adjustment"},
};

// Provider adjustment reasons (X12 element 426). "Borrower\x92s": the right single quotation
// mark in Windows-1252.
constexpr CodeText kProviderAdjustmentReason[] = {
    {"50", "50-Late Charge"},
    {"51", "51-Interest Penalty Charge"},
    {"72", "72-Authorized Return"},
    {"90", "90-Early Payment Allowance"},
    {"AM", "AM-Applied to Borrower\x92s Account"},
    {"AP", "AP-Acceleration of Benefits"},
    {"B2", "B2-Rebate"},
    {"B3", "B3-Recovery Allowance"},
    {"BD", "BD-Bad Debt Adjustment"},
    {"BN", "BN-Bonus"},
    {"C5", "C5-Temporary Allowance"},
    {"CR", "CR-Capitation Interest"},
    {"CS", "CS-Adjustment"},
    {"CT", "CT-Capitation Payment"},
    {"CV", "CV-Capital Passthru"},
    {"CW", "CW-Certified Registered Nurse Anesthetist Passthru"},
    {"DM", "DM-Direct Medical Education Passthru"},
    {"E3", "E3-Withholding"},
    {"FB", "FB-Forwarding Balance"},
    {"FC", "FC-Fund Allocation"},
    {"GO", "GO-Graduate Medical Education Passthru"},
    {"IP", "IP-Incentive Premium Payment"},
    {"IR", "IR-Internal Revenue Service Withholding"},
    {"IS", "IS-Interim Settlement"},
    {"J1", "J1-Nonreimbursable"},
    {"L3", "L3-Penalty"},
    {"L6", "L6-Interest Owed"},
    {"LE", "LE-Levy"},
    {"LS", "LS-Lump Sum"},
    {"OA", "OA-Organ Acquisition Passthru"},
    {"OB", "OB-Offset for Affiliated Providers"},
    {"PI", "PI-Periodic Interim Payment"},
    {"PL", "PL-Payment Final"},
    {"RA", "RA-Retro-activity Adjustment"},
    {"RE", "RE-Return on Equity"},
    {"SL", "SL-Student Loan Repayment"},
    {"TL", "TL-Third Party Liability"},
    {"WO", "WO-Overpayment Recovery"},
    {"WU", "WU-Unspecified Recovery"},
    {"ZZ", "ZZ-Mutually Defined"},
};

// The text of a reason code's row without its leading code and separator ("-" or " -").
std::string_view reasonDescription(std::string_view code, std::string_view text) {
    // The cut goes by the length of the code and does not compare the characters. The text must
    // therefore start with a code of exactly that length, and every row added to the reason table
    // has to repeat its code at the start of its text. With "1" and "1-Deductible Amount" the
    // remainder is "-Deductible Amount". A code longer than the text would make substr throw
    // std::out_of_range; one as long as the text leaves an empty view, which the checks below let
    // through.
    std::string_view description = text.substr(code.size());
    // The space has to go before the dash is tested. For "A0 -Patient refund amount." the
    // remainder is " -Patient refund amount."; testing for the dash first would find a space,
    // remove nothing, and leave the dash in the result. The empty() check comes first in the
    // condition because front() on an empty view is undefined behavior.
    if (!description.empty() && description.front() == ' ') description.remove_prefix(1);
    // Just one dash is removed, so dashes that belong to the wording survive: "126-Deductible --
    // Major Medical" becomes "Deductible -- Major Medical". The emptiness test is repeated because
    // removing the space may have used up the last character.
    if (!description.empty() && description.front() == '-') description.remove_prefix(1);
    // Still a view into the text passed in, with nothing copied, so it lives as long as the
    // characters of that text.
    return description;
}

// Gives the code tables without a fallback text one common result type. The table is a template
// argument, so each use in LookupCode is tied to its list at compile time and no table pointer or
// size is passed along. Passing a local array would not compile.
template <const auto& List>
std::optional<std::string> asText(std::string_view code) {
    // The copy is spelled out because std::string has only an explicit constructor from
    // string_view; returning *text as it is would not convert to the optional string.
    if (const auto text = FindCode<List>(code)) return std::string(*text);
    // Nullopt keeps "no such code" apart from a row whose text might be empty, and leaves the
    // wording of the unknown case to the caller.
    return std::nullopt;
}

}  // namespace

// Picks the table by element number and has three different outcomes for a code that is not
// listed. Elements 1033 and 1034 return a text that names the unknown code, the six elements
// served by asText return nullopt, and an element without a table returns the code unchanged. A
// caller that treats a filled result as proof of a known code would therefore be wrong for 1033,
// 1034 and unlisted elements. Changing one of these outcomes changes what the caller has to handle
// for that element.
std::optional<std::string> LookupCode(std::string_view code, std::string_view elementId) {
    // The element id is compared as text and must have exactly this form. An id such as "01033"
    // matches none of the tests and falls through to the last return, which hands back the bare
    // code.
    if (elementId == "1033") {
        if (const auto text = AdjustmentGroupText(code)) return std::string(*text);
        // Here the code follows the message: "XX" gives "Unknown Code: XX". The reasons below put
        // it in front instead, so the two forms cannot be recognized by one common prefix.
        return "Unknown Code: " + std::string(code);
    }
    if (elementId == "1034") {
        // The whole row text is returned, code included: "45" gives "45-Charges exceed your
        // contracted/ legislated fee arrangement." A caller that adds the code itself would show
        // it twice; AdjustmentReasonDescription gives the wording alone.
        if (const auto text = FindCode<kAdjustmentReason>(code)) return std::string(*text);
        // Built like the rows with letter codes, code first and then " -", so that known and
        // unknown reasons both begin with their code: "999" gives "999 -Unknown Code". The text is
        // made here and is not in the table, so AdjustmentReasonCodes does not list it.
        return std::string(code) + " -Unknown Code";
    }
    // From here on an unlisted code is reported as nullopt. The element numbers are distinct, so
    // the order of these tests does not matter, but they have to stand before the final return,
    // which accepts any element.
    if (elementId == "1322") return asText<kCertificationType>(code);
    if (elementId == "673") return asText<kQuantityQualifier>(code);
    if (elementId == "355") return asText<kUnitOfMeasure>(code);
    if (elementId == "615") return asText<kTimePeriod>(code);
    if (elementId == "678") return asText<kDeliveryPattern>(code);
    if (elementId == "679") return asText<kDeliveryTime>(code);
    // An element without a list is no error: its value comes back as it was given, which lets
    // callers send any element through. This also holds for the provider adjustment reasons of
    // element 426, which have a table but no branch here; "WO" under "426" returns "WO", and its
    // text comes from ProviderAdjustmentReasonText.
    return std::string(code);
}

// The lookup without the fallback wording: an unlisted group gives nullopt here, while LookupCode
// turns the same miss into its "Unknown Code: " text. Callers that must tell known groups from
// unknown ones need this function.
std::optional<std::string_view> AdjustmentGroupText(std::string_view code) {
    return FindCode<kAdjustmentGroup>(code);
}

// Lists the claim adjustment reasons with the leading code taken off the text, for callers that
// need all of them at once. The order is that of the table: the numbers by value, then the A, B, D
// and W codes, so "2" comes before "10". Sorting the result as strings would change that. The
// reference names one shared list that stays valid until static objects are destroyed at program
// end; callers must not keep it beyond that.
const std::vector<ReasonCode>& AdjustmentReasonCodes() {
    // Filled on the first call and reused by later ones. The language guarantees that a
    // function-local static is initialized once even when several threads arrive together, so no
    // lock is needed. The source table is constexpr, hence ready even if this is called while
    // other static objects are being set up.
    static const std::vector<ReasonCode> codes = [] {
        std::vector<ReasonCode> list;
        // One entry is added per row, so this reserves the final size and the loop does not
        // reallocate.
        list.reserve(std::size(kAdjustmentReason));
        // The row's own code is passed, so its length fits the prefix of the row's text by
        // construction. The row for "D10" becomes the code "D10" and the description
        // "Claim/service denied. Completed physician financial relationship form not on file."
        for (const CodeText& row : kAdjustmentReason) list.push_back({row.code, reasonDescription(row.code, row.text)});
        return list;
    }();
    return codes;
}

// The same wording that AdjustmentReasonCodes lists, for a single code: "A2" gives "Contractual
// adjustment." An unlisted code gives nullopt, without the " -Unknown Code" text that LookupCode
// makes.
std::optional<std::string_view> AdjustmentReasonDescription(std::string_view code) {
    const std::optional<std::string_view> text = FindCode<kAdjustmentReason>(code);
    // This must come before the cut below, since dereferencing an empty optional is undefined
    // behavior.
    if (!text) return std::nullopt;
    // The prefix is measured with the caller's code, not with the code stored in the row. This is
    // right as long as a match means the same length; if the lookup ever accepted padded or
    // shortened codes, the cut would land in the wrong place.
    return reasonDescription(code, *text);
}

// Returns the text with its code still in front, "WO-Overpayment Recovery", unlike
// AdjustmentReasonDescription. The separate function matters because codes repeat across the two
// reason tables: "50" is a late charge here and a medical necessity denial among the claim
// reasons, and "B2" is a rebate here but covered visits there. The text for "AM" holds the single
// byte 0x92, which is not valid UTF-8 on its own, so output has to treat these texts as
// Windows-1252.
std::optional<std::string_view> ProviderAdjustmentReasonText(std::string_view code) {
    return FindCode<kProviderAdjustmentReason>(code);
}

}  // namespace modUtilities
