// The claim row's columns that the claim page's fields are stored in: which field, how its text
// is stored, how many characters it may hold and the caption the clerk reads it by. The save
// writes by it, the page limits its fields by it, and a refusal names the field by its caption.
#pragma once

#include <cstddef>
#include <span>

namespace claims {

// How a claim column gets its value.
enum class ClaimRule { Flag, Money, Text, Note, Date, Provider };

struct ClaimColumn {
    const char* name;
    int control;        // the field's control id; 0 for a value the page keeps apart (the note)
    ClaimRule rule;
    std::size_t max;    // Text: the characters the column holds; 0: no length of its own
    const char* caption;
};

// In the order written; the patient, group, Paid, accounting and paperwork columns follow in code.
std::span<const ClaimColumn> ClaimColumns();

// The characters the accounting invoice number holds.
constexpr std::size_t InvoiceNumberLength = 50;

}  // namespace claims
