// The scripted boot on a scripted fake game: press timing, the selection path search over a
// cursor table with locked characters, order entry and the verification of what the game chose.

#include <gtest/gtest.h>

#include "port/dev/versus/selection_path.h"
#include "tests/port/dev/versus_rig.h"

namespace {

using orvex::u16;
using orvex::u32;
using orvex::u64;

constexpr u32 kCursorTable = 0x8c12819e;
constexpr u32 kSelectionData = 0x8c200100;
constexpr u32 kOrderData = 0x8c200200;

// 40 characters in 5 rows of 8, each move wrapping around its row or column.
void place_cursor_grid(VersusRig& rig) {
    for (u32 c = 0; c < 40; ++c) {
        const u32 row = c / 8, col = c % 8;
        const u32 moves[4] = {((row + 4) % 5) * 8 + col, ((row + 1) % 5) * 8 + col, row * 8 + (col + 7) % 8,
                              row * 8 + (col + 1) % 8};
        for (u32 d = 0; d < 4; ++d) rig.put8(kCursorTable + 10 * c + d, orvex::u8(moves[d]));
    }
    for (u32 k = 0; k < 3; ++k) rig.put8(VersusRig::kTeamSlots + k * 0x20 + 4, 39);  // nothing picked yet
}

// One task in list `list` running `callback` with its data.
void place_task(VersusRig& rig, u32 list, u32 task, u32 callback, u32 data) {
    rig.put32(0x8c18f444 + 8 * list, task);
    rig.put32(task + 8, callback);
    rig.put32(task + 0x10, data);
    rig.put32(task + 0x14, task);
}

TEST(VersusSelectionPath, FirstMoveOfAShortestPath) {
    struct Case {
        const char* what;
        u32 from, target;
        u32 unlock8, unlock32;  // the two unlock words
        u32 picked;             // a character already in the player's team (39: none)
        u16 move;
    };
    const Case cases[] = {
        {"neighbour to the right", 0, 1, 0, 0, 39, 0x0080},
        {"row below", 0, 8, 0, 0, 39, 0x0020},
        {"around the row", 0, 7, 0, 0, 39, 0x0040},
        {"around the column", 0, 32, 0, 0, 39, 0x0010},
        {"skips locked characters", 32, 34, 0x02, 0, 39, 0x0040},
        {"unlocked by the second word", 32, 35, 0, 0x04, 39, 0x0040},
        {"a locked target is never reached", 32, 34, 0, 0, 39, 0},
        {"a row of locked characters wraps onto the next row", 32, 1, 0, 0, 39, 0x0080},
        {"a character already picked is no stop", 0, 2, 0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        VersusRig rig;
        place_cursor_grid(rig);
        rig.put8(0x8c18f09a, orvex::u8(c.unlock8));
        rig.put32(0x8c35ab40, c.unlock32);
        rig.put8(VersusRig::kTeamSlots + 4, orvex::u8(c.picked));
        EXPECT_EQ(tavun::versus::first_move(rig.machine.memory.ram.get(), 0, c.from, c.target), c.move) << c.what;
    }
}

// The pad words of both players over a range of frames.
std::vector<std::pair<u16, u16>> pads(VersusRig& rig, u64 first, u64 last) {
    std::vector<std::pair<u16, u16>> words;
    for (u64 f = first; f <= last; ++f) {
        rig.tick(f);
        words.emplace_back(rig.pad.buttons, tavun_versus_p2());
    }
    return words;
}

TEST(VersusBoot, CoinAtSixHundredThenStartEveryNinetyFrames) {
    VersusRig rig;
    rig.start("");
    const auto words = pads(rig, 590, 780);
    auto at = [&](u64 f) { return words[f - 590]; };
    struct Case {
        u64 frame;
        u16 p1, p2;
    };
    const Case cases[] = {
        {599, 0xffff, 0xffff}, {600, 0xf7ff, 0xf7ff}, {607, 0xf7ff, 0xf7ff}, {608, 0xffff, 0xffff},
        {659, 0xffff, 0xffff}, {660, 0xfff7, 0xffff}, {667, 0xfff7, 0xffff}, {668, 0xffff, 0xffff},
        {684, 0xffff, 0xfff7}, {691, 0xffff, 0xfff7}, {692, 0xffff, 0xffff}, {750, 0xfff7, 0xffff},
        {774, 0xffff, 0xfff7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.frame).first, c.p1) << c.frame;
        EXPECT_EQ(at(c.frame).second, c.p2) << c.frame;
    }
    const auto lines = rig.events();
    EXPECT_NE(std::find(lines.begin(), lines.end(), R"({"kind":"input","frame":600,"player":2,"held":2048})"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), R"({"kind":"input","frame":684,"player":2,"held":8})"), lines.end());
}

TEST(VersusBoot, SelectionPressesEightFramesAndWaitsSixteen) {
    VersusRig rig;
    place_cursor_grid(rig);
    place_task(rig, 0, 0x8c200000, 0x8c067c98, kSelectionData);
    rig.put32(0x8c18f184, 17);
    rig.put16(kSelectionData + 4, 1);  // the cursor is on player 1's first character
    rig.start("");
    const auto words = pads(rig, 1000, 1024);
    for (u64 f = 1000; f <= 1024; ++f) {
        const bool pressed = f < 1008 || f == 1024;
        EXPECT_EQ(words[f - 1000].first, pressed ? 0xfffb : 0xffff) << f;
    }
    const auto lines = rig.events();
    EXPECT_EQ(lines[1], R"({"kind":"input","frame":1000,"player":1,"held":4})");
    rig.put16(kSelectionData + 4, 0);  // the cursor moved away from character 1 before the next press
    rig.tick(1048);
    EXPECT_EQ(rig.pad.buttons, 0xff7f) << "right, towards character 1";
}

