#include "port/net/codes.h"

#include <cmath>
#include <cstring>

#include "port/net/lobby.h"

namespace tavun::net {

const char kCodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

namespace {
bool in_alphabet(char c) { return c != 0 && std::strchr(kCodeAlphabet, c) != nullptr; }
}  // namespace

bool normalize_code(const std::string& typed, std::string& out) {
    std::string code;
    for (char c : typed) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == ' ' || c == '-') continue;
        if (!in_alphabet(c)) return false;
        code += c;
    }
    if (code.size() != 6) return false;
    out = code;
    return true;
}

bool is_code(const std::string& code) {
    if (code.size() != 6) return false;
    for (char c : code)
        if (!in_alphabet(c)) return false;
    return true;
}

std::string pretty_code(const std::string& code) {
    if (code.size() != 6) return code;
    return code.substr(0, 3) + "-" + code.substr(3);
}

}  // namespace tavun::net

int tavun_net_suggest_delay(double ping_ms) {
    if (!(ping_ms >= 20.0)) return 1;  // also below 0 and not a number
    // One-way time in frames of 1000/60 ms, rounded up: (ping / 2) / (1000 / 60).
    double frames = std::ceil(ping_ms * 60.0 / 2000.0);
    if (frames < 0) return 1;
    return 1 + static_cast<int>(frames < 5 ? frames : 5);
}
