@ Modes and exceptions: banked registers of every mode, software interrupts from Supervisor and
@ User mode, undefined instructions, status register transfers, the exception return of a CMP
@ with Rd 15 and a fast interrupt latched while F was set (the test asserts it before the run).
        .include "common.inc"

        b       start                   @ 0x00 reset
        b       undef_handler           @ 0x04 undefined instruction
        b       swi_handler             @ 0x08 software interrupt
        b       .                       @ 0x0c prefetch abort (never raised)
        b       .                       @ 0x10 data abort (never raised)
        b       .                       @ 0x14
        b       .                       @ 0x18 IRQ (no source)
fiq_handler:                            @ 0x1c: r8 to r14 are the FIQ bank's own
        ldr     r8, =REGS + 0x2d00
        ldr     r9, [r8]                @ latched interrupt level
        ldr     r10, =fiq_record
        stmia   r10, {r9, r14}
        mrs     r9, spsr
        str     r9, [r10, #8]
        mrs     r9, cpsr
        str     r9, [r10, #12]
        mov     r9, #1
        str     r9, [r8, #4]            @ acknowledge
        subs    pc, lr, #4

undef_handler:
        PUT     lr
        mrs     r11, spsr
        PUT     r11
        PUTPSR
        movs    pc, lr

@ Returns with LDM ^, or stays in Supervisor mode at r7 when r7 is not zero.
swi_handler:
        stmfd   sp!, {r0-r3, lr}
        PUT     lr
        mrs     r0, spsr
        PUT     r0
        PUTPSR
        mov     r0, #0x99
        cmp     r7, #0
        ldmfdeq sp!, {r0-r3, pc}^
        add     sp, sp, #20
        mov     pc, r7
        .ltorg

start:  ldr     r12, =RESULTS
        ldr     sp, =0x9000

@ Banked registers: give each mode its own r13 and r14 (and FIQ its r8 to r12) ...
        mov     r8, #0x08
        mov     r9, #0x09
        mov     r10, #0x0a
        mov     r11, #0x0b
        msr     cpsr_c, #0xd1           @ FIQ
        mov     r8, #0x18
        mov     r9, #0x19
        mov     r10, #0x1a
        mov     r11, #0x1b
        mov     r12, #0x1c
        mov     r13, #0x1d
        mov     r14, #0x1e
        msr     cpsr_c, #0xd2           @ IRQ
        mov     r13, #0x2d
        mov     r14, #0x2e
        msr     cpsr_c, #0xd7           @ Abort
        mov     r13, #0x7d
        mov     r14, #0x7e
        msr     cpsr_c, #0xdb           @ Undefined
        mov     r13, #0xbd
        mov     r14, #0xbe
        msr     cpsr_c, #0xdf           @ System
        mov     r13, #0xfd
        mov     r14, #0xfe
        msr     cpsr_c, #0xd3           @ Supervisor
        mov     r14, #0x3e
@ ... then read them all back.
        msr     cpsr_c, #0xd1
        mov     r0, r8
        mov     r1, r9
        mov     r2, r10
        mov     r3, r11
        mov     r4, r12
        mov     r5, r13
        mov     r6, r14
        msr     cpsr_c, #0xd3
        PUT     r0
        PUT     r1
        PUT     r2
        PUT     r3
        PUT     r4
        PUT     r5
        PUT     r6                      @ 0x18 .. 0x1e
        PUT     r8
        PUT     r9
        PUT     r10
        PUT     r11                     @ 0x08 .. 0x0b
        msr     cpsr_c, #0xd2
        PUT     r13
        PUT     r14                     @ 0x2d 0x2e
        msr     cpsr_c, #0xd7
        PUT     r13
        PUT     r14                     @ 0x7d 0x7e
        msr     cpsr_c, #0xdb
        PUT     r13
        PUT     r14                     @ 0xbd 0xbe
        msr     cpsr_c, #0xd0           @ User
        PUT     r13
        PUT     r14                     @ 0xfd 0xfe
        ldr     r7, =back_from_user
        swi     0
back_from_user:
        PUT     r13
        PUT     r14                     @ 0x9000 0x3e

@ Software interrupts
        msr     cpsr_c, #0xd3
        msr     cpsr_f, #FLAG_Z|FLAG_C
        mov     r0, #0x42
        mov     r7, #0
swi1:   swi     0x123456                @ handler: lr, spsr, cpsr
        PUT     r0                      @ 0x42 restored by the LDM ^
        PUTPSR                          @ 0x600000d3
        msr     cpsr_c, #0x50           @ User with I clear
        ldr     r0, =0xf00000d3
        msr     cpsr_fc, r0             @ User mode may change only the flags
        PUTPSR                          @ 0xf0000050
        mov     r7, #0
swi2:   swi     1
        PUTPSR                          @ 0xf0000050
        ldr     r7, =after_user
swi3:   swi     2
after_user:
        PUTPSR                          @ 0x200000d3 (the handler compared r7)
        msr     cpsr_c, #0xc0           @ mode field 0 becomes User
        PUTPSR                          @ 0x200000d0
        ldr     r7, =after_user2
swi4:   swi     3
after_user2:
        msr     cpsr_c, #0xd3

@ Undefined instructions: each returns to the next instruction
        msr     cpsr_f, #FLAG_N
und1:   mcr     p15, 0, r0, c1, c0, 0
und2:   ldrh    r0, [r12]
und3:   strh    r0, [r12]
und4:   .word   0xe12fff1e              @ bx lr
und5:   .word   0xe7910012              @ register-offset load with bit 4 set
und6:   cdp     p1, 0, c0, c0, c0, 0
        PUTPSR                          @ 0x800000d3

@ Status register transfers
        ldr     r0, =0x600000d3
        msr     spsr_fsxc, r0
        mrs     r1, spsr
        PUT     r1                      @ 0x600000d3
        mov     r0, #0xf0000000
        msr     spsr_f, r0
        mrs     r1, spsr
        PUT     r1                      @ 0xf00000d3
        msr     spsr_c, #0x1f
        mrs     r1, spsr
        PUT     r1                      @ 0xf000001f
        msr     cpsr_c, #0xdf           @ System keeps the last SPSR, and cannot write it
        ldr     r0, =0x12345678
        msr     spsr_fsxc, r0
        mrs     r1, spsr
        PUT     r1                      @ 0xf000001f
        ldr     r0, =0x0fffff7f         @ T and reserved bits read back as zero
        msr     cpsr_fsxc, r0
        PUTPSR                          @ 0x0000005f
        msr     cpsr_c, #0xd3

@ CMP with Rd 15: flags from the result, then CPSR from SPSR and one instruction skipped
        ldr     r0, =0x200000d3
        msr     spsr_fsxc, r0
        mov     r2, #4
        mov     r0, #0
        .word   0xe352f004              @ cmp r2, #4 with Rd 15
        mov     r0, #1
        PUTPSR                          @ 0x200000d3
        PUT     r0                      @ 0

@ Fast interrupt latched before the run: taken right after F is cleared
        msr     cpsr_f, #0
        msr     cpsr_c, #0x13
fiq_return:
        PUTPSR                          @ 0x00000013
        ldr     r0, =fiq_record
        ldmia   r0, {r1-r4}
        PUT     r1                      @ level
        PUT     r2                      @ fiq_return + 4
        PUT     r3                      @ 0x00000013
        PUT     r4                      @ 0x000000d1

done:   b       done
        .ltorg

        .balign 16
fiq_record:
        .space  16
