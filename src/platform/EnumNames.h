#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The names of an enumeration's members, written once per enumeration: templates author members by
// name, and reports and traces print them with enumName. Specialise list() beside the enumeration.
template <class E> struct EnumNames {
    static const std::vector<std::pair<std::string, E>>& list() {
        static const std::vector<std::pair<std::string, E>> none;
        return none;
    }
};

// The member's name, or `otherwise` for a value that names no member.
template <class E> const char* enumName(E value, const char* otherwise = "") {
    for (auto& [name, member] : EnumNames<E>::list())
        if (member == value) return name.c_str();
    return otherwise;
}

}  // namespace engine
