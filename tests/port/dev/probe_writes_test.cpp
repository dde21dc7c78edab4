// The probe's write tracer: each probe fed guest stores through the memory's write with their
// store pcs, registers and RAM laid out by hand, lines checked exactly.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/port/dev/probe_rig.h"

namespace {

using orvex::u32;
namespace fs = std::filesystem;

constexpr u32 kObjectTable = 0x8c217fd0;

TEST(ProbeWrites, GenericTraceTakesWideStoresUpToItsCap) {
    ProbeRig rig;
    rig.env.set("TAVUN_UNI_WRITE_TRACE", "");
    rig.install();
    rig.store(0x8c010000, 0x8c001000, 0x11, 1);
    rig.store(0x8c010002, 0x8c001000, 0x1122, 2);
    rig.store(0x8c010004, 0x8c001000, 0x1122334455667788ull, 8);
    rig.probe().writes_logged = 199999;
    rig.store(0x8c010006, 0xac001004, 7, 4);  // the 200,000th
    rig.store(0x8c010008, 0x8c001004, 8, 4);  // the limit is reached
    rig.store(0x8c01000a, 0x8c001004, 9, 4);  // nothing more
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], R"({"kind":"write","frame":150,"fight_frame":150,"pc":2348875780,"address":2348814336,"size":8,)"
                      R"("value":1234605616436508552})");
    EXPECT_EQ(got[1], R"({"kind":"write","frame":150,"fight_frame":150,"pc":2348875782,"address":2885685252,"size":4,"value":7})");
    EXPECT_EQ(got[2], R"({"kind":"truncated","reason":"write-limit"})");
}

TEST(ProbeWrites, NothingOutsideTheWindowOrBeforeTheVersusOrigin) {
    ProbeRig rig;
    rig.env.set("TAVUN_UNI_WRITE_TRACE", "");
    rig.install();
    rig.m.spg.state.frames = 99;
    rig.store(0x8c010000, 0x8c001000, 1, 4);
    rig.m.spg.state.frames = 201;
    rig.store(0x8c010000, 0x8c001000, 1, 4);
    rig.probe().relative = true;  // no versus harness: never ready
    rig.m.spg.state.frames = 150;
    rig.store(0x8c010000, 0x8c001000, 1, 4);
    EXPECT_TRUE(rig.events().empty());
}

TEST(ProbeWrites, TeamResourceAndWatchWordsReportTheWordAfterTheStore) {
    ProbeRig rig;
    rig.env.set("TAVUN_UNI_TEAM_RESOURCE_TRACE", "");
    rig.env.set("TAVUN_UNI_TEAM_RESOURCE_OFFSETS", "0x38");
    rig.env.set("TAVUN_UNI_WATCH_WORDS", "8c001000");
    rig.install();
    rig.m.ctx.cycles = 77;
    rig.m.ctx.pr = 0x8c0200aa;
    const u32 p2_word = 0x8c27cd9c + 0x38;
    rig.put32(p2_word, 0x44332211);
    rig.put32(0x8c001000, 0xaabbccdd);
    rig.store(0x8c010000, p2_word - 1, 0x9988, 2);                  // replaces the lowest byte only
    rig.store(0x8c010002, p2_word - 2, 0x7766554433221100ull, 8);   // all four bytes: value bytes 2 to 5
    rig.store(0x8c010004, 0x8c001002, 0x1234, 2);                   // upper half of the watched word
    rig.store(0x8c010006, 0x8c001000, 0x1234ccdd, 4);               // unchanged: not a watch line
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], R"({"kind":"team_resource_write","frame":150,"fight_frame":150,"cycles":77,"side":2,"field_offset":56,)"
                      R"("store_address":2351418835,"store_size":2,"old_value":1144201745,"new_value":1144201881,"pc":2348875776})");
    EXPECT_NE(got[1].find(R"("store_size":8,"old_value":1144201881,"new_value":1430532898,)"), std::string::npos);
    EXPECT_EQ(got[2], R"({"kind":"watch_word_write","frame":150,"fight_frame":150,"cycles":77,"address":2348814336,)"
                      R"("store_address":2348814338,"store_size":2,"old_value":2864434397,"new_value":305450205,)"
                      R"("pc":2348875780,"pr":2348941482})");
}

