// The text form of the controller bindings.

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "render/bindings.h"

namespace orvex::render {
namespace {

constexpr const char* kSetNames[4] = {"keyboard", "gamepad", "keyboard2", "gamepad2"};

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

DeviceBindings* set_of(Bindings& b, int index) {
    DeviceBindings* sets[4] = {&b.keyboard, &b.gamepad, &b.keyboard2, &b.gamepad2};
    return index >= 0 && index < 4 ? sets[index] : nullptr;
}

}  // namespace

bool pad_control_from_key(std::string_view key, PadControl& control) {
    for (int i = 0; i < kPadControlCount; ++i) {
        if (key == pad_control_key(static_cast<PadControl>(i))) {
            control = static_cast<PadControl>(i);
            return true;
        }
    }
    return false;
}

std::string Binding::text() const {
    switch (kind) {
    case key: return "key:" + name;
    case button: return "button:" + name;
    case axis: return "axis:" + name + (direction < 0 ? "-" : "+");
    default: return {};
    }
}

bool Binding::parse(std::string_view text, Binding& out) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view name = text.substr(colon + 1);
    if (name.empty()) return false;
    out = Binding{};
    const std::string_view prefix = text.substr(0, colon);
    int kind = none;
    int direction = 1;
    if (prefix == "key") {
        kind = key;
    } else if (prefix == "button") {
        kind = button;
    } else if (prefix == "axis") {
        kind = axis;
        if (name.back() == '-') direction = -1;
        else if (name.back() != '+') return false;
        name.remove_suffix(1);
        if (name.empty()) return false;
    } else {
        return false;
    }
    out.kind = kind;
    out.name = std::string(name);
    out.direction = direction;
    return true;
}

std::string Binding::label() const {
    if (kind == none) return "--";
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (kind == axis) upper += direction < 0 ? " -" : " +";
    return upper;
}

std::string Bindings::to_text() const {
    std::string out;
    out += "# orvex-recomp input bindings. Rewritten whenever they change in the UI.\n";
    out += "# Physical inputs are SDL's own names, so this file survives an SDL upgrade.\n";
    out += "version = 1\n";
    out += "deadzone = " + std::to_string(deadzone) + "\n";
    out += std::string("trigger_ramp = ") + (trigger_ramp ? "1" : "0") + "\n";
    const DeviceBindings* sets[4] = {&keyboard, &gamepad, &keyboard2, &gamepad2};
    for (int s = 0; s < 4; ++s) {
        out += "\n[";
        out += kSetNames[s];
        out += "]\n";
        for (int i = 0; i < kPadControlCount; ++i) {
            const PadControl control = static_cast<PadControl>(i);
            if (!pad_control_menu_visible(control)) continue;
            out += pad_control_key(control);
            out += " = ";
            out += (*sets[s])[i].text();
            out += "\n";
        }
    }
    return out;
}

Bindings Bindings::from_text(std::string_view text, std::string* messages) {
    Bindings b = defaults();
    int section = -1;
    int line_number = 0;
    auto report = [&](const std::string& what) {
        if (messages) *messages += "line " + std::to_string(line_number) + what + "\n";
    };
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++line_number;
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            const std::string_view name = trim(line.substr(1, line.size() - 2));
            section = -1;
            for (int s = 0; s < 4; ++s)
                if (name == kSetNames[s]) section = s;
            if (section < 0) report(": unknown section [" + std::string(name) + "]");
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            report(": not a setting");
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        if (DeviceBindings* set = set_of(b, section)) {
            PadControl control;
            if (!pad_control_from_key(key, control)) {
                report(": unknown control " + std::string(key));
                continue;
            }
            if (!pad_control_menu_visible(control)) continue;
            Binding& slot = (*set)[static_cast<int>(control)];
            if (value.empty()) {
                slot = Binding{};
                continue;
            }
            Binding parsed;
            if (Binding::parse(value, parsed)) slot = parsed;
            else report(": cannot read binding " + std::string(value));
            continue;
        }
        if (key == "version") continue;
        if (key == "trigger_ramp") {
            b.trigger_ramp = value != "0";
        } else if (key == "deadzone") {
            const std::string digits(value);
            errno = 0;
            char* stop = nullptr;
            const long long n = std::strtoll(digits.c_str(), &stop, 10);
            if (stop == digits.c_str() || errno == ERANGE || n < INT_MIN || n > INT_MAX) {
                report(": deadzone is not a number: " + digits);
            } else {
                b.deadzone = static_cast<int>(n < 0 ? 0 : n > 90 ? 90 : n);
            }
        } else {
            report(": unknown setting " + std::string(key));
        }
    }
    return b;
}

}  // namespace orvex::render
