/*
 * Builds the trace line in one string: Record opens it with Begin, appends the arguments separated
 * by commas, and closes it with End. The argument's type selects the Append overload, and the
 * templates reduce integers, enums and objects to the plain overloads. Record does not test
 * Enabled itself; Event::Invoke does so before calling it.
 */
#pragma once
// Records every raise of a named (class-wide) event channel as one JSON line.
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

class EventTrace {
public:
    using Sink = std::function<void(std::string_view line)>;
    static bool Enabled() { return enabled_; }
    static void SetSink(Sink sink);  // an empty sink switches tracing off

    template <class... A>
    static void Record(const char* name, const A&... args) {
        std::string& line = Begin(name);
        // The fold below appends the arguments from left to right; for an event without arguments
        // it is empty and leaves this unused.
        [[maybe_unused]] bool first = true;
        ((AppendSeparator(line, first), Append(line, args)), ...);
        End(line);
    }

    static void Append(std::string& out, bool v);
    static void Append(std::string& out, double v);
    static void Append(std::string& out, long long v);
    static void Append(std::string& out, std::string_view v);
    static void Append(std::string& out, const Object* v);
    // bool is left out so that it keeps its own overload. The cast cannot recurse, because a long
    // long prefers the non-template overload.
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) static void Append(std::string& out, T v) {
        Append(out, static_cast<long long>(v));
    }
    static void Append(std::string& out, float v);
    template <class T>
    requires std::is_enum_v<T>
    static void Append(std::string& out, T v) { Append(out, static_cast<long long>(v)); }
    template <class T>
    requires(std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>) static void Append(std::string& out,
                                                                                            const T* v) {
        Append(out, static_cast<const Object*>(v));
    }
    template <class T>
    requires(std::is_base_of_v<Object, T>) static void Append(std::string& out, T* v) {
        Append(out, static_cast<const Object*>(v));
    }
    template <class T>
    requires(std::is_base_of_v<Object, T>) static void Append(std::string& out, const T& v) {
        Append(out, static_cast<const Object*>(&v));
    }
    // The fallback for types with no written form. The exclusions matter: a std::string would
    // match this template exactly, ahead of its conversion to string_view, and would be written as
    // null.
    template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_base_of_v<Object, T> && !std::is_pointer_v<T> &&
             !std::is_convertible_v<T, std::string_view>) static void Append(std::string& out, const T&) {
        out += "null";
    }

private:
    static std::string& Begin(const char* name);
    static void End(std::string& line);
    static void AppendSeparator(std::string& line, bool& first) {
        if (!first) line += ',';
        first = false;
    }
    static inline bool enabled_ = false;
};

}  // namespace Engine
