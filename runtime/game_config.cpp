#include "runtime/game_config.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "runtime/game_config_readers.h"

namespace orvex::translator {

GameConfig::GameConfig(GameConfig&& other) noexcept { *this = std::move(other); }

GameConfig& GameConfig::operator=(GameConfig&& other) noexcept {
    if (this == &other) return *this;
    base_dir = std::exchange(other.base_dir, {});
    id = std::exchange(other.id, {});
    title = std::exchange(other.title, {});
    region = std::exchange(other.region, {});
    product = std::exchange(other.product, {});
    sha1_1st_read = std::exchange(other.sha1_1st_read, {});
    chd_sha1 = std::exchange(other.chd_sha1, {});
    disc_image = std::exchange(other.disc_image, std::nullopt);
    binary = std::exchange(other.binary, {});
    load_address = other.load_address;
    link_address = other.link_address;
    entry = other.entry;
    relocations = std::exchange(other.relocations, {});
    extra = std::exchange(other.extra, {});
    exclude = std::exchange(other.exclude, {});
    symbols = std::exchange(other.symbols, std::nullopt);
    pointers = other.pointers;
    sweep = other.sweep;
    hle = std::exchange(other.hle, {});
    hooks = std::exchange(other.hooks, {});
    return *this;
}

namespace {

// An integer 0..0xFFFFFFFF, a whole finite float in that range, or a boolean.
bool node_to_u32(const toml::node& node, std::uint32_t& out) {
    if (const auto* i = node.as_integer()) {
        const std::int64_t v = i->get();
        if (v < 0 || v > 0xFFFFFFFFll) return false;
        out = static_cast<std::uint32_t>(v);
        return true;
    }
    if (const auto* f = node.as_floating_point()) {
        const double v = f->get();
        if (!std::isfinite(v) || std::floor(v) != v || v < 0.0 || v > 4294967295.0) return false;
        out = static_cast<std::uint32_t>(v);
        return true;
    }
    if (const auto* b = node.as_boolean()) {
        out = b->get() ? 1 : 0;
        return true;
    }
    return false;
}

const toml::table* table_of(const toml::node* node) { return node ? node->as_table() : nullptr; }

const toml::node* member(const toml::table* section, const char* key) {
    return section ? section->get(key) : nullptr;
}

std::filesystem::path joined(const std::filesystem::path& base, const std::string& rel) {
    return base / std::filesystem::path(rel);
}

bool valid_id(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool read_relocation(const toml::node& element, Relocation& r, std::string& error) {
    const toml::table* t = element.as_table();
    if (!t) {
        error = "relocations entries must be tables";
        return false;
    }
    if (!get_u32(t->get("source"), "relocations.source", r.source, error, true)) return false;
    if (!get_u32(t->get("size"), "relocations.size", r.size, error, true)) return false;
    if (!get_u32(t->get("dest"), "relocations.dest", r.dest, error, true)) return false;
    if (const toml::node* entry = t->get("entry")) {
        std::uint32_t first = 0;
        if (!get_u32(entry, "relocations.entry", first, error)) return false;
        r.entries.push_back(first);
    }
    if (!get_u32_list(t->get("entries"), "relocations.entries", r.entries, error)) return false;
    get_switch(t->get("no_fold"), r.no_fold);
    get_switch(t->get("overlay"), r.overlay);
    return true;
}

}  // namespace

bool parse_address_key(const std::string& key, std::uint32_t& out) {
    if (key.empty()) return false;
    const char* text = key.c_str();
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 0);
    if (end == text || *end != '\0') return false;
    // What a 32-bit unsigned long would give: out of range saturates, a negated value wraps.
    std::size_t i = 0;
    while (key[i] == ' ' || (key[i] >= '\t' && key[i] <= '\r')) ++i;
    const bool negative = key[i] == '-';
    const unsigned long long magnitude = negative ? 0ull - v : v;
    if (errno == ERANGE || magnitude > 0xFFFFFFFFull)
        out = 0xFFFFFFFFu;
    else
        out = static_cast<std::uint32_t>(v);
    return true;
}

bool get_str(const toml::node* node, const std::string& name, std::string& out, std::string& error,
             bool required) {
    if (!node) {
        if (!required) return true;
        error = name + " is required";
        return false;
    }
    const auto* s = node->as_string();
    if (!s) {
        error = name + " must be a string";
        return false;
    }
    out = s->get();
    return true;
}

bool get_u32(const toml::node* node, const std::string& name, std::uint32_t& out, std::string& error,
             bool required) {
    if (!node) {
        if (!required) return true;
        error = name + " is required";
        return false;
    }
    if (!node_to_u32(*node, out)) {
        error = name + " must be an unsigned 32-bit integer";
        return false;
    }
    return true;
}

bool get_u32_list(const toml::node* node, const std::string& name, std::vector<std::uint32_t>& out,
                  std::string& error) {
    if (!node) return true;
    const toml::array* array = node->as_array();
    if (!array) {
        error = name + " must be an array of addresses";
        return false;
    }
    for (const toml::node& element : *array) {
        std::uint32_t v = 0;
        if (!node_to_u32(element, v)) {
            error = name + " entries must be unsigned 32-bit integers";
            return false;
        }
        out.push_back(v);
    }
    return true;
}

bool get_addr_map(const toml::node* node, const std::string& name,
                  std::map<std::uint32_t, std::string>& out, std::string& error) {
    if (!node) return true;
    const toml::table* table = node->as_table();
    if (!table) {
        error = name + " must be a table of \"0xADDRESS\" = \"name\"";
        return false;
    }
    for (const auto& [key, value] : *table) {
        const std::string key_text(key.str());
        std::uint32_t address = 0;
        const auto* s = value.as_string();
        if (!parse_address_key(key_text, address) || !s) {
            error = name + ": key " + key_text + " must be an address and the value a name";
            return false;
        }
        out[address] = s->get();
    }
    return true;
}

void get_switch(const toml::node* node, bool& out) {
    if (!node) return;
    if (const auto* b = node->as_boolean())
        out = b->get();
    else if (const auto* i = node->as_integer())
        out = i->get() != 0;
}

bool parse_game_config(std::string_view text, const std::filesystem::path& base_dir, GameConfig& out,
                       std::string& error) {
    toml::table doc;
    try {
        doc = toml::parse(text);
    } catch (const toml::parse_error& e) {
        std::ostringstream msg;
        msg << "TOML parse error: " << e.description() << " at line " << e.source().begin.line;
        error = msg.str();
        return false;
    }

    out = GameConfig{};
    out.base_dir = base_dir;

    const toml::table* game = table_of(doc.get("game"));
    const toml::table* disc = table_of(doc.get("disc"));
    const toml::table* binary = table_of(doc.get("binary"));
    const toml::table* functions = table_of(doc.get("functions"));

    std::string image;
    if (!get_str(member(game, "id"), "game.id", out.id, error, true) ||
        !get_str(member(game, "title"), "game.title", out.title, error, true) ||
        !get_str(member(game, "region"), "game.region", out.region, error) ||
        !get_str(member(game, "product"), "game.product", out.product, error) ||
        !get_str(member(disc, "sha1_1st_read"), "disc.sha1_1st_read", out.sha1_1st_read, error) ||
        !get_str(member(disc, "chd_sha1"), "disc.chd_sha1", out.chd_sha1, error) ||
        !get_str(member(disc, "image"), "disc.image", image, error))
        return false;
    if (!image.empty()) out.disc_image = joined(base_dir, image);
    if (!valid_id(out.id)) {
        error = "game.id must be [A-Za-z0-9_-]+";
        return false;
    }

    std::string binary_path;
    if (!get_str(member(binary, "path"), "binary.path", binary_path, error, true) ||
        !get_u32(member(binary, "load_address"), "binary.load_address", out.load_address, error, true))
        return false;
    const toml::node* link = member(binary, "link_address");
    if (!get_u32(link, "binary.link_address", out.link_address, error) ||
        !get_u32(member(binary, "entry"), "binary.entry", out.entry, error, true))
        return false;
    out.binary = joined(base_dir, binary_path);
    if (!link) out.link_address = out.load_address;
    if ((out.load_address ^ out.link_address) & 0x1FFFFFFFu) {
        error = "binary.load_address and binary.link_address must alias the same RAM";
        return false;
    }
    if ((out.load_address & 1) || (out.entry & 1)) {
        error = "binary addresses must be even";
        return false;
    }

    if (const toml::array* relocations = doc.get_as<toml::array>("relocations")) {
        for (const toml::node& element : *relocations) {
            Relocation r;
            if (!read_relocation(element, r, error)) return false;
            out.relocations.push_back(std::move(r));
        }
    }

    if (!get_u32_list(member(functions, "extra"), "functions.extra", out.extra, error) ||
        !get_u32_list(member(functions, "exclude"), "functions.exclude", out.exclude, error))
        return false;
    std::string symbols;
    if (!get_str(member(functions, "symbols"), "functions.symbols", symbols, error)) return false;
    if (!symbols.empty()) out.symbols = joined(base_dir, symbols);
    get_switch(member(functions, "pointers"), out.pointers);
    get_switch(member(functions, "sweep"), out.sweep);

    return get_addr_map(doc.get("hle"), "hle", out.hle, error) &&
           get_addr_map(doc.get("hooks"), "hooks", out.hooks, error);
}

bool load_game_config(const std::filesystem::path& path, GameConfig& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (parse_game_config(text.str(), path.parent_path(), out, error)) return true;
    error = path.string() + ": " + error;
    return false;
}

}  // namespace orvex::translator
