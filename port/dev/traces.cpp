#include "port/dev/traces.h"

namespace tavun::devtrace {

namespace {

bool all_digits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

File open_file(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return nullptr;
    return File(f, [](std::FILE* p) { std::fclose(p); });
}

bool parse_frame_window(const std::string& text, std::uint64_t& first, std::uint64_t& last) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string a = text.substr(0, colon);
    const std::string b = text.substr(colon + 1);
    if (!all_digits(a) || !all_digits(b) || a.size() > 19 || b.size() > 19) return false;
    first = std::stoull(a);
    last = std::stoull(b);
    return first <= last;
}

}  // namespace tavun::devtrace
