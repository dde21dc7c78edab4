#pragma once

// An object running its script: its ActorRecord, the operand words at the cursor, its task, the
// player records' contexts and the globals the handlers read.

#include <cstring>
#include <initializer_list>

#include "tests/gen/kit/callee_stubs.h"
#include "tests/gen/kit/fixture_memory.h"

namespace orvex::gen::test::script {

inline constexpr u32 kActor = 0x8c330000, kCursor = 0x8c331000, kTask = 0x8c332000;
inline constexpr u32 kOther = 0x8c334000, kFighter = 0x8c336000;
inline constexpr u32 kPlayerRecords = 0x8c27cba4, kPlayerRecordSize = 0x1f8;

struct Object {
    u32 descriptor = 0x14;   // side 1, slot 1
    u8 state438 = 0x22;      // first frame of a block
    float scale = 1.5f;
    u8 parent_slot = 1;
    s16 clock = 50;
};

inline u32 bits_of(float f) {
    u32 v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}

inline void lay_out(FixtureMemory& mem, sh4::Ctx& ctx, const Object& o, std::initializer_list<u16> operands) {
    for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
    ctx.r[4] = kCursor;
    ctx.r[5] = kActor;
    ctx.r[6] = kTask;
    u32 at = kCursor;
    for (u16 w : operands) mem.put16(at, w), at += 2;
    for (u32 actor : {kActor, kOther, kFighter}) {
        mem.put32(actor + 0xdc, o.descriptor);
        mem.put8(actor + 0x438, o.state438);
        mem.put32(actor + 0x94, bits_of(o.scale));
        mem.put16(actor + 0x02, 0x1234);
        mem.put32(actor + 0x4c, 0x3f800000);
        mem.put32(actor + 0x410, 0x00010001);
        mem.put16(actor + 0x42e, 0x0abc);
        mem.put16(actor + 0x46c, 0x8100);
        mem.put32(actor + 0x498, 0x20);
        mem.put32(actor + 0x270, 0x00480001);
        mem.put8(actor + 0x39f, 0xf5);
        mem.put8(actor + 0x8c, 0x03);
        mem.put32(actor + 0x48c, 0x11);
        mem.put16(actor + 0x488, 0x0102);
        mem.put8(actor + 0x5f1, o.parent_slot);
        for (u32 i = 0; i < 4; ++i) mem.put16(actor + 0x406 + 2 * i, u16(0x100 * (i + 1)));
    }
    // Fighter and parent contexts of both sides: TaskRecords whose +0x10 is an ActorRecord.
    for (u32 side = 0; side < 2; ++side) {
        const u32 player = kPlayerRecords + kPlayerRecordSize * side;
        for (u32 slot = 0; slot < 3; ++slot) mem.put32(player + 0x68 + 4 * slot, 0x8c338000);
        for (u32 i = 0; i < 12; ++i) mem.put32(player + 0x98 + 4 * i, 0x8c338100);
        mem.put32(player + 0x54, 0x8c338000);
    }
    mem.put32(0x8c338000 + 0x10, kFighter);
    mem.put32(0x8c338100 + 0x10, kOther);
    mem.put16(0x8c27cb78, u16(o.clock));
    mem.put16(0x8c27ca82, 200);
    mem.put16(0x8c21799a, 320);
}

}  // namespace orvex::gen::test::script
