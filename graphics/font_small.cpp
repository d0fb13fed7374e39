// SMALL_FONT: the stroked font, glyphs of straight strokes scaled by the text size.
//
// The strokes are the Roman simplex set of the Hershey fonts, converted by
// tools/fonts/make_fonts.py into the tables below (the accents and the signs
// beyond ASCII are drawn there for this project). As their licence asks:
// - The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the
//   U. S. National Bureau of Standards.
// - The format of the Font data in this distribution was originally created by James Hurt,
//   Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821.
//
// A glyph is drawn in a cell of units 0 to 31: five units of air above the capitals, so
// that accents and brackets stay inside, capitals 21 units, then 5 units of descender. The sizes' scales are chosen for the lesson's
// layouts: at size 6 a figure drawn at row y inks rows y + 4 to y + 13 (inside the trading
// table's count boxes), at size 7 a line with descenders stays within 20 rows.
#include "graphics/fonts.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace graphics::fonts {
namespace {

struct StrokedGlyph {
    int advance;               // in font units
    std::string_view strokes;  // points as two characters, x then y, each 'A'-'Z' for
                               // 0-25 and 'a'-'z' for 26-51; a space lifts the pen
};

constexpr int first_printable = 32;
constexpr int last_printable = 126;
constexpr int cell_bottom = 31;  // the lowest unit a glyph inks, the descenders' foot

constexpr StrokedGlyph glyphs[] =
    {
        // The generated table stays as tools/fonts/make_fonts.py writes it.
        // clang-format off
// glyph table begins
    {20, ""},  // space
    {10, "FFFT FYEZFaGZFY"},  // !
    {16, "EFEM MFMM"},  // "
    {21, "LBEf RBKf EOSO DURU"},  // #
    {20, "IBId MBMd RIPGMFIFFGDIDKEMFNHONQPRQSRURXPZMaIaFZDX"},  // $
    {24, "VFDa IFKHKJJLHMFMDKDIEGGFIFKGNHQHTGVF RTPUOWOYQaSaUZVXVVTTRT"},  // %
    {26, "XOXNWMVMUNTPRUPXNZLaHaFZEYDWDUESFRMNNMOKOINGLFJGIIIKJNLQQXSZUaWaXZXY"},  // &
    {10, "FHEGFFGGGIFKEL"},  // '
    {14, "LBJDHGFKEPETFYHbJeLf"},  // (
    {14, "DBFDHGJKKPKTJYHbFeDf"},  // )
    {16, "IFIR DINO NIDO"},  // *
    {26, "NINa ERWR"},  // +
    {10, "GZFaEZFYGZGbFcEd"},  // ,
    {26, "ERWR"},  // -
    {10, "FYEZFaGZFY"},  // .
    {22, "UBCf"},  // /
    {18, "IHFIDLCPCSDWFZIaKaNZPWQSQPPLNIKHIH"},  // 0
    {18, "GLIKLHLa"},  // 1
    {18, "DMDLEJFIHHLHNIOJPLPMOOMRCaQa"},  // 2
    {18, "EHPHJOMOOPPQQTQVPXNZKaHaEZDYCW"},  // 3
    {18, "LHBUQU LHLa"},  // 4
    {18, "OHEHDPEOHNKNNOPQQTQVPXNZKaHaEZDYCW"},  // 5
    {18, "OKNIKHIHFIDLCPCUDXFZIaJaMZOXPVPUORMPJOIOFPDRCU"},  // 6
    {18, "QHGa CHQH"},  // 7
    {18, "HHEIDKDMENGOKPNQPSQUQWPYOZLaHaEZDYCWCUDSFQIPMOONPMPKOILHHH"},  // 8
    {18, "PNOQMSJTITFSDQCNCMDKFIIHJHMIOKPNPSOWMZJaHaEZDX"},  // 9
    {10, "FMENFOGNFM FYEZFaGZFY"},  // :
    {10, "FMENFOGNFM GZFaEZFYGZGbFcEd"},  // ;
    {24, "UIERUa"},  // <
    {22, "COUO CUUU"},  // =
    {24, "EIUREa"},  // >
    {18, "DKDJEHFGHFLFNGOHPJPLONNOJQJT JYIZJaKZJY"},  // ?
    {27, "SNRLPKMKKLJMIPISJULVOVQURS MKKMJPJSKULV SKRSRUTVVVXTYQYOXLWJUHSGPFMFJGHHFJELDODREUFWHYJZMaPaSZUYVX TKSSSUTV"},  // @
    {18, "JFBa JFRa ETOT"},  // A
    {21, "EFEa EFNFQGRHSJSLRNQONP EPNPQQRRSTSWRYQZNaEa"},  // B
    {21, "SKRIPGNFJFHGFIEKDNDSEVFXHZJaNaPZRXSV"},  // C
    {21, "EFEa EFLFOGQIRKSNSSRVQXOZLaEa"},  // D
    {20, "EFEa EFRF EPMP EaRa"},  // E
    {20, "EFEa EFRF EPMP"},  // F
    {21, "SKRIPGNFJFHGFIEKDNDSEVFXHZJaNaPZRXSVSS NSSS"},  // G
    {22, "EFEa SFSa EPSP"},  // H
    {14, "HFHa"},  // I
    {16, "MFMVLYKZIaGaEZDYCVCT"},  // J
    {21, "EFEa SFET JOSa"},  // K
    {20, "EFEa EaQa"},  // L
    {22, "DFDa DFLa TFLa TFTa"},  // M
    {22, "EFEa EFSa SFSa"},  // N
    {22, "JFHGFIEKDNDSEVFXHZJaNaPZRXSVTSTNSKRIPGNFJF"},  // O
    {21, "EFEa EFNFQGRHSJSMROQPNQEQ"},  // P
    {22, "JFHGFIEKDNDSEVFXHZJaNaPZRXSVTSTNSKRIPGNFJF MWSb"},  // Q
    {20, "EFEa EFNFQGRHSJSLRNQONPEP LPSa"},  // R
    {20, "RIPGMFIFFGDIDKEMFNHONQPRQSRURXPZMaIaFZDX"},  // S
    {16, "IFIa BFPF"},  // T
    {22, "EFEUFXHZKaMaPZRXSUSF"},  // U
    {18, "BFJa RFJa"},  // V
    {24, "CFHa MFHa MFRa WFRa"},  // W
    {20, "DFRa RFDa"},  // X
    {18, "BFJPJa RFJP"},  // Y
    {20, "RFDa DFRF DaRa"},  // Z
    {14, "EBEf FBFf EBLB EfLf"},  // [
    {14, "AFOc"},  // backslash
    {14, "JBJf KBKf DBKB DfKf"},  // ]
    {16, "DMIGNM"},  // ^
    {16, "AbQb"},  // _
    {10, "GFFGEIEKFLGKFJ"},  // `
    {19, "PMPa PPNNLMIMGNEPDSDUEXGZIaLaNZPX"},  // a
    {19, "EFEa EPGNIMLMNNPPQSQUPXNZLaIaGZEX"},  // b
    {18, "PPNNLMIMGNEPDSDUEXGZIaLaNZPX"},  // c
    {19, "PFPa PPNNLMIMGNEPDSDUEXGZIaLaNZPX"},  // d
    {18, "DSPSPQOONNLMIMGNEPDSDUEXGZIaLaNZPX"},  // e
    {12, "KFIFGGFJFa CMJM"},  // f
    {19, "PMPbOeNeLfIfGe PPNNLMIMGNEPDSDUEXGZIaLaNZPX"},  // g
    {19, "EFEa EQHNJMMMONPQPa"},  // h
    {8, "DFEGFFEEDF EMEa"},  // i
    {10, "FFGGHFGEFF GMGcFeDfBf"},  // j
    {17, "EFEa OMEW ISPa"},  // k
    {8, "EFEa"},  // l
    {30, "EMEa EQHNJMMMONPQPa PQSNUMXMZNaQaa"},  // m
    {19, "EMEa EQHNJMMMONPQPa"},  // n
    {19, "IMGNEPDSDUEXGZIaLaNZPXQUQSPPNNLMIM"},  // o
    {19, "EMEf EPGNIMLMNNPPQSQUPXNZLaIaGZEX"},  // p
    {19, "PMPf PPNNLMIMGNEPDSDUEXGZIaLaNZPX"},  // q
    {13, "EMEa ESFPHNJMMM"},  // r
    {17, "OPNNKMHMENDPERGSLTNUOWOXNZKaHaEZDX"},  // s
    {12, "FFFWGZIaKa CMJM"},  // t
    {19, "EMEWFZHaKaMZPW PMPa"},  // u
    {16, "CMIa OMIa"},  // v
    {22, "DMHa LMHa LMPa TMPa"},  // w
    {17, "DMOa OMDa"},  // x
    {16, "CMIa OMIaGdEeCfBf"},  // y
    {17, "OMDa DMOM DaOa"},  // z
    {14, "JBHCGDFFFHGJHKIMIOGQ HCGEGGHIIJJLJNIPERITJVJXIZHaGbGdHe GSIUIWHYGZFbFcGeHeJf"},  // {
    {8, "EBEf"},  // |
    {14, "FBHCIDJFJHIJHKGMGOIQ HCIEIGHIGJFLFNGPKRGTFVFXGZHaIbIdHe ISGUGWHYIZJbJcIeHeFf"},  // }
    {24, "DUDSEPGOIOKPOSQTSTUSVQ DSEQGPIPKQOTQUSUUTVQVO"},  // ~
// glyph table ends
        // clang-format on
};
static_assert(std::size(glyphs) == last_printable - first_printable + 1);

struct LatinGlyph {
    char32_t code;
    StrokedGlyph glyph;
};

// The characters beyond ASCII, in ascending order: accents set over the
// font's own letters, and a few signs.
constexpr LatinGlyph latin_glyphs[] = {
    // The generated table stays as tools/fonts/make_fonts.py writes it.
    // clang-format off
// latin table begins
    {0x00a0, {20, ""}},  // no-break space
    {0x00ab, {17, "IODTIY OOJTOY"}},  // «
    {0x00bb, {17, "DOITDY JOOTJY"}},  // »
    {0x00c0, {18, "JFBa JFRa ETOT HAKD"}},  // À
    {0x00c2, {18, "JFBa JFRa ETOT FDJAND"}},  // Â
    {0x00c7, {21, "SKRIPGNFJFHGFIEKDNDSEVFXHZJaNaPZRXSV LaLcNdNeLfJf"}},  // Ç
    {0x00c8, {20, "EFEa EFRF EPMP EaRa JAMD"}},  // È
    {0x00c9, {20, "EFEa EFRF EPMP EaRa KDNA"}},  // É
    {0x00ca, {20, "EFEa EFRF EPMP EaRa HDLAPD"}},  // Ê
    {0x00cb, {20, "EFEa EFRF EPMP EaRa GBHCIBHAGB OBPCQBPAOB"}},  // Ë
    {0x00ce, {14, "HFHa DDHALD"}},  // Î
    {0x00cf, {14, "HFHa CBDCEBDACB KBLCMBLAKB"}},  // Ï
    {0x00d4, {22, "JFHGFIEKDNDSEVFXHZJaNaPZRXSVTSTNSKRIPGNFJF HDLAPD"}},  // Ô
    {0x00d9, {22, "EFEUFXHZKaMaPZRXSUSF JAMD"}},  // Ù
    {0x00db, {22, "EFEUFXHZKaMaPZRXSUSF HDLAPD"}},  // Û
    {0x00dc, {22, "EFEUFXHZKaMaPZRXSUSF GBHCIBHAGB OBPCQBPAOB"}},  // Ü
    {0x00e0, {19, "PMPa PPNNLMIMGNEPDSDUEXGZIaLaNZPX HFKK"}},  // à
    {0x00e2, {19, "PMPa PPNNLMIMGNEPDSDUEXGZIaLaNZPX FKJFNK"}},  // â
    {0x00e7, {18, "PPNNLMIMGNEPDSDUEXGZIaLaNZPX KaKcMdMeKfIf"}},  // ç
    {0x00e8, {18, "DSPSPQOONNLMIMGNEPDSDUEXGZIaLaNZPX HFKK"}},  // è
    {0x00e9, {18, "DSPSPQOONNLMIMGNEPDSDUEXGZIaLaNZPX IKLF"}},  // é
    {0x00ea, {18, "DSPSPQOONNLMIMGNEPDSDUEXGZIaLaNZPX FKJFNK"}},  // ê
    {0x00eb, {18, "DSPSPQOONNLMIMGNEPDSDUEXGZIaLaNZPX EHFIGHFGEH MHNIOHNGMH"}},  // ë
    {0x00ee, {8, "EMEa BKEFHK"}},  // î
    {0x00ef, {8, "EMEa AHBICHBGAH GHHIIHHGGH"}},  // ï
    {0x00f4, {19, "IMGNEPDSDUEXGZIaLaNZPXQUQSPPNNLMIM GKKFOK"}},  // ô
    {0x00f9, {19, "EMEWFZHaKaMZPW PMPa IFLK"}},  // ù
    {0x00fb, {19, "EMEWFZHaKaMZPW PMPa GKKFOK"}},  // û
    {0x00fc, {19, "EMEWFZHaKaMZPW PMPa FHGIHHGGFH NHOIPHOGNH"}},  // ü
    {0x0152, {27, "MFJFHGFIEKDNDSEVFXHZJaMa MFMa MFYF MPUP MaYa"}},  // Œ
    {0x0153, {31, "IMGNEPDSDUEXGZIaLaNZPXQUQSPPNNLMIM QScScQbOaNYMVMTNRPQSQURXTZVaYaaZcX"}},  // œ
    {0x2019, {10, "FHEGFFGGGIFKEL"}},  // ’
// latin table ends
    // clang-format on
};

// Pixels per 256 font units, for sizes 1 to 10.
constexpr std::array<int, 10> scale_for_size = {40, 56, 72, 90, 110, 129, 160, 192, 224, 256};

int scale_of(int size) { return scale_for_size[std::clamp(size, 1, 10) - 1]; }

// Units to pixels, rounded to the nearest; units are never negative.
int to_pixels(int units, int scale) { return (units * scale + 128) / 256; }

int coordinate(char c) { return c >= 'a' ? c - 'a' + 26 : c - 'A'; }

// A character the font does not draw (an ASCII control code, a malformed
// byte, a character beyond its set) takes a blank of the space's width.
const StrokedGlyph& glyph_for(char32_t code) {
    if (code < 0x80) {
        if (code < first_printable || code > last_printable) return glyphs[0];
        return glyphs[code - first_printable];
    }
    const auto* found = std::lower_bound(std::begin(latin_glyphs), std::end(latin_glyphs), code,
                                         [](const LatinGlyph& glyph, char32_t c) { return glyph.code < c; });
    if (found != std::end(latin_glyphs) && found->code == code) return found->glyph;
    return glyphs[0];
}

}  // namespace

