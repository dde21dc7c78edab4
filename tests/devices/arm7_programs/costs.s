@ Cycle costs: the test steps this program one instruction at a time and checks the cost of each
@ labelled instruction.
        .include "common.inc"

        b       start
        .rept 7
        b       .
        .endr

start:  ldr     r12, =RESULTS
        ldr     r1, =data
        mov     r2, #2
        ldr     r3, =0xffffff80
        ldr     r4, =0x12345678
        mov     r5, #0
        msr     cpsr_f, #0
c_cond_fail:    moveq   r0, r2
c_never:        .word   0xf1a00002      @ mov r0, r2 with condition NV
c_mov:          mov     r0, r2
c_mov_reg:      mov     r0, r2, lsl r2
c_movs_imm:     movs    r0, #1
c_mrs:          mrs     r0, cpsr
c_msr:          msr     cpsr_f, #0
c_mul_small:    mul     r0, r2, r2
c_mul_neg:      mul     r0, r2, r3      @ signed rule: 0xffffff80 counts as one byte
c_mla_big:      mla     r0, r2, r4, r2
c_umull_neg:    umull   r0, r6, r2, r3  @ unsigned rule: four bytes
c_smull_neg:    smull   r0, r6, r2, r3
c_umlal_small:  umlal   r0, r6, r2, r2
c_smlal_big:    smlal   r0, r6, r2, r4
c_swp:          swp     r0, r2, [r1]
c_ldr:          ldr     r0, [r1]
c_ldrb:         ldrb    r0, [r1, #1]
c_ldrsh:        ldrsh   r0, [r1, #2]
c_str:          str     r0, [r1]
c_strb:         strb    r0, [r1, #1]
c_stm3:         stmia   r1, {r2-r4}
c_ldm3:         ldmia   r1, {r2-r4}
c_empty:        .word   0xe8910000      @ ldmia r1, {}
c_swi_skip:     swieq   0               @ condition fails: no exception
c_add_pc:       add     pc, pc, #0      @ writes r15 without S: no extra cost
                nop
                ldr     r0, =after_ldr_pc
                str     r0, [r1, #16]
c_ldr_pc:       ldr     pc, [r1, #16]
                nop
after_ldr_pc:   add     r6, r1, #12
                str     r0, [r1, #12]
c_ldrt_pc:      .word   0xe4b6f004      @ ldrt pc, [r6], #4: no branch
                ldr     r0, =after_ldm_pc + 1
                str     r0, [r1, #4]
c_ldm_pc:       ldmia   r1, {r0, pc}
                nop
after_ldm_pc:   mrs     r0, cpsr
                msr     spsr_fsxc, r0
                ldr     r0, =after_movs
c_movs_pc:      movs    pc, r0
after_movs:     ldr     r0, =after_movs_reg
c_movs_pc_reg:  movs    pc, r0, lsl r5
after_movs_reg: ldr     r7, =after_cmp_pc
c_cmp_pc:       .word   0xe357f000      @ cmp r7, #0 with Rd 15
                nop
after_cmp_pc:
c_cmp_pc_reg:   .word   0xe157f515      @ cmp r7, r5, lsl r5 with Rd 15: skips two
                nop
                nop
                ldr     r0, =after_ldm_ret
                str     r0, [r1, #16]
                mov     sp, r1
c_ldm_ret:      ldmfd   sp!, {r0-r3, pc}^
                nop
after_ldm_ret:
c_b:            b       c_bl
c_bl:           bl      c_swi
c_swi:          swi     0
c_undef:        mcr     p15, 0, r0, c1, c0, 0   @ entered by the test
        .ltorg
        .balign 16
data:   .space  32
