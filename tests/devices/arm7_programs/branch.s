@ Branches and conditions: every condition code against flag settings that pass and fail, a
@ conditional non-branch instruction, the never condition, BL with return, and a counted loop.
        .include "common.inc"

@ Stores 1 when B<cc> is taken with the given flags, else 0.
        .macro COND flags, cc
        msr     cpsr_f, #\flags
        mov     r0, #0
        b\cc    1f
        b       2f
1:      mov     r0, #1
2:      PUT     r0
        .endm

        b       start
        .rept 7
        b       .
        .endr

start:  ldr     r12, =RESULTS
        COND    FLAG_Z, eq
        COND    0, eq
        COND    0, ne
        COND    FLAG_Z, ne
        COND    FLAG_C, cs
        COND    0, cs
        COND    0, cc
        COND    FLAG_C, cc
        COND    FLAG_N, mi
        COND    0, mi
        COND    0, pl
        COND    FLAG_N, pl
        COND    FLAG_V, vs
        COND    0, vs
        COND    0, vc
        COND    FLAG_V, vc
        COND    FLAG_C, hi
        COND    FLAG_C|FLAG_Z, hi
        COND    0, hi
        COND    FLAG_Z, ls
        COND    0, ls
        COND    FLAG_C, ls
        COND    FLAG_N|FLAG_V, ge
        COND    0, ge
        COND    FLAG_N, ge
        COND    FLAG_V, lt
        COND    FLAG_N|FLAG_V, lt
        COND    FLAG_N|FLAG_V, gt
        COND    FLAG_Z, gt
        COND    FLAG_N, gt
        COND    FLAG_Z|FLAG_N|FLAG_V, le
        COND    FLAG_N, le
        COND    0, le
        COND    0, al

@ A conditional data operation and the never condition
        msr     cpsr_f, #FLAG_Z
        mov     r0, #0
        addeq   r0, r0, #1
        addne   r0, r0, #2
        .word   0xf2800004              @ add r0, r0, #4 with condition NV
        PUT     r0                      @ 1

@ BL stores the return address; the subroutine returns through it
        mov     r0, #0
call:   bl      subroutine
        PUT     r0                      @ call + 4
        PUT     r1                      @ 0x51

@ Backward branch: a loop of ten passes
        mov     r0, #0
        mov     r1, #10
loop:   add     r0, r0, #3
        subs    r1, r1, #1
        bne     loop
        PUT     r0                      @ 30

done:   b       done

subroutine:
        mov     r0, lr
        mov     r1, #0x51
        mov     pc, lr