// The rows from the cell's top to the descenders' foot, both included.
int stroked_height(int size) { return to_pixels(cell_bottom, scale_of(size)) + 1; }

int stroked_width(std::string_view text, int size) {
    int units = 0;
    for (std::size_t pos = 0; pos < text.size();) units += glyph_for(next_character(text, pos)).advance;
    return to_pixels(units, scale_of(size));
}

void stroked_text(std::string_view text, int x, int y, int size,
                  const std::function<void(int x1, int y1, int x2, int y2)>& draw_line) {
    const int scale = scale_of(size);
    int pen = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const StrokedGlyph& glyph = glyph_for(next_character(text, pos));
        const std::string_view s = glyph.strokes;
        bool pen_down = false;
        int last_x = 0, last_y = 0;
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] == ' ') {
                pen_down = false;
                ++i;
                continue;
            }
            const int px = x + to_pixels(pen + coordinate(s[i]), scale);
            const int py = y + to_pixels(coordinate(s[i + 1]), scale);
            i += 2;
            const bool lone_point = !pen_down && (i >= s.size() || s[i] == ' ');
            if (pen_down || lone_point) {
                draw_line(pen_down ? last_x : px, pen_down ? last_y : py, px, py);
            }
            last_x = px;
            last_y = py;
            pen_down = true;
        }
        pen += glyph.advance;
    }
}

}  // namespace graphics::fonts
