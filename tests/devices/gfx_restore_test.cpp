// The state records (with the parser's fields and the scheduler's deadlines) are the whole
// resumable state: a machine given them continues exactly like the one they were taken from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "devices/g2_dma.h"
#include "tests/devices/gfx_machine.h"
#include "tests/devices/ta_params.h"

namespace orvex::test {
namespace {

struct Machine : GfxMachine {
    holly::G2Dma g2{scheduler, intc, memory};
    Machine() { memory.map_mmio(holly::G2Dma::kBase, holly::G2Dma::kEnd, &g2); }
};

void copy_state(const Machine& a, Machine& b) {
    b.scheduler.now = a.scheduler.now;
    b.scheduler.next = a.scheduler.next;
    b.scheduler.stale = a.scheduler.stale;
    for (size_t i = 0; i < a.scheduler.events.size(); ++i)
        b.scheduler.events[i].deadline = a.scheduler.events[i].deadline;
    b.intc.state = a.intc.state;
    b.spg.state = a.spg.state;
    b.dmac.state = a.dmac.state;
    b.sysblock.state = a.sysblock.state;
    b.g2.state = a.g2.state;
    b.core.state = a.core.state;
    pvr::Ta& t = b.core.ta;
    const pvr::Ta& s = a.core.ta;
    std::copy(std::begin(s.lists), std::end(s.lists), std::begin(t.lists));
    t.blocks = s.blocks;
    t.unclassified = s.unclassified;
    t.list = s.list;
    t.stream = s.stream;
    t.state = s.state;
    t.reserved = s.reserved;
    std::memcpy(b.memory.ram.get(), a.memory.ram.get(), mem::kRamSize);
    std::memcpy(b.memory.vram.get(), a.memory.vram.get(), mem::kVramSize);
    std::memcpy(b.memory.aram.get(), a.memory.aram.get(), mem::kAramSize);
}

TEST(GfxRestore, MidStreamMidMacroblockAndPendingEndsContinue) {
    auto a = std::make_unique<Machine>();
    auto b = std::make_unique<Machine>();
    std::vector<u32> a_ends, b_ends;
    auto chain = [](Machine& m, std::vector<u32>& log) {
        auto raise = m.core.ta.on_list_end;
        m.core.ta.on_list_end = [&log, raise](u32 t) {
            log.push_back(t);
            raise(t);
        };
    };
    chain(*a, a_ends);
    chain(*b, b_ends);

    // Machine a: a stream cut inside a 64-byte vertex with five words staged, half a
    // macroblock, a render and a G2 transfer pending.
    pvr::test::Params p;
    p.polygon(0, pvr::test::kTexture | pvr::test::colour(1), false).vertex(true).vertex(true, true);
    p.end_of_list(0);
    for (size_t i = 0; i < 8 * 2; ++i) a->write(0x10000000 + 4 * (i % 8), p.words[i]);
    for (size_t i = 16; i < 16 + 5; ++i) a->write(0x10000000 + 4 * (i % 8), p.words[i]);
    a->write(pvr::Core::kTaYuvTexBase, 0x1000);
    for (u32 k = 0; k < 50; ++k) a->write(0x10800000, 0x01010101 * k);
    a->write(pvr::Core::kStartRender, 1);
    for (u32 i = 0; i < 64; ++i) a->write(0x0C010000 + 4 * i, i);
    a->write(holly::G2Dma::channel_register(0, holly::G2Dma::kStag), 0x00800000);
    a->write(holly::G2Dma::channel_register(0, holly::G2Dma::kStar), 0x0C010000);
    a->write(holly::G2Dma::channel_register(0, holly::G2Dma::kLen), 0x100);
    a->write(holly::G2Dma::channel_register(0, holly::G2Dma::kEn), 1);
    a->write(holly::G2Dma::channel_register(0, holly::G2Dma::kSt), 1);
    a->scheduler.advance_to(500);

    copy_state(*a, *b);

    for (Machine* m : {a.get(), b.get()}) {
        for (size_t i = 21; i < p.words.size(); ++i) m->write(0x10000000 + 4 * (i % 8), p.words[i]);
        for (u32 k = 50; k < 96; ++k) m->write(0x10800000, 0x01010101 * k);
        m->scheduler.advance_to(300'000);
    }
    EXPECT_EQ(a->core.ta.stream, p.words);
    EXPECT_EQ(b->core.ta.stream, a->core.ta.stream);
    EXPECT_EQ(a_ends, std::vector<u32>{0});
    EXPECT_EQ(b_ends, a_ends);
    EXPECT_EQ(b->core.ta.lists[0], a->core.ta.lists[0]);
    EXPECT_EQ(b->core.state.texture_words, 128u);
    EXPECT_EQ(std::memcmp(a->memory.vram.get(), b->memory.vram.get(), mem::kVramSize), 0);
    EXPECT_EQ(b->core.state.renders_done, 1u);
    EXPECT_EQ(b->g2.state.regs[2], 0u);  // SB_ADLEN cleared by the finish
    EXPECT_EQ(std::memcmp(&a->g2.state, &b->g2.state, sizeof a->g2.state), 0);
    EXPECT_EQ(std::memcmp(&a->core.state, &b->core.state, sizeof a->core.state), 0);
    EXPECT_EQ(a->intc.state.istnrm, b->intc.state.istnrm);
}

}  // namespace
}  // namespace orvex::test
