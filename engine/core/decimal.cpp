// from_chars for doubles, or the same grammar read by hand and converted by strtod.
#include "engine/core/decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <version>

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithWord(const char* p, const char* last, std::string_view word) {
    if (last - p < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (char w : word) {
        char c = *p++;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != w) return false;
    }
    return true;
}

// Where the number that starts at `p` ends, by from_chars' grammar; `p` itself when none does.
const char* numberEnd(const char* p, const char* last) {
    if (startsWithWord(p, last, "infinity")) return p + 8;
    if (startsWithWord(p, last, "inf")) return p + 3;
    if (startsWithWord(p, last, "nan")) {
        const char* q = p + 3;
        // nan(n-char-sequence) belongs to it only when the parenthesis closes.
        if (q < last && *q == '(') {
            const char* r = q + 1;
            while (r < last && (isDigit(*r) || *r == '_' || (*r >= 'a' && *r <= 'z') ||
                                (*r >= 'A' && *r <= 'Z')))
                ++r;
            if (r < last && *r == ')') return r + 1;
        }
        return q;
    }
    const char* q = p;
    bool digits = false;
    while (q < last && isDigit(*q)) ++q, digits = true;
    if (q < last && *q == '.') {
        ++q;
        while (q < last && isDigit(*q)) ++q, digits = true;
    }
    if (!digits) return p;
    if (q < last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        if (e < last && isDigit(*e)) {
            while (e < last && isDigit(*e)) ++e;
            q = e;
        }
    }
    return q;
}

// A decimal as its significant digits (no leading or trailing zeros) and the power of ten of the
// first one: 0.0625 is {"625", -2}.
struct Digits {
    std::string digits;
    int exponent = 0;
};

template <class T>
T readBack(const Digits& d) {
    std::string text =
        d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text.c_str(), nullptr);
    else
        return std::strtod(text.c_str(), nullptr);
}

void trim(Digits& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// The correctly rounded `count` digits of a positive finite value, from printf.
Digits rounded(double value, int count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, value);
    Digits d;
    const char* e = std::strchr(buffer, 'e');
    for (const char* p = buffer; p < e; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(e + 1);
    return d;
}

// One unit more or less in the last of the digits, carrying as on paper.
Digits nudged(Digits d, int step) {
    std::string& s = d.digits;
    int i = static_cast<int>(s.size()) - 1;
    if (step > 0) {
        while (i >= 0 && s[i] == '9') s[i--] = '0';
        if (i < 0) {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        } else {
            ++s[i];
        }
    } else {
        while (i >= 0 && s[i] == '0') s[i--] = '9';
        if (i < 0) return d;
        --s[i];
        if (s[0] == '0') {
            if (s.size() == 1) return d;
            s.erase(s.begin());
            s.push_back('9');
            --d.exponent;
        }
    }
    return d;
}

// The fewest digits that read back as `value`: printf's correctly rounded digits, or, where a
// power of two leaves the interval that reads back lopsided, one of their neighbours.
template <class T>
Digits shortest(T value) {
    constexpr int kMost = std::numeric_limits<T>::max_digits10;
    for (int count = 1; count < kMost; ++count) {
        Digits d = rounded(static_cast<double>(value), count);
        if (readBack<T>(d) == value) return trim(d), d;
        for (int step : {-1, 1}) {
            Digits n = nudged(d, step);
            if (n.digits.size() == d.digits.size() && readBack<T>(n) == value) return trim(n), n;
        }
    }
    Digits d = rounded(static_cast<double>(value), kMost);
    trim(d);
    return d;
}

// A whole number too long for its shortest digits is written out exactly, as printf's %f does.
// The text is appended piece by piece into one string: a short literal joined in front of a
// temporary makes GCC's -O3 see a copy of the string onto itself and warn about the overlap.
std::string fixedText(const Digits& d, double value) {
    const int length = static_cast<int>(d.digits.size());
    std::string text;
    if (d.exponent < 0) {
        text.reserve(d.digits.size() + static_cast<std::size_t>(-d.exponent) + 1);
        text.append("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0').append(d.digits);
        return text;
    }
    if (length <= d.exponent + 1) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    const auto whole = static_cast<std::size_t>(d.exponent + 1);
    text.reserve(d.digits.size() + 1);
    text.append(d.digits, 0, whole).append(1, '.').append(d.digits, whole);
    return text;
}

std::string scientificText(const Digits& d) {
    std::string text;
    text.reserve(d.digits.size() + 8);
    text.append(d.digits, 0, 1);
    if (d.digits.size() > 1) text.append(1, '.').append(d.digits, 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text.append(exponent);
}

template <class T>
std::to_chars_result writeByHand(char* first, char* last, T value) {
    std::string text;
    if (std::signbit(value)) text = "-";
    if (std::isnan(value)) {
        text += "nan";
    } else if (std::isinf(value)) {
        text += "inf";
    } else if (value == 0) {
        text += "0";
    } else {
        const Digits d = shortest(std::fabs(value));
        const std::string fixed = fixedText(d, std::fabs(static_cast<double>(value)));
        const std::string scientific = scientificText(d);
        text += scientific.size() < fixed.size() ? scientific : fixed;
    }
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The library's own where it has one.
template <class T>
std::to_chars_result writeFloating(char* first, char* last, T value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return writeByHand(first, last, value);
#endif
}

}  // namespace

std::to_chars_result writeShortestByHand(char* first, char* last, double value) {
    return writeByHand(first, last, value);
}

std::to_chars_result writeShortestByHand(char* first, char* last, float value) {
    return writeByHand(first, last, value);
}

std::to_chars_result writeShortest(char* first, char* last, double value) {
    return writeFloating(first, last, value);
}

std::to_chars_result writeShortest(char* first, char* last, float value) {
    return writeFloating(first, last, value);
}

std::from_chars_result readDoubleByHand(const char* first, const char* last, double& value) {
    const char* p = first < last && *first == '-' ? first + 1 : first;
    const char* end = numberEnd(p, last);
    if (end == p) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return readDoubleByHand(first, last, value);
#endif
}

}  // namespace engine
