#include "port/desktop/profile_edit.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "platform/file_lock.h"
#include "platform/replace_file.h"

namespace tavun::desktop {
namespace {

bool has_bom(std::string_view text) { return text.substr(0, 3) == "\xEF\xBB\xBF"; }

// 0, then one past every line feed: line n starts at entry n - 1.
std::vector<std::uint64_t> line_starts(std::string_view text) {
    std::vector<std::uint64_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(i + 1);
    return starts;
}

// A source position (line and column from 1, columns in code points) as a byte offset.
std::uint64_t byte_offset(std::string_view text, const std::vector<std::uint64_t>& starts,
                          const toml::source_position& pos) {
    if (pos.line == 0 || pos.line - 1 >= starts.size()) return text.size();
    std::uint64_t i = starts[pos.line - 1];
    if (pos.line == 1 && has_bom(text)) i = 3;
    for (toml::source_index col = 1; col < pos.column && i < text.size(); ++col) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::string format_node(const toml::node& value, toml::format_flags flags) {
    std::ostringstream out;
    out << toml::toml_formatter{value, flags};
    return out.str();
}

std::string render_value(const toml::node& value) {
    return format_node(value, toml::toml_formatter::default_flags);
}

bool is_bare_key(std::string_view key) {
    if (key.empty()) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// A key is written bare only when it is a plain name; otherwise as a one-line quoted string.
std::string render_key(std::string_view key) {
    if (is_bare_key(key)) return std::string(key);
    auto flags = toml::toml_formatter::default_flags & ~toml::format_flags::allow_multi_line_strings;
    return format_node(toml::value<std::string>(std::string(key)), flags);
}

bool same_value(const toml::node& a, const toml::node& b) {
    if (a.is_string() && b.is_string()) return a.as_string()->get() == b.as_string()->get();
    if (a.is_boolean() && b.is_boolean()) return a.as_boolean()->get() == b.as_boolean()->get();
    if (a.is_integer() && b.is_integer()) return a.as_integer()->get() == b.as_integer()->get();
    return false;
}

// Values whose text is not one span that a new value can take the place of.
bool replaceable(const toml::node& old) {
    if (const toml::table* t = old.as_table()) return t->is_inline();
    if (const toml::array* a = old.as_array()) {
        for (const toml::node& e : *a)
            if (const toml::table* t = e.as_table(); t && !t->is_inline()) return false;
    }
    return true;
}

// True when the text at offset is the header line "[name]" of the section itself (a table made
// implicitly by a sub-table header or by dotted keys has none of its own).
bool is_own_header(std::string_view text, std::uint64_t offset, std::string_view name) {
    if (offset >= text.size()) return false;
    std::string_view s = text.substr(offset);
    if (s.size() < 2 || s[0] != '[' || s[1] == '[') return false;
    std::size_t i = 1;
    auto skip_blanks = [&] { while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i; };
    skip_blanks();
    std::string_view got;
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        char quote = s[i++];
        std::size_t close = s.find(quote, i);
        if (close == std::string_view::npos) return false;
        got = s.substr(i, close - i);
        i = close + 1;
    } else {
        std::size_t start = i;
        while (i < s.size() && s[i] != ']' && s[i] != ' ' && s[i] != '\t' && s[i] != '\n') ++i;
        got = s.substr(start, i - start);
    }
    skip_blanks();
    return got == name && i < s.size() && s[i] == ']';
}

}  // namespace

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return data;
}

std::optional<toml::table> parse_toml(std::string_view text) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
}

std::string_view trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

std::optional<std::string> update_text(const std::string& text, const toml::table& doc,
                                       const SectionTables& tables) {
    const auto starts = line_starts(text);
    const std::string nl = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<Edit> edits;
    std::string tail;

    for (const auto& [name, table] : tables) {
        const toml::table* section = nullptr;
        if (const toml::node* node = doc.get(name)) {
            section = node->as_table();
            if (!section || section->is_inline()) return std::nullopt;
        }
        std::string pending;
        for (const auto& [key, value] : table) {
            const toml::node* old = section ? section->get(key.str()) : nullptr;
            if (!old) {
                pending += render_key(key.str()) + " = " + render_value(value) + nl;
                continue;
            }
            if (same_value(*old, value)) continue;
            if (!replaceable(*old)) return std::nullopt;
            edits.push_back({byte_offset(text, starts, old->source().begin),
                             byte_offset(text, starts, old->source().end), render_value(value)});
        }
        if (pending.empty()) continue;

        std::uint64_t header = section ? byte_offset(text, starts, section->source().begin) : 0;
        if (section && is_own_header(text, header, name)) {
            std::size_t lf = text.find('\n', header);
            if (lf != std::string::npos)
                edits.push_back({lf + 1, lf + 1, pending});
            else
                tail += nl + pending;
        } else {
            // No section, or one made implicitly: give it a header of its own at the end.
            tail += nl + "[" + name + "]" + nl + pending;
        }
    }

    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        if (a.begin != b.begin) return a.begin > b.begin;
        return a.end > b.end;
    });
    std::string out = text;
    for (const Edit& e : edits) out.replace(e.begin, e.end - e.begin, e.text);
    out += tail;
    return out;
}

bool holds_values(const toml::table& doc, const SectionTables& tables) {
    for (const auto& [name, table] : tables) {
        const toml::table* section = doc.get_as<toml::table>(name);
        if (!section) return false;
        for (const auto& [key, value] : table) {
            const toml::node* got = section->get(key.str());
            if (!got || !same_value(*got, value)) return false;
        }
    }
    return true;
}

bool store_sections(const std::filesystem::path& profile, const SectionTables& tables) {
    orvex::platform::FileLock lock;
    if (!lock.acquire(profile.string() + ".lock", kProfileLockWaitMs)) return false;

    const std::string text = read_file(profile);
    if (text.empty()) return false;  // never creates a profile
    const auto doc = parse_toml(text);
    if (!doc) return false;  // never rewrites one it cannot read

    const auto updated = update_text(text, *doc, tables);
    if (!updated) return false;
    const auto check = parse_toml(*updated);
    if (!check || !holds_values(*check, tables)) return false;
    if (*updated == text) return true;

    const std::string temp = profile.string() + ".tmp-" + std::to_string(::getpid());
    return orvex::platform::replace_file_contents(profile.string(), temp, *updated);
}

}  // namespace tavun::desktop
