#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "port/dev/traces.h"
#include "runtime/ctx.h"

namespace orvex {
class System;
}

// What the TA list trace's four callables share and the rules they read guest memory by.
namespace tavun::ta_list {

using orvex::u32;
using orvex::u64;

// The guest functions and the store the trace recognises.
constexpr u32 kArenaAlloc = 0x8c02364e;
constexpr u32 kArenaAllocator = 0x8c02365c;
constexpr u32 kResolve = 0x8c012fa2;
constexpr u32 kBindTexture = 0x8c01307c;
constexpr u32 kListStorePc = 0x8c043ea2;
constexpr u32 kRenderState = 0x8c13d7cc;
constexpr u32 kLoadedStage = 0x8c2179a0;
constexpr u32 kRequestedStage = 0x8c2179a1;
constexpr u32 kLifecycle[] = {0x8c012928, 0x8c053c80, 0x8c0242c4};
constexpr u32 kResolveSteps[] = {0x8c011af0, 0x8c012d12, 0x8c012e30, 0x8c024600,
                                 0x8c0249e0, 0x8c03fc10, 0x8c040960, 0x8c040aa0};

constexpr u32 kEventsPerKind = 20000;

struct Settings {
    u64 first = 0;
    u64 last = 0;
    u32 watch = 0;
    bool resolve = false;
};

// Owned jointly by the callables; the file closes when the last of them goes.
struct Shared {
    devtrace::File file;
    // (pr, r15) of a resolve in progress -> (resource, index).
    std::map<std::pair<u32, u32>, std::pair<u32, u32>> pending;
};

// One kind's event budget: 20000 events, then its truncation line, then nothing.
struct Counter {
    u32 count = 0;
    // True when the event may be written; writes the truncation line instead on the 20001st.
    bool allow(std::FILE* file, const char* source);
};

// Whether the machine's frame lies in [first, last].
bool in_window(orvex::System& machine, const Settings& settings);

// A word is read only from area 3 below 0xe0000000 with its low 24 bits at most 0xfffffc.
bool readable(u32 address);
u32 word(const orvex::u8* ram, u32 address);  // 0 when not readable
// A 4-byte aligned address from 0x8c000000 to 0x8cfffff8.
bool guest_pointer(u32 address);
// Whether the 16 words from `address` can be read (low 24 bits at most 0xffffc0).
bool block_readable(u32 address);

// ",%u" after the first value: the array body of `count` words from `values`.
void print_values(std::FILE* file, const u32* values, int count);
// The 16 words from `address`, each read by the rules above.
void print_block(std::FILE* file, const orvex::u8* ram, u32 address);

}  // namespace tavun::ta_list
