#pragma once

// A stage object and a layer-script table for the layer tests: commands built from their words,
// the four operation tables filled with stubs that report fixed operand lengths.

#include <vector>

#include "gen/records/layer_part.h"
#include "gen/records/layer_script.h"
#include "gen/records/layer_script_state.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline constexpr u32 kObject = 0x8c500000;
inline constexpr u32 kLayer = kObject + stage_object::kLayer;
inline constexpr u32 kDescription = 0x8c400000;
inline constexpr u32 kScriptTable = kDescription + 0x100;
inline constexpr u32 kDispatcher = 0x8c0a2060;
// Stub operations: entry i of each table at its own address.
inline constexpr u32 kPartOp = 0x8c7e0000, kSingleOp = 0x8c7e0100, kPairOp = 0x8c7e0200;
inline constexpr u32 kMotionOp = 0x8c7e0300;
// Their operand lengths in bytes.
inline constexpr u32 kPartBytes = 2, kSingleBytes = 4, kPairBytes = 2, kMotionBytes = 6;
inline constexpr u16 kFiller = 0xaaaa;

struct PartWords {
    u16 w1, w2, w3;
};

class LayerTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        using namespace layer_script;
        for (u32 i = 0; i < 16; ++i) {
            mem.put32(kPartOps + 4 * i, kPartOp + 4 * i);
            mem.put32(kMotionOps + 4 * i, kMotionOp + 4 * i);
            stubs.stub(kPartOp + 4 * i, returns(kPartBytes));
            stubs.stub(kMotionOp + 4 * i, returns(kMotionBytes));
        }
        for (u32 i = 0; i < 4; ++i) {
            mem.put32(kSingleOps + 4 * i, kSingleOp + 4 * i);
            mem.put32(kPairOps + 4 * i, kPairOp + 4 * i);
            stubs.stub(kSingleOp + 4 * i, returns(kSingleBytes));
            stubs.stub(kPairOp + 4 * i, returns(kPairBytes));
        }
        stubs.stub(kDispatcher, returns(0));
        mem.put32(stage::kDescription, kDescription);
        mem.put16(kDescription + kScriptTableOffset, 0x100);
    }

    // One command's halfwords: header, parts, selector, then filler operands for the part
    // handlers, the five block operations (by the stub lengths) and the events.
    static std::vector<u16> command(u16 header, const std::vector<PartWords>& parts, u16 select,
                                    const std::vector<u32>& events = {}) {
        std::vector<u16> out{header};
        for (const PartWords& p : parts) {
            out.push_back(p.w1);
            out.push_back(p.w2);
            out.push_back(p.w3);
        }
        out.push_back(select);
        const u32 operand_bytes =
            kPartBytes * u32(parts.size()) + kSingleBytes + 2 * kPairBytes + 2 * kMotionBytes;
        out.insert(out.end(), operand_bytes / 2, kFiller);
        for (u32 e : events) {
            out.push_back(u16(e));
            out.push_back(u16(e >> 16));
        }
        return out;
    }
    static std::vector<u16> join(std::initializer_list<std::vector<u16>> commands) {
        std::vector<u16> out;
        for (const auto& c : commands) out.insert(out.end(), c.begin(), c.end());
        return out;
    }
    // Script tables: `scripts` placed one after another after the offsets.
    void put_scripts(u16 last_script, const std::vector<std::vector<u16>>& scripts) {
        mem.put16(kScriptTable, last_script);
        u32 at = 2 + 2 * u32(scripts.size());
        for (std::size_t n = 0; n < scripts.size(); ++n) {
            mem.put16(kScriptTable + 2 + 2 * u32(n), u16(at));
            put_words(kScriptTable + at, scripts[n]);
            at += 2 * u32(scripts[n].size());
        }
    }
    u32 script_address(u32 n) const { return kScriptTable + s16(mem.get16(kScriptTable + 2 + 2 * n)); }
    void put_words(u32 at, const std::vector<u16>& words) {
        for (std::size_t i = 0; i < words.size(); ++i) mem.put16(at + 2 * u32(i), words[i]);
    }
    static u32 part(u32 i) { return kObject + stage_object::kParts + layer_part::kSize * i; }
    u16 flags() const { return mem.get16(kLayer + layer_script_state::kLayerFlags); }
};

}  // namespace orvex::gen::test
