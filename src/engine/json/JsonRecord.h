#pragma once
// Plain records <-> nlohmann::ordered_json.
//
//   struct Song { int ID = 0; std::string Name; std::vector<int> Tags; };
//   TESSIRO_RECORD(Song, ID, Name, Tags)
//
// placed in the record's own namespace (so argument-dependent lookup finds
// the generated functions) gives:
//   to_json / from_json      for nlohmann (`ordered_json j = song;`)
//   VisitFields(record, f)   calls f(std::string_view name, field&) in order
//
// Reading is forgiving because the text comes from files and downloads that
// older or newer builds wrote: a missing key keeps the field's default, an
// unknown key is ignored, and a value of the wrong type (or a number out of
// the field's range) keeps the default. Nothing here throws on bad input.
// Writing follows declaration order. Enums are stored as their integer.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json {

using Json = nlohmann::ordered_json;

namespace detail {

template <class T>
concept Record = requires(const T* p) { TessiroJsonRecord(p); };

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> struct IsStringMap : std::false_type {};
template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> bool ReadValue(const Json& j, T& out);
template <class T> void WriteValue(Json& j, const T& value);

template <class Int>
bool ReadInteger(const Json& j, Int& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<Int>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<Int>::max()) return false;
        } else {
            if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    if (j.is_number_float()) {
        // Other writers print whole numbers as 3.0; a fraction is a wrong value.
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::trunc(v) != v) return false;
        if (v < static_cast<double>(std::numeric_limits<Int>::min()) ||
            v >= std::ldexp(1.0, std::numeric_limits<Int>::digits))
            return false;
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

// A float widened to double prints as 0.10000000149011612; going through the
// float's shortest decimal form keeps stored files readable ("0.1").
inline double FloatForWriting(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double wide = static_cast<double>(value);
    std::from_chars(buffer, result.ptr, wide);
    return wide;
}

template <class T>
bool ReadValue(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, Json>) {
        out = j;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        const double v = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
                return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!ReadValue(j, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        // All or nothing: a list with one bad element keeps its default rather
        // than silently losing or shifting elements.
        if (!j.is_array()) return false;
        T items;
        items.reserve(j.size());
        for (const auto& element : j) {
            typename T::value_type item{};
            if (!ReadValue(element, item)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) return false;
        T items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type item{};
            if (!ReadValue(it.value(), item)) return false;
            items.emplace(it.key(), std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return false;
        VisitFields(out, [&j](std::string_view name, auto& field) {
            const auto it = j.find(name);
            if (it != j.end()) ReadValue(*it, field);
        });
        return true;
    } else if constexpr (requires { j.template get<T>(); }) {
        // Any other type nlohmann can convert (its own or one with an
        // adl_serializer); its failures stay inside.
        try {
            out = j.template get<T>();
            return true;
        } catch (const Json::exception&) {
            return false;
        }
    } else {
        static_assert(sizeof(T) == 0, "engine::json cannot read this field type");
        return false;
    }
}

template <class T>
void WriteValue(Json& j, const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        j = value;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        j = value;
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        j = FloatForWriting(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        j = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value) WriteValue(j, *value);
        else j = nullptr;
    } else if constexpr (IsVector<T>::value) {
        j = Json::array();
        for (const auto& item : value) {
            Json element;
            WriteValue(element, static_cast<const typename T::value_type&>(item));
            j.push_back(std::move(element));
        }
    } else if constexpr (IsStringMap<T>::value) {
        j = Json::object();
        for (const auto& [key, item] : value) WriteValue(j[key], item);
    } else if constexpr (Record<T>) {
        j = Json::object();
        VisitFields(value, [&j](std::string_view name, const auto& field) {
            WriteValue(j[std::string(name)], field);
        });
    } else if constexpr (requires { j = value; }) {
        j = value;
    } else {
        static_assert(sizeof(T) == 0, "engine::json cannot write this field type");
    }
}

}  // namespace detail

// The record as a JSON object (declaration order).
template <class T>
Json ToJson(const T& record) {
    Json j;
    detail::WriteValue(j, record);
    return j;
}

// Fills `record` from `j`; false (record untouched) when `j` is not the
// right kind of value. Fields are read one by one, so a record keeps the
// defaults of whatever `j` lacks or gets wrong.
template <class T>
bool FromJson(const Json& j, T& record) {
    return detail::ReadValue(j, record);
}

// Compact text, or indented when `pretty`. Invalid UTF-8 in strings is
// replaced rather than thrown.
template <class T>
std::string ToText(const T& record, bool pretty = false) {
    return ToJson(record).dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

// Every reader of outside text parses through Parse. Arrays and objects
// nested deeper than this are refused: nlohmann builds, copies and frees a
// document recursively, so a few tens of thousands of brackets (a 64 KB
// download) would overflow the stack. The game's own files nest a handful
// of levels.
inline constexpr int MAX_NESTING_DEPTH = 256;

namespace detail {

// nlohmann's own document builder, refusing to open an array or object
// past the depth limit, so the check rides on the parser's one pass over
// the text instead of a scan of its own before it.
template <class J>
class DepthLimitedBuilder {
public:
    using String = typename J::string_t;

    DepthLimitedBuilder(J& result, int limit) : m_builder(result, false), m_limit(limit) {}

    bool null() { return m_builder.null(); }
    bool boolean(bool value) { return m_builder.boolean(value); }
    bool number_integer(typename J::number_integer_t value) { return m_builder.number_integer(value); }
    bool number_unsigned(typename J::number_unsigned_t value) { return m_builder.number_unsigned(value); }
    bool number_float(typename J::number_float_t value, const String& text) { return m_builder.number_float(value, text); }
    bool string(String& value) { return m_builder.string(value); }
    bool binary(typename J::binary_t& value) { return m_builder.binary(value); }
    bool key(String& value) { return m_builder.key(value); }
    bool start_object(std::size_t size) { return ++m_depth <= m_limit && m_builder.start_object(size); }
    bool end_object() {
        --m_depth;
        return m_builder.end_object();
    }
    bool start_array(std::size_t size) { return ++m_depth <= m_limit && m_builder.start_array(size); }
    bool end_array() {
        --m_depth;
        return m_builder.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return m_builder.parse_error(position, token, error);
    }
    bool is_errored() const { return m_builder.is_errored(); }

private:
    nlohmann::detail::json_sax_dom_parser<J> m_builder;
    int m_limit;
    int m_depth = 0;
};

}  // namespace detail

// The document in `text`, or a discarded value (`is_discarded()`) when the
// text is not JSON or nests deeper than MAX_NESTING_DEPTH. Never throws.
template <class J = Json>
J Parse(std::string_view text) {
    J result;
    detail::DepthLimitedBuilder<J> builder(result, MAX_NESTING_DEPTH);
    const bool ok = J::sax_parse(text.begin(), text.end(), &builder);
    if (!ok || builder.is_errored()) return J(J::value_t::discarded);
    return result;
}

// nullopt when the text is not a JSON object.
template <class T>
std::optional<T> FromText(std::string_view text) {
    Json j = Parse(text);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    T record{};
    if (!detail::ReadValue(j, record)) return std::nullopt;
    return record;
}

// By-name access for code that only knows a field's name at run time (remote
// configuration, debug panels).
template <class T>
bool HasField(const T& record, std::string_view name) {
    bool found = false;
    VisitFields(record, [&](std::string_view field, const auto&) { found = found || field == name; });
    return found;
}

// The field's value as JSON, nullopt for an unknown name.
template <class T>
std::optional<Json> GetField(const T& record, std::string_view name) {
    std::optional<Json> result;
    VisitFields(record, [&](std::string_view field, const auto& value) {
        if (!result && field == name) {
            Json j;
            detail::WriteValue(j, value);
            result = std::move(j);
        }
    });
    return result;
}

// Sets the field from JSON under the same rules as reading a record; false
// for an unknown name or a value of the wrong type (the field is untouched).
template <class T>
bool SetField(T& record, std::string_view name, const Json& value) {
    bool done = false;
    bool seen = false;
    VisitFields(record, [&](std::string_view field, auto& target) {
        if (seen || field != name) return;
        seen = true;
        std::remove_reference_t<decltype(target)> parsed = target;
        if (detail::ReadValue(value, parsed)) {
            target = std::move(parsed);
            done = true;
        }
    });
    return done;
}

}  // namespace engine::json

// Repetition over the field list without a fixed-arity table (up to 342 names).
#define TESSIRO_JR_PARENS ()
#define TESSIRO_JR_EXPAND(...) TESSIRO_JR_EXPAND3(TESSIRO_JR_EXPAND3(TESSIRO_JR_EXPAND3(TESSIRO_JR_EXPAND3(__VA_ARGS__))))
#define TESSIRO_JR_EXPAND3(...) TESSIRO_JR_EXPAND2(TESSIRO_JR_EXPAND2(TESSIRO_JR_EXPAND2(TESSIRO_JR_EXPAND2(__VA_ARGS__))))
#define TESSIRO_JR_EXPAND2(...) TESSIRO_JR_EXPAND1(TESSIRO_JR_EXPAND1(TESSIRO_JR_EXPAND1(TESSIRO_JR_EXPAND1(__VA_ARGS__))))
#define TESSIRO_JR_EXPAND1(...) __VA_ARGS__
#define TESSIRO_JR_FOR_EACH(macro, ...) __VA_OPT__(TESSIRO_JR_EXPAND(TESSIRO_JR_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define TESSIRO_JR_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(TESSIRO_JR_FOR_EACH_AGAIN TESSIRO_JR_PARENS(macro, __VA_ARGS__))
#define TESSIRO_JR_FOR_EACH_AGAIN() TESSIRO_JR_FOR_EACH_STEP
#define TESSIRO_JR_VISIT(field) visitor(std::string_view(#field), record.field);

#define TESSIRO_RECORD(Type, ...)                                                                  \
    [[maybe_unused]] inline constexpr bool TessiroJsonRecord(const Type*) noexcept { return true; } \
    template <class TessiroVisitor>                                                                \
    inline void VisitFields(Type& record, TessiroVisitor&& visitor) {                              \
        TESSIRO_JR_FOR_EACH(TESSIRO_JR_VISIT, __VA_ARGS__)                                         \
    }                                                                                              \
    template <class TessiroVisitor>                                                                \
    inline void VisitFields(const Type& record, TessiroVisitor&& visitor) {                        \
        TESSIRO_JR_FOR_EACH(TESSIRO_JR_VISIT, __VA_ARGS__)                                         \
    }                                                                                              \
    [[maybe_unused]] inline void to_json(::engine::json::Json& j, const Type& value) {             \
        j = ::engine::json::ToJson(value);                                                         \
    }                                                                                              \
    [[maybe_unused]] inline void from_json(const ::engine::json::Json& j, Type& value) {           \
        ::engine::json::FromJson(j, value);                                                        \
    }
