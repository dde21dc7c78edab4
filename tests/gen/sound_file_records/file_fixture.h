#pragma once

// The fixture of the sound-file tests: the cartridge file layer stubbed with one file whose
// position the seek and position stubs keep, buffers whose operations are stubs that note
// their region pairs, and pools A (records 0-3) and B (records 16-31).

#include <string>
#include <vector>

#include "gen/records/sound_file.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {

namespace sf = sound::file;

class SoundFileTest : public SoundTest {
protected:
    static constexpr u32 kLayerStart = 0x8c03ceda, kLayerStop = 0x8c03cf2a,
                         kRegister = 0x8c03cf9e, kSetDefault = 0x8c03d18a, kOpen = 0x8c03d24e,
                         kClose = 0x8c03d448, kPosition = 0x8c03d47a, kSeek = 0x8c03d4b4,
                         kRead = 0x8c03d4ee, kCancel = 0x8c03d562, kStatus = 0x8c03d5f6,
                         kSize = 0x8c03d632, kSizeWithArg = 0x8c03d6ca, kMessage = 0x8c0340f8,
                         kSplit = 0x8c038bd4, kNoBuffer = 0x8c034f46;
    static constexpr u32 kHandle = 0x8c3d5000, kName = 0x8c3b0000, kBuffer = 0x8c3e0000,
                         kMethods = 0x8c3f0000, kAcquire = 0x8c3f1020, kGiveBack = 0x8c3f1030,
                         kHandOver = 0x8c3f1040, kLevel = 0x8c3f1050, kCallback = 0x8c3f2000,
                         kRegion = 0x8c390000;
    static constexpr u32 kLockDepth = 0x8c121c68;

    struct Op {
        u32 target, side, address, length;
        bool operator==(const Op&) const = default;
    };

    void SetUp() override {
        SoundTest::SetUp();
        for (u32 a : {0x8c033c68u, 0x8c033c90u, 0x8c034b2cu, 0x8c034b7cu, 0x8c034bd6u, 0x8c034c66u,
                      0x8c034ccau, 0x8c034e3eu, 0x8c034e68u, 0x8c034ef0u, 0x8c034f46u, 0x8c034f64u, 0x8c0350d4u})
            stubs.allow(a);
        mem.put32(kLockDepth, 0);
        mem.put32(sf::kPoolAFirst, 0);
        mem.put32(sf::kPoolACount, 4);
        mem.put32(sf::kPoolBFirst, 16);
        mem.put32(sf::kPoolBCount, 16);
        mem.put32(sf::kNoBufferCount, 0);
        for (u32 n = 0; n < sf::kCount * sf::kSize; n += 4) mem.put32(sf::kTable + n, 0);
        for (u32 a : {kLayerStart, kLayerStop, kRegister, kSetDefault, kClose, kMessage, kCallback})
            stubs.stub(a, returns(0));
        StubResult open;
        open.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = handle; };
        stubs.stub(kOpen, open);
        StubResult position;
        position.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = file_position; };
        stubs.stub(kPosition, position);
        StubResult seek;
        seek.action = [this](sh4::Ctx& c, Memory&) {
            file_position = c.r[5];
            c.r[0] = 0;
        };
        stubs.stub(kSeek, seek);
        StubResult cancel;
        cancel.action = [this](sh4::Ctx&, Memory& m) { cancel_depths.push_back(m.read32(kLockDepth)); };
        stubs.stub(kCancel, cancel);
        StubResult size;
        size.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = file_size; };
        stubs.stub(kSize, size);
        stubs.stub(kSizeWithArg, size);
        StubResult status;
        status.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = read_status; };
        stubs.stub(kStatus, status);
        StubResult read;
        read.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = read_accepts < c.r[5] ? read_accepts : c.r[5]; };
        stubs.stub(kRead, read);
        // The buffer: level per side, acquire of the free side up to `free_run` bytes.
        mem.put32(kBuffer, kMethods);
        mem.put32(kMethods + 24, kAcquire);
        mem.put32(kMethods + 28, kGiveBack);
        mem.put32(kMethods + 32, kHandOver);
        mem.put32(kMethods + 36, kLevel);
        StubResult level;
        level.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = c.r[5] == 0 ? free_bytes : data_bytes; };
        stubs.stub(kLevel, level);
        StubResult acquire;
        acquire.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 length = s32(c.r[6]) < s32(free_run) ? c.r[6] : free_run;
            m.write32(c.r[7], kRegion);
            m.write32(c.r[7] + 4, length);
            ops.push_back({kAcquire, c.r[5], kRegion, length});
        };
        stubs.stub(kAcquire, acquire);
        for (u32 a : {kGiveBack, kHandOver}) {
            StubResult seen;
            seen.action = [this, a](sh4::Ctx& c, Memory& m) {
                ops.push_back({a, c.r[5], m.read32(c.r[6]), m.read32(c.r[6] + 4)});
            };
            stubs.stub(a, seen);
        }
        StubResult split;
        split.action = [](sh4::Ctx& c, Memory& m) {
            const u32 address = m.read32(c.r[4]), length = m.read32(c.r[4] + 4);
            const u32 head = s32(c.r[5]) < s32(length) ? c.r[5] : length;
            m.write32(c.r[6], address);
            m.write32(c.r[6] + 4, head);
            m.write32(c.r[7] + 4, length - head);
            m.write32(c.r[7], length - head != 0 ? address + head : 0);
        };
        stubs.stub(kSplit, split);
        mem.record(kName).text(0, "BGM01.STR");
    }
    static u32 record(u32 k) { return sf::kTable + sf::kSize * k; }
    void start_case() {
        stubs.calls.clear();
        ops.clear();
        cancel_depths.clear();
        mem.clear_logs();
        fill_registers();
    }
    // Runs `fn` with r4-r7 and [sp] = `stack`, checking the callee-saved registers.
    void call(GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0, u32 stack = 0) {
        start_case();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], stack);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        ctx.r[15] += 4;
        EXPECT_EQ(mem.get32(kLockDepth), 0u);
    }
    // A record in use, streaming from sector 100 of the file into the buffer.
    u32 place_record(u32 k, u32 state, u32 bytes = 100 * 2048) {
        const u32 o = record(k);
        for (u32 n = 0; n < sf::kSize; n += 4) mem.put32(o + n, 0);
        mem.record(o)
            .byte(sf::kInUse, 1)
            .byte(sf::kRunState, u8(state))
            .word(sf::kBuffer, kBuffer)
            .word(sf::kFile, kHandle)
            .word(sf::kFirstSector, 100)
            .word(sf::kDataBytes, bytes)
            .word(sf::kRegionBytes, 0x10000)
            .word(sf::kRefillThreshold, 0x8000)
            .word(sf::kSectorsPerRead, 512)
            .word(sf::kStopPosition, (bytes + 2047) / 2048);
        return o;
    }
    std::string text_at(u32 a, u32 n) const {
        std::string s;
        for (u32 i = 0; i < n; ++i) s.push_back(char(mem.get8(a + i)));
        return s;
    }

    u32 handle = kHandle;
    u32 file_position = 0;
    u32 file_size = 5000;
    u32 read_status = 2;
    u32 read_accepts = 1000;
    u32 free_bytes = 0x20000, data_bytes = 0, free_run = 0x10000;
    std::vector<Op> ops;
    std::vector<u32> cancel_depths;
};

}  // namespace orvex::gen::test