TEST(ProbeWrites, LiveObjectByteOnceForTheLowestSlot) {
    ProbeRig rig;
    rig.env.set("TAVUN_UNI_OBJECT_TRACE_OFFSET", "0x4b2");
    rig.install();
    rig.put32(kObjectTable + 8, 0x8c100000);
    rig.put32(kObjectTable + 12, 0x8c100000);
    rig.put8(0x8c100000 + 0x4b2, 3);
    rig.m.scheduler.now = 999;
    rig.store(0x8c010000, 0x8c1004b0, 0x05040000, 4);
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], R"({"kind":"live_object_byte_write","frame":150,"cycles":0,"scheduler_cycles":999,"pc":2348875776,)"
                      R"("object":2349858816,"field_offset":1202,"store_size":4,"old_value":3,"new_value":4})");
}

TEST(ProbeWrites, FunctionEntrySnapshotsUpToTheLimit) {
    ProbeRig rig;
    rig.env.set("TAVUN_UNI_ENTRY_SNAPSHOT_PC", "0x8c043ea2");
    rig.env.set("TAVUN_UNI_ENTRY_SNAPSHOT_COUNT", "2");
    rig.install();
    rig.m.ctx.r[15] = 0x8c0fffd0;
    rig.m.ctx.fr[1] = 1.0f;
    rig.m.ctx.cycles = 5;
    for (int i = 0; i < 3; ++i) rig.store(0x8c043ea2, 0x8c0fffd0, 0x8c010000, 4);
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], R"({"kind":"function_entry_snapshot","frame":150,"function_entry":2349088416,"first_store_pc":2349088418,)"
                      R"("ram":"entry-8c043ea0-1.ram","context":"entry-8c043ea0-1.json"})");
    EXPECT_EQ(fs::file_size(rig.dir.path() / "entry-8c043ea0-0.ram"), 0x1000000u);
    EXPECT_FALSE(fs::exists(rig.dir.path() / "entry-8c043ea0-2.ram"));
    const std::string json = TempFolder::read(rig.dir.path() / "entry-8c043ea0-0.json");
    EXPECT_EQ(json.rfind("{\n  \"function_entry\": 2349088416,\n  \"first_store_pc\": 2349088418,\n  \"frame\": 150,\n"
                         "  \"entry_sp\": 2349858792,\n",
                         0),
              0u);
    EXPECT_NE(json.find(",\n  \"context\": {\n    \"r\": [0, "), std::string::npos);
    EXPECT_NE(json.find("\n    \"fr_bits\": [0, 1065353216, 0,"), std::string::npos);
    EXPECT_NE(json.find("\n    \"cycles_at_first_store\": 5\n  }\n}\n"), std::string::npos);
}

TEST(ProbeWrites, UnwritableSnapshotFolderStopsTheRun) {
    ProbeRig rig;
    rig.env.set("TAVUN_UNI_ENTRY_SNAPSHOT_PC", "0x8c043ea2");
    rig.install();
    rig.probe().out_dir = (rig.dir.path() / "missing").string();
    try {
        rig.store(0x8c043ea2, 0x8c0fffd0, 1, 4);
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "UNI probe: failed to write function-entry RAM image");
    }
}

