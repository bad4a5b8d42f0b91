// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked cases of the trick, in one place: one suite runs them against the
// library and against the reference model, so the two are held to the same
// hand-checked answers. The result-line texts are pinned here and nowhere else.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace trick_cases {

using namespace std::string_literals;

inline constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

struct Accepted {
    std::string text;
    std::int32_t value;
};

// Rejected texts are quoted byte for byte in the message.
inline std::string MessageFor(const std::string& text)
{
    return "'" + text + "' is not a valid integer value";
}

// A text for a failure message: quoted, control and non-ASCII bytes escaped (a NUL
// shows), a long one shortened.
inline std::string Printable(std::string_view text)
{
    constexpr std::size_t shown = 120;
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : text.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
            out.push_back(c);
        } else {
            out += "\\x";
            out.push_back(hex[byte >> 4U]);
            out.push_back(hex[byte & 0x0FU]);
        }
    }
    out += "\"";
    if (text.size() > shown)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

inline const std::vector<Accepted> AcceptedDecimal {{"0", 0}, {"7", 7}, {"+7", 7}, {"007", 7}, {"-0", 0},
    {"-13", -13}, {"   12", 12}, {"  -5", -5}, {"2147483647", Max}, {"-2147483648", Min},
    {"+2147483647", Max}, {"-2147483647", -Max}, {"+2147483640", 2147483640}, {"000000000002147483647", Max},
    {"-000000000002147483648", Min}, {"214748364", 214748364}, {"2147483640", 2147483640}};

inline const std::vector<Accepted> AcceptedHex {{"$1F", 31}, {"$FF", 255}, {"x1f", 31}, {"X1F", 31},
    {"0x1F", 31}, {"0X1F", 31}, {"0x10", 16}, {"-$10", -16}, {"+$10", 16}, {"-0x10", -16}, {"-0x0", 0},
    {"  +$a", 10}, {"  $aBcDeF", 0xABCDEF}, {"x0", 0}, {"$0", 0}, {"$7FFFFFFF", Max}, {"$80000000", Min},
    {"$FFFFFFFF", -1}, {"$fffffffe", -2}, {"-$FFFFFFFF", 1}, {"-$80000000", Min}, {"-$7FFFFFFF", -Max},
    {"$0000000000FFFFFFFF", -1}, {"$0FFFFFFF", 0x0FFFFFFF}, {"$FFFFFFF", 268435455}};

// Empty, incomplete, or with something the forms do not allow.
inline const std::vector<std::string> Malformed {""s, " "s, "    "s, "+"s, "-"s, " -"s, "--1"s, "+-1"s,
    "-+1"s, "++1"s, "- 1"s, "+ 1"s, "12 "s, " 12 "s, "\t12"s, "12\t"s, "\n12"s, "12\n"s, "1e3"s, "1.5"s,
    "1.0"s, "1,000"s, "1_000"s, "0b1"s, "12a"s, "a12"s, "a"s, "FF"s, "'"s, "%s%n%x"s, "$"s, "x"s, "X"s, "0x"s,
    "0X"s, "-$"s, "+x"s, "+0X"s, "$-1"s, "x+1"s, "0x-1"s, "$ 1"s, "x 1"s, "$$1"s, "0x0x1"s, "x0x1"s, "0xx1"s,
    "0x$1"s, "00x1"s, "0$1"s, "1x1"s, "$1G"s, "0xg"s, "0x1g"s, "$1F "s};

// Blanks other than the space, digits of other scripts, and NUL bytes.
inline const std::vector<std::string> NonAsciiAndNul {"\xC2\xA0"
                                                      "12"s,
    "\xD9\xA1"s, "\xD9\xA1\xD9\xA2"s, "\xEF\xBC\x91"s, "\xEF\xBC\x91\xEF\xBC\x92"s, "12\0"s, "1\0"s,
    "\0\x31"s, "\0"s};

inline const std::vector<std::string> OutOfRange {"2147483648"s, "-2147483649"s, "+2147483648"s,
    "2147483649"s, "4294967295"s, "4294967296"s, "99999999999"s, "99999999999999999999"s, "21474836470"s,
    "$100000000"s, "-$100000000"s, "-0x100000000"s, "$FFFFFFFFF"s, "0x123456789"s, std::string(200, '9')};

struct Guessed {
    std::int32_t day, month, age;
};

struct Results {
    std::int32_t first, second, third;
    Guessed expected;
};

inline const std::vector<Results> OrdinaryResults {{-13, 37, 23, {12, 5, 30}}, {0, 0, 0, {0, 0, 0}},
    {1, 3, 5, {2, 3, 4}}, {4, 3, 0, {3, 2, 1}}, {-4, -3, 0, {-3, -2, -1}}, {-1, 0, 0, {0, 0, 0}},
    {7, 0, 0, {3, 3, 0}}, {-7, 0, 0, {-3, -3, 0}}, {7, 0, -7, {3, 0, -3}}};

// The sums wrap around in 32 bits, and the halving still truncates toward zero.
inline const std::vector<Results> WrappingResults {{Max, 1, 0, {-1073741824, 1073741823, 0}},
    {Min, Min, Min, {0, 0, 0}}, {Min, -1, 0, {1073741823, -1073741824, 0}}, {Max, Max, Max, {-1, -1, -1}},
    {Min, Max, 0, {0, -1073741824, 1073741823}}, {Max, Min, Min, {0, 0, 0}}};

struct Captioned {
    Guessed guess;
    std::array<std::string, 3> captions;
};

// The first prefix really is spelt "рожения"; the other two are spelt right.
inline const std::vector<Captioned> Captions {
    {{12, 5, 30}, {"День рожения -12", "Номер месяца рождения -5", "Ваш возраст -30"}},
    {{0, 0, 0}, {"День рожения -0", "Номер месяца рождения -0", "Ваш возраст -0"}},
    {{-3, -1, 25}, {"День рожения --3", "Номер месяца рождения --1", "Ваш возраст -25"}},
    {{Min, Max, 1000000},
        {"День рожения --2147483648", "Номер месяца рождения -2147483647", "Ваш возраст -1000000"}},
};

inline const std::array<std::string, 3> InitialCaptions {
    "День рождения", "Номер месяца рождения", "Ваш возраст"};

// What a person types for day 12, month 5, age 30, and what the window then shows.
struct Example {
    std::array<std::string, 3> typed;
    std::array<std::string, 3> captions;
};
inline const Example WorkedExample {{"-13", "37", "23"}, Captions.front().captions};

inline void PrintTo(const Accepted& c, std::ostream* os)
{
    *os << Printable(c.text);
}
inline void PrintTo(const Results& r, std::ostream* os)
{
    *os << r.first << ", " << r.second << ", " << r.third;
}
inline void PrintTo(const Captioned& c, std::ostream* os)
{
    *os << c.guess.day << ", " << c.guess.month << ", " << c.guess.age;
}

} // namespace trick_cases
