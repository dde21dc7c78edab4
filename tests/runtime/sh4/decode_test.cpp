#include <gtest/gtest.h>

#include <string>

#include "runtime/sh4_decode.h"
#include "tests/runtime/sh4/fixture.h"

namespace orvex::sh4 {
namespace {

struct ObjdumpLine {
    std::uint32_t pc;
    std::uint16_t word;
    const char* text;  // as binutils objdump prints it after the bytes column
};

// objdump -d of fixtures/all_forms.s linked at 0x8c010000, captured once.
const ObjdumpLine kObjdump[] = {
    {0x8c010000, 0xe0ff, "mov\t#-1,r0"},
    {0x8c010002, 0x93dd, "mov.w\t8c0101c0 <lab1>,r3\t! 0"},
    {0x8c010004, 0xd46d, "mov.l\t8c0101bc <lab2>,r4\t! 0"},
    {0x8c010006, 0x6213, "mov\tr1,r2"},
    {0x8c010008, 0x2210, "mov.b\tr1,@r2"},
    {0x8c01000a, 0x2211, "mov.w\tr1,@r2"},
    {0x8c01000c, 0x2212, "mov.l\tr1,@r2"},
    {0x8c01000e, 0x6210, "mov.b\t@r1,r2"},
    {0x8c010010, 0x6211, "mov.w\t@r1,r2"},
    {0x8c010012, 0x6212, "mov.l\t@r1,r2"},
    {0x8c010014, 0x2214, "mov.b\tr1,@-r2"},
    {0x8c010016, 0x2215, "mov.w\tr1,@-r2"},
    {0x8c010018, 0x2216, "mov.l\tr1,@-r2"},
    {0x8c01001a, 0x6214, "mov.b\t@r1+,r2"},
    {0x8c01001c, 0x6215, "mov.w\t@r1+,r2"},
    {0x8c01001e, 0x6216, "mov.l\t@r1+,r2"},
    {0x8c010020, 0x121f, "mov.l\tr1,@(60,r2)"},
    {0x8c010022, 0x5123, "mov.l\t@(12,r2),r1"},
    {0x8c010024, 0x803f, "mov.b\tr0,@(15,r3)"},
    {0x8c010026, 0x813f, "mov.w\tr0,@(30,r3)"},
    {0x8c010028, 0x843f, "mov.b\t@(15,r3),r0"},
    {0x8c01002a, 0x853f, "mov.w\t@(30,r3),r0"},
    {0x8c01002c, 0x0214, "mov.b\tr1,@(r0,r2)"},
    {0x8c01002e, 0x0215, "mov.w\tr1,@(r0,r2)"},
    {0x8c010030, 0x0216, "mov.l\tr1,@(r0,r2)"},
    {0x8c010032, 0x021c, "mov.b\t@(r0,r1),r2"},
    {0x8c010034, 0x021d, "mov.w\t@(r0,r1),r2"},
    {0x8c010036, 0x021e, "mov.l\t@(r0,r1),r2"},
    {0x8c010038, 0xc0ff, "mov.b\tr0,@(255,gbr)"},
    {0x8c01003a, 0xc1ff, "mov.w\tr0,@(510,gbr)"},
    {0x8c01003c, 0xc2ff, "mov.l\tr0,@(1020,gbr)"},
    {0x8c01003e, 0xc4ff, "mov.b\t@(255,gbr),r0"},
    {0x8c010040, 0xc5ff, "mov.w\t@(510,gbr),r0"},
    {0x8c010042, 0xc6ff, "mov.l\t@(1020,gbr),r0"},
    {0x8c010044, 0xc75d, "mova\t8c0101bc <lab2>,r0"},
    {0x8c010046, 0x0529, "movt\tr5"},
    {0x8c010048, 0x6218, "swap.b\tr1,r2"},
    {0x8c01004a, 0x6219, "swap.w\tr1,r2"},
    {0x8c01004c, 0x221d, "xtrct\tr1,r2"},
    {0x8c01004e, 0x321c, "add\tr1,r2"},
    {0x8c010050, 0x7280, "add\t#-128,r2"},
    {0x8c010052, 0x321e, "addc\tr1,r2"},
    {0x8c010054, 0x321f, "addv\tr1,r2"},
    {0x8c010056, 0x88fb, "cmp/eq\t#-5,r0"},
    {0x8c010058, 0x3210, "cmp/eq\tr1,r2"},
    {0x8c01005a, 0x3212, "cmp/hs\tr1,r2"},
    {0x8c01005c, 0x3213, "cmp/ge\tr1,r2"},
    {0x8c01005e, 0x3216, "cmp/hi\tr1,r2"},
    {0x8c010060, 0x3217, "cmp/gt\tr1,r2"},
    {0x8c010062, 0x4311, "cmp/pz\tr3"},
    {0x8c010064, 0x4315, "cmp/pl\tr3"},
    {0x8c010066, 0x221c, "cmp/str\tr1,r2"},
    {0x8c010068, 0x3214, "div1\tr1,r2"},
    {0x8c01006a, 0x2217, "div0s\tr1,r2"},
    {0x8c01006c, 0x0019, "div0u"},
    {0x8c01006e, 0x321d, "dmuls.l\tr1,r2"},
    {0x8c010070, 0x3215, "dmulu.l\tr1,r2"},
    {0x8c010072, 0x4410, "dt\tr4"},
    {0x8c010074, 0x621e, "exts.b\tr1,r2"},
    {0x8c010076, 0x621f, "exts.w\tr1,r2"},
    {0x8c010078, 0x621c, "extu.b\tr1,r2"},
    {0x8c01007a, 0x621d, "extu.w\tr1,r2"},
    {0x8c01007c, 0x021f, "mac.l\t@r1+,@r2+"},
    {0x8c01007e, 0x421f, "mac.w\t@r1+,@r2+"},
    {0x8c010080, 0x0217, "mul.l\tr1,r2"},
    {0x8c010082, 0x221f, "muls.w\tr1,r2"},
    {0x8c010084, 0x221e, "mulu.w\tr1,r2"},
    {0x8c010086, 0x621b, "neg\tr1,r2"},
    {0x8c010088, 0x621a, "negc\tr1,r2"},
    {0x8c01008a, 0x3218, "sub\tr1,r2"},
    {0x8c01008c, 0x321a, "subc\tr1,r2"},
    {0x8c01008e, 0x321b, "subv\tr1,r2"},
    {0x8c010090, 0x2219, "and\tr1,r2"},
    {0x8c010092, 0xc9ff, "and\t#255,r0"},
    {0x8c010094, 0xcdff, "and.b\t#255,@(r0,gbr)"},
    {0x8c010096, 0x6217, "not\tr1,r2"},
    {0x8c010098, 0x221b, "or\tr1,r2"},
    {0x8c01009a, 0xcb01, "or\t#1,r0"},
    {0x8c01009c, 0xcf02, "or.b\t#2,@(r0,gbr)"},
    {0x8c01009e, 0x471b, "tas.b\t@r7"},
    {0x8c0100a0, 0x2218, "tst\tr1,r2"},
    {0x8c0100a2, 0xc803, "tst\t#3,r0"},
    {0x8c0100a4, 0xcc04, "tst.b\t#4,@(r0,gbr)"},
    {0x8c0100a6, 0x221a, "xor\tr1,r2"},
    {0x8c0100a8, 0xca05, "xor\t#5,r0"},
    {0x8c0100aa, 0xce06, "xor.b\t#6,@(r0,gbr)"},
    {0x8c0100ac, 0x4104, "rotl\tr1"},
    {0x8c0100ae, 0x4105, "rotr\tr1"},
    {0x8c0100b0, 0x4124, "rotcl\tr1"},
    {0x8c0100b2, 0x4125, "rotcr\tr1"},
    {0x8c0100b4, 0x421c, "shad\tr1,r2"},
    {0x8c0100b6, 0x4120, "shal\tr1"},
    {0x8c0100b8, 0x4121, "shar\tr1"},
    {0x8c0100ba, 0x421d, "shld\tr1,r2"},
    {0x8c0100bc, 0x4100, "shll\tr1"},
    {0x8c0100be, 0x4108, "shll2\tr1"},
    {0x8c0100c0, 0x4118, "shll8\tr1"},
    {0x8c0100c2, 0x4128, "shll16\tr1"},
    {0x8c0100c4, 0x4101, "shlr\tr1"},
    {0x8c0100c6, 0x4109, "shlr2\tr1"},
    {0x8c0100c8, 0x4119, "shlr8\tr1"},
    {0x8c0100ca, 0x4129, "shlr16\tr1"},
    {0x8c0100cc, 0x8b98, "bf\t8c010000 <start>"},
    {0x8c0100ce, 0x8f97, "bf.s\t8c010000 <start>"},
    {0x8c0100d0, 0x0009, "nop"},
    {0x8c0100d2, 0x8995, "bt\t8c010000 <start>"},
    {0x8c0100d4, 0x8d94, "bt.s\t8c010000 <start>"},
    {0x8c0100d6, 0x0009, "nop"},
    {0x8c0100d8, 0xaf92, "bra\t8c010000 <start>"},
    {0x8c0100da, 0x0009, "nop"},
    {0x8c0100dc, 0x0323, "braf\tr3"},
    {0x8c0100de, 0x0009, "nop"},
    {0x8c0100e0, 0xbf8e, "bsr\t8c010000 <start>"},
    {0x8c0100e2, 0x0009, "nop"},
    {0x8c0100e4, 0x0303, "bsrf\tr3"},
    {0x8c0100e6, 0x0009, "nop"},
    {0x8c0100e8, 0x432b, "jmp\t@r3"},
    {0x8c0100ea, 0x0009, "nop"},
    {0x8c0100ec, 0x430b, "jsr\t@r3"},
    {0x8c0100ee, 0x0009, "nop"},
    {0x8c0100f0, 0x000b, "rts"},
    {0x8c0100f2, 0x0009, "nop"},
    {0x8c0100f4, 0x0028, "clrmac"},
    {0x8c0100f6, 0x0048, "clrs"},
    {0x8c0100f8, 0x0008, "clrt"},
    {0x8c0100fa, 0x410e, "ldc\tr1,sr"},
    {0x8c0100fc, 0x411e, "ldc\tr1,gbr"},
    {0x8c0100fe, 0x412e, "ldc\tr1,vbr"},
    {0x8c010100, 0x413e, "ldc\tr1,ssr"},
    {0x8c010102, 0x414e, "ldc\tr1,spc"},
    {0x8c010104, 0x41fa, "ldc\tr1,dbr"},
    {0x8c010106, 0x413a, "ldc\tr1,sgr"},
    {0x8c010108, 0x41ae, "ldc\tr1,r2_bank"},
    {0x8c01010a, 0x4107, "ldc.l\t@r1+,sr"},
    {0x8c01010c, 0x4117, "ldc.l\t@r1+,gbr"},
    {0x8c01010e, 0x4127, "ldc.l\t@r1+,vbr"},
    {0x8c010110, 0x4137, "ldc.l\t@r1+,ssr"},
    {0x8c010112, 0x4147, "ldc.l\t@r1+,spc"},
    {0x8c010114, 0x41f6, "ldc.l\t@r1+,dbr"},
    {0x8c010116, 0x4136, "ldc.l\t@r1+,sgr"},
    {0x8c010118, 0x41a7, "ldc.l\t@r1+,r2_bank"},
    {0x8c01011a, 0x410a, "lds\tr1,mach"},
    {0x8c01011c, 0x411a, "lds\tr1,macl"},
    {0x8c01011e, 0x412a, "lds\tr1,pr"},
    {0x8c010120, 0x4106, "lds.l\t@r1+,mach"},
    {0x8c010122, 0x4116, "lds.l\t@r1+,macl"},
    {0x8c010124, 0x4126, "lds.l\t@r1+,pr"},
    {0x8c010126, 0x0038, "ldtlb"},
    {0x8c010128, 0x01c3, "movca.l\tr0,@r1"},
    {0x8c01012a, 0x0009, "nop"},
    {0x8c01012c, 0x0193, "ocbi\t@r1"},
    {0x8c01012e, 0x01a3, "ocbp\t@r1"},
    {0x8c010130, 0x01b3, "ocbwb\t@r1"},
    {0x8c010132, 0x0183, "pref\t@r1"},
    {0x8c010134, 0x002b, "rte"},
    {0x8c010136, 0x0009, "nop"},
    {0x8c010138, 0x0058, "sets"},
    {0x8c01013a, 0x0018, "sett"},
    {0x8c01013c, 0x001b, "sleep"},
    {0x8c01013e, 0x0102, "stc\tsr,r1"},
    {0x8c010140, 0x0112, "stc\tgbr,r1"},
    {0x8c010142, 0x0122, "stc\tvbr,r1"},
    {0x8c010144, 0x0132, "stc\tssr,r1"},
    {0x8c010146, 0x0142, "stc\tspc,r1"},
    {0x8c010148, 0x013a, "stc\tsgr,r1"},
    {0x8c01014a, 0x01fa, "stc\tdbr,r1"},
    {0x8c01014c, 0x01a2, "stc\tr2_bank,r1"},
    {0x8c01014e, 0x4103, "stc.l\tsr,@-r1"},
    {0x8c010150, 0x4113, "stc.l\tgbr,@-r1"},
    {0x8c010152, 0x4123, "stc.l\tvbr,@-r1"},
    {0x8c010154, 0x4133, "stc.l\tssr,@-r1"},
    {0x8c010156, 0x4143, "stc.l\tspc,@-r1"},
    {0x8c010158, 0x4132, "stc.l\tsgr,@-r1"},
    {0x8c01015a, 0x41f2, "stc.l\tdbr,@-r1"},
    {0x8c01015c, 0x41a3, "stc.l\tr2_bank,@-r1"},
    {0x8c01015e, 0x010a, "sts\tmach,r1"},
    {0x8c010160, 0x011a, "sts\tmacl,r1"},
    {0x8c010162, 0x012a, "sts\tpr,r1"},
    {0x8c010164, 0x4102, "sts.l\tmach,@-r1"},
    {0x8c010166, 0x4112, "sts.l\tmacl,@-r1"},
    {0x8c010168, 0x4122, "sts.l\tpr,@-r1"},
    {0x8c01016a, 0xc321, "trapa\t#33"},
    {0x8c01016c, 0xf18d, "fldi0\tfr1"},
    {0x8c01016e, 0xf29d, "fldi1\tfr2"},
    {0x8c010170, 0xf21c, "fmov\tfr1,fr2"},
    {0x8c010172, 0xf218, "fmov\t@r1,fr2"},
    {0x8c010174, 0xf21a, "fmov\tfr1,@r2"},
    {0x8c010176, 0xf219, "fmov\t@r1+,fr2"},
    {0x8c010178, 0xf21b, "fmov\tfr1,@-r2"},
    {0x8c01017a, 0xf216, "fmov\t@(r0,r1),fr2"},
    {0x8c01017c, 0xf217, "fmov\tfr1,@(r0,r2)"},
    {0x8c01017e, 0xf11d, "flds\tfr1,fpul"},
    {0x8c010180, 0xf10d, "fsts\tfpul,fr1"},
    {0x8c010182, 0xf15d, "fabs\tfr1"},
    {0x8c010184, 0xf14d, "fneg\tfr1"},
    {0x8c010186, 0xf210, "fadd\tfr1,fr2"},
    {0x8c010188, 0xf211, "fsub\tfr1,fr2"},
    {0x8c01018a, 0xf212, "fmul\tfr1,fr2"},
    {0x8c01018c, 0xf213, "fdiv\tfr1,fr2"},
    {0x8c01018e, 0xf21e, "fmac\tfr0,fr1,fr2"},
    {0x8c010190, 0xf214, "fcmp/eq\tfr1,fr2"},
    {0x8c010192, 0xf215, "fcmp/gt\tfr1,fr2"},
    {0x8c010194, 0xf12d, "float\tfpul,fr1"},
    {0x8c010196, 0xf13d, "ftrc\tfr1,fpul"},
    {0x8c010198, 0xf16d, "fsqrt\tfr1"},
    {0x8c01019a, 0xf17d, "fsrra\tfr1"},
    {0x8c01019c, 0xf2bd, "fcnvds\tdr2,fpul"},
    {0x8c01019e, 0xf2ad, "fcnvsd\tfpul,dr2"},
    {0x8c0101a0, 0xf6ed, "fipr\tfv8,fv4"},
    {0x8c0101a2, 0xf5fd, "ftrv\txmtrx,fv4"},
    {0x8c0101a4, 0xf2fd, "fsca\tfpul,dr2"},
    {0x8c0101a6, 0xf3fd, "fschg"},
    {0x8c0101a8, 0xfbfd, "frchg"},
    {0x8c0101aa, 0x415a, "lds\tr1,fpul"},
    {0x8c0101ac, 0x416a, "lds\tr1,fpscr"},
    {0x8c0101ae, 0x4156, "lds.l\t@r1+,fpul"},
    {0x8c0101b0, 0x4166, "lds.l\t@r1+,fpscr"},
    {0x8c0101b2, 0x015a, "sts\tfpul,r1"},
    {0x8c0101b4, 0x016a, "sts\tfpscr,r1"},
    {0x8c0101b6, 0x4152, "sts.l\tfpul,@-r1"},
    {0x8c0101b8, 0x4162, "sts.l\tfpscr,@-r1"},
    {0x8c0101ba, 0x0009, "nop"},
    {0x8c0101c2, 0x0009, "nop"},
};

// objdump writes targets as "8c0101c0 <label>", adds "! value" comments and separates with tabs.
std::string normalize(std::string s) {
    if (auto bang = s.find("\t!"); bang != std::string::npos) s.erase(bang);
    if (auto lt = s.find(" <"); lt != std::string::npos) s.erase(lt, s.find('>', lt) - lt + 1);
    for (auto& c : s)
        if (c == '\t') c = ' ';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // A bare hexadecimal target (8 digits) gets the 0x prefix.
    auto space = s.find(' ');
    if (space != std::string::npos && s.size() >= space + 9) {
        const std::string head = s.substr(space + 1, 8);
        if (head.find_first_not_of("0123456789abcdef") == std::string::npos &&
            (s.size() == space + 9 || s[space + 9] == ','))
            s.insert(space + 1, "0x");
    }
    return s;
}

TEST(Sh4Disasm, MatchesObjdumpForEveryForm) {
    bool seen[kOpCount] = {};
    for (const auto& line : kObjdump) {
        const Instr in = decode(line.word);
        seen[op_index(in.op)] = true;
        EXPECT_EQ(format(in, line.pc), normalize(line.text))
            << std::hex << "word 0x" << line.word << " at 0x" << line.pc;
    }
    for (int v = 1; v < kOpCount; ++v) EXPECT_TRUE(seen[v]) << "op " << v << " not covered";
}

TEST(Sh4Disasm, TableMatchesTheAssembledFixture) {
    const auto fixture = test::load_fixture("all_forms");
    for (const auto& line : kObjdump) EXPECT_EQ(fixture.word(line.pc), line.word) << std::hex << line.pc;
}

TEST(Sh4Decode, FieldsOfTellingWords) {
    struct Case {
        std::uint16_t word;
        Op op;
        int n, m, imm, bank, flag;
        const char* text;
    };
    const Case cases[] = {
        {0x0009, Op::NOP, 0, 0, 0, 0, 0, "nop"},
        {0xFFFF, Op::Undefined, 0, 0, 0, 0, 0, ".word 0xffff"},
        {0xE0FF, Op::MOVI, 0, 0, -1, 0, 0, "mov #-1,r0"},
        {0x5123, Op::MOVLL4, 1, 2, 3, 0, 0, "mov.l @(12,r2),r1"},
        {0xF0ED, Op::FIPR, 0, 0, 0, 0, 0, "fipr fv0,fv0"},
        {0xF6ED, Op::FIPR, 4, 8, 0, 0, 0, "fipr fv8,fv4"},
        {0x4036, Op::LDCMSGR, 0, 0, 0, 0, 1, "ldc.l @r0+,sgr"},
        {0x403A, Op::LDCSGR, 0, 0, 0, 0, 1, "ldc r0,sgr"},
        {0x41AE, Op::LDCRBANK, 0, 1, 0, 2, 0, "ldc r1,r2_bank"},
        {0x01A2, Op::STCRBANK, 1, 0, 0, 2, 0, "stc r2_bank,r1"},
        {0x8135, Op::MOVWS4, 0, 3, 5, 0, 0, "mov.w r0,@(10,r3)"},
        {0x432B, Op::JMP, 0, 3, 0, 0, 0, "jmp @r3"},
        {0xC9F0, Op::ANDI, 0, 0, 0xF0, 0, 0, "and #240,r0"},
        {0x88F0, Op::CMPIM, 0, 0, -16, 0, 0, "cmp/eq #-16,r0"},
        {0xF5FD, Op::FTRV, 4, 0, 0, 0, 0, "ftrv xmtrx,fv4"},
    };
    for (const auto& c : cases) {
        const Instr in = decode(c.word);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(in.op, c.op);
        EXPECT_EQ(in.raw, c.word);
        EXPECT_EQ(in.n, c.n);
        EXPECT_EQ(in.m, c.m);
        EXPECT_EQ(in.imm, c.imm);
        EXPECT_EQ(in.bank, c.bank);
        EXPECT_EQ(in.flag, c.flag);
        EXPECT_EQ(format(in, 0x8C010000), c.text);
    }
}

TEST(Sh4Decode, UndefinedWordCount) {
    int undefined = 0;
    int flagged = 0;
    for (unsigned w = 0; w < 65536; ++w) {
        const Instr in = decode(static_cast<std::uint16_t>(w));
        if (in.op == Op::Undefined) ++undefined;
        if (in.flag) ++flagged;
    }
    EXPECT_EQ(undefined, 6503);
    EXPECT_EQ(flagged, 32);  // ldc and ldc.l to sgr, 16 registers each
}

TEST(Sh4Decode, PcRelativeTargets) {
    EXPECT_EQ(format(decode(0xAFFD), 0x8C010000), "bra 0x8c00fffe");
    EXPECT_EQ(pcrel_target(decode(0xD101), 0x8C000002), 0x8C000008u);  // mov.l @(4,pc),r1
    EXPECT_EQ(pcrel_target(decode(0xC701), 0x8C000002), 0x8C000008u);  // mova
    EXPECT_EQ(pcrel_target(decode(0x9101), 0x8C000002), 0x8C000008u);  // mov.w: pc + 4 + 2
    EXPECT_EQ(pcrel_target(decode(0x8BFE), 0x8C000010), 0x8C000010u);  // bf to itself
    EXPECT_EQ(pcrel_target(decode(0x0323), 0x8C000010), 0u);           // braf has none
    EXPECT_EQ(pcrel_target(decode(0x0009), 0x8C000010), 0u);
}

TEST(Sh4Decode, Predicates) {
    EXPECT_FALSE(has_delay_slot(Op::BT));
    EXPECT_FALSE(has_delay_slot(Op::BF));
    EXPECT_TRUE(has_delay_slot(Op::BTS));
    EXPECT_TRUE(has_delay_slot(Op::BFS));
    for (Op op : {Op::BRA, Op::BRAF, Op::BSR, Op::BSRF, Op::JMP, Op::JSR, Op::RTS, Op::RTE})
        EXPECT_TRUE(has_delay_slot(op));
    EXPECT_FALSE(has_delay_slot(Op::TRAPA));
    EXPECT_TRUE(is_control_flow(Op::TRAPA));
    EXPECT_TRUE(is_control_flow(Op::BF));
    EXPECT_TRUE(is_control_flow(Op::RTE));
    EXPECT_FALSE(is_control_flow(Op::SLEEP));
    EXPECT_FALSE(is_control_flow(Op::CLRMAC));
}

TEST(Sh4Decode, MnemonicsOfRanges) {
    EXPECT_EQ(mnemonic(Op::Undefined), ".word");
    EXPECT_EQ(mnemonic(Op::STSMFPSCR), "sts.l");
    EXPECT_EQ(mnemonic(Op::LDSFPUL), "lds");
    EXPECT_EQ(mnemonic(Op::FMOVST0), "fmov");
    EXPECT_EQ(mnemonic(Op::LDCMRBANK), "ldc.l");
    EXPECT_EQ(format(Instr{static_cast<Op>(230), 0x1234}, 0), mnemonic(static_cast<Op>(230)));
}

}  // namespace
}  // namespace orvex::sh4
