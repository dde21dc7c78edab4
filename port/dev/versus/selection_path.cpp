#include "port/dev/versus/selection_path.h"

#include <deque>

#include "port/dev/guest_image.h"

namespace tavun::versus {

namespace {

using std::uint32_t;

constexpr uint32_t kCharacters = 40;
constexpr uint32_t kCursorTable = 0x8c12819e;  // 10 bytes per character: up, down, left, right
constexpr uint32_t kMaxTries = 80;
constexpr std::uint16_t kMoveButton[4] = {0x0010, 0x0020, 0x0040, 0x0080};

struct Cursor {
    const std::uint8_t* ram;
    uint32_t player;

    uint32_t next(uint32_t c, uint32_t direction) const {
        return guest::read8(ram, kCursorTable + 10 * c + direction);
    }

    bool may_pick(uint32_t c) const {
        if (c >= 33) {
            const uint32_t bit = 1u << (c - 33);
            const bool unlocked = (guest::read8(ram, 0x8c18f09a) & bit) || (guest::read32(ram, 0x8c35ab40) & bit);
            if (!unlocked) return false;
        }
        for (uint32_t k = 0; k < 3; ++k) {
            if (guest::read8(ram, 0x8c27cca0 + player * 0x1f8 + k * 0x20 + 4) == c) return false;
        }
        return true;
    }

    // Where one press of `direction` leaves the cursor: it skips characters that may not be
    // picked and, when the walk comes around, steps aside one row or column. `c` when stuck.
    uint32_t move(uint32_t c, uint32_t direction) const {
        const uint32_t side = direction < 2 ? 3 : 1;  // right for up and down, down for left and right
        uint32_t a = c, anchor = c;
        for (uint32_t tries = 0; tries < kMaxTries; ++tries) {
            a = next(a, direction);
            if (a >= kCharacters) return c;
            if (a == anchor) {
                const uint32_t b = next(anchor, direction);
                if (b >= kCharacters) return c;
                a = next(b, side);
                if (a >= kCharacters) return c;
                anchor = a;
            }
            if (may_pick(a)) return a;
        }
        return c;
    }
};

}  // namespace

std::uint16_t first_move(const std::uint8_t* ram, uint32_t player, uint32_t from, uint32_t target) {
    const Cursor cursor{ram, player};
    bool visited[kCharacters] = {};
    std::uint16_t first[kCharacters] = {};
    std::deque<uint32_t> queue{from};
    visited[from] = true;
    while (!queue.empty()) {
        const uint32_t c = queue.front();
        queue.pop_front();
        for (uint32_t d = 0; d < 4; ++d) {
            const uint32_t v = cursor.move(c, d);
            if (v >= kCharacters || visited[v]) continue;
            visited[v] = true;
            first[v] = c == from ? kMoveButton[d] : first[c];
            if (v == target) return first[v];
            queue.push_back(v);
        }
    }
    return 0;
}

}  // namespace tavun::versus
