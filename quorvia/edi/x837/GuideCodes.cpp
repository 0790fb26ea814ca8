// The lists as the 004010X098A1 (professional) and 004010X096A1 (institutional) guides give them;
// the place of service codes are those the guides take from the code set they name.
#include "quorvia/edi/x837/GuideCodes.h"

#include <algorithm>

// Holds the code tables that exported claim elements are checked against, and the two operations
// on them: testing one code and joining a list's codes into text. Private arrays carry the
// entries; the public lists at the end pair an array, or a leading or trailing part of one, with
// the element it belongs to and a phrase naming the kind of code. A list is a view into its array,
// so the order of entries matters wherever a list takes only a part. Matching is exact: case,
// leading zeros and blanks count, so "1" does not pass for "01" and callers must trim first.
bool GuideCodeList::allows(std::string_view code) const {
    return std::any_of(codes.begin(), codes.end(), [&](const GuideCode& each) { return code == each.code; });
}

// Joins the codes alone, without their descriptions, in table order. The separator depends on
// whether text has been written yet, so the first code gets no comma: DrugUnit gives "F2, GR, ML,
// UN". A list with no entries would give an empty text. Table order shows here, so DelayReason
// begins "1, 10, 11, 2".
std::string GuideCodeList::listed() const {
    std::string text;
    for (const GuideCode& each : codes) text += (text.empty() ? "" : ", ") + std::string(each.code);
    return text;
}

