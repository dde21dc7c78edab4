#pragma once

// Value-level versions of the game-state services on the GameStateBlock, the placing steps that
// enter a finishing player in the two top-ten lists, and the scene selector and dispatcher of
// the fight-scene flow. They work on guest RAM through the RAM view (entered by the caller),
// poll nothing, account no cycles and call no guest code.

#include <cstdint>

extern "C" {

void uni_8c0950cc(std::uint32_t scene);  // scene change
void uni_8c095814();                     // dispatcher flags
void uni_8c095568();                     // join bits taken over, humans cleared
void uni_8c095600();                     // players in the game to state 2
void uni_8c095668();                     // players in the game to state 3
std::uint32_t uni_8c095718(std::uint32_t player);  // state 2; answers player & 0xff
std::uint32_t uni_8c095732(std::uint32_t player);  // state 3; answers player & 0xff
std::uint32_t uni_8c0a39c8();  // bit i: player i's human byte is 2 (i = 0-3)
std::uint32_t uni_8c0a3af0();  // activity mask over player_count, sign-extended from 8 bits
std::uint32_t uni_8c0a3b50();  // 0, 1 or 2
std::uint32_t uni_8c0eb008(std::uint32_t value);  // place 0-10 in top-ten list A
std::uint32_t uni_8c0eb054(std::uint32_t value);  // place 0-10 in top-ten list B
void uni_8c0cee14(std::uint32_t player);  // list A step of a finishing player
void uni_8c0ceec4(std::uint32_t player);  // list B step
void uni_8c0cecec();                      // list A places of the joined players
void uni_8c0ced80();                      // list B places
void uni_8c0cec4a(std::uint32_t player);  // player finish step
void uni_8c0cec3c();                      // does nothing
std::uint32_t uni_8c0cd84c();             // scene selector: 1, 2, 4, 6 or 7
void uni_8c0cd9c4(std::uint32_t task);    // scene dispatcher for the running task (0 allowed)

}  // extern "C"
