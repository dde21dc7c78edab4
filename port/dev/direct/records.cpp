// The guest records the direct entry writes: the two fixed teams with the game-mode words, and
// the prepared task record of the scene task.

#include "port/dev/direct/records.h"

#include "port/dev/direct/state.h"

namespace tavun::direct {

namespace {

using u32 = std::uint32_t;

struct Team {
    u32 record;       // PlayerRecord
    u32 leader_byte;  // beside the record, not in it
    std::uint8_t human;
    std::uint8_t characters[3];
};
constexpr Team kTeams[2] = {{0x8c27cba4, 0x8c27cb55, 1, {0, 1, 2}}, {0x8c27cd9c, 0x8c27cd4d, 2, {7, 6, 9}}};
constexpr std::uint8_t kSlotFlags[3] = {0x80, 1, 2};  // bit 7: the leader

struct Word {
    u32 address;
    u32 value;
};
constexpr Word kTeamWords[] = {{kModeWord, 0x300}, {0x8c27ca88, 0x300}, {0x8c27cb68, 0x101},
                               {0x8c27cb6c, 0x101}, {0x8c27cb84, 4765}, {0x8c27ca7c, 0x520000}};
constexpr Word kTaskRecord[] = {{0x00, 0},          {0x04, 9},          {0x08, kTaskTick},     {0x0c, 0},
                                {0x10, kSceneTask}, {0x14, 0},          {0x20, 0x6f480000}, {0x38, 254},
                                {0x3c, 0x8c0d8084}};

}  // namespace

void seed_teams(orvex::System& machine) {
    for (const Team& team : kTeams) {
        host_write8(machine, team.record + 0x0a, team.human);
        host_write8(machine, team.record + 0x05, 3);
        host_write8(machine, team.record + 0x03, 0);
        host_write8(machine, team.leader_byte, 0);
        for (u32 slot = 0; slot < 3; ++slot) {
            const u32 team_slot = team.record + 0xfc + slot * 0x20;
            host_write8(machine, team_slot + 0x04, team.characters[slot]);
            host_write8(machine, team.record + 0x28 + slot, std::uint8_t(slot));
            host_write8(machine, team_slot + 0x10, kSlotFlags[slot]);
        }
    }
    host_write8(machine, kSceneSelectorByte, 5);
    host_write8(machine, 0x8c18f1fe, 10);
    for (const Word& w : kTeamWords) host_write32(machine, w.address, w.value);
}

void seed_mode(orvex::System& machine) {
    const Word words[] = {{kModeWord, 0x100}, {0x8c27cb68, 1}, {0x8c27cb6c, 1}, {0x8c27cb84, 6670}};
    for (const Word& w : words) host_write32(machine, w.address, w.value);
}

void write_task_record(orvex::System& machine) {
    for (const Word& w : kTaskRecord) host_write32(machine, kTaskRecordAt + w.address, w.value);
    host_write32(machine, kTaskWork, 0x807fc);
}

std::array<std::uint8_t, 3> seeded_team(const std::uint8_t* ram, int side) {
    std::array<std::uint8_t, 3> team{};
    for (u32 slot = 0; slot < 3; ++slot) team[slot] = ram[(kTeams[side].record + 0xfc + slot * 0x20 + 4) & 0xffffff];
    return team;
}

}  // namespace tavun::direct