namespace guidecodes {

namespace {

// The insurance types, then Medicare Part A, which the Payer Library also offers: an institutional
// claim to such a payer carries it as its claim filing indicator.
const GuideCode PayerTypes[] = {
    {"AP", "Auto Insurance Policy"},
    {"C1", "Commercial"},
    {"CP", "Medicare Conditionally Primary"},
    {"GP", "Group Policy"},
    {"HM", "HMO"},
    {"IP", "Individual Policy"},
    {"LD", "Long Term Policy"},
    {"LT", "Litigation"},
    {"MB", "Medicare Part B"},
    {"MC", "Medicaid"},
    {"MI", "Medigap Part B"},
    {"MP", "Medicare Primary"},
    {"OT", "Other"},
    {"PP", "Personal Payment (Cash - No Insurance)"},
    {"SP", "Supplemental Policy"},
    {"MA", "Medicare Part A (institutional claims)"},
};

// The codes 12 to 16 also stand in the claim filing tables below, but those serve SBR09 and these
// SBR05. The tables are independent, so a change to one must not be carried to the other just
// because the codes look alike.
const GuideCode MedicareSecondaryTypes[] = {
    {"12", "Working Aged Beneficiary or Spouse with Employer Group Health Plan"},
    {"13", "End-Stage Renal Disease Beneficiary in the 12 month coordination period"},
    {"14", "No-fault Insurance including Auto is Primary"},
    {"15", "Worker\u2019s Compensation"},
    {"16", "Public Health Service (PHS) or Other Federal Agency"},
    {"41", "Black Lung"},
    {"42", "Veteran\u2019s Administration"},
    {"43", "Disabled Beneficiary Under Age 65 with Large Group Health Plan (LGHP)"},
    {"47", "Other Liability Insurance is Primary"},
};

// Same as the institutional table below except that MA is absent. MA sorts into the middle there,
// so one table cannot serve both through a leading or trailing part; a code meant for both kinds
// of claim has to be added twice.
const GuideCode ClaimFilingProfessionalCodes[] = {
    {"09", ""}, {"10", ""}, {"11", ""}, {"12", ""}, {"13", ""}, {"14", ""}, {"15", ""}, {"16", ""},
    {"AM", ""}, {"BL", ""}, {"CH", ""}, {"CI", ""}, {"DS", ""}, {"HM", ""}, {"LI", ""}, {"LM", ""},
    {"MB", ""}, {"MC", ""}, {"OF", ""}, {"TV", ""}, {"VA", ""}, {"WC", ""}, {"ZZ", ""},
};
const GuideCode ClaimFilingInstitutionalCodes[] = {
    {"09", ""}, {"10", ""}, {"11", ""}, {"12", ""}, {"13", ""}, {"14", ""}, {"15", ""}, {"16", ""},
    {"AM", ""}, {"BL", ""}, {"CH", ""}, {"CI", ""}, {"DS", ""}, {"HM", ""}, {"LI", ""}, {"LM", ""},
    {"MA", ""}, {"MB", ""}, {"MC", ""}, {"OF", ""}, {"TV", ""}, {"VA", ""}, {"WC", ""}, {"ZZ", ""},
};
// The line writer compares against these same letters: adjudicationSent wants S for the current
// payer and P for the other one before a line's adjudication goes out.
const GuideCode PayerSequenceCodes[] = {{"P", ""}, {"S", ""}, {"T", ""}};
// Codes are two characters, so "11" passes and "1" does not. The numbers have gaps (nothing from
// 28 to 30 or 35 to 40, for example), which is why the codes are listed singly and not tested as a
// range.
const GuideCode PlaceOfServiceCodes[] = {
    {"01", ""}, {"02", ""}, {"03", ""}, {"04", ""}, {"05", ""}, {"06", ""}, {"07", ""}, {"08", ""}, {"09", ""},
    {"10", ""}, {"11", ""}, {"12", ""}, {"13", ""}, {"14", ""}, {"15", ""}, {"16", ""}, {"17", ""}, {"18", ""},
    {"19", ""}, {"20", ""}, {"21", ""}, {"22", ""}, {"23", ""}, {"24", ""}, {"25", ""}, {"26", ""}, {"27", ""},
    {"31", ""}, {"32", ""}, {"33", ""}, {"34", ""}, {"41", ""}, {"42", ""}, {"49", ""}, {"50", ""}, {"51", ""},
    {"52", ""}, {"53", ""}, {"54", ""}, {"55", ""}, {"56", ""}, {"57", ""}, {"58", ""}, {"60", ""}, {"61", ""},
    {"62", ""}, {"65", ""}, {"66", ""}, {"71", ""}, {"72", ""}, {"81", ""}, {"99", ""},
};
// Wider than the professional table that follows: digits 0 to 9, letters A to O, then X, Y and Z.
// P to W are refused, and so are lower case letters.
const GuideCode BillFrequencyCodes[] = {
    {"0", ""}, {"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}, {"6", ""}, {"7", ""}, {"8", ""}, {"9", ""},
    {"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}, {"E", ""}, {"F", ""}, {"G", ""}, {"H", ""}, {"I", ""}, {"J", ""},
    {"K", ""}, {"L", ""}, {"M", ""}, {"N", ""}, {"O", ""}, {"X", ""}, {"Y", ""}, {"Z", ""},
};
// A professional claim's frequency, as the claim page's "resubmission code" offers it.
const GuideCode ClaimFrequencyCodes[] = {{"1", "Original"}, {"6", "Corrected"}, {"7", "Replacement"}, {"8", "Void"}};
const GuideCode SignatureSourceCodes[] = {{"B", ""}, {"C", ""}, {"M", ""}, {"P", ""}, {"S", ""}};
// 04 and 06 are not in the list, so a test for a number between 1 and 9 would accept too much.
const GuideCode SpecialProgramCodes[] = {{"01", ""}, {"02", ""}, {"03", ""}, {"05", ""}, {"07", ""}, {"08", ""}, {"09", ""}};
const GuideCode ProviderAgreementCodes[] = {{"P", ""}};
// In the order the claim page offers them: the codes as text.
const GuideCode DelayReasonCodes[] = {
    {"1", "Proof of Eligibility Unknown or Unavailable"},
    {"10", "Administration Delay in the Prior Approval Process"},
    {"11", "Other"},
    {"2", "Litigation"},
    {"3", "Authorization Delays"},
    {"4", "Delay in Certifying Provider"},
    {"5", "Delay in Supplying Billing Forms"},
    {"6", "Delay in Delivery of Custom-made Appliances"},
    {"7", "Third Party Processing Delay"},
    {"8", "Delay in Eligibility Determination"},
    {"9", "Original Claim Rejected or Denied Due to a Reason Unrelated to the Billing Limitation Rules"},
};
// The ten the claim page offers for its other dates first, in its order; then those the writer
// fills from fields of their own.
const GuideCode ClaimDateQualifierCodes[] = {
    {"453", "Acute Manifestation"},
    {"454", "Initial Treatment Date"},
    {"438", "Similar Illness/Symptom Onset"},
    {"484", "LMP"},
    {"455", "Last X-Ray"},
    {"471", "Hearing And Vision Prescription Date"},
    {"360", "Disability Begin"},
    {"361", "Disability End"},
    {"297", "Last Worked"},
    {"296", "Authorized Return To Work"},
    {"090", ""}, {"091", ""}, {"096", ""}, {"304", ""}, {"431", ""}, {"435", ""}, {"439", ""},
};
// Number of entries at the head of ClaimDateQualifierCodes that form OtherDateQualifier: 453
// through 296. A newly offered date must go before 090 and raise this number by one; a qualifier
// added at the end leaves it alone.
constexpr std::size_t OfferedDateQualifiers = 10;
const GuideCode EntityTypeCodes[] = {{"1", ""}, {"2", ""}};
// writeOrderingProvider sets XX itself when the row has an NPI; otherwise the qualifier comes from
// the row's PhyPrimaryCodeType, which may hold any text.
const GuideCode ProviderIdQualifierCodes[] = {{"24", ""}, {"34", ""}, {"XX", ""}};
const GuideCode ProviderReferenceQualifierCodes[] = {
    {"0B", ""}, {"1A", ""}, {"1B", ""}, {"1C", ""}, {"1D", ""}, {"1G", ""}, {"1H", ""}, {"1J", ""}, {"B3", ""}, {"BQ", ""},
    {"EI", ""}, {"FH", ""}, {"G2", ""}, {"G5", ""}, {"LU", ""}, {"N5", ""}, {"SY", ""}, {"TJ", ""}, {"U3", ""}, {"X4", ""},
    {"X5", ""},
};
const GuideCode AmbulanceTransportCodes[] = {{"I", ""}, {"R", ""}, {"T", ""}, {"X", ""}};
const GuideCode AmbulanceTransportReasonCodes[] = {{"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}, {"E", ""}};
// The last code is 60, not 10: the run stops at 09.
const GuideCode AmbulanceConditionCodes[] = {{"01", ""}, {"02", ""}, {"03", ""}, {"04", ""}, {"05", ""},
                                             {"06", ""}, {"07", ""}, {"08", ""}, {"09", ""}, {"60", ""}};
// B is not among the letters, so this is no plain A to G range.
const GuideCode SpinalConditionCodes[] = {{"A", ""}, {"C", ""}, {"D", ""}, {"E", ""}, {"F", ""}, {"G", ""}, {"M", ""}};
const GuideCode YesNoCodes[] = {{"N", ""}, {"Y", ""}};
const GuideCode InstitutionalQuantityCodes[] = {
    {"CA", "Covered Actual"}, {"CD", "Co-insured - Actual"}, {"LA", "Life-time Reserve - Actual"}, {"NA", "Non-covered Days"},
};
// The institutional list is the professional one without 77 (the first entry).
const GuideCode PaperworkReportCodes[] = {
    {"77", "Support Data for Verification"},
    {"AS", "Admission Summary"},
    {"B2", "Prescription"},
    {"B3", "Physician Order"},
    {"B4", "Referral Form"},
    {"CT", "Certification"},
    {"DA", "Dental Models"},
    {"DG", "Diagnostic Report"},
    {"DS", "Discharge Summary"},
    {"EB", "Explanation of Benefits"},
    {"MT", "Models"},
    {"NN", "Nursing Notes"},
    {"OB", "Operative Note"},
    {"OZ", "Support Data for Claim"},
    {"PN", "Physical Therapy Notes"},
    {"PO", "Prosthetics or Orthotic Certification"},
    {"PZ", "Physical Therapy Certification"},
    {"RB", "Radiology Films"},
    {"RR", "Radiology Reports"},
    {"RT", "Report of Tests and Analysis Report"},
};
// The certificate notice from writeCertificateConditions carries AD as fixed text, a code outside
// this table, so the table does not describe every PWK segment the export writes.
const GuideCode PaperworkTransmissionCodes[] = {
    {"AA", "Available on Request at Provider Site"},
    {"BM", "By Mail"},
    {"EL", "Electronically Only"},
    {"EM", "E-Mail"},
    {"FX", "By Fax"},
};
// The professional list is the institutional one without 01 (the first entry).
const GuideCode ContractTypeCodes[] = {{"01", ""}, {"02", ""}, {"03", ""}, {"04", ""}, {"05", ""}, {"06", ""}, {"09", ""}};
// writeCtp turns a blank unit into UN before it checks against this list, so a drug line without a
// unit passes; any other text must match exactly.
const GuideCode DrugUnitCodes[] = {{"F2", ""}, {"GR", ""}, {"ML", ""}, {"UN", ""}};
// adjustmentGroup cuts a group to two characters and replaces a blank one with OA, the group
// LineAdjustments also uses for a reason given without a group.
const GuideCode AdjustmentGroupCodes[] = {{"CO", ""}, {"CR", ""}, {"OA", ""}, {"PI", ""}, {"PR", ""}};

}  // namespace

// Takes the first 15 of the 16 payer types, which leaves out only the last, MA. MA must therefore
// stay last, and a new insurance type goes before it with the 15 raised to 16; otherwise the new
// entry would push another type out of this list.
const GuideCodeList InsuranceType{"SBR05", "an insurance type code", std::span(PayerTypes).first(15)};
const GuideCodeList PayerType{"SBR05", "an insurance type code", PayerTypes};
const GuideCodeList MedicareSecondaryType{"SBR05", "the reason Medicare pays as the secondary payer",
                                          MedicareSecondaryTypes};
const GuideCodeList ClaimFilingProfessional{"SBR09", "a claim filing indicator of a professional claim",
                                            ClaimFilingProfessionalCodes};
const GuideCodeList ClaimFilingInstitutional{"SBR09", "a claim filing indicator of an institutional claim",
                                             ClaimFilingInstitutionalCodes};
const GuideCodeList PayerSequence{"SBR01", "a responsibility sequence", PayerSequenceCodes};
// Named after the claim's element, but writeSv1 also checks each line's place against it, even
// when that place equals the claim's and SV105 may stay empty.
const GuideCodeList PlaceOfService{"CLM05-1", "a place of service code", PlaceOfServiceCodes};
// Shares its element with BillFrequency, so the caller has to choose by kind of claim: "2" passes
// there but not here, while "7" passes in both.
const GuideCodeList ClaimFrequency{"CLM05-3", "a claim frequency", ClaimFrequencyCodes};
const GuideCodeList BillFrequency{"CLM05-3", "a claim frequency (the third digit of the type of bill)",
                                  BillFrequencyCodes};
const GuideCodeList SignatureSource{"CLM10", "a patient signature source", SignatureSourceCodes};
const GuideCodeList SpecialProgram{"CLM12", "a special program indicator", SpecialProgramCodes};
const GuideCodeList ProviderAgreement{"CLM16", "a provider agreement code", ProviderAgreementCodes};
const GuideCodeList DelayReason{"CLM20", "a claim delay reason", DelayReasonCodes};
// Covers the whole table, while OtherDateQualifier below stops after the offered dates: 431 is
// accepted here and refused there.
const GuideCodeList ClaimDateQualifier{"DTP01", "a date qualifier of a claim", ClaimDateQualifierCodes};
const GuideCodeList OtherDateQualifier{"DTP01", "a qualifier of the claim's other dates",
                                       std::span(ClaimDateQualifierCodes).first(OfferedDateQualifiers)};
const GuideCodeList EntityType{"NM102", "a person (1) or organization (2)", EntityTypeCodes};
const GuideCodeList ProviderIdQualifier{"NM108", "a provider ID type", ProviderIdQualifierCodes};
const GuideCodeList ProviderReferenceQualifier{"REF01", "a provider ID qualifier", ProviderReferenceQualifierCodes};
const GuideCodeList AmbulanceTransport{"CR103", "an ambulance transport code", AmbulanceTransportCodes};
const GuideCodeList AmbulanceTransportReason{"CR104", "an ambulance transport reason", AmbulanceTransportReasonCodes};
const GuideCodeList AmbulanceCondition{"CRC03", "an ambulance condition code", AmbulanceConditionCodes};
const GuideCodeList SpinalCondition{"CR208", "a nature of condition code", SpinalConditionCodes};
const GuideCodeList XRaysAvailable{"CR212", "Y or N", YesNoCodes};
const GuideCodeList PaperworkReportProfessional{"PWK01", "a paperwork report type", PaperworkReportCodes};
// Skips the first entry by position, not by its code. If 77 were moved from the top, this list
// would silently lose whichever code took its place and start accepting 77.
const GuideCodeList PaperworkReportInstitutional{"PWK01", "a paperwork report type of an institutional claim",
                                                 std::span(PaperworkReportCodes).subspan(1)};
const GuideCodeList PaperworkTransmission{"PWK02", "a paperwork transmission code", PaperworkTransmissionCodes};
// Also drops the first entry by position, here for the professional side: 01 is refused and 02 to
// 06 and 09 remain. New types belong after 01.
const GuideCodeList ContractTypeProfessional{"CN101", "a contract type of a professional claim",
                                             std::span(ContractTypeCodes).subspan(1)};
const GuideCodeList ContractTypeInstitutional{"CN101", "a contract type", ContractTypeCodes};
const GuideCodeList DrugUnit{"CTP05-1", "a drug unit", DrugUnitCodes};
const GuideCodeList AdjustmentGroup{"CAS01", "a claim adjustment group", AdjustmentGroupCodes};
const GuideCodeList InstitutionalQuantity{"QTY01", "a quantity qualifier", InstitutionalQuantityCodes};

}  // namespace guidecodes
