// The family of certificate forms: one row per form with everything the claim page, the form
// picker, the dialogs and their Print need to know about it. Kept once, here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cmn {

// How Print hands the revised/recert date to the report: A always as "RevisedDate"; B as
// "RecertDate" for a renewal, "RevisedDate" for a revision, nothing for an initial certificate.
enum class PrintVariant { None, A, B };

struct CmnFormInfo {
    const char* code;         // the code in "LQ*UT*"
    const char* className;
    int dialog;
    const char* caption;
    const char* pickerEntry;
    const char* reportFile;   // nullptr: the form cannot be printed
    PrintVariant variant;
    int onFileYes;
    int onFileNo;
    const char* claimPageLabel;
    bool newerEdition;        // listed first by the picker
};

std::span<const CmnFormInfo> FamilyTable();
// nullptr for a code no form has.
const CmnFormInfo* FindForm(std::string_view code);

// The picker's list: the newer editions, the separator (nullptr), then the older forms.
std::vector<const CmnFormInfo*> PickerEntries();
inline constexpr std::string_view PickerSeparator = "--------------------------------------------";

// The form code a certificate text names ("LQ*UT*" + code + "~"), empty when it names none.
std::string FormCodeOf(const std::string& text);
// The claim page's certificate label for a certificate text.
std::string ClaimPageLabel(const std::string& text);

}  // namespace cmn
