#pragma once
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/FieldReadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace eng {

class Component;

// How a value of type T is read from JSON: the fields of templates, and the records and
// configuration tables of the game (through its JsonFieldReader). One failure rule for all of
// them: a value that does not fit the field is logged through the context, naming the file and
// the member, Read answers false, and the field keeps what it held (a list may keep the elements
// read before the bad one: references resolve into them in place).
template <class T, class Enable = void>
struct FieldIO;

template <class T>
concept Readable = requires(const nlohmann::json& j, T& v, const FieldReadContext& c) {
    FieldIO<T>::Read(j, v, c);
};

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const nlohmann::json& j, T& out, const FieldReadContext& ctx) {
        if (!j.is_number()) {
            ctx.Error("expected a number");
            return false;
        }
        out = j.get<T>();
        return true;
    }
};

// Integers take whole numbers that fit the field (2.0 reads as 2; 2.5 or 2^40 into 32 bits do not).
template <class T>
struct FieldIO<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& out, const FieldReadContext& ctx) {
        if (auto value = Whole(j)) {
            out = *value;
            return true;
        }
        if (!j.is_number()) {
            ctx.Error("expected a number");
        } else {
            ctx.Error("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                      " to " + std::to_string(std::numeric_limits<T>::max()));
        }
        return false;
    }

  private:
    static std::optional<T> Whole(const nlohmann::json& j) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (std::in_range<T>(v)) return static_cast<T>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.get<int64_t>();
            if (std::in_range<T>(v)) return static_cast<T>(v);
        } else if (j.is_number_float()) {
            const double v = j.get<double>();
            // Bounds as powers of two, which doubles hold exactly: [-2^digits, 2^digits) signed.
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double lowest = std::is_signed_v<T> ? -limit : 0.0;
            if (std::isfinite(v) && v == std::floor(v) && v >= lowest && v < limit) return static_cast<T>(v);
        }
        return std::nullopt;
    }
};

template <>
struct FieldIO<bool> {
    static bool Read(const nlohmann::json& j, bool& out, const FieldReadContext& ctx) {
        if (j.is_boolean()) {
            out = j.get<bool>();
        } else if (j.is_number_integer()) {
            out = j.get<int>() != 0;
        } else {
            ctx.Error("expected true or false");
            return false;
        }
        return true;
    }
};

template <>
struct FieldIO<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, const FieldReadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a string");
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

// Vectors are arrays of numbers; a shorter array fills the leading components.
template <int N>
bool ReadFloats(const nlohmann::json& j, float* out, const FieldReadContext& ctx) {
    if (!j.is_array() || j.size() > static_cast<size_t>(N) || j.empty()) {
        ctx.Error("expected an array of up to " + std::to_string(N) + " numbers");
        return false;
    }
    float read[N];
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error("expected numbers in the array");
            return false;
        }
        read[i] = j[i].get<float>();
    }
    std::copy(read, read + j.size(), out);
    return true;
}

template <>
struct FieldIO<glm::vec2> {
    static bool Read(const nlohmann::json& j, glm::vec2& out, const FieldReadContext& ctx) {
        return ReadFloats<2>(j, &out.x, ctx);
    }
};
template <>
struct FieldIO<glm::vec3> {
    static bool Read(const nlohmann::json& j, glm::vec3& out, const FieldReadContext& ctx) {
        return ReadFloats<3>(j, &out.x, ctx);
    }
};
template <>
struct FieldIO<glm::vec4> {
    static bool Read(const nlohmann::json& j, glm::vec4& out, const FieldReadContext& ctx) {
        return ReadFloats<4>(j, &out.x, ctx);
    }
};
// Rotations are written as Euler degrees.
template <>
struct FieldIO<glm::quat> {
    static bool Read(const nlohmann::json& j, glm::quat& out, const FieldReadContext& ctx) {
        glm::vec3 e(0);
        if (!ReadFloats<3>(j, &e.x, ctx)) return false;
        out = Transform::QuatFromEuler(e);
        return true;
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldIO<Color> {
    static bool Read(const nlohmann::json& j, Color& out, const FieldReadContext& ctx) {
        if (j.is_string()) {
            auto c = Color::FromHex(j.get<std::string>());
            if (!c) {
                ctx.Error("expected a colour like \"#RRGGBBAA\"");
                return false;
            }
            out = *c;
            return true;
        }
        float v[4] = {out.r, out.g, out.b, 1};
        if (!ReadFloats<4>(j, v, ctx)) return false;
        out = {v[0], v[1], v[2], j.size() == 4 ? v[3] : 1.0f};
        return true;
    }
};

// Enumerations by member name (or by number).
template <class E>
struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& out, const FieldReadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return true;
        }
        if constexpr (NamedEnum<E>) {
            if (j.is_string() && EnumFromName(j.get<std::string>(), out)) return true;
            ctx.Error("unknown member name " + j.dump());
        } else {
            ctx.Error("expected a number");
        }
        return false;
    }
};

template <class T>
struct FieldIO<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, const FieldReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list");
            return false;
        }
        // Elements are filled in place: references resolve into them later, so the storage must
        // not move after this.
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            FieldReadContext element(ctx.Source(), ctx.Member() + "[" + std::to_string(i) + "]",
                                     [&ctx](const std::string& path, FieldReadContext::RefResolver r) {
                                         ctx.DeferReference(path, std::move(r));
                                     });
            ok = FieldIO<T>::Read(j[i], out[i], element) && ok;
        }
        return ok;
    }
};

// References to objects or components inside the same template, resolved once the tree exists.
template <class T>
struct FieldIO<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, const FieldReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected a reference path");
            return false;
        }
        std::string member = ctx.Member();
        std::string source = ctx.Source();
        ctx.DeferReference(j.get<std::string>(), [&out, member, source](SceneObject* target,
                                                                        const std::string& type) {
            if (!target) return;
            if constexpr (std::is_base_of_v<SceneObject, T>) {
                out = target;
            } else {
                T* found = nullptr;
                for (const auto& c : target->Components()) {
                    auto* t = dynamic_cast<T*>(c.get());
                    if (t && (type.empty() || type == c->TypeName())) {
                        found = t;
                        break;
                    }
                }
                if (!found)
                    FieldReadContext(source, member, nullptr).Error("no such component on " + target->Name());
                out = found;
            }
        });
        return true;
    }
};

// Assets by resource path.
template <class A>
concept LoadableAsset = requires(const std::string& path) {
    AssetTraits<A>::Load(path);
};

template <class A>
requires LoadableAsset<A>
struct FieldIO<std::shared_ptr<A>, void> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<A>& out, const FieldReadContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected an asset path");
            return false;
        }
        out = Resources::Load<A>(j.get<std::string>());
        if (!out) ctx.Error("missing asset \"" + j.get<std::string>() + "\"");
        return true;
    }
};

}  // namespace eng