TEST(VersusBoot, SelectionFailures) {
    struct Case {
        const char* what;
        u16 picks;
        u32 first_pick;
        const char* message;
    };
    const Case cases[] = {
        {"four picks", 4, 1, "invalid selection count"},
        {"a wrong first pick", 1, 7, "character selection differs from requested team"},
    };
    for (const Case& c : cases) {
        VersusRig rig;
        place_cursor_grid(rig);
        place_task(rig, 0, 0x8c200000, 0x8c067c98, kSelectionData);
        rig.put32(0x8c18f184, 17);
        rig.put16(kSelectionData + 6, c.picks);
        rig.put8(VersusRig::kTeamSlots + 4, orvex::u8(c.first_pick));
        rig.start("");
        testing::internal::CaptureStderr();
        EXPECT_TRUE(rig.tick(800)) << c.what;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(tavun_versus_error(), c.message) << c.what;
    }
}

TEST(VersusBoot, OrderEntryWaitsForTheScreenToSettle) {
    VersusRig rig;
    place_task(rig, 0, 0x8c200000, 0x8c06d89c, kOrderData);
    rig.put8(0x8c18f1fe, 4);
    rig.start("");  // player 1: order 0 1 2, leader slot 0
    const auto words = pads(rig, 2000, 2090);
    EXPECT_EQ(words[89].first, 0xffff) << "settling";
    EXPECT_EQ(words[90].first, 0xfffa) << "lp for slot 0, with blowback for the leader";
    rig.put8(kOrderData + 1, 1);  // one pick made: the wait starts again
    EXPECT_EQ(pads(rig, 2114, 2204).back().first, 0xfbff) << "lk for slot 1 after 90 more frames";
}

TEST(VersusBoot, AChosenOrderThatDiffersFailsWithThreeMismatchLines) {
    VersusRig rig;
    place_task(rig, 0, 0x8c200000, 0x8c06d89c, kOrderData);
    rig.put8(kOrderData + 1, 3);
    for (u32 k = 0; k < 3; ++k) {
        rig.put8(VersusRig::kTeamSlots + k * 0x20 + 4, orvex::u8(k + 1));
        rig.put8(VersusRig::kPlayerRecord + 0x28 + k, orvex::u8(k));
    }
    rig.put8(VersusRig::kTeamSlots + 0x20 + 0x10, 0x80);  // the game made slot 1 the leader
    rig.start("");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(rig.tick(3000));
    EXPECT_FALSE(rig.tick(3089));
    EXPECT_TRUE(rig.tick(3090));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(tavun_versus_error(), "selected team/order/leader differs from requested scenario");
    std::vector<std::string> lines;
    for (const auto& line : rig.events())
        if (line.find("order_transition") != std::string::npos || line.find("order_mismatch") != std::string::npos)
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"kind":"order_transition","frame":3000,"player":1,"count":3})");
    EXPECT_EQ(lines[1], R"({"kind":"order_mismatch","player":1,"slot":0,"char_id":1,"order":0,"assignment":0,"expected_char":1,"expected_order":0,"expected_leader":true})");
    EXPECT_EQ(lines[2], R"({"kind":"order_mismatch","player":1,"slot":1,"char_id":2,"order":1,"assignment":128,"expected_char":2,"expected_order":1,"expected_leader":false})");
}

TEST(VersusBoot, MatchingOrderAndNeutralFightersBecomeReadyAfter180Frames) {
    VersusRig rig;
    for (u32 p = 0; p < 2; ++p) {
        const u32 data = kOrderData + 0x10 * p;
        place_task(rig, p, 0x8c200000 + 0x40 * p, 0x8c06d89c, data);
        rig.put8(data, orvex::u8(p));
        rig.put8(data + 1, 3);
        for (u32 k = 0; k < 3; ++k) {
            rig.put8(VersusRig::kTeamSlots + p * VersusRig::kSide + k * 0x20 + 4, orvex::u8(1 + 3 * p + k));
            rig.put8(VersusRig::kPlayerRecord + p * VersusRig::kSide + 0x28 + k, orvex::u8(k));
        }
        rig.put8(VersusRig::kTeamSlots + p * VersusRig::kSide + 0x10, 0x80);
        rig.put8(VersusRig::kPlayerRecord + p * VersusRig::kSide + 0x0a, 1);
    }
    rig.place_fighter(0, 1);
    rig.place_fighter(1, 4);
    rig.start("limits 5 12000 0\n");
    testing::internal::CaptureStdout();
    for (u64 f = 100; f < 369; ++f) rig.tick(f);
    EXPECT_FALSE(tavun_versus_ready()) << "verified at 190, stable from then on";
    rig.tick(369);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "versus: requested match ready at guest frame 369\n");
    EXPECT_EQ(tavun_versus_origin(), 369u);
}

}  // namespace
