// Picture loading steps: the file step against the load slot's statuses in both modes, the
// texture step's gate and result, and the builder's arrays, format words, strides, texture
// numbers, upload loop with its time limit and repeated request, and an exhausted heap.
#include <gtest/gtest.h>

#include "gen/records/draw_helpers.h"
#include "gen/tavun_part_11/texture_steps.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace draw_helpers;

constexpr u32 kStatus = 0x8c0a9d9c, kLoad = 0x8c0aa340, kResetSlots = 0x8c0a9cb8;
constexpr u32 kUnpack = 0x8c0ed4f4, kFree = 0x8c021a08, kAlloc = 0x8c02193a;
constexpr u32 kPalette = 0x8c0de6c2, kSelect = 0x8c01306a, kFillSource = 0x8c0129b4;
constexpr u32 kFillEntry = 0x8c0129c0, kFrameTime = 0x8c095064, kRequest = 0x8c0f3448;
constexpr u32 kName = 0x8c111000, kFile = 0x8c500000, kSet = 0x8c35bee0;
constexpr u32 kEntries = 0x8c510000, kSources = 0x8c520000;

StubResult time_of(float t) {
    StubResult out;
    out.fr0 = t;
    return out;
}

std::vector<StubResult> answers(std::initializer_list<u32> values) {
    std::vector<StubResult> out;
    for (u32 v : values) out.push_back(returns(v));
    return out;
}

class TextureSteps : public GuestTest {};

