// Each certificate form's questions as rows: the segment prefix, the kind of answer, the stored
// codes by button, the control ids, captions and the question's text on the dialog. The common
// build and read-back run over these rows; only the oxygen forms add code of their own.
#pragma once

#include "quorvia/cmn/CmnFamily.h"

#include <string>
#include <string_view>
#include <vector>

namespace cmn {

enum class FieldKind {
    Choice,   // a radio group; the chosen button's code is written behind the prefix
    Text,     // an edit; its text is written behind the prefix
    Date,     // a date edit; its date as CCYYMMDD is written behind the prefix
};

// The number an answer must be where the claim file sends it as one: in a numeric element (R),
// or as the flow rate the payer reads in liters or X. None: the answer is text, and the edit
// takes any character a segment can carry.
enum class NumberKind {
    None,
    Whole,      // digits only: a count of months
    Decimal,    // digits with at most one decimal point: a pressure
    Percent,    // a decimal from 0 to 100: a saturation, a concentration
    FlowRate,   // a decimal, or X (either case) for less than one liter a minute
};

struct CmnNumber {
    NumberKind kind = NumberKind::None;
    int digits = 0;   // the most digits the element carries, the decimal point aside
    // The question asks for a number but its answer goes to a text element (FRM03): the form
    // takes only the number, while a text stored before it did is still sent as it stands.
    bool textElement = false;
};

// The length of need goes to CR303 or CR502: a count of months, R of at most 15 digits.
inline constexpr CmnNumber LengthOfNeedElement{NumberKind::Whole, 15};

// Whether OK takes the certificate with the question unanswered. A printed form asks some
// questions of every patient (D, "does not apply", is itself an answer) and others only after
// another answer or for one kind of equipment; only the first kind must be answered.
enum class Asked {
    WhenItApplies,     // may stay unanswered
    Always,            // asked of every patient
    WithTheNext,       // asked of every patient as this part and/or the next: one of them answers it
    ForTheClaimFile,   // asked of every patient, and every CR5 sends it: the oxygen test's condition
};

// How a stored choice finds its button again.
enum class ReadRule {
    Code,            // the button whose code equals the value
    Number,          // the value's leading digits, less one
    HalvedNumber,    // the value's leading digits halved, less one (the TENS lead counts)
};

struct CmnField {
    std::string key;                    // the question as the form numbers it ("21A", "4 Name")
    std::string prefix;                 // empty: the form's own code writes and reads it
    std::string formerPrefix;           // where an earlier release stored the answer: read, never written
    FieldKind kind = FieldKind::Text;
    std::vector<std::string> codes;     // Choice: the stored code of each button
    std::vector<std::string> captions;  // Choice: the button captions
    std::vector<int> controls;          // Choice: the buttons; otherwise the one edit
    int limit = 0;                      // Text: most characters, 0 for none
    CmnNumber number;                   // Text sent in a numeric element: what the element takes
    std::string label;                  // the question's text, shown above its controls
    std::string part;                   // the short label before the edit ("a)", "Name:")
    std::string unit;                   // the label after the edit ("mm Hg", "LPM")
    std::string banner;                 // a heading that stands above this and the next questions
    std::string hint;                   // shown in an empty edit
    // Edits laid out as a table: the row's label and the column's heading. Consecutive fields
    // with a row label form one table.
    std::string row;
    std::string column;
    ReadRule read = ReadRule::Code;
    int defaultIndex = -1;              // Choice: the button chosen at construction
    Asked asked = Asked::WhenItApplies;
};

enum class Builder { Common, Oxygen4842, Oxygen48403 };

struct CmnFormDef {
    const CmnFormInfo* info = nullptr;
    Builder builder = Builder::Common;
    int lengthLimit = 2;                // length of need, 0 for none
    std::vector<std::string> notes;     // instructions shown above the questions
    std::vector<CmnField> fields;
};

// nullptr for a code no form has.
const CmnFormDef* FindFormDef(std::string_view code);

// The index of the field with the key, or -1.
int FieldIndex(const CmnFormDef& form, std::string_view key);

// The length of need as the form takes it: no more digits than its edit holds, nor than the
// element carries.
CmnNumber LengthOfNeedNumber(const CmnFormDef& form);

}  // namespace cmn
