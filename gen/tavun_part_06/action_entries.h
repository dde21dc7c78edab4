#pragma once

// Action-state entry routines: run by the action switches through the guest's table of entry
// routines when an actor enters a new action. Each brings the actor's flag words into the state
// the action needs, clears the opposing side's combo flag and resets hit bookkeeping and script
// state. r4 is the actor's TaskRecord; no result.

#include "gen/guest.h"

namespace orvex::gen {

// With the animation channels (the three-by-three grid of state bits and modes, and one more).
TAVUN_DECLARE(fn_8c06fa28);
TAVUN_DECLARE(fn_8c06fae4);
TAVUN_DECLARE(fn_8c06fba0);
TAVUN_DECLARE(fn_8c06fc5c);
TAVUN_DECLARE(fn_8c06fd18);
TAVUN_DECLARE(fn_8c06fdd4);
TAVUN_DECLARE(fn_8c06fe90);
TAVUN_DECLARE(fn_8c06ff4c);
TAVUN_DECLARE(fn_8c070010);
TAVUN_DECLARE(fn_8c0705dc);

// Without the animation channels: the bare frame, a word store, or the team-slot clear.
TAVUN_DECLARE(fn_8c0700d4);
TAVUN_DECLARE(fn_8c070178);
TAVUN_DECLARE(fn_8c070220);
TAVUN_DECLARE(fn_8c0702c8);
TAVUN_DECLARE(fn_8c070364);
TAVUN_DECLARE(fn_8c07040c);
TAVUN_DECLARE(fn_8c0704a8);
TAVUN_DECLARE(fn_8c070544);
TAVUN_DECLARE(fn_8c0706a0);
TAVUN_DECLARE(fn_8c070734);
TAVUN_DECLARE(fn_8c0707c8);

// Clearing two bytes of the actor's own team slot (four bodies at fifteen addresses).
TAVUN_DECLARE(fn_8c0708cc);
TAVUN_DECLARE(fn_8c0709d0);
TAVUN_DECLARE(fn_8c070ad4);
TAVUN_DECLARE(fn_8c070bd8);
TAVUN_DECLARE(fn_8c070cf4);
TAVUN_DECLARE(fn_8c070e10);
TAVUN_DECLARE(fn_8c070f2c);
TAVUN_DECLARE(fn_8c071048);
TAVUN_DECLARE(fn_8c07114c);
TAVUN_DECLARE(fn_8c071250);
TAVUN_DECLARE(fn_8c071354);
TAVUN_DECLARE(fn_8c071458);
TAVUN_DECLARE(fn_8c071574);
TAVUN_DECLARE(fn_8c071690);
TAVUN_DECLARE(fn_8c0717ac);

// Setting state bit 24, or bit 25.
TAVUN_DECLARE(fn_8c0718c8);
TAVUN_DECLARE(fn_8c071964);

// Bare routines and the side resets.
TAVUN_DECLARE(fn_8c071a00);
TAVUN_DECLARE(fn_8c071a9c);
TAVUN_DECLARE(fn_8c071e08);
TAVUN_DECLARE(fn_8c071cb4);
TAVUN_DECLARE(fn_8c0721b0);
TAVUN_DECLARE(fn_8c072660);

// With the preset animation channels.
TAVUN_DECLARE(fn_8c071b38);
TAVUN_DECLARE(fn_8c072084);
TAVUN_DECLARE(fn_8c072534);

// With explicit channel values and the byte-507 selector.
TAVUN_DECLARE(fn_8c072408);
TAVUN_DECLARE(fn_8c071ea4);
TAVUN_DECLARE(fn_8c072304);

// With animation channels and player words.
TAVUN_DECLARE(fn_8c0728cc);
TAVUN_DECLARE(fn_8c072a0c);
TAVUN_DECLARE(fn_8c072d24);
TAVUN_DECLARE(fn_8c0732e8);

// With facing bits, height and player words.
TAVUN_DECLARE(fn_8c072b7c);
TAVUN_DECLARE(fn_8c072c6c);
TAVUN_DECLARE(fn_8c072e7c);
TAVUN_DECLARE(fn_8c07341c);

// With the member choice, side signal and team-slot clear.
TAVUN_DECLARE(fn_8c0727b4);
TAVUN_DECLARE(fn_8c072f8c);
TAVUN_DECLARE(fn_8c073134);

// With plain state masks (0x8c073ebe returns at once).
TAVUN_DECLARE(fn_8c073528);
TAVUN_DECLARE(fn_8c07428c);
TAVUN_DECLARE(fn_8c074328);
TAVUN_DECLARE(fn_8c0743d0);
TAVUN_DECLARE(fn_8c07446c);
TAVUN_DECLARE(fn_8c073704);
TAVUN_DECLARE(fn_8c073774);
TAVUN_DECLARE(fn_8c0737e0);
TAVUN_DECLARE(fn_8c073ebe);

// With facing bits and player words.
TAVUN_DECLARE(fn_8c0735c4);
TAVUN_DECLARE(fn_8c0740bc);
TAVUN_DECLARE(fn_8c073860);
TAVUN_DECLARE(fn_8c073970);
TAVUN_DECLARE(fn_8c073a90);
TAVUN_DECLARE(fn_8c073b6c);
TAVUN_DECLARE(fn_8c073c94);
TAVUN_DECLARE(fn_8c073dc8);
TAVUN_DECLARE(fn_8c073ed4);
TAVUN_DECLARE(fn_8c073f8c);
TAVUN_DECLARE(fn_8c0741c0);

}  // namespace orvex::gen
