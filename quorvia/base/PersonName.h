// The one way a person's name typed into a single field is taken apart into the name parts the
// libraries store and the claims send (first, middle, last, suffix). Organisations are not names
// of persons and never come here.
#pragma once

#include <string>
#include <string_view>

struct PersonName {
    std::string first;
    std::string middle;   // every word between first and last name, single spaces
    std::string last;
    std::string suffix;   // a generation: JR, SR, II, III, IV

    bool complete() const { return !first.empty() && !last.empty(); }
};

// "Last, First Middle" (a comma after the last name) or "First Middle Last". Titles before the name
// (DR, MR, MRS, MS, PROF ...) and credentials after it (MD, DO, PHD, RN ...) are left out, a
// generation goes to the suffix; periods and commas around them do not matter. The words that
// begin a family name (van, de, von, St., Ste., ...) stay with the last name.
// Words keep their letters and case; a single letter's period goes ("A." is "A"). A single word
// is a last name alone.
PersonName SplitPersonName(std::string_view typed);

// What the office is told when a person's typed name lacks a first or a last name, for the
// person named by `whose` ("The rendering physician").
std::string IncompletePersonNameMessage(std::string_view whose, std::string_view typed);
