// A certificate's answers, the certificate text built from them and the answers read back from
// a text; the checks OK makes before it builds; the values Print hands to the form's report.
#pragma once

#include "quorvia/cmn/CmnForms.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cmn {

// Control numbers of the fields every form has.
namespace ids {
inline constexpr int Initial = 1617, Renewal = 1618, Revised = 1619, LengthOfNeed = 1620;
inline constexpr int InitialDate = 1660, RevisedDate = 1661, SignedDate = 1662;
inline constexpr int Delete = 1595, Print = 1868;
}  // namespace ids

struct Answer {
    int index = -1;     // Choice: the chosen button, -1 for none
    std::string text;   // Text; Date as MM/DD/YYYY
    bool former = false;   // read where an earlier release stored it (the field's formerPrefix)
};

struct CmnAnswers {
    int type = 0;                 // 0 initial, 1 renewal, 2 revised
    std::string lengthOfNeed;
    std::string initialDate;      // MM/DD/YYYY
    std::string revisedDate;
    std::string signedDate;
    int onFile = 0;               // 0 yes, 1 no
    std::vector<Answer> answers;  // one per field of the form
};

// The answers of a new dialog: initial, on file, every question at its default.
CmnAnswers NewAnswers(const CmnFormDef& form);

// Reads a stored text; whatever is missing, doubled, out of order or out of its table opens
// empty or unanswered.
CmnAnswers ParseCertificate(const CmnFormDef& form, const std::string& text);
// The certificate text of the answers (checked first with CheckCertificate).
std::string BuildCertificate(const CmnFormDef& form, const CmnAnswers& answers);

// Why OK cannot build: the message and the control that takes the focus.
struct CmnProblem {
    std::string message;
    int control = 0;
};

// A text longer than its edit allows: "Please enter no more than %1 characters.".
std::optional<CmnProblem> CheckLimits(const CmnFormDef& form, const CmnAnswers& answers);
// A "*", "~", ":" or control character in a text: it would split a segment of the claim file.
std::optional<CmnProblem> CheckCharacters(const CmnFormDef& form, const CmnAnswers& answers);
// Whose rule CheckNumbers applies: the form's, when OK is pressed, or the claim file's, before a
// stored certificate is sent (a count sent in a text element carries any text stored before).
enum class NumbersFor { Form, ClaimFile };
// A length of need or an answer that its number field cannot take: "The answer to question 1b
// is "112", not a percentage from 0 to 100.". The form's rule is the field's own (a length of
// need of at most 2 digits where its edit holds 2); the claim file's is its element's.
std::optional<CmnProblem> CheckNumbers(const CmnFormDef& form, const CmnAnswers& answers,
                                       NumbersFor rule = NumbersFor::Form);
// The required fields, in their order.
std::optional<CmnProblem> CheckRequired(const CmnAnswers& answers);
// The first question the form asks of every patient (CmnField::asked) that has no answer:
// "Question 7 has no answer: ...".
std::optional<CmnProblem> CheckAnswered(const CmnFormDef& form, const CmnAnswers& answers);
// An oxygen form's question 3, the condition of the test, unanswered: every CR5 carries it (CR512).
std::optional<CmnProblem> CheckTestCondition(const CmnFormDef& form, const CmnAnswers& answers);
// All of them, in the order OK makes them (the test condition in its place among the questions).
std::optional<CmnProblem> CheckCertificate(const CmnFormDef& form, const CmnAnswers& answers);

// What an edit takes, told where a keystroke it cannot take is refused: "The length of need
// (months) takes a whole number of at most 2 digits.".
std::string LengthOfNeedTakes(const CmnFormDef& form);
// The same for the edit of a text or number answer, by its index among the form's fields.
std::string AnswerTakes(const CmnFormDef& form, std::size_t field);

// False for text holding a character the certificate text cannot carry inside an element.
bool IsSendableText(std::string_view text);

// True for a text the element takes as the number, and for the empty text (no answer is sent).
bool FitsNumber(const CmnNumber& number, std::string_view text);
// True while typing can still make the text fit: a fitting text, or one that ends in its decimal
// point.
bool MayBecomeNumber(const CmnNumber& number, std::string_view text);

// What Print hands to the form's report: the selection and the date values by the form's variant.
std::string PrintSelection(long claimId);
std::vector<std::pair<std::string, std::string>> PrintValues(const CmnFormInfo& info, const CmnAnswers& answers);

inline constexpr const char* DeleteQuestion = "Are you sure you want to delete this record?";
inline constexpr const char* NotPrintable = "This CMN is not available for printing.";

}  // namespace cmn
