@ Instruction loops for the ARM7 benchmark; the benchmark enters each at its label.
        .include "common.inc"

        b       .
        .rept 7
        b       .
        .endr

data_processing:
        mov     r1, #1
        mov     r2, #3
1:      add     r0, r0, r1
        sub     r3, r0, r2, lsl #2
        eor     r4, r3, r0, ror #7
        orrs    r5, r4, r1, lsr r2
        bic     r6, r5, #0xff00
        cmp     r6, r0
        movne   r7, r6, asr #3
        adc     r8, r7, r1
        and     r9, r8, r0
        b       1b

loads_stores:
        ldr     r1, =0x20000
1:      ldr     r0, [r1]
        str     r0, [r1, #4]
        ldrb    r2, [r1, #5]
        strb    r2, [r1, #9]
        ldr     r3, [r1, #8]!
        str     r3, [r1], #-8
        ldrsh   r4, [r1, #2]
        add     r0, r0, #1
        str     r0, [r1]
        b       1b

block_transfers:
        ldr     sp, =0x30000
1:      stmfd   sp!, {r0-r7}
        ldmfd   sp!, {r0-r7}
        stmia   sp, {r0-r3, r8-r11}
        ldmia   sp, {r4-r7}
        add     r0, r0, #1
        b       1b

multiplies:
        ldr     r1, =0x12345
        mov     r2, #77
1:      mul     r3, r1, r2
        mla     r4, r3, r2, r1
        umull   r5, r6, r4, r1
        smlal   r5, r6, r3, r2
        muls    r7, r2, r2
        add     r2, r2, #1
        b       1b
        .ltorg