TEST(ProbeWrites, ActionIdWriteOncePerFighterWithItsAliases) {
    ProbeRig rig;
    rig.env.set("TAVUN_UNI_STATE_INDEX_TRACE", "");
    rig.install();
    const u32 fighter = 0x8c100000, task = 0x8c110000;
    // Player 2 (side 1), team slot 2: the fighter, its projectile and its effect lead to one actor.
    for (u32 slot : {1u, 4u, 7u}) {
        const u32 object = 0x8c120000 + slot * 0x1000;
        rig.put32(kObjectTable + 4 * slot, object);
        rig.put32(object + 0xdc, (1 << 2) | (2 << 4));
    }
    rig.put32(0x8c27cc0c + 0x1f8 + 2 * 4, task);
    rig.put32(task + 0x10, fighter);
    rig.put16(fighter + 0xf0, 0x1234);
    struct Case {
        u32 address;
        orvex::u64 value;
        u32 size;
        const char* values;  // "" when nothing is logged
    };
    const Case cases[] = {
        {fighter + 0xef, 0xab00, 2, R"("old_value":4660,"new_value":4779,"store_size":2,"aliases":3})"},
        {fighter + 0xee, 0x56780000, 4, R"("old_value":4779,"new_value":22136,"store_size":4,"aliases":3})"},
        {fighter + 0xf0, 0x5678, 2, ""},  // the same number
        {fighter + 0xf0, 0x1, 8, ""},     // too wide
    };
    for (const Case& c : cases) {
        const auto before = rig.events().size();
        rig.store(0x8c06e000, c.address, c.value, c.size);
        const auto got = rig.events();
        if (!*c.values) {
            EXPECT_EQ(got.size(), before) << std::hex << c.address;
            continue;
        }
        ASSERT_EQ(got.size(), before + 1);
        EXPECT_EQ(got.back(), std::string(R"({"kind":"action_id_write","frame":150,"fight_frame":150,"cycles":0,"pc":2349260800,)"
                                          R"("object":2349993984,"descriptor":36,"record":2349924352,"selection_base":2349858816,)") +
                                  c.values);
    }
}

TEST(ProbeWrites, StateIndexLayoutsAndTheAnimationIndex) {
    ProbeRig rig;
    rig.env.set("TAVUN_UNI_STATE_INDEX_TRACE", "");
    rig.env.set("TAVUN_UNI_SEC10_INDEX_TRACE", "");
    rig.install();
    const u32 sp = 0x8c0fff00;
    rig.m.ctx.r[15] = sp;
    rig.m.ctx.r[5] = 9;
    rig.put32(sp + 0x30, 0x8c100000);
    rig.put16(0x8c100000 + 0xf0, 77);
    rig.store(0x8c06e854, sp + 20, 3, 1);   // linked actors: no selection
    rig.store(0x8c06e498, sp + 41, 3, 1);   // not the expected byte
    rig.store(0x8c06e498, sp + 40, 4, 1);
    rig.store(0x8c083028, 0x8c200018, 6, 1);  // zero word at sp+0x44
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[0].find(R"("layout":"sp20","index":3,"w18":0,"w20":0,"w30":0,"w34":0,"w38":0,"record":0,)"
                          R"("selection_base":0,"selection_valid":false,"selection":0})"),
              std::string::npos);
    EXPECT_NE(got[1].find(R"("layout":"sp40","index":4,"w18":0,"w20":0,"w30":2349858816,"w34":0,"w38":0,"record":0,)"
                          R"("selection_base":2349858816,"selection_valid":true,"selection":77})"),
              std::string::npos);
    EXPECT_EQ(got[2], R"({"kind":"sec10_index","frame":150,"fight_frame":150,"cycles":0,"pc":2349346856,"index":6,)"
                      R"("record":2350907392,"cursor":0,"r5":9,"active":0,"state_flags":0,"table":"extra"})");
}

