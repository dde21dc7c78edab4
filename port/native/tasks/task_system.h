#pragma once

// Value-level versions of the guest's task system, its heap and three fill and copy helpers.
// They work on guest RAM through the RAM view (the caller enters it first), poll nothing and
// account no cycles; what they leave is the translated routines' effect on the task lists, the
// record pool, the heap and the result.
//
// Where the guest routines have no defined behaviour, these stay safe: a fill count of 0 writes
// nothing, a heap size of 0 or less allocates nothing, the heap walks stop when a block lies
// outside the heap, and freeing an address that is not a block's payload changes nothing.

#include <cstdint>

#include "port/native/records.h"

extern "C" {

// The five arguments of a task create, in the guest's order (r4-r7 and the first stack word).
struct TaskCreateArgs {
    std::uint32_t handler;
    std::uint32_t name;  // guest address of the name string
    std::uint32_t list;
    std::uint32_t work_size;
    std::uint32_t user;
};

void uni_8c079850();                              // reset the task system and the heap
std::uint32_t uni_8c079c7c();                     // take a free record, or 0
void uni_8c079cb4(std::uint32_t record);          // give a record back
std::uint32_t uni_8c079cd8(std::uint32_t size);   // heap allocate: payload or 0
void uni_8c079e08(std::uint32_t payload);         // heap free (0 ignored)
std::uint32_t uni_8c079918(const TaskCreateArgs* args);  // task create: record or 0
// Task delete. A record already deleted enters the game's stop loop through `calls->invoke`;
// without a call table this throws std::logic_error.
void uni_8c079a54(std::uint32_t record, const UniSec4Calls* calls);
void uni_8c079b32(std::uint32_t handler, std::uint32_t record);  // set handler (0 allowed)
void uni_8c079b50(std::uint32_t record);                         // restore handler

std::uint32_t uni_task_pool_index_read();
void uni_task_pool_index_write(std::uint32_t value);
std::uint32_t uni_task_pool_slot_read(std::uint32_t index);
void uni_task_pool_slot_write(std::uint32_t index, std::uint32_t value);
std::uint32_t uni_task_byte_read(std::uint32_t address);
void uni_task_byte_write(std::uint32_t address, std::uint32_t value);
std::uint32_t uni_heap_word_read(std::uint32_t address);
void uni_heap_word_write(std::uint32_t address, std::uint32_t value);

void uni_8c022bc8(std::uint32_t destination, std::uint32_t value, std::uint32_t count);  // words
void uni_8c022be0(std::uint32_t destination, std::uint32_t value, std::uint32_t count);  // bytes
std::uint32_t uni_8c0fc9f4(std::uint32_t destination, std::uint32_t source,
                           std::uint32_t n);  // strncpy

}  // extern "C"
