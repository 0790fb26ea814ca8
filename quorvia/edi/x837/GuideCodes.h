// The code lists of the 4010A1 implementation guides for the elements the 837 writer fills from
// what an office types into the libraries and pages: a value outside its element's list makes a
// payer's translator turn the whole file away, so the writer checks each one before it is sent.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct GuideCode {
    const char* code;
    const char* description;   // "" where the office never picks the code from a list
};

// One element's list: the element as the guide names it ("SBR05") and what it holds.
struct GuideCodeList {
    const char* element;
    const char* meaning;
    std::span<const GuideCode> codes;

    bool allows(std::string_view code) const;
    // "AP, C1, CP, ..."
    std::string listed() const;
};

namespace guidecodes {

// SBR05 of the other subscriber (loop 2320): the insurance types of the Payer Library.
extern const GuideCodeList InsuranceType;
// What the Payer Library's "Ins. Type Code:" offers first: the insurance types and Medicare Part
// A ("MA"), which an institutional claim carries as its claim filing indicator.
extern const GuideCodeList PayerType;
// SBR05 of the subscriber (loop 2000B) of a claim sent to Medicare as the secondary payer: why
// Medicare pays second. The Payer Library offers them below the insurance types.
extern const GuideCodeList MedicareSecondaryType;
// SBR09: the claim filing indicator. Medicare Part A ("MA") bills institutional claims only.
extern const GuideCodeList ClaimFilingProfessional;
extern const GuideCodeList ClaimFilingInstitutional;
// SBR01: primary, secondary or tertiary.
extern const GuideCodeList PayerSequence;
// CLM05-1 and SV105 of a professional claim: the place of service.
extern const GuideCodeList PlaceOfService;
// CLM05-3 of a professional claim: the frequency (original, corrected, replacement, void).
extern const GuideCodeList ClaimFrequency;
// CLM05-3 of an institutional claim: the third digit of the type of bill.
extern const GuideCodeList BillFrequency;
// CLM10: the patient signature source.
extern const GuideCodeList SignatureSource;
// CLM12: the special program indicator.
extern const GuideCodeList SpecialProgram;
// CLM16 of a professional claim: the participation agreement.
extern const GuideCodeList ProviderAgreement;
// CLM20: the delay reason.
extern const GuideCodeList DelayReason;
// DTP01 of the other dates of a professional claim (loop 2300).
extern const GuideCodeList ClaimDateQualifier;
// Those of them an office picks for the claim's two other dates (the rest the writer fills from
// fields of their own).
extern const GuideCodeList OtherDateQualifier;
// NM102 of a person-or-organization provider.
extern const GuideCodeList EntityType;
// NM108 of a provider sent without an NPI.
extern const GuideCodeList ProviderIdQualifier;
// REF01 of a provider's secondary identifiers, in any provider loop of either guide.
extern const GuideCodeList ProviderReferenceQualifier;
// CR103 and CR104 of an ambulance claim, CRC03 of its conditions.
extern const GuideCodeList AmbulanceTransport;
extern const GuideCodeList AmbulanceTransportReason;
extern const GuideCodeList AmbulanceCondition;
// CR208 and CR212 of a chiropractic claim.
extern const GuideCodeList SpinalCondition;
extern const GuideCodeList XRaysAvailable;
// PWK01 and PWK02 of the claim's paperwork (the report type and how it is sent).
extern const GuideCodeList PaperworkReportProfessional;
extern const GuideCodeList PaperworkReportInstitutional;
extern const GuideCodeList PaperworkTransmission;
// CN101: the contract type.
extern const GuideCodeList ContractTypeProfessional;
extern const GuideCodeList ContractTypeInstitutional;
// CTP05-1: the unit of a drug.
extern const GuideCodeList DrugUnit;
// CAS01: the claim adjustment group.
extern const GuideCodeList AdjustmentGroup;
// QTY01 of an institutional claim's quantity, as the UB-92 data offers them.
extern const GuideCodeList InstitutionalQuantity;

}  // namespace guidecodes
