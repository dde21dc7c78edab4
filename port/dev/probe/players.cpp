#include <cstdio>

#include "port/dev/guest_image.h"
#include "port/dev/probe/store.h"

namespace tavun::probe {

namespace {

using u32 = std::uint32_t;

}  // namespace

bool active_player(const std::uint8_t* ram, u32 p) {
    if (!pointer_upto(p, 0xfffa00)) return false;
    const u32 facing = guest::read16(ram, p + 0x8c);
    return (facing == 0 || facing == 2) && (guest::read8(ram, p + 0x203) == 0x8c || (guest::read8(ram, p + 0xdd) & 1));
}

void active_players(std::FILE* file, const std::uint8_t* ram) {
    bool first = true;
    for (u32 i = 0; i < kObjectSlots; ++i) {
        const u32 p = guest::read32(ram, kObjectTable + 4 * i);
        if (!active_player(ram, p)) continue;
        std::fprintf(file,
                     "%s{\"object\":%u,\"char_selector\":%u,\"descriptor\":%u,\"actionID\":%u,\"previous_actionID\":%u,"
                     "\"anim_data_ptr\":%u,\"frame_word\":%u,\"cursor_3f8\":%u,\"cursor_3fc\":%u,\"sel_5f1\":%u,"
                     "\"x_raw\":%u,\"y_raw\":%u,\"facing\":%u,\"hitbox_mask_raw\":%u,\"hitbox_bytes\":\"",
                     first ? "" : ",", p, u32(guest::read8(ram, p + 0xea)), guest::read32(ram, p + 0xdc),
                     u32(guest::read16(ram, p + 0xec)), u32(guest::read16(ram, p + 0xee)), guest::read32(ram, p + 0x200),
                     u32(guest::read16(ram, p + 0x2a4)), guest::read32(ram, p + 0x3f8), guest::read32(ram, p + 0x3fc),
                     u32(guest::read8(ram, p + 0x5f1)), u32(guest::read16(ram, p)), u32(guest::read16(ram, p + 2)),
                     u32(guest::read16(ram, p + 0x8c)), u32(guest::read16(ram, p + 0x39e)));
        for (u32 k = 0; k < 70; ++k) std::fprintf(file, "%02x", guest::read8(ram, p + 0x314 + k));
        std::fputs("\"}", file);
        first = false;
    }
}

}  // namespace tavun::probe
