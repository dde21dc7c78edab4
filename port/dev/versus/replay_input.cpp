#include "port/dev/versus/replay_input.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace tavun::versus {

namespace {

[[noreturn]] void reject(const char* message) { throw std::runtime_error(message); }

std::uint32_t field_value(const std::string& field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    if (i == field.size() || !std::isdigit(static_cast<unsigned char>(field[i])))
        reject("arcade replay: non-numeric input row");
    std::size_t end = i;
    std::uint64_t value = 0;
    while (end < field.size() && std::isdigit(static_cast<unsigned char>(field[end]))) {
        value = value * 10 + std::uint64_t(field[end] - '0');
        if (value > 0xffffffffu) reject("arcade replay: non-numeric input row");
        ++end;
    }
    if (end != field.size()) reject("arcade replay: malformed input value");
    return std::uint32_t(value);
}

}  // namespace

std::vector<ReplayInput> parse_replay_inputs(const std::string& text) {
    std::vector<ReplayInput> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        if (fields.size() < 9) reject("arcade replay: malformed input row");
        std::uint32_t v[9];
        for (int i = 0; i < 9; ++i) v[i] = field_value(fields[i]);
        bool fits = fields.size() == 9 && v[0] == rows.size() && v[1] <= 65535 && v[8] <= 65535;
        for (int i = 2; i < 8; ++i) fits = fits && v[i] <= 255;
        if (!fits) reject("arcade replay: malformed/non-contiguous input log");
        ReplayInput row;
        row.p1 = std::uint16_t(v[1]);
        for (int i = 0; i < 6; ++i) row.analog[i] = std::uint8_t(v[2 + i]);
        row.p2 = std::uint16_t(v[8]);
        rows.push_back(row);
    }
    if (rows.empty()) reject("arcade replay: no input frames");
    return rows;
}

}  // namespace tavun::versus
