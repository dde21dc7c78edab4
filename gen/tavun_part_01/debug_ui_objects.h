#pragma once

// Debug UI objects: the head (type tag and class table), the plain object, the growable
// pointer list, the ring buffer and the command table with its command-line splitter.

#include "gen/guest.h"

namespace orvex::gen {

// Head and plain object.
TAVUN_DECLARE(fn_8c02ba88);  // release of the block r4 (the heap's, registers unchanged)
TAVUN_DECLARE(fn_8c02ba8e);  // construct head (type 1); r0 = r4
TAVUN_DECLARE(fn_8c02baa4);  // construct plain object; r0 = r4
TAVUN_DECLARE(fn_8c02baba);  // destroy head (type 0)
TAVUN_DECLARE(fn_8c02bac0);  // plain object deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02bae2);  // plain object destructor; r0 = r4
TAVUN_DECLARE(fn_8c02baf4);  // set tag: type r5, 16 name bytes from r6
TAVUN_DECLARE(fn_8c02bb0c);  // r0 = type id
TAVUN_DECLARE(fn_8c02bb10);  // r0 = address of the type name

// Pointer list.
TAVUN_DECLARE(fn_8c02bb2c);  // release of the block r4
TAVUN_DECLARE(fn_8c02bb32);  // initialise: 16 slots, empty; r0 = r4
TAVUN_DECLARE(fn_8c02bb60);  // construct; r0 = r4
TAVUN_DECLARE(fn_8c02bb76);  // destroy: slots released, head destroyed
TAVUN_DECLARE(fn_8c02bb8a);  // deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02bbac);  // destructor; r0 = r4
TAVUN_DECLARE(fn_8c02bbe4);  // grow by half
TAVUN_DECLARE(fn_8c02bc1e);  // r0 = index of the first element r5, or -1
TAVUN_DECLARE(fn_8c02bc42);  // append r5
TAVUN_DECLARE(fn_8c02bc78);  // remove at index r5
TAVUN_DECLARE(fn_8c02bcc8);  // remove the first element r5
TAVUN_DECLARE(fn_8c02bcd8);  // insert r6 before index r5
TAVUN_DECLARE(fn_8c02bd3c);  // swap elements r5 and r6

// Ring buffer.
TAVUN_DECLARE(fn_8c02bd9c);  // release of the block r4
TAVUN_DECLARE(fn_8c02bda2);  // initialise (no buffer); r0 = r4
TAVUN_DECLARE(fn_8c02bdc2);  // construct; r0 = r4
TAVUN_DECLARE(fn_8c02bdd8);  // destroy
TAVUN_DECLARE(fn_8c02bde8);  // deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02be0a);  // destructor; r0 = r4
TAVUN_DECLARE(fn_8c02be1c);  // free the buffer
TAVUN_DECLARE(fn_8c02be38);  // set up: r5 = element size, r6 = capacity
TAVUN_DECLARE(fn_8c02be64);  // reset
TAVUN_DECLARE(fn_8c02be72);  // the reset's empty exit
TAVUN_DECLARE(fn_8c02be76);  // pop into r5
TAVUN_DECLARE(fn_8c02bece);  // push from r5

// Command table.
TAVUN_DECLARE(fn_8c02bf44);  // allocation of r4 bytes (the heap's, registers unchanged)
TAVUN_DECLARE(fn_8c02bf4a);  // release of the block r4
TAVUN_DECLARE(fn_8c02bf50);  // initialise: lists, word slots, default commands; r0 = r4
TAVUN_DECLARE(fn_8c02bfd0);  // construct; r0 = r4
TAVUN_DECLARE(fn_8c02bfe6);  // destroy
TAVUN_DECLARE(fn_8c02c01e);  // deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02c040);  // destructor; r0 = r4
TAVUN_DECLARE(fn_8c02c052);  // register command r5; r0 = 0
TAVUN_DECLARE(fn_8c02c094);  // unregister command r5; r0 = 0
TAVUN_DECLARE(fn_8c02c0a8);  // execute the line r5; r0 = the handler's, or -1

}  // namespace orvex::gen