TEST(ProbeWrites, ActionSelectorWatchesTheActorsItMeets) {
    ProbeRig rig;
    rig.env.set("TAVUN_UNI_ACTION_SELECTOR_TRACE", "");
    rig.install();
    const u32 sp = 0x8c0fff00, actor = 0x8c100000;
    rig.m.ctx.r[15] = sp;
    rig.put32(sp + 0x10, actor);
    rig.put32(actor + 0x494, 1);  // bit 0: six candidates whatever the mask says
    rig.store(0x8c0a4460, 0x8c0fff20, 2, 1);
    rig.store(0x8c010000, actor + 0x48c, 0, 4);  // unchanged, still reported
    rig.store(0x8c010000, actor + 0x4ce, 9, 1);
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[0].find(R"({"kind":"action_selector_entry","frame":150,"cycles":0,"actor":2349858816,"action_flags_494":1,)"),
              std::string::npos);
    EXPECT_NE(got[0].find(R"("candidate_table_size":6,"stored_index":2,"store_addr":2349858592,)"), std::string::npos);
    EXPECT_EQ(got[1], R"({"kind":"action_state_flags_write","frame":150,"cycles":0,"actor":2349858816,"address":2349859980,)"
                      R"("size":4,"old_value":0,"new_value":0,"pc":2348875776,"caller_return":0})");
    EXPECT_NE(got[2].find(R"("field_offset":1230,"address":2349860046,"size":1,"old_value":0,"new_value":9,)"), std::string::npos);

    // An actor near the end of RAM whose state offset, read from the program image, runs past it:
    // the state flags read as 0, never from the start of RAM.
    const u32 far_actor = 0x8cfffb00;
    rig.put32(sp + 0x10, far_actor);
    rig.put16(0x8c0a449a, 0x600);
    rig.put32(0x8c0a449c, 0xffffffff);
    rig.put32(0x8c000100, 0xffffffff);  // where a wrapped read would land
    rig.store(0x8c0a4460, 0x8c0fff20, 2, 1);
    const auto far = rig.events();
    ASSERT_EQ(far.size(), 4u);
    EXPECT_NE(far[3].find(R"("state_offset_449a":1536,"state_flags":0,"selector_mask_449c":4294967295,"candidate_table_size":21,)"),
              std::string::npos);
}

TEST(ProbeWrites, SceneAndSoundRequestMarks) {
    ProbeRig rig;
    rig.env.set("TAVUN_SCENE_DISPATCH_TRACE", "");
    rig.install();
    rig.m.ctx.r[15] = 0x8c0fff00;
    rig.m.ctx.pr = 0x8c0ca100;
    rig.put16(0x8c27cb64, 0x0303);
    rig.store(0x8c0cd9c4, 0x8c0ffefc, 0x8c0ca100, 4);  // the dispatcher pushes its return address
    rig.store(0x8c0cd9c4, 0x8c0ffefc, 0x8c0ca100, 2);  // wrong width
    rig.store(0x8c031f24, 0x8c200000, 1, 4);           // no sound library yet
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], R"({"kind":"scene_dispatch_entry","frame":150,"cycles":0,"pc":2349652420,"caller_return":2349637888,)"
                      R"("address":2349858556,"width_bytes":4,"value":2349637888,"r4":0,"r5":0,"sp":2349858560,)"
                      R"("scene_word":771,"system":0,"system_valid":false,"output_count_before_store":0,)"
                      R"("pending_before_store":0,"entry":0,"entry_valid":false,"opcode":0})");
    EXPECT_NE(got[1].find(R"({"kind":"request_enqueue_ready",)"), std::string::npos);
}

TEST(ProbeWrites, CombatProbesRunWithoutASwitch) {
    ProbeRig rig;
    rig.install();
    const u32 object = 0x8c100000;
    rig.put32(kObjectTable, object);
    rig.put16(object + 0x4a8, 500);
    rig.put16(object + 0xec, 12);
    struct Case {
        u32 pc, address;
        orvex::u64 value;
        u32 size;
        std::vector<std::string> starts;  // the lines' beginnings, in order
    };
    const Case cases[] = {
        // stun (+0x0c) and guard (+0x0e) of player 1's second slot
        {0x8c010000, 0x8c27cca0 + 0x20 + 0x0c, 0x00050006, 4,
         {R"({"kind":"combat_counter_write","frame":150,"pc":2348875776,"pr":0,"side":0,"slot":1,"field":"stun",)",
          R"({"kind":"combat_counter_write","frame":150,"pc":2348875776,"pr":0,"side":0,"slot":1,"field":"guard",)"}},
        {0x8c010000, object + 0x4a8, 500, 2, {}},  // health unchanged
        {0x8c010000, object + 0x4a6, 500u << 16, 4,
         {R"({"kind":"combat_accumulator_write","frame":150,"pc":2348875776,"pr":0,"object":2349858816,"field":"health",)"
          R"("field_address":2349860008,"old_value":500,"address":2349860006,"size":4,"value":32768000})"}},
        {0x8c010000, object + 0x442, 7, 2,
         {R"({"kind":"damage_record_write","frame":150,"pc":2348875776,"pr":0,"object":2349858816,"old_value":0,"value":7,"actionID":12})"}},
        {0x8c010000, object + 0x443, 7, 2, {}},
    };
    for (const Case& c : cases) {
        const auto before = rig.events().size();
        rig.store(c.pc, c.address, c.value, c.size);
        const auto got = rig.events();
        ASSERT_EQ(got.size(), before + c.starts.size()) << std::hex << c.address;
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            EXPECT_EQ(got[before + i].substr(0, c.starts[i].size()), c.starts[i]);
        }
    }
}

