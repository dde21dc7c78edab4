#include "port/cart/board_io.h"

#include <gtest/gtest.h>

namespace {

using tavun::AwBoard;
using u64 = std::uint64_t;

class Board : public ::testing::Test {
protected:
    Board() {
        board.flags = [this] { return held; };
        board.clock = [this] { return now; };
    }
    std::uint32_t coins() { return board.read(0x00600280, 4); }

    AwBoard board;
    std::uint8_t held = 0;
    u64 now = 0;
};

TEST_F(Board, HeldCoinIsOnePulseLimitedInGuestTime) {
    now = 1000;
    held = 1;
    EXPECT_EQ(coins(), 0x0Eu);
    now = 1000 + AwBoard::kPulseCycles - 1;
    EXPECT_EQ(coins(), 0x0Eu);
    now = 1000 + AwBoard::kPulseCycles;
    EXPECT_EQ(coins(), 0x0Fu);
    now += 1000000000;
    EXPECT_EQ(coins(), 0x0Fu);
    EXPECT_EQ(board.coin_pulses, 1u);

    held = 0;
    EXPECT_EQ(coins(), 0x0Fu);
    held = 1;
    EXPECT_EQ(coins(), 0x0Eu);
    EXPECT_EQ(board.coin_pulses, 2u);
    EXPECT_EQ(board.coin_reads, 6u);
}

TEST_F(Board, InputsHaveTheirOwnStamps) {
    held = 0x03;
    EXPECT_EQ(coins(), 0x0Cu);
    now = 15000000;
    held = 0x07;
    EXPECT_EQ(coins(), 0x08u);
    now = 25000000;  // input 0 and 1 expired, input 2 still within its pulse
    EXPECT_EQ(coins(), 0x0Bu);
    EXPECT_EQ(board.state.held_since[2], 15000000u);
}

TEST_F(Board, PressAtTimeZeroIsStampedOne) {
    held = 1;
    EXPECT_EQ(coins(), 0x0Eu);
    EXPECT_EQ(board.state.held_since[0], 1u);
    now = 10;
    EXPECT_EQ(coins(), 0x0Eu);
    EXPECT_EQ(board.coin_pulses, 1u);
}

TEST_F(Board, MissingCallablesAndThePendingZero) {
    AwBoard bare;
    EXPECT_EQ(bare.read(0x00600280, 1), 0x0Fu);
    bare.flags = [] { return std::uint8_t{1}; };
    EXPECT_EQ(bare.read(0x00600280, 1), 0x0Eu);  // without a clock a press shows on its first read only
    EXPECT_EQ(bare.read(0x00600280, 1), 0x0Fu);
    bare.state.pending_zero = 1;
    EXPECT_EQ(bare.read(0x00600280, 1), 0x00u);
    EXPECT_EQ(bare.state.pending_zero, 0);
}

TEST_F(Board, OtherRegisters) {
    board.write(0x00600284, 0xA5, 1);
    EXPECT_EQ(board.read(0x00600284, 1), 0xA0u);
    board.write(0x0060028C, 0x1A5, 4);
    EXPECT_EQ(board.read(0x0060028C, 1), 0xA5u);
    board.write(0x00600288, 0x77, 4);
    EXPECT_EQ(board.read(0x00600288, 4), 0u);
    EXPECT_EQ(board.unhandled_writes, 0u);
    board.write(0x00600280, 1, 4);
    board.write(0x00600300, 1, 4);
    EXPECT_EQ(board.unhandled_writes, 2u);
    EXPECT_EQ(board.read(0x00600290, 4), 0xFFu);
    EXPECT_EQ(board.read(0x00600A84, 1), 0xA0u);  // decoded on the low 11 bits
    EXPECT_EQ(board.unhandled_reads, 1u);
}

}  // namespace
