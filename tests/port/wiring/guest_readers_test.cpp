// Guest-state readers on a 16 MiB main RAM image: the match signature, teams and names, and the
// auto-join steps that bring both players to the character selection.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "port/wiring/guest_readers.h"
#include "port/wiring/scripted_presses.h"

namespace {

struct Ram {
    std::unique_ptr<std::uint8_t[]> bytes{new std::uint8_t[16u << 20]()};
    const std::uint8_t* get() const { return bytes.get(); }
    void w8(std::uint32_t a, std::uint8_t v) { bytes[a - 0x8c000000u] = v; }
    void w16(std::uint32_t a, std::uint16_t v) { std::memcpy(&bytes[a - 0x8c000000u], &v, 2); }
    void w32(std::uint32_t a, std::uint32_t v) { std::memcpy(&bytes[a - 0x8c000000u], &v, 4); }

    // A selection task for a player in task list `list`, chained after `after` when given.
    void select_task(std::uint32_t task, std::uint32_t player, std::uint32_t list, std::uint16_t chosen = 0) {
        const std::uint32_t data = task + 0x100;
        w32(0x8c18f444 + 8 * list, task);
        w32(task + 0x08, 0x8c067c98);
        w32(task + 0x10, data);
        w32(task + 0x14, task);  // the list ends at itself
        w32(data, player);
        w16(data + 6, chosen);
    }
};

TEST(GuestReaders, SignatureTeamsAndNames) {
    Ram ram;
    ram.w32(0x8c27cb64, 0xABCD0303);
    ram.w8(0x8c27cbae, 1);
    ram.w8(0x8c27cda6, 0x12);
    ram.w16(0x8c369660, 20);
    ram.w16(0x8c369662, 3);
    EXPECT_EQ(tavun_scene_word(ram.get()), 0xABCD0303u);
    EXPECT_EQ(tavun_match_signature(ram.get()), 0x3F210303u);

    ram.w8(0x8c27cca4 + 0x1f8 + 2 * 0x20, 39);
    ram.w8(0x8c27cca4 + 0x20, 7);
    std::uint32_t ids[3];
    tavun_team_ids(ram.get(), 1, ids);
    EXPECT_EQ(ids[2], 39u);
    tavun_team_ids(ram.get(), 0, ids);
    EXPECT_EQ(ids[1], 7u);
    EXPECT_NE(tavun_char_name(39), nullptr);
    EXPECT_EQ(tavun_char_name(40), nullptr);
}

struct JoinRun {
    Ram ram;
    std::uint16_t presses[2];
    char message[160];

    JoinRun() { tavun_autojoin_reset_for_tests(); }
    bool step(std::uint64_t frame) { return tavun_autojoin_step(ram.get(), frame, presses, message, sizeof message); }
};

TEST(AutoJoin, BothPlayersReadyFromTheStart) {
    JoinRun j;
    j.ram.w8(0x8c27cbae, 1);
    j.ram.w8(0x8c27cda6, 1);
    j.ram.w32(0x8c18f184, 17);
    j.ram.select_task(0x8c200000, 0, 2);
    j.ram.select_task(0x8c210000, 1, 5);
    for (std::uint64_t f : {0, 1, 700}) {
        EXPECT_TRUE(j.step(f)) << f;
        EXPECT_EQ(j.presses[0], 0xFFFF);
        EXPECT_EQ(j.presses[1], 0xFFFF);
    }
}

TEST(AutoJoin, CoinsGoToTheOtherSlotWhenTheyDoNotCount) {
    JoinRun j;
    const std::uint16_t coin = std::uint16_t(~tavun::ButtonScript::bit_for("coin"));
    for (std::uint64_t f = 0; f < 600; ++f) {
        EXPECT_FALSE(j.step(f));
        ASSERT_EQ(j.presses[0] & j.presses[1], 0xFFFF) << "nothing before frame 600";
    }
    EXPECT_FALSE(j.step(600));
    EXPECT_EQ(j.presses[0], coin);
    EXPECT_EQ(j.presses[1], 0xFFFF);
    EXPECT_EQ(std::string(j.message), "moneda 1 por la ranura 1 (creditos 0, faltan 2)");
    std::uint64_t f = 601;
    for (; f < 660; ++f) {
        j.step(f);
        EXPECT_EQ(j.presses[0], f < 608 ? coin : 0xFFFF) << f;
    }
    EXPECT_FALSE(j.step(660));  // the coin did not count: the next one uses slot 2
    EXPECT_EQ(j.presses[1], coin);
    EXPECT_EQ(j.presses[0], 0xFFFF);
}

TEST(AutoJoin, StartWithoutAnswerBringsACoin) {
    JoinRun j;
    j.ram.w16(0x8c369660, 2);  // enough coins for both players
    const std::uint16_t start = std::uint16_t(~tavun::ButtonScript::bit_for("start"));
    int starts = 0;
    std::string coin_line;
    std::uint16_t before = 0xFFFF;
    for (std::uint64_t f = 600; f < 1200 && coin_line.empty(); ++f) {
        j.step(f);
        if (j.presses[0] == start && j.presses[1] == start && before != start) ++starts;
        before = j.presses[0];
        if (std::string(j.message).starts_with("AVISO START sin respuesta")) coin_line = j.message;
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(coin_line, "AVISO START sin respuesta con 2 creditos: se mete una moneda");
}

TEST(AutoJoin, APlayerOneTaskAloneNeverJoins) {
    JoinRun j;
    j.ram.w8(0x8c27cbae, 1);
    j.ram.w8(0x8c27cda6, 1);
    j.ram.w32(0x8c18f184, 17);
    j.ram.select_task(0x8c200000, 0, 0);
    for (std::uint64_t f = 0; f < 2000; ++f) ASSERT_FALSE(j.step(f)) << f;
}

TEST(AutoJoin, LoopingAndStrayTaskListsEndTheWalk) {
    JoinRun j;
    j.ram.w32(0x8c18f444, 0x8c300000);  // two tasks pointing at each other
    j.ram.w32(0x8c300014, 0x8c300040);
    j.ram.w32(0x8c300054, 0x8c300000);
    j.ram.w32(0x8c18f444 + 8, 0x0c000000);    // outside main RAM
    j.ram.w32(0x8c18f444 + 16, 0x8cfffff0);  // too close to the end for a task record
    EXPECT_FALSE(j.step(0));
}

}  // namespace
