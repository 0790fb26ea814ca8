// ReadDataExtRet: stores custom-field values read from a response into their owner. The owner
// and its collections are reached by member name only, so any business object that keeps the
// three collections can use it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace modQBObjLib {

namespace detail {

// The element's name without a namespace prefix, and all text below it.
std::string_view BaseName(pugi::xml_node node);
std::string NodeText(pugi::xml_node node);

[[noreturn]] void raiseNoDataExtTarget();
[[noreturn]] void raiseDataExtNotSupported();

template <class T>
decltype(auto) deref(T&& value) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<T>> ||
                  requires { value.get(); *value; }) {
        if (!value) raiseNoDataExtTarget();
        return (*value);
    } else {
        return std::forward<T>(value);
    }
}

template <class Collection>
void storeDataExtValue(Collection&& collection, const std::string& name, const std::string& value) {
    auto&& fields = deref(std::forward<Collection>(collection));
    if constexpr (requires {
                      deref(fields.Item(name)).ValueAsString(value);
                      deref(fields.Item(name)).SetValueFromText(value);
                      deref(fields.Item(name)).ObjectState(pwObjectStateClean);
                  }) {
        auto&& member = deref(fields.Item(name));
        member.ValueAsString(value);
        member.SetValueFromText(value);
        member.ObjectState(pwObjectStateClean);
    } else {
        raiseDataExtNotSupported();
    }
}

}  // namespace detail

template <class Owner>
void ReadDataExtRet(Owner& owner, pugi::xml_node Node) {
    enum class Target { None, Custom, Application, CompanyApplication };
    Target target = Target::None;
    std::string name;
    for (pugi::xml_node child = Node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view element = detail::BaseName(child);
        if (element == "OwnerID") {
            if (detail::NodeText(child) == "0") {
                target = Target::Custom;
            } else {
                target = owner.ObjectType() == pwObjectTypeCompany ? Target::CompanyApplication : Target::Application;
            }
        } else if (element == "DataExtName") {
            name = detail::NodeText(child);
        } else if (element == "DataExtValue") {
            const std::string value = detail::NodeText(child);
            switch (target) {
            case Target::None:
                detail::raiseNoDataExtTarget();
            case Target::Custom:
                if constexpr (requires { owner.CustomFields(); }) {
                    detail::storeDataExtValue(owner.CustomFields(), name, value);
                } else {
                    // A kind without custom fields ignores them as it ignores any element it
                    // does not know; the rest of its reply still loads.
                    LogUnknownField(EnumXMLTag(owner.ObjectType(), pweObjectType), "Unknown Field: DataExtRet");
                }
                break;
            case Target::Application:
                if constexpr (requires { owner.ApplicationFields(); }) {
                    detail::storeDataExtValue(owner.ApplicationFields(), name, value);
                } else {
                    detail::raiseDataExtNotSupported();
                }
                break;
            case Target::CompanyApplication:
                if constexpr (requires { owner.CompanyApplicationFields(); }) {
                    detail::storeDataExtValue(owner.CompanyApplicationFields(), name, value);
                } else {
                    detail::raiseDataExtNotSupported();
                }
                break;
            }
        }
    }
}

}  // namespace modQBObjLib
