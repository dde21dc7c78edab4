#include "tests/gen/stream_player/stream_files.h"

namespace orvex::gen::test {

void StreamFiles::SetUp() {
    GuestTest::SetUp();
    mem.put_string(kName, "DATA.BIN");
    StubResult open;
    open.action = [this](sh4::Ctx& c, Memory&) {
        c.r[0] = open_fails ? 0 : kFileRecord;
        sector_position = 0;
    };
    stubs.stub(kOpenByName, open);
    StubResult size;
    size.action = [this](sh4::Ctx& c, Memory& m) {
        m.write32(c.r[5], file_size);
        c.r[0] = 1;
    };
    stubs.stub(kSizeQuery, size);
    StubResult read;
    read.action = [this](sh4::Ctx& c, Memory& m) {
        ++reads;
        u32 result = 0;
        if (!read_results.empty()) {
            result = read_results.front();
            read_results.pop_front();
        }
        if (result == 0 && c.r[5] != 0) {
            for (u32 k = 0; k < c.r[5]; ++k) {
                if (file_image.empty()) {
                    m.write32(c.r[6] + 2048 * k, 0x5ec00000 + sector_position + k);
                    continue;
                }
                for (u32 b = 0; b < 2048; ++b) {
                    const u32 at = 2048 * (sector_position + k) + b;
                    m.write8(c.r[6] + 2048 * k + b, at < file_image.size() ? file_image[at] : 0);
                }
            }
            sector_position += c.r[5];
            slices.push_back({c.r[5], c.r[6]});
        }
        c.r[0] = result;
    };
    stubs.stub(kRead, read);
    StubResult seek;
    seek.action = [this](sh4::Ctx& c, Memory&) {
        sector_position += c.r[5];
        c.r[0] = 0;
    };
    stubs.stub(kSeek, seek);
    stubs.stub(kClose, returns(0));
    StubResult allocate;
    allocate.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = allocation_fails ? 0 : kBufferAt; };
    stubs.stub(kHeapAllocate, allocate);
    stubs.stub(kArenaAllocate, allocate);
    stubs.stub(kHeapRelease, returns(0));
    stubs.stub(kArenaRelease, returns(0));
    stubs.stub(kFill, returns(0));
    StubResult create;
    create.action = [](sh4::Ctx& c, Memory& m) {
        m.write32(kTask + task::kData, kWork);
        m.write32(kWork, 0x11111111);
        m.write32(kWork + 4, 0x22222222);
        c.r[0] = kTask;
    };
    stubs.stub(kTaskCreate, create);
    stubs.stub(kTaskDelete, returns(0));
    StubResult get_ticks;
    get_ticks.action = [this](sh4::Ctx& c, Memory&) {
        c.r[0] = ticks;
        ticks += tick_step;
    };
    stubs.stub(kGetTicks, get_ticks);
    // The reader's own routines run translated.
    for (u32 a : {0x8c0e8fb8u, 0x8c0e9048u, 0x8c0e9080u, 0x8c0e921au, 0x8c0e9238u, 0x8c0e9354u,
                  0x8c0e95acu, 0x8c0e9740u})
        stubs.allow(a);
    stubs.allow(kElapsed);
    stubs.allow(kMicrosToTicks);
}

u32 StreamFiles::call(sh4::GuestFn fn, u32 r4, u32 r5, u32 r6) {
    fill_registers();
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    ctx.r[6] = r6;
    const sh4::Ctx before = regs();
    EXPECT_TRUE(run(fn));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    return ctx.r[0];
}

}  // namespace orvex::gen::test
