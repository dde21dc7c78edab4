#pragma once

// An ARM program assembled at build time: its flat image (loaded at address 0) and the addresses
// of its labels.

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

namespace arm7_programs {

struct ArmLabel {
    const char* name;
    unsigned address;
};

struct ArmProgram {
    const char* name;
    const unsigned char* image;
    std::size_t size;
    const ArmLabel* labels;
    std::size_t label_count;

    unsigned label(const char* wanted) const {
        for (std::size_t i = 0; i < label_count; ++i)
            if (std::strcmp(labels[i].name, wanted) == 0) return labels[i].address;
        throw std::out_of_range(std::string("no label ") + wanted + " in " + name);
    }
};

}  // namespace arm7_programs
