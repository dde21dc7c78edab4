@ A stand-in sound driver for the driver start: its image goes to sound RAM offset 0. The
@ driver information area at 0x20 names the status area (word +168); the driver shows "DMPD"
@ in its status word while it prepares, counts the status up to 10, then sets the run marker
@ (information +216) to "EXEC" and idles.
        .include "common.inc"

        .equ INFO, 0x20
        .equ STATUS_AREA, 0x1000
        .equ STATUS, STATUS_AREA + 24
        .equ MARKER, INFO + 216

        b       start                   @ 0x00
        .rept 7
        b       .
        .endr
info:                                   @ 0x20: version 2.80.1
        .byte   2, 0x50, 1, 0
        .space  156
        .word   0x2000, 0x2100, STATUS_AREA, 0x2200, 0x2300, 0x2400   @ +160 to +180
        .space  32
        .word   0                       @ +216: the run marker

start:  ldr     r0, =STATUS
        ldr     r1, =0x44504d44         @ "DMPD"
        str     r1, [r0]
        mov     r2, #2000               @ preparing
prepare:
        subs    r2, r2, #1
        bne     prepare
        mov     r1, #0
count:  add     r1, r1, #1              @ the status climbs to 10
        str     r1, [r0]
        mov     r2, #200
pause:  subs    r2, r2, #1
        bne     pause
        cmp     r1, #10
        bne     count
        ldr     r0, =MARKER
        ldr     r1, =0x43455845         @ "EXEC"
        str     r1, [r0]
done:   b       done
        .pool