TEST(ProbeWrites, AccumulatorFormulaContextNeedsRoomOnTheStack) {
    ProbeRig rig;
    rig.install();
    const u32 object = 0x8c100000, source = 0x8c101000;
    rig.put32(kObjectTable, object);
    rig.put8(source + 0xd8, 0xab);
    rig.put8(source, 0xcd);
    const u32 sp = 0x8c0fff00;
    rig.put32(sp + 0x38, object);
    rig.put32(sp + 0x30, source);
    rig.m.ctx.r[15] = sp;
    rig.store(0x8c0a59d2, object + 0x4bc, 3, 2);
    rig.m.ctx.r[15] = 0x8cffffd0;  // too near the end of RAM
    rig.store(0x8c0a59e2, object + 0x4c4, 4, 2);
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0].find(R"(,"formula_context":{"receiver":2349858816,"source_object":2349862912,"mode":0,)"
                          R"("parameter_index":0,"health_u16":0,"stun_u16":0,"guard_u16":0},"actor":2349858816,)"
                          R"("descriptor":2349862912,"descriptor_record_window":"ab00)"),
              std::string::npos);
    EXPECT_NE(got[0].find(R"(","descriptor_head":"cd00)"), std::string::npos);
    EXPECT_EQ(got[0].substr(got[0].size() - 2), "\"}") << "closed after the raw dumps";
    EXPECT_EQ(got[1].find("formula_context"), std::string::npos);
}

TEST(ProbeWrites, DistanceAndCollisionArguments) {
    ProbeRig rig;
    rig.install();
    const u32 sp = 0x8c0fff00, table = 0x8c102000;
    rig.m.ctx.r[15] = sp;
    rig.put32(sp + 4, table);
    rig.put8(sp + 3, 1);
    rig.put16(table + 2, 40);
    rig.store(0x8c07ff98, 0x8c0ffe00, 80, 2);  // equal to the threshold: far
    rig.put8(sp + 3, 4);
    rig.store(0x8c07ff98, 0x8c0ffe00, 80, 2);  // no such column
    rig.m.ctx.r[4] = 0x8c103000;
    rig.m.ctx.r[5] = 0x0c103010;  // not a guest pointer
    rig.store(0x8c0b476c, 0x8c0ffe00, 0, 4);
    rig.m.ctx.r[5] = 0x8c103010;
    rig.put8(0x8c103000, 0x5a);
    rig.store(0x8c0b476c, 0x8c0ffe00, 0, 4);
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], R"({"kind":"distance_predicate","frame":150,"pc":2349334424,"object":0,"buttons":0,"table":2349867008,)"
                      R"("column":1,"distance":80,"threshold":80,"far":true})");
    EXPECT_EQ(got[1], R"({"kind":"collision_callback_args","frame":150,"pc":2349549420,"pr":0,"box1":2349871104,)"
                      R"("box2":2349871120,"box1_bytes":"5a000000000000000000","box2_bytes":"00000000000000000000","players":[]})");
}

}  // namespace
