// The family table of the certificate forms.
#include "quorvia/cmn/CmnFamily.h"

#include "quorvia/base/StringTools.h"

#include <algorithm>
#include <cstring>

namespace cmn {

namespace {

using enum PrintVariant;

// Keeps the forms as a constant table and answers what is asked of it: the row for a code, the
// picker's order, the claim page's label for a stored certificate. A label goes from the text
// through FormCodeOf to a code, and through FindForm to a row. Lookups and picker entries are
// pointers into the table, which lasts as long as the program, so a caller neither frees nor
// copies a row. Rows are filled by position in the order of CmnFormInfo's members. A new form also
// needs its questions added in buildForms, which finds the row here by its code.
constexpr CmnFormInfo Family[] = {
    {"0102A", "CHospitalBedsCmnDlg", 264, "Hospital Beds DMERC 01.02A", "Hospital Beds DMERC 01.02A",
     "Hospital Beds.cmn.rpt", A, 1608, 1621, "Hospital Beds C&MN", false},
    {"0102B", "CSupportSurfacesCmnDlg", 273, "Support Surfaces DMERC 01.02B", "Support Surfaces DMERC 01.02B",
     "Support Surfaces.cmn.rpt", A, 1599, 1616, "Support Surfaces C&MN", false},
    {"0203A", "CMotorizedWheelchairsCmnDlg", 246, "Motorized Wheelchairs DMERC 02.03A",
     "Motorized Wheelchairs DMERC 02.03A", "Motorized Wheelchairs.cmn.rpt", A, 1609, 1621, "Motorized Wheelchairs C&MN",
     false},
    {"0203B", "CManualWheelchairsCmnDlg", 247, "Manual Wheelchairs DMERC 02.03B", "Manual Wheelchairs DMERC 02.03B",
     "Manual Wheelchairs.cmn.rpt", A, 1609, 1621, "Manual Wheelchairs C&MN", false},
    {"0302", "CCpapCmnDlg", 269, "Continuous Positive Airway Pressure (CPAP) DMERC 03.02", "CPAP DMERC 03.02",
     "CPAP.cmn.rpt", A, 1599, 1616, "CPAP C&MN", false},
    {"0403B", "CLymphedemaPumpsCmnDlg", 265, "Lymphedema Pumps DMERC 04.03B", "Lymphedema Pumps DMERC 04.03B",
     "Lymphedema Pumps.cmn.rpt", A, 1608, 1616, "Lymphedema Pumps C&MN", false},
    {"0403C", "COsteogenesisCmnDlg", 271, "Osteogenesis Stimulators DMERC 04.03C",
     "Osteogenesis Stimulators DMERC 04.03C", "Osteogenesis Stimulators.cmn.rpt", A, 1599, 1616,
     "Osteogenesis Stimulators C&MN", false},
    {"0404B", "CPneumaticCompressionCmnDlg", 309, "Pneumatic Compression Devices DMERC 04.04B",
     "Pneumatic Compression Devices DMERC 04.04B", "Pneumatic Compression.2006.cmn.rpt", B, 1608, 1616,
     "Pneumatic Compression Devices C&MN", true},
    {"0404C", "COsteogenesis2006CmnDlg", 307, "Osteogenesis Stimulators DMERC 04.04C",
     "Osteogenesis Stimulators DMERC 04.04C", "Osteogenesis Stimulators.2006.cmn.rpt", B, 1599, 1616,
     "Osteogenesis Stimulators C&MN", true},
    {"0602B", "CTensCmnDlg", 266, "Transcutaneous Electrical Nerve Stimulator (TENS) DMERC 06.02B", "TENS DMERC 06.02B",
     "TENS.cmn.rpt", A, 1608, 1631, "TENS C&MN", false},
    {"0603B", "CTens2006CmnDlg", 311, "Transcutaneous Electrical Nerve Stimulator (TENS) DMERC 06.03B",
     "TENS DMERC 06.03B", "TENS.2006.cmn.rpt", B, 1608, 1631, "TENS C&MN", true},
    {"0702A", "CSeatLiftCmnDlg", 249, "Seat Lift Mechanism DMERC 07.02A", "Seat Lift Mechanism DMERC 07.02A",
     "Seat Lift Mechanism.cmn.rpt", A, 1608, 1616, "Seat Lift Mechanism C&MN", false},
    {"0702B", "CPovCmnDlg", 248, "Power Operated Vehicle (POV) DMERC 07.02B", "Power Operated Vehicle (POV) DMERC 07.02B",
     "POV.cmn.rpt", A, 1608, 1621, "Power Operated Vehicle C&MN", false},
    {"0703A", "CSeatLift2006CmnDlg", 310, "Seat Lift Mechanism DMERC 07.03A", "Seat Lift Mechanism DMERC 07.03A",
     "Seat Lift Mechanism.2006.cmn.rpt", B, 1608, 1616, "Seat Lift Mechanisms C&MN", true},
    {"0802", "CImmunosuppressiveCmnDlg", 294, "Immunosuppressive Drugs DMERC 08.02",
     "Immunosuppressive Drugs DMERC 08.02", nullptr, None, 1598, 1616, "C&MN Form Attached", false},
    {"0902", "CInfusionPumpCmnDlg", 272, "External Infusion Pump DMERC 09.02", "External Infusion Pump DMERC 09.02",
     "External Infusion Pump.cmn.rpt", A, 1599, 1616, "External Infusion Pump C&MN", false},
    {"0903", "CInfusionPump2006CmnDlg", 306, "External Infusion Pump DMERC 09.03", "External Infusion Pumps DMERC 09.03",
     "External Infusion Pump.2006.cmn.rpt", B, 1599, 1616, "External Infusion Pumps C&MN", true},
    {"1002A", "CParenteralCmnDlg", 268, "Parenteral Nutrition DMERC 10.02A", "Parenteral Nutrition DMERC 10.02A",
     "Parenteral Nutrition.cmn.rpt", B, 1601, 1616, "Parenteral Nutrition C&MN", false},
    {"1002B", "CEnteralCmnDlg", 270, "Enteral Nutrition DMERC 10.02B", "Enteral Nutrition DMERC 10.02B",
     "Enteral Nutrition.cmn.rpt", B, 1599, 1616, "Enteral Nutrition C&MN", false},
    {"1003", "CEnteralParenteralCmnDlg", 305, "Enteral and Parenteral Nutrition DMERC 10.03",
     "Enteral And Parenteral Nutrition DMERC 10.03", "Enteral Nutrition.2006.cmn.rpt", B, 1599, 1616,
     "Enteral and Parenteral Nutrition C&MN", true},
    {"4842", "COxygenCmnDlg", 267, "Oxygen DMERC 484.2", "Oxygen DMERC 484.2", "Oxygen.cmn.rpt", B, 1598, 1616,
     "Oxygen C&MN", false},
    {"48403", "COxygen2006CmnDlg", 308, "Oxygen DMERC 484.03", "Oxygen DMERC 484.03", "Oxygen.2006.cmn.rpt", B, 1598,
     1616, "Oxygen C&MN", true},
};

}  // namespace

// A view of the static table, not a copy, so it stays valid for the life of the program.
std::span<const CmnFormInfo> FamilyTable() {
    return Family;
}

// Compares the whole code in table order, so a shortened code such as "0404" finds nothing
// although "0404B" and "0404C" exist. Codes must stay unique, since the first match wins.
const CmnFormInfo* FindForm(std::string_view code) {
    for (const CmnFormInfo& form : Family)
        if (code == form.code) return &form;
    return nullptr;
}

// Splits the table by newerEdition, sorts both halves and joins them. The 22 rows give 7 newer
// editions, the null pointer at index 7 and then 15 older forms, 23 entries in all. A caller has
// to test an entry for null before reading through it.
std::vector<const CmnFormInfo*> PickerEntries() {
    std::vector<const CmnFormInfo*> newer, older;
    for (const CmnFormInfo& form : Family) (form.newerEdition ? newer : older).push_back(&form);
    // strcmp orders by byte value, so capitals come before small letters and the order does not
    // depend on the locale.
    const auto byEntry = [](const CmnFormInfo* a, const CmnFormInfo* b) {
        return std::strcmp(a->pickerEntry, b->pickerEntry) < 0;
    };
    std::sort(newer.begin(), newer.end(), byEntry);
    std::sort(older.begin(), older.end(), byEntry);
    // Goes in after both sorts, because byEntry reads through its arguments and cannot take a null
    // pointer.
    newer.push_back(nullptr);
    newer.insert(newer.end(), older.begin(), older.end());
    return newer;
}

// The code is returned as the text holds it and is not compared with the table here; FindForm
// decides whether a form has it.
std::string FormCodeOf(const std::string& text) {
    return CStringTools(text).GetDelimitedField("LQ*UT*", "~", 0);
}

// A text whose code has no row still counts as an attached certificate and gets the general label.
// The 0802 row carries that same label, so the label alone does not tell an unknown form from that
// one.
std::string ClaimPageLabel(const std::string& text) {
    if (text.empty()) return "Attach C&MN Form";
    const CmnFormInfo* form = FindForm(FormCodeOf(text));
    return form != nullptr ? form->claimPageLabel : "C&MN Form Attached";
}

}  // namespace cmn
