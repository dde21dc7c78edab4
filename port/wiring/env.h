#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How the device wiring and the input attachment read their environment variables.
namespace tavun::env {

// Set, not empty and not beginning with "0".
bool enabled(const char* name);
// Set and not empty.
bool given(const char* name);
// Set at all (any value, even empty).
bool set(const char* name);
// The value when given, else nothing.
std::optional<std::string> value(const char* name);
// An unsigned number with the base from its prefix (decimal, "0x" hex, leading 0 octal); reading
// stops at the first character that does not fit, and a text without a leading digit reads 0.
std::uint64_t number(const std::string& text);
// The variable read as number() when given, else `fallback`.
std::uint64_t number_or(const char* name, std::uint64_t fallback);

}  // namespace tavun::env
