#include "runtime/sh4_intc.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace orvex::sh4 {
namespace {

constexpr u32 kBl = 1u << 28;
constexpr u32 imask(u32 level) { return level << 4; }

struct SelectCase {
    const char* what;
    std::initializer_list<Irq> pending;
    u16 ipra;
    u16 iprc;
    u32 sr;
    std::optional<Irq> expected;
    u32 intevt;
    u32 level;
};

TEST(Sh4Intc, SelectsByPriorityAgainstStatusRegister) {
    const SelectCase cases[] = {
        {"BL blocks everything", {Irq::Irl6, Irq::Tmu0}, 0xF000, 0, kBl, std::nullopt, 0, 0},
        {"BL with IMASK 0 and T", {Irq::Irl6}, 0, 0, kBl | 1, std::nullopt, 0, 0},
        {"nothing pending", {}, 0xFFFF, 0xFFFF, imask(0), std::nullopt, 0, 0},
        {"IMASK 15 blocks level 6", {Irq::Irl6}, 0, 0, imask(15), std::nullopt, 0, 0},
        {"IMASK 6 blocks level 6 and IPR 6", {Irq::Irl6, Irq::Tmu0}, 0x6000, 0, imask(6),
         std::nullopt, 0, 0},
        {"IMASK 5 admits level 6", {Irq::Irl6}, 0, 0, imask(5), Irq::Irl6, 0x320, 6},
        {"level 4 above IMASK 3", {Irq::Irl4}, 0, 0, imask(3), Irq::Irl4, 0x360, 4},
        {"level 2 blocked by IMASK 2", {Irq::Irl2}, 0, 0, imask(2), std::nullopt, 0, 0},
        {"timer with IPRA field 0 never taken", {Irq::Tmu0}, 0x0000, 0, imask(0), std::nullopt,
         0, 0},
        {"equal timer priorities go to channel 0", {Irq::Tmu1, Irq::Tmu0}, 0x5500, 0, imask(0),
         Irq::Tmu0, 0x400, 5},
        {"later source of higher priority wins", {Irq::Irl2, Irq::Tmu2}, 0x0090, 0, imask(0),
         Irq::Tmu2, 0x440, 9},
        {"tie between level 6 and timer 0", {Irq::Irl6, Irq::Tmu0}, 0x6000, 0, imask(0),
         Irq::Irl6, 0x320, 6},
        {"timer 1 above level 6", {Irq::Irl6, Irq::Tmu1}, 0x0A00, 0, imask(0), Irq::Tmu1, 0x420,
         10},
        {"highest of three", {Irq::Irl4, Irq::Tmu0, Irq::Tmu2}, 0x3070, 0, imask(0), Irq::Tmu2,
         0x440, 7},
        {"DMA end from IPRC 11-8", {Irq::Dmte2}, 0, 0x0300, imask(2), Irq::Dmte2, 0x680, 3},
        {"serial from IPRC 7-4", {Irq::ScifTxi}, 0, 0x00C0, imask(0), Irq::ScifTxi, 0x760, 12},
        {"DMA beats serial", {Irq::ScifEri, Irq::Dmae}, 0, 0x0820, imask(0), Irq::Dmae, 0x6C0, 8},
        {"other SR bits ignored", {Irq::Irl4}, 0, 0, 0x40000301 | imask(1), Irq::Irl4, 0x360, 4},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.what);
        Intc intc;
        intc.write(Intc::kIpra, c.ipra, 2);
        intc.write(Intc::kIprc, c.iprc, 2);
        for (Irq source : c.pending) intc.set_pending(source, true);
        const auto got = intc.select(c.sr);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got) continue;
        EXPECT_EQ(got->source, *c.expected);
        EXPECT_EQ(got->intevt, c.intevt);
        EXPECT_EQ(got->level, c.level);
    }
}

TEST(Sh4Intc, PendingBitsAreLevels) {
    Intc intc;
    intc.set_pending(Irq::Irl4, true);
    intc.set_pending(Irq::Irl4, true);
    EXPECT_EQ(intc.state.pending, 1u << 1);
    EXPECT_TRUE(intc.select(0).has_value());
    // Selecting does not clear anything.
    EXPECT_TRUE(intc.is_pending(Irq::Irl4));
    intc.set_pending(Irq::Irl4, false);
    EXPECT_EQ(intc.state.pending, 0u);
    EXPECT_FALSE(intc.select(0).has_value());
    // Numbers past the last source are ignored.
    intc.set_pending(static_cast<Irq>(15), true);
    EXPECT_EQ(intc.state.pending, 0u);
}

TEST(Sh4Intc, IntevtAndPriorityTables) {
    const u32 codes[kIrqCount] = {0x320, 0x360, 0x3A0, 0x400, 0x420, 0x440, 0x640, 0x660,
                                  0x680, 0x6A0, 0x6C0, 0x700, 0x720, 0x740, 0x760};
    Intc intc;
    intc.write(Intc::kIpra, 0x1234, 2);
    intc.write(Intc::kIprc, 0x0567, 2);
    const u16 levels[kIrqCount] = {6, 4, 2, 1, 2, 3, 5, 5, 5, 5, 5, 6, 6, 6, 6};
    for (u32 n = 0; n < kIrqCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Intc::intevt(static_cast<Irq>(n)), codes[n]);
        EXPECT_EQ(intc.priority(static_cast<Irq>(n)), levels[n]);
    }
    EXPECT_EQ(Intc::intevt(static_cast<Irq>(15)), 0u);
    EXPECT_EQ(intc.priority(static_cast<Irq>(15)), 0u);
}

TEST(Sh4Intc, RegisterReadAndWrite) {
    struct Case {
        u32 address;
        u32 written;
        u32 read_back;
    };
    const Case cases[] = {
        {Intc::kIcr, 0xFFFF, 0xC380},
        {Intc::kIcr, 0x1234, 0x0200},
        {Intc::kIpra, 0xFFFF, 0xFFFF},
        {Intc::kIpra, 0x12345678, 0x5678},
        {Intc::kIprb, 0xFFFF, 0xFFF0},
        {Intc::kIprc, 0xABCD, 0xABCD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Intc intc;
        intc.write(c.address, c.written, 2);
        EXPECT_EQ(intc.read(c.address, 2), c.read_back);
        EXPECT_EQ(intc.read(c.address, 4), c.read_back);  // size ignored
    }
    Intc intc;
    for (u32 a : {0xFFD00002u, 0xFFD00006u, 0xFFD0000Eu}) {
        intc.write(a, 0xFFFF, 2);
        EXPECT_EQ(intc.read(a, 2), 0u);
    }
    EXPECT_EQ(intc.state.ipra | intc.state.iprb | intc.state.iprc | intc.state.icr, 0);
}

TEST(Sh4Intc, PriorityWritesTakeEffectAtNextSelection) {
    Intc intc;
    intc.set_pending(Irq::Tmu0, true);
    EXPECT_FALSE(intc.select(0).has_value());
    intc.write(Intc::kIpra, 0x2000, 2);
    EXPECT_EQ(intc.select(imask(1))->level, 2u);
    EXPECT_FALSE(intc.select(imask(2)).has_value());
}

}  // namespace
}  // namespace orvex::sh4
