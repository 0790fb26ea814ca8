// A small implementation-guide check of 837 4010A1 files, written from the public guides as
// data tables and independent of the writer: envelope counts and control numbers, the HL tree,
// the segments each level requires and their order, element lengths and code values, and in an
// institutional file the segments the guide defines at each place.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace guide {

struct Segment {
    std::string id;
    std::vector<std::string> elements;   // elements[0] is the id
    std::string element(std::size_t n) const { return n < elements.size() ? elements[n] : std::string(); }
};

struct Separators {
    char element = '*';
    char component = ':';
    char terminator = '~';
};

// Splits the file into segments with the separators the ISA itself declares (ISA04 position for
// the element separator, ISA16 for the component, the byte after it for the terminator).
std::vector<Segment> parse(const std::string& bytes, Separators& found, std::vector<std::string>& findings);

// Every finding, as a line of text; empty when the file passes.
std::vector<std::string> check(const std::string& bytes, bool institutional);

}  // namespace guide
