#pragma once
// The game's logging façade over the engine log. Managers prefix their lines
// with their LOG_TAG ("[GameManager] "). Initialize() switches the engine log
// off for the rest of the process unless SetKeepLogging(true) was called
// first (the app's --verbose, and tests that read log lines).
//
// Formats are composite: "{0} of {1}", "{0,5}" (right-aligned in 5),
// "{0,-5}" (left-aligned), "{{" and "}}" for braces; a ":format" after the
// index is accepted and ignored. A malformed format is logged as it stands.
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Quofen {

namespace detail {

template <class T>
std::string LogText(const T& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        const std::string_view text = value;
        return std::string(text);
    } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
        return value ? value->name : std::string();
    } else if constexpr (std::is_enum_v<D>) {
        return std::to_string(static_cast<std::underlying_type_t<D>>(value));
    } else if constexpr (std::is_same_v<D, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<D>) {
        std::ostringstream out;
        if constexpr (std::is_floating_point_v<D>) out.precision(std::is_same_v<D, float> ? 7 : 15);
        out << value;
        return out.str();
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace detail

class QFLog {
public:
    static void Initialize();
    static void SetKeepLogging(bool keep);
    static bool KeepLogging();

    static void Log(std::string_view message);
    template <class A0, class... Args>
    static void Log(std::string_view format, const A0& a0, const Args&... args) {
        Log(Compose(format, a0, args...));
    }

    static void LogTag(std::string_view logTag, std::string_view message);
    template <class A0, class... Args>
    static void LogTag(std::string_view logTag, std::string_view format, const A0& a0, const Args&... args) {
        LogTag(logTag, Compose(format, a0, args...));
    }

    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, const engine::Object* context);
    template <class A0, class... Args>
    static void LogWarning(const engine::Object* context, std::string_view format, const A0& a0,
                           const Args&... args) {
        LogWarning(Compose(format, a0, args...), context);
    }
    template <class A0, class... Args>
    static void LogWarningFormat(std::string_view format, const A0& a0, const Args&... args) {
        LogWarning(Compose(format, a0, args...));
    }

    // A warning only when the condition does not hold.
    static void Warning(bool condition, std::string_view message);
    static void Warning(bool condition, std::string_view message, const engine::Object* context);
    template <class A0, class... Args>
    static void Warning(bool condition, const engine::Object* context, std::string_view format, const A0& a0,
                        const Args&... args) {
        if (!condition) LogWarning(Compose(format, a0, args...), context);
    }

    static void LogError(std::string_view message);
    template <class A0, class... Args>
    static void LogErrorFormat(std::string_view format, const A0& a0, const Args&... args) {
        LogError(Compose(format, a0, args...));
    }
    static void LogErrorTag(std::string_view logTag, std::string_view message);
    template <class A0, class... Args>
    static void LogErrorTag(std::string_view logTag, std::string_view format, const A0& a0, const Args&... args) {
        LogErrorTag(logTag, Compose(format, a0, args...));
    }

    // Throws QFAssertionFailure when the condition does not hold.
    static void Assert(bool condition);
    static void Assert(bool condition, std::string_view message);
    template <class A0, class... Args>
    static void Assert(bool condition, std::string_view format, const A0& a0, const Args&... args) {
        if (!condition) Assert(false, Compose(format, a0, args...));
    }

    static std::string Format(std::string_view format, const std::vector<std::string>& args);

private:
    template <class... Args>
    static std::string Compose(std::string_view format, const Args&... args) {
        return Format(format, std::vector<std::string>{detail::LogText(args)...});
    }
};

}  // namespace Quofen
