#include "rss/VniText.h"

#include <array>
#include <span>

namespace rss {
namespace {

// One table per base letter: an uppercase block, then a lowercase block of the same layout.
// Each block: the five tones (acute, grave, hook above, tilde, dot below), then per shaped
// form the bare shaped letter followed by its five tones.
constexpr std::array<char16_t, 34> TableA = {
    0x00C1, 0x00C0, 0x1EA2, 0x00C3, 0x1EA0, 0x00C2, 0x1EA4, 0x1EA6, 0x1EA8, 0x1EAA, 0x1EAC, 0x0102,
    0x1EAE, 0x1EB0, 0x1EB2, 0x1EB4, 0x1EB6, 0x00E1, 0x00E0, 0x1EA3, 0x00E3, 0x1EA1, 0x00E2, 0x1EA5,
    0x1EA7, 0x1EA9, 0x1EAB, 0x1EAD, 0x0103, 0x1EAF, 0x1EB1, 0x1EB3, 0x1EB5, 0x1EB7};
constexpr std::array<char16_t, 22> TableE = {
    0x00C9, 0x00C8, 0x1EBA, 0x1EBC, 0x1EB8, 0x00CA, 0x1EBE, 0x1EC0, 0x1EC2, 0x1EC4, 0x1EC6,
    0x00E9, 0x00E8, 0x1EBB, 0x1EBD, 0x1EB9, 0x00EA, 0x1EBF, 0x1EC1, 0x1EC3, 0x1EC5, 0x1EC7};
constexpr std::array<char16_t, 10> TableI = {0x00CD, 0x00CC, 0x1EC8, 0x0128, 0x1ECA,
                                             0x00ED, 0x00EC, 0x1EC9, 0x0129, 0x1ECB};
constexpr std::array<char16_t, 34> TableO = {
    0x00D3, 0x00D2, 0x1ECE, 0x00D5, 0x1ECC, 0x00D4, 0x1ED0, 0x1ED2, 0x1ED4, 0x1ED6, 0x1ED8, 0x01A0,
    0x1EDA, 0x1EDC, 0x1EDE, 0x1EE0, 0x1EE2, 0x00F3, 0x00F2, 0x1ECF, 0x00F5, 0x1ECD, 0x00F4, 0x1ED1,
    0x1ED3, 0x1ED5, 0x1ED7, 0x1ED9, 0x01A1, 0x1EDB, 0x1EDD, 0x1EDF, 0x1EE1, 0x1EE3};
constexpr std::array<char16_t, 22> TableU = {
    0x00DA, 0x00D9, 0x1EE6, 0x0168, 0x1EE4, 0x01AF, 0x1EE8, 0x1EEA, 0x1EEC, 0x1EEE, 0x1EF0,
    0x00FA, 0x00F9, 0x1EE7, 0x0169, 0x1EE5, 0x01B0, 0x1EE9, 0x1EEB, 0x1EED, 0x1EEF, 0x1EF1};
constexpr std::array<char16_t, 10> TableY = {0x00DD, 0x1EF2, 0x1EF6, 0x1EF8, 0x1EF4,
                                             0x00FD, 0x1EF3, 0x1EF7, 0x1EF9, 0x1EF5};
constexpr std::array<char16_t, 2> TableD = {0x0110, 0x0111};

struct LetterTable {
    char16_t base; // uppercase base letter
    std::span<const char16_t> entries;
};

// The lookup order of the mark stripping.
constexpr std::array<LetterTable, 7> Tables = {{{u'A', TableA},
                                                {u'E', TableE},
                                                {u'I', TableI},
                                                {u'O', TableO},
                                                {u'U', TableU},
                                                {u'Y', TableY},
                                                {u'D', TableD}}};

// A vowel split into its parts: shape 0 is the plain letter, 1 and 2 the shaped forms in
// table order; tone 0 is none, 1..5 the tones in table order.
struct Vowel {
    const LetterTable *table = nullptr;
    bool lower = false;
    int shape = 0;
    int tone = 0;
};

int entryIndex(const Vowel &v)
{
    const int block = int(v.table->entries.size()) / 2;
    const int inBlock = v.shape == 0 ? v.tone - 1 : 5 + (v.shape - 1) * 6 + v.tone;
    return (v.lower ? block : 0) + inBlock;
}

bool splitVowel(char16_t c, Vowel &v)
{
    for (const LetterTable &t : Tables) {
        if (t.base == u'D') continue;
        if (c == t.base || c == t.base + 0x20) {
            v = {&t, c != t.base, 0, 0};
            return true;
        }
        const int n = int(t.entries.size());
        for (int i = 0; i < n; ++i) {
            if (t.entries[i] != c) continue;
            const int block = n / 2;
            const int k = i % block;
            v.table = &t;
            v.lower = i >= block;
            if (k < 5) {
                v.shape = 0;
                v.tone = k + 1;
            } else {
                v.shape = (k - 5) / 6 + 1;
                v.tone = (k - 5) % 6;
            }
            return true;
        }
    }
    return false;
}

// The shaped form a shape digit gives to a base letter (its position among the letter's
// shapes), or 0 when the letter does not take that digit.
int shapeFor(char16_t base, char16_t digit)
{
    switch (digit) {
    case u'6':
        return (base == u'A' || base == u'E' || base == u'O') ? 1 : 0;
    case u'7':
        return base == u'O' ? 2 : base == u'U' ? 1 : 0;
    case u'8':
        return base == u'A' ? 2 : 0;
    default:
        return 0;
    }
}

// The letter that `last` becomes with the mark of `digit`, or 0 when it does not take it.
char16_t applyMark(char16_t last, char16_t digit)
{
    if (digit == u'9') {
        if (last == u'D') return TableD[0];
        if (last == u'd') return TableD[1];
        return 0;
    }
    Vowel v;
    if (!splitVowel(last, v)) return 0;
    if (digit >= u'1' && digit <= u'5') {
        if (v.tone != 0) return 0;
        v.tone = digit - u'0';
        return v.table->entries[entryIndex(v)];
    }
    if (v.shape != 0) return 0;
    const int shape = shapeFor(v.table->base, digit);
    if (shape == 0) return 0;
    v.shape = shape;
    return v.table->entries[entryIndex(v)];
}

} // namespace

QString VNIToUnicode(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (i > 0 && c >= u'1' && c <= u'9') {
            const char16_t marked = applyMark(out.back().unicode(), c);
            if (marked != 0) {
                out.back() = QChar(marked);
                continue;
            }
        }
        out.append(QChar(c));
    }
    return out;
}

QString StripVietnameseMarks(const QString &s)
{
    QString out = s;
    for (QChar &ch : out) {
        const char16_t c = ch.unicode();
        if (c >= 64 && c <= 126) continue;
        for (const LetterTable &t : Tables) {
            const int n = int(t.entries.size());
            int found = -1;
            for (int i = 0; i < n && found < 0; ++i) {
                if (t.entries[i] == c) found = i;
            }
            if (found >= 0) {
                ch = QChar(found >= n / 2 ? char16_t(t.base + 0x20) : t.base);
                break;
            }
        }
    }
    return out;
}

} // namespace rss
