@ Multiplies: MUL, MLA and the four long forms, with and without S. Each case stores r0, r1 and
@ the CPSR.
        .include "common.inc"

        .macro CASE flags, lo, hi, insn:vararg
        ldr     r0, =\lo
        ldr     r1, =\hi
        msr     cpsr_f, #\flags
        \insn
        PUT     r0
        PUT     r1
        PUTPSR
        .endm

        b       start
        .rept 7
        b       .
        .endr

start:  ldr     r12, =RESULTS
        mov     r2, #7
        mov     r3, #6
        mvn     r4, #0                  @ -1
        mov     r5, #0
        mov     r6, #100
        ldr     r7, =0x12345678

        CASE    0, 0, 0, mul r0, r2, r3
        CASE    FLAG_C|FLAG_V, 0, 0, muls r0, r4, r2
        CASE    FLAG_N, 0, 0, muls r0, r5, r2
        CASE    0, 0, 0, mla r0, r2, r3, r6
        CASE    0, 0, 0, mlas r0, r4, r2, r2
        CASE    0, 0, 0, mul r0, r7, r7
        CASE    0, 0, 0, umull r0, r1, r4, r4
        CASE    FLAG_C|FLAG_V, 0, 0, umulls r0, r1, r4, r5
        CASE    0, 0, 0, smull r0, r1, r4, r2
        CASE    0, 0, 0, smulls r0, r1, r4, r2
        CASE    0, 0xffffffff, 0, umlal r0, r1, r2, r3
        CASE    0, 5, 0, smlals r0, r1, r4, r2
        CASE    0, 7, 0xffffffff, smlals r0, r1, r4, r2
        CASE    0, 0, 0, smull r0, r1, r7, r7
        CASE    0, 0, 0, .word 0xe0800494   @ umull r0, r0, r4, r4: RdHi wins

done:   b       done
        .ltorg
