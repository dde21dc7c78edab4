// The cheat options: their option text, their description and their persisted form.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/cheats/cheats.h"

namespace tavun {
namespace {

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A run of digits as a number, saturating far above any accepted value.
std::uint64_t digits_value(std::string_view s) {
    std::uint64_t v = 0;
    for (char c : s) v = v > 1000000000ull ? v : v * 10 + std::uint64_t(c - '0');
    return v;
}

void apply_token(CheatOptions& o, std::string_view t) {
    const std::string token(t);
    auto is = [&](const char* name) { return t == name; };
    if (is("ko")) {
        o.ko1 = o.ko2 = 1;
    } else if (is("ko1")) {
        o.ko1 = 1;
    } else if (is("ko2")) {
        o.ko2 = 1;
    } else if (is("tag1")) {
        o.tag1 = 1;
    } else if (is("tag2")) {
        o.tag2 = 1;
    } else if (is("super1")) {
        o.super1 = 1;
    } else if (is("super2")) {
        o.super2 = 1;
    } else if (is("health1")) {
        o.health1 = 1;
    } else if (is("health2")) {
        o.health2 = 1;
    } else if (is("damage1")) {
        o.damage1 = 8;
    } else if (t.substr(0, 8) == "damage1x" && all_digits(t.substr(8))) {
        std::uint64_t v = digits_value(t.substr(8));
        if (v >= 2 && v <= 32)
            o.damage1 = static_cast<std::uint32_t>(v);
        else
            std::fprintf(stderr, "tavun cheats: multiplicador damage1 fuera de 2..32 '%s'\n", token.c_str());
    } else if (is("unlock")) {
        o.unlock = 1;
    } else if (is("judge1")) {
        o.judge = 1;
    } else if (is("draw")) {
        o.judge = 2;
    } else if (is("p2win")) {
        o.judge = 3;
    } else if (is("same")) {
        o.same = 1;
    } else if (is("timestop")) {
        o.timestop = 1;
    } else if (is("ldm")) {
        o.ldm = 1;
    } else if (is("cpustop")) {
        o.cpustop = 1;
    } else if (is("vsmode")) {
        o.vslimit = 5;
    } else if (t.size() == 8 && t.substr(0, 7) == "vslimit" && t[7] >= '0' && t[7] <= '3') {
        o.vslimit = std::uint32_t(t[7] - '0') + 1;
    } else if (t.size() == 6 && t.substr(0, 5) == "stage" && t[5] >= '0' && t[5] <= '8') {
        o.stage = std::uint32_t(t[5] - '0') + 1;
    } else if (t.size() >= 6 && t.substr(0, 3) == "dbg" && t[3] >= '0' && t[3] <= '2' && t[4] == '=') {
        o.dbg[t[3] - '0'] = static_cast<std::uint32_t>(std::strtoul(token.c_str() + 5, nullptr, 0));
    } else if (t.substr(0, 4) == "time" && all_digits(t.substr(4))) {
        std::uint64_t v = digits_value(t.substr(4));
        if (v >= 1 && v <= 98)
            o.time = static_cast<std::uint32_t>(v);
        else
            std::fprintf(stderr, "tavun cheats: tiempo fuera de 1..98 '%s'\n", token.c_str());
    } else if (is("all")) {
        o.health1 = o.health2 = o.super1 = o.super2 = o.tag1 = o.tag2 = 1;
    } else if (is("none")) {
    } else {
        std::fprintf(stderr, "tavun cheats: token desconocido '%s'\n", token.c_str());
    }
}

void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}
std::uint32_t get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

}  // namespace

bool CheatOptions::operator==(const CheatOptions& o) const {
    return health1 == o.health1 && health2 == o.health2 && super1 == o.super1 &&
           super2 == o.super2 && tag1 == o.tag1 && tag2 == o.tag2 && ko2 == o.ko2 && ko1 == o.ko1 &&
           damage1 == o.damage1 && unlock == o.unlock && judge == o.judge && time == o.time &&
           same == o.same && timestop == o.timestop && ldm == o.ldm && cpustop == o.cpustop &&
           stage == o.stage && vslimit == o.vslimit && dbg[0] == o.dbg[0] && dbg[1] == o.dbg[1] &&
           dbg[2] == o.dbg[2];
}

