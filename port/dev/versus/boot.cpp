// The scripted boot: coin up, join both players, steer each selection cursor to the requested
// characters, enter the fighting order and leader, verify what the game recorded, and declare the
// match ready once both requested first fighters stand neutral.

#include <cstdlib>
#include <cstring>

#include "port/dev/guest_image.h"
#include "port/dev/versus/driver.h"
#include "port/dev/versus/selection_path.h"
#include "port/dev/versus/guest_records.h"
#include "runtime/machine/system.h"

namespace tavun::versus {

using namespace records;

namespace {

using guest::read16;
using guest::read32;
using guest::read8;

constexpr u32 kTaskLists = 0x8c18f444;
constexpr u32 kSelectionTask = 0x8c067c98;
constexpr u32 kOrderTask = 0x8c06d89c;
constexpr u32 kOrderDisplayTask = 0x8c06d068;

constexpr u16 kCoin = 0x0800, kStart = 0x0008, kLp = 0x0004, kBlowback = 0x0001;
constexpr u16 kOrderButton[3] = {0x0004, 0x0400, 0x0002};  // lp, lk, hp for slots 0, 1, 2

constexpr u64 kPressFrames = 8;
constexpr u64 kPressPeriod = 24;
constexpr u64 kOrderSettle = 90;
constexpr u32 kStableFrames = 180;

struct Tasks {
    u32 offset[2] = {};  // main-RAM offset of each player's task data, 0 when none
};

// Walks the 16 task lists for tasks running `callback`; the player is the first data byte (or
// word, for the selection task).
Tasks scan(const u8* ram, u32 callback, bool player_word) {
    Tasks found;
    for (u32 i = 0; i < 16; ++i) {
        u32 t = read32(ram, kTaskLists + 8 * i);
        for (u32 visited = 0; u32(t - guest::kRamBase) < 0xffffcd && visited < 256; ++visited) {
            const u32 data = read32(ram, t + 0x10);
            if (read32(ram, t + 8) == callback && data >= guest::kRamBase && data <= 0x8cffffe4) {
                const u32 player = player_word ? read32(ram, data) : read8(ram, data);
                if (player <= 1) found.offset[player] = data - guest::kRamBase;
            }
            const u32 next = read32(ram, t + 0x14);
            if (next == t) break;
            t = next;
        }
    }
    return found;
}

struct Boot {
    Driver& d;
    orvex::System& machine;
    const u8* ram;
    const u32* fighter;
    Tasks selection, order;

    void press(u32 p, u16 bits) { d.script_word[p] = u16(~bits); }

    void start_press(u32 p, u16 bits) {
        d.pulse[p] = {d.frame, bits};
        press(p, bits);
        d.log(ndjson::Object("input").num("frame", d.frame).num("player", p + 1).num("held", bits));
    }

    bool settled(u32 p) const {
        return order.offset[p] && d.frame - d.order_transition_frame[p] >= kOrderSettle;
    }

    void order_transition(u32 p) {
        const u32 o = order.offset[p];
        if (!o) return;
        const u32 count = read8(ram, guest::kRamBase + o + 1);
        if (o == d.last_order_task[p] && count == d.last_order_count[p]) return;
        d.last_order_task[p] = o;
        d.last_order_count[p] = count;
        d.order_transition_frame[p] = d.frame;
        d.pulse[p] = {};
        if (count == 3) {
            for (u32 k = 0; k < 3; ++k) {
                d.selected_chars[p][k] = read8(ram, team_slot(p, k) + 4);
                d.selected_order[p][k] = read8(ram, kPlayerRecord + p * kSide + 0x28 + k);
                d.slot_flags[p][k] = read8(ram, team_slot(p, k) + 0x10);
            }
        }
        d.log(ndjson::Object("order_transition").num("frame", d.frame).num("player", p + 1).num("count", count));
    }

    void verify_order(u32 p) {
        if (d.free || d.last_order_count[p] != 3 || d.order_verified[p]) return;
        if (d.frame - d.order_transition_frame[p] < kOrderSettle) return;
        bool match = true;
        for (u32 k = 0; k < 3; ++k) {
            const bool leader = (d.slot_flags[p][k] & 0x80) != 0;
            match = match && d.selected_chars[p][k] == d.chars[p][k] && d.selected_order[p][k] == d.order[p][k] &&
                    leader == (k == d.leader[p]);
        }
        if (match) {
            d.order_verified[p] = true;
            return;
        }
        for (u32 k = 0; k < 3; ++k) {
            d.log(ndjson::Object("order_mismatch")
                      .num("player", p + 1)
                      .num("slot", k)
                      .num("char_id", d.selected_chars[p][k])
                      .num("order", d.selected_order[p][k])
                      .num("assignment", d.slot_flags[p][k])
                      .num("expected_char", d.chars[p][k])
                      .num("expected_order", d.order[p][k])
                      .flag("expected_leader", k == d.leader[p]));
        }
        d.fail("selected team/order/leader differs from requested scenario");
    }

    void select(u32 p) {
        d.selection_reached = true;
        if (d.free) return;
        const u32 s = guest::kRamBase + selection.offset[p];
        const u32 picks = read16(ram, s + 6);
        if (picks >= 4) return d.fail("invalid selection count");
        for (u32 k = 0; k < picks; ++k) {
            if (d.chars[p][k] != read8(ram, team_slot(p, k) + 4))
                return d.fail("character selection differs from requested team");
        }
        if (picks == 3) return;
        const u32 cursor = read16(ram, s + 4);
        const u32 target = d.chars[p][picks];
        if (cursor == target) return start_press(p, kLp);
        const u16 move = cursor <= 39 ? first_move(ram, p, cursor, target) : 0;
        if (!move) return d.fail("requested character has no available selection path");
        start_press(p, move);
    }

