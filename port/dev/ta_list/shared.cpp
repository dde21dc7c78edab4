#include "port/dev/ta_list/shared.h"

#include <cstring>

#include "runtime/machine/system.h"

namespace tavun::ta_list {

bool Counter::allow(std::FILE* file, const char* source) {
    if (count > kEventsPerKind) return false;
    if (count++ < kEventsPerKind) return true;
    std::fprintf(file, "{\"kind\":\"truncated\",\"source\":\"%s\"}\n", source);
    return false;
}

bool in_window(orvex::System& machine, const Settings& settings) {
    const u64 frame = machine.spg.frames();
    return frame >= settings.first && frame <= settings.last;
}

bool readable(u32 address) {
    return address < 0xe0000000u && ((address >> 26) & 7) == 3 && (address & 0xffffff) <= 0xfffffc;
}

u32 word(const orvex::u8* ram, u32 address) {
    if (!readable(address)) return 0;
    u32 value;
    std::memcpy(&value, ram + (address & 0xffffff), 4);
    return value;
}

bool guest_pointer(u32 address) { return address >= 0x8c000000u && address <= 0x8cfffff8u && address % 4 == 0; }

bool block_readable(u32 address) {
    return address < 0xe0000000u && ((address >> 26) & 7) == 3 && (address & 0xffffff) <= 0xffffc0;
}

void print_values(std::FILE* file, const u32* values, int count) {
    for (int i = 0; i < count; ++i) std::fprintf(file, "%s%u", i ? "," : "", values[i]);
}

void print_block(std::FILE* file, const orvex::u8* ram, u32 address) {
    u32 words[16];
    for (u32 i = 0; i < 16; ++i) words[i] = word(ram, address + 4 * i);
    print_values(file, words, 16);
}

}  // namespace tavun::ta_list
