#pragma once
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// Enumerations read from templates by member name declare their names once:
//   template <> struct EnumNames<BlendMode> {
//       static const std::vector<std::pair<std::string_view, BlendMode>>& Get();
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Get();
};

template <NamedEnum E>
const char* EnumName(E value) {
    for (const auto& [name, v] : EnumNames<E>::Get()) {
        if (v == value) return name.data();
    }
    return "";
}

template <NamedEnum E>
bool EnumFromName(std::string_view name, E& out) {
    for (const auto& [n, v] : EnumNames<E>::Get()) {
        if (n == name) {
            out = v;
            return true;
        }
    }
    return false;
}

}  // namespace eng
