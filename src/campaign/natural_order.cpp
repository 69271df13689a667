// Natural ordering of identifiers, in the manner of a numeric, base-sensitivity collator.
#include "campaign/natural_order.h"

#include <cctype>
#include <cstdint>

namespace tw {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Reads one character at `i` and returns its base letter folded to lower case. Accented Latin-1 letters
/// (two-byte UTF-8 sequences starting 0xC3) fold to their unaccented letter; other bytes stand for themselves.
uint32_t foldedChar(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0xC3 && i + 1 < s.size()) {
        const auto next = static_cast<unsigned char>(s[i + 1]);
        if (next >= 0x80 && next <= 0xBF) {
            i += 2;
            // U+00C0..U+00FF by offset; '*' and '/' stand for the multiplication and division signs.
            static constexpr char base[] = "aaaaaaaceeeeiiiidnooooo*ouuuuyts"
                                           "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
            return static_cast<unsigned char>(base[next - 0x80]);
        }
    }
    ++i;
    return static_cast<uint32_t>(std::tolower(c));
}

/// Collation class: punctuation and spaces before digits before letters.
int charClass(uint32_t c) {
    if (c >= '0' && c <= '9') {
        return 1;
    }
    if ((c >= 'a' && c <= 'z') || c >= 0x80) {
        return 2;
    }
    return 0;
}

} // namespace

int naturalCompare(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            size_t endA = i;
            size_t endB = j;
            while (endA < a.size() && isDigit(a[endA])) {
                ++endA;
            }
            while (endB < b.size() && isDigit(b[endB])) {
                ++endB;
            }
            size_t startA = i;
            size_t startB = j;
            while (startA + 1 < endA && a[startA] == '0') {
                ++startA;
            }
            while (startB + 1 < endB && b[startB] == '0') {
                ++startB;
            }
            const size_t lengthA = endA - startA;
            const size_t lengthB = endB - startB;
            if (lengthA != lengthB) {
                return lengthA < lengthB ? -1 : 1;
            }
            const int digits = a.substr(startA, lengthA).compare(b.substr(startB, lengthB));
            if (digits != 0) {
                return digits < 0 ? -1 : 1;
            }
            i = endA;
            j = endB;
            continue;
        }
        const uint32_t ca = foldedChar(a, i);
        const uint32_t cb = foldedChar(b, j);
        if (ca != cb) {
            const int classA = charClass(ca);
            const int classB = charClass(cb);
            if (classA != classB) {
                return classA < classB ? -1 : 1;
            }
            return ca < cb ? -1 : 1;
        }
    }
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

} // namespace tw
