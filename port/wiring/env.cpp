#include "port/wiring/env.h"

#include <cstdlib>

namespace tavun::env {

bool enabled(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && *v != '0';
}

bool given(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool set(const char* name) { return std::getenv(name) != nullptr; }

std::optional<std::string> value(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

std::uint64_t number(const std::string& text) {
    // strtoull also accepts a sign and leading spaces; neither is a number here.
    if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
    return std::strtoull(text.c_str(), nullptr, 0);
}

std::uint64_t number_or(const char* name, std::uint64_t fallback) {
    const auto v = value(name);
    return v ? number(*v) : fallback;
}

}  // namespace tavun::env