TEST_F(TextureSteps, FileStepByStatusAndMode) {
    struct Case {
        const char* name;
        u32 mode;
        u32 first, second;  // slot statuses
        u32 unpack;
        u32 result;
        bool loads, resets, frees;
    };
    const Case cases[] = {
        {"pending", 0, 0xfffffffe, 0xfffffffe, 0, 0, false, false, false},
        {"starts", 0, 0xffffffff, 0xfffffffe, 0, 0, true, false, false},
        {"failed load", 1, 0xfffffffd, 0xfffffffd, 0, 0, false, false, false},
        {"kept", 1, 0xfffffffa, 0xfffffffa, 0, 1, false, true, false},
        {"unpacking", 0, 0xfffffffa, 0xfffffffa, 0, 0, false, false, false},
        {"unpacked", 0, 0xfffffffa, 0xfffffffa, 1, 1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kDrawLoadedBlock, 0x8c530000);
        mem.put32(kDrawUnpackedBlock, 0x8c540000);
        stubs.script(kStatus, answers({c.first, c.second}));
        for (u32 t : {kLoad, kResetSlots, kFree}) stubs.stub(t, returns(0));
        stubs.stub(kUnpack, returns(c.unpack));
        stubs.calls.clear();
        ctx.r[4] = kName;
        ctx.r[5] = c.mode;
        ASSERT_TRUE(run(fn_8c0c9ab0));
        EXPECT_EQ(ctx.r[0], c.result);
        const std::vector<StubCall> statuses = stubs.calls_to(kStatus);
        ASSERT_EQ(statuses.size(), 2u);
        EXPECT_EQ(statuses[0].r[0], 0u);
        EXPECT_EQ(statuses[0].r[1], 0u);
        const std::vector<StubCall> loads = stubs.calls_to(kLoad);
        ASSERT_EQ(loads.size(), c.loads ? 1u : 0u);
        if (c.loads) {
            EXPECT_EQ(loads[0].r[0], kName);
            EXPECT_EQ(loads[0].r[1], kLoadSlot0Status);
            EXPECT_EQ(loads[0].r[2], kDrawLoadedBlock);
            EXPECT_EQ(mem.get32(kDrawUnpackedBlock), 0u);
        }
        EXPECT_EQ(stubs.calls_to(kResetSlots).size(), c.resets ? 1u : 0u);
        const std::vector<StubCall> frees = stubs.calls_to(kFree);
        ASSERT_EQ(frees.size(), c.frees ? 1u : 0u);
        if (c.frees) {
            EXPECT_EQ(frees[0].r[0], 0x8c530000u);
        }
        const bool unpacks = c.mode == 0 && c.second == 0xfffffffa;
        const std::vector<StubCall> unpacked = stubs.calls_to(kUnpack);
        ASSERT_EQ(unpacked.size(), unpacks ? 1u : 0u);
        if (unpacks) {
            EXPECT_EQ(unpacked[0].r[0], 0x8c530000u);
            EXPECT_EQ(unpacked[0].r[1], kDrawUnpackedBlock);
            EXPECT_EQ(unpacked[0].r[2], 10000u);
        }
        EXPECT_EQ(mem.get32(kDrawLoadedBlock), c.loads || c.frees ? 0u : 0x8c530000u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(TextureSteps, TextureStepWaitsForTheLoaderThenBuilds) {
    struct Case {
        u32 status, built, result;
    };
    for (const Case& c : {Case{0xfffffffe, 0, 0}, Case{0xffffffff, 0, 0},
                          Case{0xffffffff, kEntries, 1}}) {
        SCOPED_TRACE(c.status + c.built);
        mem.put32(kDrawUnpackedBlock, kFile);
        stubs.stub(kStatus, returns(c.status));
        stubs.stub(0x8c0c9c20, returns(c.built));
        stubs.calls.clear();
        ctx.r[4] = kSet;
        ctx.r[5] = 0x1ff;  // the palette byte, sign-extended
        ctx.r[6] = 16;
        ctx.r[7] = 3;
        ASSERT_TRUE(run(fn_8c0c9b82));
        EXPECT_EQ(ctx.r[0], c.result);
        const std::vector<StubCall> builds = stubs.calls_to(0x8c0c9c20);
        ASSERT_EQ(builds.size(), c.status == 0xffffffff ? 1u : 0u);
        if (!builds.empty()) {
            EXPECT_EQ(builds[0].r[0], kFile);
            EXPECT_EQ(builds[0].r[1], kSet);
            EXPECT_EQ(builds[0].r[2], 0xffffffffu);
            EXPECT_EQ(builds[0].r[3], 16u);
            EXPECT_EQ(builds[0].stack[0], 3u);
        }
    }
}

TEST_F(TextureSteps, BuilderMakesTheSetAndUploads) {
    struct Case {
        const char* name;
        s16 width, height;
        u16 palette;
        u32 format, stride;
    };
    const Case cases[] = {
        {"256 entries", 64, 32, 256, 0x0b02 | 0x700, 2048},
        {"no palette", 64, 32, 0, 0x0902, 4096},
        {"16 entries, square", 32, 32, 16, 0x0502 | 0x100, 1024},
        {"odd palette as 8-bit", 16, 8, 100, 0x0902 | 0x700, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(kTextureSetupDone, 0);
        mem.put32(kDrawTextureEntries, 0);
        mem.put32(kDrawTextureSources, 0);
        mem.put32(kFile + kPicturePixels, 0x40);
        mem.put16(kFile + kPictureWidth, u16(c.width));
        mem.put16(kFile + kPictureHeight, u16(c.height));
        mem.put8(kFile + kPictureRows, 2);
        mem.put8(kFile + kPictureColumns, 3);
        mem.put16(kFile + kPicturePalette, c.palette);
        mem.put8(kFile + kPictureFormat, 2);
        mem.put32(kStackTop, 5);  // extra texture number
        stubs.script(kAlloc, answers({kEntries, kSources}));
        for (u32 t : {kPalette, kSelect, kFillSource, kFillEntry, kFree}) stubs.stub(t);
        stubs.script(kFrameTime, {time_of(1.0f), time_of(13.9f)});
        stubs.script(kRequest, answers({0xffffffff, 0, 1}));
        stubs.calls.clear();
        ctx.r[4] = kFile;
        ctx.r[5] = kSet;
        ctx.r[6] = 7;
        ctx.r[7] = 16;
        ASSERT_TRUE(run(fn_8c0c9c20));
        EXPECT_EQ(ctx.r[0], kEntries);
        EXPECT_EQ(mem.get8(kTextureSetupDone), 1u);
        EXPECT_EQ(mem.get32(kSet), kEntries);
        EXPECT_EQ(mem.get32(kSet + 4), 6u);
        EXPECT_EQ(mem.get32(kDrawTextureEntries), kEntries);
        EXPECT_EQ(mem.get32(kDrawTextureSources), 0u);
        const std::vector<StubCall> allocs = stubs.calls_to(kAlloc);
        ASSERT_EQ(allocs.size(), 2u);
        EXPECT_EQ(allocs[0].r[0], 72u);
        EXPECT_EQ(allocs[1].r[0], 216u);
        const std::vector<StubCall> palettes = stubs.calls_to(kPalette);
        ASSERT_EQ(palettes.size(), 1u);
        EXPECT_EQ(palettes[0].r[0], kFile);
        EXPECT_EQ(palettes[0].r[1], 7u);
        EXPECT_EQ(palettes[0].r[2], 0u);
        const std::vector<StubCall> sources = stubs.calls_to(kFillSource);
        const std::vector<StubCall> entries = stubs.calls_to(kFillEntry);
        ASSERT_EQ(sources.size(), 6u);
        ASSERT_EQ(entries.size(), 6u);
        for (u32 i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(sources[i].r[0], kSources + 36 * i);
            EXPECT_EQ(sources[i].r[1], kFile + 0x40 + i * c.stride);
            EXPECT_EQ(sources[i].r[2], c.format);
            EXPECT_EQ(sources[i].r[3], u32(c.width));
            EXPECT_EQ(sources[i].stack[0], u32(c.height));
            EXPECT_EQ(entries[i].r[0], kEntries + 12 * i);
            EXPECT_EQ(entries[i].r[1], kSources + 36 * i);
            EXPECT_EQ(entries[i].r[2], 16 + i + 5);
            EXPECT_EQ(entries[i].r[3], 0x40800000u);
        }
        // -1 is asked again at once; 0 loops; 1 ends.
        EXPECT_EQ(stubs.calls_to(kRequest).size(), 3u);
        const std::vector<StubCall> frees = stubs.calls_to(kFree);
        ASSERT_EQ(frees.size(), 1u);
        EXPECT_EQ(frees[0].r[0], kSources);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(TextureSteps, BuilderUploadOnly) {
    struct Case {
        const char* name;
        std::vector<float> times;
        std::vector<u32> requests;
        u32 result;
        u32 request_count;
    };
    const Case cases[] = {
        {"out of time at once", {14.0f}, {1}, 0, 0},
        {"negative time", {-1.0f}, {1}, 0, 0},
        {"failures until out of time", {2.0f, 20.0f}, {0xffffffff}, kEntries, 2},
        {"nothing done", {2.0f, 3.0f, 99.0f}, {0}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(kTextureSetupDone, 1);
        mem.put32(kDrawTextureEntries, kEntries);
        mem.put32(kDrawTextureSources, kSources);
        std::vector<StubResult> times;
        for (float t : c.times) times.push_back(time_of(t));
        stubs.script(kFrameTime, times);
        std::vector<StubResult> requests;
        for (u32 v : c.requests) requests.push_back(returns(v));
        stubs.script(kRequest, requests);
        stubs.stub(kFree);
        stubs.calls.clear();
        ctx.r[4] = 0;  // the file is not read once the set-up is done
        ctx.r[5] = kSet;
        ASSERT_TRUE(run(fn_8c0c9c20));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(stubs.calls_to(kRequest).size(), c.request_count);
        EXPECT_EQ(stubs.calls_to(kFree).size(), c.result ? 1u : 0u);
        EXPECT_EQ(mem.get32(kDrawTextureSources), c.result ? 0u : kSources);
    }
}

TEST_F(TextureSteps, BuilderWithAnExhaustedHeapFillsNothing) {
    for (u32 missing : {0u, 1u}) {
        SCOPED_TRACE(missing);
        mem.put8(kTextureSetupDone, 0);
        mem.put32(kDrawTextureEntries, 0);
        mem.put32(kDrawTextureSources, 0);
        mem.put8(kFile + kPictureRows, 1);
        mem.put8(kFile + kPictureColumns, 1);
        stubs.script(kAlloc, missing == 0 ? answers({0, kSources}) : answers({kEntries, 0}));
        stubs.calls.clear();
        ctx.r[4] = kFile;
        ctx.r[5] = kSet;
        mem.put32(kSet, 0x1234);
        ASSERT_TRUE(run(fn_8c0c9c20));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get8(kTextureSetupDone), 0u);
        EXPECT_EQ(mem.get32(kSet), 0x1234u);
        EXPECT_EQ(stubs.calls.size(), 2u);  // the two allocations only
    }
}

}  // namespace
}  // namespace orvex::gen::test
