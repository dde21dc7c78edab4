#include "port/desktop/profile.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "port/desktop/profile_edit.h"

namespace tavun::desktop {
namespace {

std::optional<toml::table> read_profile(const std::filesystem::path& profile) {
    return parse_toml(read_file(profile));
}

// A boolean, or an integer read as true when non-zero; other types give the fallback.
bool read_flag(const toml::table& section, std::string_view key, bool fallback) {
    const toml::node* node = section.get(key);
    if (!node) return fallback;
    if (const auto* b = node->as_boolean()) return b->get();
    if (const auto* i = node->as_integer()) return i->get() != 0;
    return fallback;
}

// One key=value line per key, in key order; floats, dates, times, arrays and tables are left out.
void emit_section(std::string& out, const toml::table* section, bool settings_style) {
    if (!section) return;
    for (const auto& [key, node] : *section) {
        std::string value;
        if (const auto* s = node.as_string())
            value = s->get();
        else if (const auto* i = node.as_integer())
            value = std::to_string(i->get());
        else if (const auto* b = node.as_boolean())
            value = settings_style ? (b->get() ? "on" : "off") : (b->get() ? "1" : "0");
        else
            continue;
        out.append(key.str()).append("=").append(value).append("\n");
    }
}

// The whole text as a decimal integer (optional minus, digits, fitting in 64 bits).
std::optional<std::int64_t> whole_integer(std::string_view s) {
    std::size_t digits = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (s.size() == digits) return std::nullopt;
    for (std::size_t i = digits; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

const PadSection* pad_for_text_section(std::string_view name) {
    for (const PadSection& pad : kPads)
        if (pad.text_section == name) return &pad;
    return nullptr;
}

}  // namespace

DisplayOptions read_display(const std::filesystem::path& profile) {
    DisplayOptions out;
    std::error_code ec;
    auto absolute = std::filesystem::absolute(profile, ec);
    if (ec) absolute = profile;
    const auto game_folder = absolute.parent_path().parent_path();
    out.overlay_file = game_folder / "overlays" / "tavun.png";

    const auto doc = read_profile(profile);
    if (!doc) return out;
    const toml::table* desk = doc->get_as<toml::table>(kDesktopSection);
    if (!desk) return out;
    out.fullscreen = read_flag(*desk, "pantalla_completa", false);
    out.show_overlay = read_flag(*desk, "mostrar_overlay", true);
    out.show_console = read_flag(*desk, "mostrar_consola", false);
    if (const auto* file = desk->get_as<std::string>("archivo_overlay")) {
        const std::string& value = file->get();
        if (value.empty())
            out.overlay_file.clear();
        else
            out.overlay_file = game_folder / std::filesystem::path(value);
    }
    return out;
}

std::string profile_text(const std::filesystem::path& profile, ProfilePart part) {
    const auto doc = read_profile(profile);
    if (!doc) return {};
    std::string out;
    if (part == ProfilePart::settings) {
        emit_section(out, doc->get_as<toml::table>(kSettingsSection), true);
        return out;
    }
    emit_section(out, doc->get_as<toml::table>(kBindingsHeaderSection), false);
    for (const PadSection& pad : kPads) {
        out.append("\n[").append(pad.text_section).append("]\n");
        emit_section(out, doc->get_as<toml::table>(pad.profile_section), false);
    }
    return out;
}

bool store_profile(const std::filesystem::path& profile, ProfilePart part, const std::string& text) {
    const bool settings = part == ProfilePart::settings;
    std::optional<std::string> section =
        std::string(settings ? kSettingsSection : kBindingsHeaderSection);
    SectionTables tables;

    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t lf = rest.find('\n');
        std::string_view line = trim(rest.substr(0, lf));
        rest = lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1);
        if (line.empty() || line[0] == '#') continue;

        if (!settings && line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const PadSection* pad = pad_for_text_section(line.substr(1, line.size() - 2));
            section = pad ? std::optional<std::string>(std::string(pad->profile_section))
                          : std::nullopt;
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || !section) continue;
        const std::string key(trim(line.substr(0, eq)));
        const std::string_view value = trim(line.substr(eq + 1));

        toml::table& table = tables[*section];
        const bool numbers_allowed = settings || *section == kBindingsHeaderSection;
        if (settings && value == "on")
            table.insert_or_assign(key, true);
        else if (settings && value == "off")
            table.insert_or_assign(key, false);
        else if (auto number = numbers_allowed ? whole_integer(value) : std::nullopt)
            table.insert_or_assign(key, *number);
        else
            table.insert_or_assign(key, std::string(value));
    }
    return store_sections(profile, tables);
}

bool store_fullscreen(const std::filesystem::path& profile, bool fullscreen) {
    SectionTables tables;
    tables[std::string(kDesktopSection)].insert_or_assign("pantalla_completa", fullscreen);
    return store_sections(profile, tables);
}

}  // namespace tavun::desktop
