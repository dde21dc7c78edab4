#pragma once

// The texture memory pool's building blocks: node and slot page table entries, the three list
// operations on any head and tail word pair, the largest free block of each area and the slot
// class table.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0541c4);  // r0 = a node whose entry was free, now taken; 0 when none is
TAVUN_DECLARE(fn_8c05424c);  // r4 = node: its entry becomes free
TAVUN_DECLARE(fn_8c054448);  // r4 = slot page: its entry becomes free
TAVUN_DECLARE(fn_8c054290);  // r4 = head word, r5 = tail word, r6 = node: node goes first
TAVUN_DECLARE(fn_8c0542b4);  // r4 = tail word, r5 = node, r6 = node on the list: r5 follows r6
TAVUN_DECLARE(fn_8c0542d0);  // r4 = head word, r5 = tail word, r6 = node: node leaves the list
TAVUN_DECLARE(fn_8c0544c0);  // r4, r5 = words for the largest free block of area 0, area 1
TAVUN_DECLARE(fn_8c054320);  // r4 = 20-byte slot class record, r5 = class 1-8: r0 = 1, else 0

}  // namespace orvex::gen
