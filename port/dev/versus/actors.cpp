// The game's actors as a JSON array, embedded in the boot step's readiness lines and in arcade
// frames.

#include <algorithm>

#include "port/dev/guest_image.h"
#include "port/dev/versus/driver.h"
#include "port/dev/versus/guest_records.h"

namespace tavun::versus {

using namespace records;

std::string actor_list(const u8* ram) {
    using guest::read16;
    using guest::read8;
    std::vector<std::string> entries;
    std::vector<u32> seen;
    for (u32 i = 0; i < 12; ++i) {
        const u32 p = guest::read32(ram, kObjectTable + 4 * i);
        if (p < guest::kRamBase || p > 0x8cfffca6) continue;
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
        const u32 d = guest::read32(ram, p + 0xdc);
        if ((d & 2) || !(d & 0x300) || ((d >> 4) & 3) == 3) continue;
        seen.push_back(p);
        const u32 slot = team_slot(d & 3, (d >> 4) & 3);
        const u32 active = read8(ram, p + 0x39e);
        const u32 collision = (read8(ram, p + 0x283) >> 4) & 1;
        std::vector<std::string> boxes;
        for (u32 k = 0; k < 7; ++k) {
            std::vector<std::string> bytes;
            for (u32 j = 0; j < 10; ++j) bytes.push_back(std::to_string(read8(ram, p + 0x314 + 10 * k + j)));
            const u32 flag = k < 6 ? (active >> k) & 1 : collision;
            boxes.push_back(ndjson::array({std::to_string(flag), ndjson::array(bytes)}));
        }
        const u16 frame_word = read16(ram, p + 0x2a4);
        entries.push_back(ndjson::Object()
                              .num("table", i)
                              .num("object", p)
                              .num("descriptor", d)
                              .num("side", (d & 3) + 1)
                              .num("slot", (d >> 4) & 3)
                              .num("char_id", read8(ram, p + 0xea))
                              .num("action", read16(ram, p + 0xec))
                              .num("facing", read16(ram, p + 0x8c))
                              .num("state_timer", read16(ram, p + 0x29c))
                              .num("anim_frame", frame_word & 0xfff)
                              .num("anim_play", frame_word >> 8)
                              .num("signal_f2", read8(ram, p + 0xf2))
                              .num("signal_f6", read8(ram, p + 0xf6))
                              .num("action_category", read8(ram, p + 0x204))
                              .sint("x", guest::read_i16(ram, p))
                              .sint("y", guest::read_i16(ram, p + 2))
                              .num("health", read16(ram, slot + 0x08))
                              .num("stun", read16(ram, slot + 0x0c))
                              .num("guard", read16(ram, slot + 0x0e))
                              .num("active_mask", active)
                              .num("contact", read8(ram, p + 0x2b0))
                              .num("collision_active", collision)
                              .raw("hitboxes", ndjson::array(boxes))
                              .str());
    }
    return ndjson::array(entries);
}

}  // namespace tavun::versus