bool cheats_active(const CheatOptions& o) {
    return o.health1 || o.health2 || o.super1 || o.super2 || o.tag1 || o.tag2 || o.ko1 || o.ko2 ||
           o.unlock || o.same || o.timestop || o.ldm || o.cpustop || o.damage1 >= 2 || o.judge ||
           o.time || o.stage || o.vslimit || o.dbg[0] || o.dbg[1] || o.dbg[2];
}

void apply_spec(CheatOptions& options, std::string_view text) {
    // Comments out, separators to commas.
    std::string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '#') {
            std::size_t lf = text.find('\n', i);
            if (lf == std::string_view::npos) break;
            i = lf;
            c = '\n';
        }
        clean += (c == ';' || c == '\n' || c == '\t' || c == '\r') ? ',' : c;
    }
    std::string_view rest = clean;
    for (;;) {
        std::size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        if (!piece.empty()) apply_token(options, piece);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

std::string describe(const CheatOptions& o) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "health=%d/%d super=%d/%d tag=%d/%d ko=%d/%d unlock=%d judge=%u time=%u same=%d "
                  "timestop=%d ldm=%d cpustop=%d damage1x%u stage=%u vslimit=%u dbg=%X/%X/%X",
                  o.health1, o.health2, o.super1, o.super2, o.tag1, o.tag2, o.ko1, o.ko2, o.unlock,
                  o.judge, o.time, o.same, o.timestop, o.ldm, o.cpustop, o.damage1, o.stage,
                  o.vslimit, o.dbg[0], o.dbg[1], o.dbg[2]);
    return line;
}

std::array<std::uint8_t, CheatRuntime::kSize> CheatRuntime::to_bytes() const {
    std::array<std::uint8_t, kSize> b{};
    const CheatOptions& o = options;
    const std::uint8_t flags[8] = {o.health1, o.health2, o.super1, o.super2, o.tag1, o.tag2, o.ko2, o.ko1};
    std::memcpy(&b[0], flags, 8);
    put32(&b[8], o.damage1);
    b[12] = o.unlock;
    put32(&b[16], o.judge);
    put32(&b[20], o.time);
    b[24] = o.same;
    b[25] = o.timestop;
    b[26] = o.ldm;
    b[27] = o.cpustop;
    put32(&b[28], o.stage);
    put32(&b[32], o.vslimit);
    for (int i = 0; i < 3; ++i) put32(&b[36 + 4 * i], o.dbg[i]);
    for (int i = 0; i < 3; ++i) put32(&b[48 + 4 * i], dbg_owned[i]);
    b[60] = life_prev[0];
    b[61] = life_prev[1];
    put32(&b[64], static_cast<std::uint32_t>(damage1_point));
    b[68] = std::uint8_t(damage1_health);
    b[69] = std::uint8_t(damage1_health >> 8);
    b[70] = damage1_armed;
    put32(&b[72], std::uint32_t(cheat_frame));
    put32(&b[76], std::uint32_t(cheat_frame >> 32));
    return b;
}

CheatRuntime CheatRuntime::from_bytes(const std::uint8_t* b) {
    CheatRuntime r;
    CheatOptions& o = r.options;
    o.health1 = b[0];
    o.health2 = b[1];
    o.super1 = b[2];
    o.super2 = b[3];
    o.tag1 = b[4];
    o.tag2 = b[5];
    o.ko2 = b[6];
    o.ko1 = b[7];
    o.damage1 = get32(&b[8]);
    o.unlock = b[12];
    o.judge = get32(&b[16]);
    o.time = get32(&b[20]);
    o.same = b[24];
    o.timestop = b[25];
    o.ldm = b[26];
    o.cpustop = b[27];
    o.stage = get32(&b[28]);
    o.vslimit = get32(&b[32]);
    for (int i = 0; i < 3; ++i) o.dbg[i] = get32(&b[36 + 4 * i]);
    for (int i = 0; i < 3; ++i) r.dbg_owned[i] = get32(&b[48 + 4 * i]);
    r.life_prev[0] = b[60];
    r.life_prev[1] = b[61];
    r.damage1_point = static_cast<std::int32_t>(get32(&b[64]));
    r.damage1_health = std::uint16_t(b[68] | b[69] << 8);
    r.damage1_armed = b[70];
    r.cheat_frame = get32(&b[72]) | std::uint64_t(get32(&b[76])) << 32;
    return r;
}

}  // namespace tavun
