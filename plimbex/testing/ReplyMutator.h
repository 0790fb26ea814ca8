// Test helper: seeded damage to reply texts for the mutation tests of the accounting link. Two
// kinds: a few characters changed, removed or put in (mostly breaks the XML), and one change to a
// well-formed reply's tree (an element dropped, repeated, moved before its sibling or added
// unknown, a Ret removed, a requestID or status made wrong, a value made a bad number, date or
// amount or a name full of markup and non-ASCII letters), which the readers must take apart.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace plimbex::test {

// One to four characters changed, removed or put in, drawn from the alphabet.
inline std::string MutatedText(std::string text, std::mt19937& random, const std::string& alphabet) {
    for (int c = 1 + static_cast<int>(random() % 4); c > 0; --c) {
        if (text.empty()) text = "<x/>";
        const std::size_t at = random() % text.size();
        switch (random() % 3) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        case 1: text.erase(at, 1 + random() % 8); break;
        default: text.insert(at, std::string(1, alphabet[random() % alphabet.size()])); break;
        }
    }
    if (text.empty()) text = "<x/>";
    return text;
}

namespace detail {

inline void collectElements(pugi::xml_node node, std::vector<pugi::xml_node>& into) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        into.push_back(child);
        collectElements(child, into);
    }
}

// The response (a child of the message set) that holds node.
inline pugi::xml_node responseOf(pugi::xml_node node) {
    while (node.parent().parent().parent().type() != pugi::node_document) node = node.parent();
    return node;
}

inline bool isLeaf(pugi::xml_node node) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) return false;
    return true;
}

}  // namespace detail

// One structural change to a well-formed reply (the whole QBXML text); a text that is not XML
// comes back unchanged. The result is well-formed XML.
inline std::string MutatedTree(const std::string& text, std::mt19937& random) {
    pugi::xml_document document;
    if (!document.load_string(text.c_str())) return text;
    std::vector<pugi::xml_node> elements;
    detail::collectElements(document, elements);
    // The QBXML and message-set elements stay: their loss is the character mutations' business.
    std::vector<pugi::xml_node> inner;
    for (pugi::xml_node element : elements)
        if (element.parent().type() != pugi::node_document && element.parent().parent().type() != pugi::node_document)
            inner.push_back(element);
    if (inner.empty()) return text;
    pugi::xml_node target = inner[random() % inner.size()];
    static const char* const kBadValues[] = {
        "", "x", "-", "1e999", "99999999999999999999", "-0.000000001", "12.345.6", "1,000.00", "NaN", "0x1F",
        "2005-13-45", "2005-02-30", "9999-99-99T99:99:99", "PT-H", "P", "true?", "Yes", "\xC3\xA9", "-2147483649",
        "A & B < C > \"D\" 'E' \xC3\xA9\xC3\xB8\xE2\x82\xAC",
    };
    static const char* const kBadIds[] = {"0", "99", "x", "", "-1", "1.5", "2147483648", "1 "};
    switch (random() % 8) {
    case 0:  // dropped
        target.parent().remove_child(target);
        break;
    case 1:  // repeated
        target.parent().insert_copy_after(target, target);
        break;
    case 2:  // moved before its previous sibling
        if (pugi::xml_node before = target.previous_sibling()) target.parent().insert_move_before(target, before);
        break;
    case 3:  // an element nobody knows
        target.append_child("Surprise").text().set("1");
        break;
    case 4:  // a leaf's value made bad
        if (detail::isLeaf(target)) target.text().set(kBadValues[random() % std::size(kBadValues)]);
        else target.remove_children();  // a Ret or an aggregate without its content
        break;
    case 5: {  // a response's requestID made unknown or taken from another response
        pugi::xml_node response = detail::responseOf(target);
        pugi::xml_attribute id = response.attribute("requestID");
        if (!id) id = response.append_attribute("requestID");
        pugi::xml_node other = response.parent().find_child([&](pugi::xml_node n) {
            return n != response && n.attribute("requestID");
        });
        if (other && random() % 2 == 0)
            id.set_value(other.attribute("requestID").value());
        else
            id.set_value(kBadIds[random() % std::size(kBadIds)]);
        break;
    }
    case 6: {  // a response's status made wrong or lost
        pugi::xml_node response = detail::responseOf(target);
        static const char* const kCodes[] = {"", "x", "-1", "3100", "500", "0 ", "1e3"};
        if (random() % 3 == 0)
            response.remove_attribute("statusCode");
        else
            response.attribute("statusCode").set_value(kCodes[random() % std::size(kCodes)]);
        response.attribute("statusMessage").set_value(kBadValues[std::size(kBadValues) - 1]);
        break;
    }
    default:  // a name full of markup and letters beyond ASCII
        if (detail::isLeaf(target)) target.text().set(kBadValues[std::size(kBadValues) - 1]);
        else target.parent().remove_child(target);
        break;
    }
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

}  // namespace plimbex::test
