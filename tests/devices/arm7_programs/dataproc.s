@ Data processing: every shifter form, the sixteen operations, flag results and r15 as an operand
@ or destination. Each CASE stores r0 and the CPSR after one instruction run with preset flags.
        .include "common.inc"

        .macro CASE flags, insn:vararg
        mov     r0, #0
        msr     cpsr_f, #\flags
        \insn
        PUT     r0
        PUTPSR
        .endm

        b       start
        .rept 7
        b       .                       @ no exception is expected here
        .endr

start:  ldr     r12, =RESULTS
        ldr     r1, =0x80000001
        mov     r2, #4
        ldr     r3, =0x7fffffff
        mvn     r4, #0                  @ 0xffffffff
        mov     r5, #33
        mov     r6, #32
        mov     r7, #0x100              @ low byte 0
        mov     r10, #0

@ Rotated immediates
        CASE    FLAG_C|FLAG_V, movs r0, #5
        CASE    0, movs r0, #0x80000000
        CASE    FLAG_C, movs r0, #0x3f0
@ Shift by immediate
        CASE    FLAG_C, movs r0, r1, lsl #0
        CASE    0, movs r0, r1, lsl #1
        CASE    0, movs r0, r1, lsl #31
        CASE    0, movs r0, r1, lsr #1
        CASE    0, movs r0, r1, lsr #32
        CASE    0, movs r0, r1, asr #4
        CASE    0, movs r0, r1, asr #32
        CASE    FLAG_C, movs r0, r3, asr #32
        CASE    FLAG_C, movs r0, r1, ror #4
        CASE    0, movs r0, r1, rrx
        CASE    FLAG_C, movs r0, r1, rrx
@ Shift by register
        CASE    FLAG_C, movs r0, r1, lsl r2
        CASE    0, movs r0, r1, lsl r6
        CASE    FLAG_C, movs r0, r1, lsl r5
        CASE    0, movs r0, r1, lsr r6
        CASE    FLAG_C, movs r0, r1, lsr r5
        CASE    0, movs r0, r1, asr r5
        CASE    FLAG_C, movs r0, r3, ror r7
        CASE    0, movs r0, r1, ror r6
        CASE    0, movs r0, r1, ror r5
        CASE    0, movs r0, r1, lsl r7
@ Arithmetic
        CASE    0, adds r0, r3, #1
        CASE    0, adds r0, r4, #1
        CASE    0, subs r0, r2, #4
        CASE    0, subs r0, r2, #5
        CASE    0, subs r0, r1, #2
        CASE    0, rsbs r0, r2, #0
        CASE    FLAG_C, adcs r0, r2, r2
        CASE    FLAG_C, adcs r0, r4, #0
        CASE    0, sbcs r0, r2, #1
        CASE    0, sbcs r0, r2, r4
        CASE    FLAG_C, sbcs r0, r2, r4
        CASE    0, rscs r0, r2, #10
        CASE    0, cmp r2, #4
        CASE    0, cmn r4, #1
        CASE    FLAG_C|FLAG_V, tst r1, #1
        CASE    0, teq r1, r1
        CASE    0, tst r1, r1, lsr #1
@ Logical
        CASE    FLAG_N|FLAG_Z, ands r0, r1, #0xff
        CASE    0, eors r0, r1, r4
        CASE    0, orrs r0, r2, r1, lsl #1
        CASE    0, bics r0, r4, r1
        CASE    0, mvns r0, #0
        CASE    FLAG_N|FLAG_Z|FLAG_C|FLAG_V, mvn r0, r2
        CASE    0, add r0, r3, #1
        CASE    FLAG_V, rsb r0, r2, r2, lsl #3
        b       1f
        .ltorg
1:

@ r15 as an operand reads the instruction address + 8, or + 12 with a shift by register.
        ldr     r9, =pc_plain
pc_plain:
        add     r0, pc, r10
        sub     r0, r0, r9
        PUT     r0
        ldr     r9, =pc_shifted
pc_shifted:
        add     r0, pc, r10, lsl r10
        sub     r0, r0, r9
        PUT     r0
@ r15 as destination branches; ADD pc, pc, #0 skips one instruction.
        mov     r0, #0
        add     pc, pc, #0
        mov     r0, #1
        PUT     r0
        ldr     r9, =pc_target + 2      @ low bits of a written pc are dropped
        mov     r0, #0
        mov     pc, r9
        mov     r0, #1
pc_target:
        PUT     r0

done:   b       done
        .ltorg
