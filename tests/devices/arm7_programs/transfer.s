@ Single and block transfers in every addressing mode, with write-back, rotated unaligned word
@ loads, signed loads, swaps and the User-bank block forms. Results go out in order through r12.
        .include "common.inc"

        .macro RESET_DATA
        ldr     r8, =data
        ldr     r9, =pattern
        ldmia   r9, {r0-r3}
        stmia   r8, {r0-r3}
        .endm

        b       start
        .rept 7
        b       .
        .endr

start:  ldr     r12, =RESULTS
        RESET_DATA

@ Immediate offsets, pre- and post-indexed, with and without write-back
        ldr     r1, =data
        ldr     r0, [r1]
        PUT     r0                      @ 0x11223344
        ldr     r0, [r1, #4]
        PUT     r0                      @ 0x55667788
        ldr     r0, [r1, #1]
        PUT     r0                      @ rotated by 8
        ldr     r0, [r1, #2]
        PUT     r0                      @ rotated by 16
        ldr     r0, [r1, #3]
        PUT     r0                      @ rotated by 24
        ldrb    r0, [r1, #1]
        PUT     r0                      @ 0x33
        ldr     r0, [r1, #8]!
        PUT     r0                      @ 0x99aabbcc
        PUT     r1                      @ data + 8
        ldr     r0, [r1, #-4]
        PUT     r0                      @ 0x55667788
        ldr     r0, [r1], #-8
        PUT     r0                      @ 0x99aabbcc
        PUT     r1                      @ data
        ldrt    r0, [r1], #4
        PUT     r0                      @ 0x11223344
        PUT     r1                      @ data + 4
        ldrbt   r0, [r1], #1
        PUT     r0                      @ 0x88
        PUT     r1                      @ data + 5
        ldr     r1, =data
        ldr     r1, [r1, #4]!           @ base is the destination: the loaded value stays
        PUT     r1                      @ 0x55667788

@ Register offsets with every shift
        ldr     r1, =data
        mov     r2, #1
        ldr     r0, [r1, r2, lsl #2]
        PUT     r0                      @ 0x55667788
        mov     r2, #0x20
        ldr     r0, [r1, r2, lsr #2]
        PUT     r0                      @ data + 8
        mov     r2, #0x80000000
        ldr     r0, [r1, r2, lsr #32]   @ LSR #32: offset 0
        PUT     r0                      @ 0x11223344
        add     r1, r1, #4
        ldr     r0, [r1, r2, asr #32]   @ ASR #32: offset -1, unaligned
        PUT     r0                      @ 0x11223344 rotated by 24
        mov     r2, #0x40
        ldr     r0, [r1, r2, ror #4]    @ offset 4
        PUT     r0                      @ 0x99aabbcc
        msr     cpsr_f, #0
        mov     r2, #8
        ldr     r0, [r1, r2, rrx]       @ offset 4
        PUT     r0                      @ 0x99aabbcc
        mov     r2, #4
        ldr     r0, [r1, -r2]
        PUT     r0                      @ 0x11223344
        ldr     r0, [r1, r2]!
        PUT     r0                      @ 0x99aabbcc
        PUT     r1                      @ data + 8
        ldr     r0, [r1], -r2, lsl #1
        PUT     r0                      @ 0x99aabbcc
        PUT     r1                      @ data
        ldrb    r0, [r1, r2]
        PUT     r0                      @ 0x88

@ Stores
        ldr     r1, =data
        ldr     r2, =0xcafef00d
        str     r2, [r1, #4]
        ldr     r0, [r1, #4]
        PUT     r0                      @ 0xcafef00d
        str     r2, [r1, #10]           @ word stores ignore the low address bits
        ldr     r0, [r1, #8]
        PUT     r0                      @ 0xcafef00d
        strb    r2, [r1, #1]
        ldr     r0, [r1]
        PUT     r0                      @ 0x11220d44
        mov     r3, r1
        str     r3, [r3, #4]!           @ stores the updated base
        ldr     r0, [r1, #4]
        sub     r0, r0, r1
        PUT     r0                      @ 4
        mov     r3, r1
        str     r3, [r3], #4            @ stores the old base
        ldr     r0, [r1]
        sub     r0, r0, r1
        PUT     r0                      @ 0
        sub     r3, r3, r1
        PUT     r3                      @ 4
        mov     r3, #12
        strb    r2, [r1, r3]!           @ register offset, pre-indexed, write-back
        ldrb    r0, [r1]
        PUT     r0                      @ 0x0d
        PUT     r1                      @ data + 12
        ldr     r1, =data
        ldr     r9, =str_pc
str_pc: str     pc, [r1]
        ldr     r0, [r1]
        sub     r0, r0, r9
        PUT     r0                      @ 8
        RESET_DATA

@ Signed byte and halfword loads
        ldr     r1, =data
        ldrsb   r0, [r1, #4]
        PUT     r0                      @ 0xffffff88
        ldrsb   r0, [r1, #3]
        PUT     r0                      @ 0x11
        ldrsh   r0, [r1, #8]
        PUT     r0                      @ 0xffffbbcc
        ldrsh   r0, [r1, #9]            @ odd address: the halfword at address - 1
        PUT     r0                      @ 0xffffbbcc
        ldrsh   r0, [r1, #6]
        PUT     r0                      @ 0x5566
        mov     r2, #10
        ldrsb   r0, [r1, r2]!
        PUT     r0                      @ 0xffffffaa
        PUT     r1                      @ data + 10
        ldrsh   r0, [r1], #-4
        PUT     r0                      @ 0xffff99aa
        PUT     r1                      @ data + 6
        ldrsb   r0, [r1], -r2
        PUT     r0                      @ 0x66
        PUT     r1                      @ data - 4
        ldr     r1, =data + 4
        ldrsh   r1, [r1, #-2]!          @ base is the destination: no write-back
        PUT     r1                      @ 0x1122

@ Swaps
        ldr     r1, =data
        ldr     r2, =0x01020304
        swp     r0, r2, [r1]
        PUT     r0                      @ 0x11223344
        ldr     r0, [r1]
        PUT     r0                      @ 0x01020304
        mov     r2, #0xfe
        swpb    r0, r2, [r1]
        PUT     r0                      @ 0x04
        ldr     r0, [r1]
        PUT     r0                      @ 0x010203fe
        add     r3, r1, #5
        swp     r0, r2, [r3]            @ unaligned: rotated read, aligned write
        PUT     r0                      @ 0x55667788 rotated by 8
        ldr     r0, [r1, #4]
        PUT     r0                      @ 0xfe
        RESET_DATA
        b       1f
        .ltorg
1:

@ Block transfers in the four addressing modes, with and without write-back
        ldr     r1, =data + 16
        mov     r2, #2
        mov     r3, #3
        mov     r4, #4
        stmia   r1, {r2-r4}
        ldmia   r1, {r5-r7}
        PUT     r5
        PUT     r6
        PUT     r7                      @ 2 3 4
        stmib   r1!, {r2, r3}           @ at +4 and +8
        PUT     r1                      @ data + 24
        ldr     r0, =data + 16
        ldmia   r0, {r5-r7}
        PUT     r5
        PUT     r6
        PUT     r7                      @ 2 2 3
        stmda   r1!, {r3, r4}           @ at +20 and +24
        PUT     r1                      @ data + 16
        ldmib   r1!, {r5-r7}
        PUT     r5
        PUT     r6
        PUT     r7                      @ 3 4 0
        PUT     r1                      @ data + 28
        stmdb   r1!, {r2-r4}            @ at +16, +20, +24
        PUT     r1                      @ data + 16
        ldmda   r0, {r5-r7}             @ at +8, +12, +16
        PUT     r5
        PUT     r6
        PUT     r7                      @ 0x99aabbcc 0xddeeff00 2
        add     r0, r0, #12
        ldmdb   r0!, {r5-r6}            @ at +20 and +24
        PUT     r5
        PUT     r6                      @ 3 4
        PUT     r0                      @ data + 20
        ldr     r0, =data + 1           @ unaligned base: the low bits are ignored
        ldmia   r0!, {r5}
        PUT     r5                      @ 0x11223344
        PUT     r0                      @ data + 5

@ Base register in the list
        ldr     r0, =data + 32
        mov     r1, #0x77
        stmia   r0!, {r0, r1}           @ r0 is the lowest register: the old base is stored
        ldr     r2, =data + 32
        ldr     r3, [r2]
        sub     r3, r3, r2
        PUT     r3                      @ 0
        sub     r3, r0, r2
        PUT     r3                      @ 8
        mov     r0, #0x55
        mov     r1, r2
        .word   0xe8a10003              @ stmia r1!, {r0, r1}: r1 stored after write-back
        ldr     r3, [r2, #4]
        sub     r3, r3, r2
        PUT     r3                      @ 8
        ldr     r0, =data + 32
        .word   0xe8b00003              @ ldmia r0!, {r0, r1}: the loaded r0 stays
        PUT     r0                      @ 0x55
@ Empty list: nothing moves and the base stays
        mov     r0, r2
        .word   0xe8a00000              @ stmia r0!, {}
        .word   0xe8b00000              @ ldmia r0!, {}
        sub     r3, r0, r2
        PUT     r3                      @ 0
@ r15 stored by STM is the instruction address + 12
        ldr     r9, =stm_pc
stm_pc: stmia   r2, {r0, pc}
        ldr     r3, [r2, #4]
        sub     r3, r3, r9
        PUT     r3                      @ 12
@ LDM loading pc branches, low bits dropped
        ldr     r0, =ldm_target + 3
        str     r0, [r2]
        mov     r5, #0
        ldmia   r2, {pc}
        mov     r5, #1
ldm_target:
        PUT     r5                      @ 0
@ LDR into pc branches; the immediate T form does not
        ldr     r0, =ldr_target
        str     r0, [r2]
        mov     r5, #0
        ldr     pc, [r2]
        mov     r5, #1
ldr_target:
        PUT     r5                      @ 0
        mov     r5, #0
        mov     r3, r2
        .word   0xe4b3f004              @ ldrt pc, [r3], #4: writes r15 only
        mov     r5, #1
        PUT     r5                      @ 1
        sub     r3, r3, r2
        PUT     r3                      @ 4
        b       1f
        .ltorg
1:

@ User-bank block transfers from Supervisor mode
        msr     cpsr_c, #0xdf           @ System: set the User r13, r14
        ldr     r13, =0x1313
        ldr     r14, =0x1414
        msr     cpsr_c, #0xd3           @ back to Supervisor
        ldr     r13, =0x5353
        ldr     r2, =data + 48
        stmia   r2, {r13, r14}^
        ldr     r0, [r2]
        PUT     r0                      @ 0x1313
        ldr     r0, [r2, #4]
        PUT     r0                      @ 0x1414
        ldr     r0, =0x2323
        str     r0, [r2]
        mov     r3, r2
        ldmia   r3!, {r13}^             @ loads the User r13; write-back to this mode's r3
        PUT     r13                     @ 0x5353: the Supervisor r13 is untouched
        sub     r0, r3, r2
        PUT     r0                      @ 4
        msr     cpsr_c, #0xdf
        PUT     r13                     @ 0x2323
        msr     cpsr_c, #0xd3
@ ... and from FIQ mode, where r8 to r12 are banked as well
        mov     r8, #0x88
        mov     r9, #0x99
        msr     cpsr_c, #0xd1           @ FIQ
        mov     r8, #0xf8
        mov     r9, #0xf9
        ldr     r10, =data + 48
        stmia   r10, {r8, r9}^          @ the User r8, r9
        stmib   r10, {r8, r9}           @ FIQ r8, r9 at +4, +8
        ldmia   r10, {r0-r2}            @ r12 is banked here: store after leaving
        msr     cpsr_c, #0xd3
        PUT     r0                      @ 0x88
        PUT     r1                      @ 0xf8
        PUT     r2                      @ 0xf9
        PUT     r8                      @ 0x88
        PUT     r9                      @ 0x99

done:   b       done
        .ltorg

        .balign 16
pattern: .word  0x11223344, 0x55667788, 0x99aabbcc, 0xddeeff00
        .balign 16
data:   .space  64
