// Questions the library asks of a parsed qbXML node, in one place.
#pragma once

#include <pugixml.hpp>

#include <string_view>

namespace plimbex {

inline bool isElement(pugi::xml_node node) { return node.type() == pugi::node_element; }

// The first child element, past text and comments; an empty node when there is none.
inline pugi::xml_node firstElement(pugi::xml_node parent) { return parent.find_child(isElement); }

// The node's name without its namespace prefix.
inline std::string_view baseName(pugi::xml_node node) {
    std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace plimbex