    void enter_order(u32 p) {
        if (!settled(p)) return;
        const u32 picks = read8(ram, guest::kRamBase + order.offset[p] + 1);
        if (picks >= 3) return;
        const u32 slot = d.order[p][picks];
        start_press(p, u16(kOrderButton[slot] | (slot == d.leader[p] ? kBlowback : 0)));
    }

    void join(u32 p) {
        if (d.frame == 600) start_press(p, kCoin);
        else if (d.frame >= 660 && (d.frame - 660) % 90 == 24 * p) start_press(p, kStart);
    }

    void choose_press(u32 p) {
        Pulse& pulse = d.pulse[p];
        if (pulse.held && d.frame < pulse.start + kPressFrames) return press(p, u16(pulse.held));
        if (pulse.held && d.frame < pulse.start + kPressPeriod) return;
        pulse = {};
        if (selection.offset[p] && read32(ram, kSelectionPhase) == 17) return select(p);
        if (order.offset[p] && read8(ram, kOrderPhase) == 4 && !d.free) return enter_order(p);
        const bool human = read8(ram, kPlayerRecord + p * kSide + 0x0a) == 1;
        if (!d.selection_reached || (!d.free && !human)) join(p);
    }

    bool neutral() const {
        if (!fighter[0] || !fighter[1]) return false;
        if (d.free) return d.selection_reached && (read32(ram, kScene) & 0xffff) == 0x0303;
        for (u32 s = 0; s < 2; ++s) {
            const u32 a = guest::kRamBase + fighter[s];
            if (!d.order_verified[s] || read8(ram, kPlayerRecord + s * kSide + 0x0a) != 1) return false;
            if (read8(ram, a + 0xea) != d.chars[s][d.order[s][0]] || read16(ram, a + 0xec) != 0) return false;
        }
        return true;
    }

    void readiness_line(bool held) {
        std::vector<std::string> players;
        for (u32 s = 0; s < 2; ++s) {
            const u32 a = fighter[s] ? guest::kRamBase + fighter[s] : 0;
            players.push_back(ndjson::Object()
                                  .num("player", s + 1)
                                  .flag("order_verified", d.order_verified[s])
                                  .num("point", read8(ram, point_of(s)))
                                  .num("human", read8(ram, kPlayerRecord + s * kSide + 0x0a))
                                  .num("expected_char", d.chars[s][d.order[s][0]])
                                  .num("selected_object", a)
                                  .num("selected_char", a ? read8(ram, a + 0xea) : 255)
                                  .num("selected_action", a ? read16(ram, a + 0xec) : 65535)
                                  .str());
        }
        d.log(ndjson::Object("readiness")
                  .num("frame", d.frame)
                  .num("stable", d.stable)
                  .flag("neutral", held)
                  .raw("players", ndjson::array(players))
                  .raw("actors", actor_list(ram)));
        d.flush();
    }

    void state_lines() {
        const Tasks display = scan(ram, kOrderDisplayTask, false);
        for (u32 p = 0; p < 2; ++p) {
            const u32 o = order.offset[p];
            if (!o) continue;
            const u32 input = p == 0 ? 0x8c21408e : 0x8c214b74;
            d.log(ndjson::Object("order_state")
                      .num("frame", d.frame)
                      .num("player", p + 1)
                      .num("count", read8(ram, guest::kRamBase + o + 1))
                      .num("used", read8(ram, guest::kRamBase + o + 2))
                      .num("visual_phase", display.offset[p] ? read8(ram, guest::kRamBase + display.offset[p] + 1) : 255)
                      .num("held", read16(ram, input))
                      .num("pressed", read16(ram, input + 2)));
        }
        d.log(ndjson::Object("boot")
                  .num("frame", d.frame)
                  .num("scene", read32(ram, kScene) & 0xffff)
                  .num("select_phase", read32(ram, kSelectionPhase))
                  .num("order_phase", read8(ram, kOrderPhase))
                  .raw("cursor_data", ndjson::numbers({selection.offset[0], selection.offset[1]}))
                  .raw("team_size", ndjson::numbers({read8(ram, kPlayerRecord + 5), read8(ram, kPlayerRecord + kSide + 5)}))
                  .raw("order_data", ndjson::numbers({order.offset[0], order.offset[1]})));
        d.flush();
    }

    void run() {
        if (d.frame >= d.boot_timeout && !d.free) d.fail("boot timeout before requested versus became ready");
        selection = scan(ram, kSelectionTask, true);
        order = scan(ram, kOrderTask, false);
        for (u32 p = 0; p < 2; ++p) {
            order_transition(p);
            verify_order(p);
            choose_press(p);
        }
        const bool held = neutral();
        d.stable = held ? d.stable + 1 : 0;
        const char* trace = std::getenv("TAVUN_VERSUS_READINESS_TRACE");
        if (trace && std::strcmp(trace, "1") == 0 && (d.frame % 60 == 0 || d.frame >= d.boot_timeout))
            readiness_line(held);
        if (d.stable >= (d.free ? 1 : kStableFrames)) {
            d.ready = true;
            d.ready_frame = d.frame;
            d.script_word[0] = d.script_word[1] = 0xffff;
            d.log(ndjson::Object("ready").num("frame", d.frame));
            std::printf("versus: requested match ready at guest frame %llu\n", (unsigned long long)d.frame);
        }
        if (d.frame % 60 == 0) state_lines();
        if (!d.ready) boot_controls(d, machine);
    }
};

}  // namespace

void boot_step(Driver& d, orvex::System& machine, const u32 fighter[2]) {
    Boot{d, machine, machine.memory.ram.get(), fighter, {}, {}}.run();
}

}  // namespace tavun::versus
