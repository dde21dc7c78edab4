#pragma once

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "devices/maple_devices.h"
#include "port/dev/hooks.h"
#include "port/dev/versus.h"
#include "port/dev/versus/driver.h"
#include "runtime/machine/system.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"

// A test machine with the game's records placed by hand (object table, actor, player and team
// slot records, a selection task) and a versus harness started from a scenario text.
struct VersusRig {
    static constexpr orvex::u32 kObjectTable = 0x8c217fd0;
    static constexpr orvex::u32 kPlayerRecord = 0x8c27cba4;
    static constexpr orvex::u32 kTeamSlots = 0x8c27cca0;
    static constexpr orvex::u32 kSide = 0x1f8;
    static constexpr orvex::u32 kFighter[2] = {0x8c100000, 0x8c101000};

    orvex::System machine;
    TempFolder dir;
    ScopedEnv env;
    orvex::maple::ControllerState pad{};

    VersusRig() { pad.buttons = 0xffff; }
    ~VersusRig() { tavun::hooks::begin_run(); }

    void put8(orvex::u32 a, orvex::u8 v) { machine.memory.ram[a & 0xffffff] = v; }
    void put16(orvex::u32 a, orvex::u16 v) { std::memcpy(&machine.memory.ram[a & 0xffffff], &v, 2); }
    void put32(orvex::u32 a, orvex::u32 v) { std::memcpy(&machine.memory.ram[a & 0xffffff], &v, 4); }
    orvex::u16 get16(orvex::u32 a) { orvex::u16 v; std::memcpy(&v, &machine.memory.ram[a & 0xffffff], 2); return v; }
    orvex::u32 get32(orvex::u32 a) { orvex::u32 v; std::memcpy(&v, &machine.memory.ram[a & 0xffffff], 4); return v; }

    // Side s's fighter on point 0 with a character, standing neutral.
    void place_fighter(orvex::u32 s, orvex::u32 char_id) {
        const orvex::u32 p = kFighter[s];
        put32(kObjectTable + 4 * s, p);
        put32(p + 0xdc, 0x100 | s);
        put8(p + 0xea, orvex::u8(char_id));
        put16(p + 0xec, 0);
        put8(kPlayerRecord + s * kSide + 3, 0);
    }

    // A free-mode match: both fighters, a selection task, the fight scene.
    void place_match() {
        place_fighter(0, 5);
        place_fighter(1, 9);
        put32(0x8c18f444, 0x8c200000);             // list 0: one task
        put32(0x8c200000 + 8, 0x8c067c98);         // the selection task
        put32(0x8c200000 + 0x10, 0x8c200100);      // its data: player 0
        put32(0x8c200000 + 0x14, 0x8c200000);      // end of the list
        put32(0x8c18f184, 17);                     // selection phase
        put32(0x8c27cb64, 0x0303);                 // fight scene
    }

    // Starts the harness from a scenario text after the two teams.
    void start(const std::string& rows) {
        const auto scenario = dir.path() / "scenario.txt";
        dir.write(scenario, "TAVUN_VERSUS_1\nteam 0 1 2 3 0 1 2 0\nteam 1 4 5 6 0 1 2 0\n" + rows);
        env.set("TAVUN_VERSUS_SPEC", scenario.c_str());
        env.set("TAVUN_VERSUS_OUT", dir.path().c_str());
        tavun::hooks::begin_run();
        tavun_versus_init();
    }

    // One tick at a frame; true when the harness ends the run.
    bool tick(orvex::u64 frame) {
        machine.spg.state.frames = frame;
        return tavun_versus_tick(machine, pad);
    }

    std::vector<std::string> events() {
        tavun::versus::current()->flush();
        return events_file();
    }
    // The event log as it is on disk.
    std::vector<std::string> events_file() {
        std::ifstream in(dir.path() / "events.ndjson");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};
