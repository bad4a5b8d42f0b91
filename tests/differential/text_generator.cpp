// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_generator.h"

#include <array>
#include <cstddef>

namespace differential {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view DecimalDigits = "0123456789";
constexpr std::string_view HexDigits = "0123456789abcdefABCDEF";
constexpr std::string_view NoBreakSpace = "\xC2\xA0";

constexpr std::array HexPrefixes = {"$"sv, "x"sv, "X"sv, "0x"sv, "0X"sv};

// Bytes and sequences that mean something to a number parser, or look as if they might.
constexpr std::array Confusables
    = {" "sv, "\t"sv, "\n"sv, "\r"sv, "\v"sv, "\f"sv, "\0"sv, "+"sv, "-"sv, "$"sv, "x"sv, "X"sv, "0"sv, "1"sv,
        "7"sv, "9"sv, "a"sv, "F"sv, "g"sv, "G"sv, "h"sv, "e"sv, "."sv, ","sv, "_"sv, "'"sv, "\xC2\xA0"sv,
        "\xE3\x80\x80"sv, "\xD9\xA3"sv, "\xEF\xBC\x95"sv, "\xE2\x88\x92"sv, "\xFF"sv, "\x80"sv, "\xC2"sv};

constexpr std::array OddBlanks = {
    "\t"sv, "\n"sv, "\r"sv, "\v"sv, "\f"sv, "\0"sv, NoBreakSpace, "\xE3\x80\x80"sv /* ideographic space */};

constexpr std::array DecimalEdges = {"214748364"sv, "2147483640"sv, "2147483641"sv, "2147483645"sv,
    "2147483646"sv, "2147483647"sv, "2147483648"sv, "2147483649"sv, "2147483650"sv, "2147483657"sv,
    "214748365"sv, "2147483700"sv, "21474836470"sv, "21474836479"sv, "3000000000"sv, "4294967295"sv,
    "4294967296"sv, "9999999999"sv, "1000000000"sv, "999999999"sv, "0"sv, "1"sv};

constexpr std::array HexEdges = {"FFFFFFF"sv, "FFFFFFFF"sv, "FFFFFFFE"sv, "7FFFFFFF"sv, "80000000"sv,
    "80000001"sv, "10000000"sv, "0FFFFFFF"sv, "100000000"sv, "FFFFFFFFF"sv, "FFFFFFF0"sv, "F0000000"sv,
    "1FFFFFFF"sv, "12345678"sv, "123456789"sv, "0"sv, "1"sv};

std::string LowerOrUpper(std::string text, std::uint64_t choice)
{
    for (char& c : text) {
        const bool letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (letter && ((choice >>= 1) & 1U) != 0) {
            c = static_cast<char>(c ^ 0x20);
        }
    }
    return text;
}

} // namespace

std::uint64_t TextGenerator::Below(std::uint64_t bound)
{
    // The modulo bias is irrelevant for test data; the result is the same everywhere.
    return random_() % bound;
}

std::string_view TextGenerator::Pick(std::span<const std::string_view> choices)
{
    return choices[Index(choices.size())];
}

std::string TextGenerator::Next()
{
    ++produced_;
    if (produced_ % 40000 == 0) {
        return LongText();
    }
    if (Percent(4)) {
        return RandomBytes();
    }
    std::string text = Blanks() + Sign() + Body() + Trailer();
    if (Percent(25)) {
        Mutate(text);
        if (Percent(30)) {
            Mutate(text);
        }
    }
    return text;
}

std::string TextGenerator::Blanks()
{
    std::string blanks;
    if (Percent(55)) {
        return blanks;
    }
    const std::uint64_t count = 1 + Below(Percent(5) ? 40 : 4);
    for (std::uint64_t i = 0; i < count; ++i) {
        blanks += Percent(85) ? " "sv : Pick(OddBlanks);
    }
    return blanks;
}

std::string TextGenerator::Sign()
{
    constexpr std::array oddSigns
        = {"++"sv, "+-"sv, "-+"sv, "--"sv, "+ "sv, "- "sv, "\xE2\x88\x92"sv, "\xEF\xBC\x8B"sv};
    const std::uint64_t roll = Below(100);
    if (roll < 45) {
        return {};
    }
    if (roll < 70) {
        return "-";
    }
    if (roll < 88) {
        return "+";
    }
    return std::string(Pick(oddSigns));
}

std::string TextGenerator::Body()
{
    const std::uint64_t roll = Below(100);
    if (roll < 35) {
        return DecimalBody();
    }
    if (roll < 75) {
        return HexBody();
    }
    if (roll < 88) {
        return ForeignDigits();
    }
    if (roll < 94) {
        return std::string(Pick(HexPrefixes));
    }
    return {};
}

std::string TextGenerator::Trailer()
{
    constexpr std::array trailers = {" "sv, "  "sv, "\t"sv, "\0"sv, NoBreakSpace, "a"sv, "g"sv, "x"sv, "$"sv,
        "."sv, "e5"sv, "h"sv, "\n"sv, "-"sv};
    if (Percent(75)) {
        return {};
    }
    return std::string(Pick(trailers));
}

std::string TextGenerator::Digits(std::string_view alphabet, std::uint64_t maxCount)
{
    std::string digits;
    const std::uint64_t count = 1 + Below(maxCount);
    for (std::uint64_t i = 0; i < count; ++i) {
        digits.push_back(alphabet[Index(alphabet.size())]);
    }
    return digits;
}

std::string TextGenerator::ZeroRun()
{
    if (Percent(70)) {
        return {};
    }
    return std::string(Percent(85) ? 1 + Index(3) : 4 + Index(40), '0');
}

std::string TextGenerator::DecimalBody()
{
    std::string body = ZeroRun();
    if (Percent(55)) {
        body += Pick(DecimalEdges);
        if (Percent(15)) {
            body += Digits(DecimalDigits, 2);
        }
        return body;
    }
    return body + Digits(DecimalDigits, 11);
}

std::string TextGenerator::HexBody()
{
    std::string body(Pick(HexPrefixes));
    body += ZeroRun();
    if (Percent(55)) {
        return body + LowerOrUpper(std::string(Pick(HexEdges)), random_());
    }
    return body + Digits(HexDigits, 10);
}

std::string TextGenerator::ForeignDigits()
{
    // Arabic-Indic and fullwidth digits, mixed with ASCII ones; none is a digit to the parser.
    std::string body;
    const std::uint64_t count = 1 + Below(5);
    for (std::uint64_t i = 0; i < count; ++i) {
        const char digit = DecimalDigits[Index(DecimalDigits.size())];
        const auto offset = static_cast<char>(digit - '0');
        switch (Below(3)) {
        case 0:
            body += "\xD9";
            body.push_back(static_cast<char>('\xA0' + offset));
            break;
        case 1:
            body += "\xEF\xBC";
            body.push_back(static_cast<char>('\x90' + offset));
            break;
        default:
            body.push_back(digit);
            break;
        }
    }
    return body;
}

std::string TextGenerator::RandomBytes()
{
    std::string bytes;
    const std::uint64_t count = Below(9);
    for (std::uint64_t i = 0; i < count; ++i) {
        if (Percent(50)) {
            bytes.push_back(static_cast<char>(static_cast<unsigned char>(Below(256))));
        } else {
            bytes += Pick(Confusables);
        }
    }
    return bytes;
}

std::string TextGenerator::LongText()
{
    const auto length = static_cast<std::size_t>(1000 + Below(5000));
    switch (Below(6)) {
    case 0:
        return std::string(length, '0') + "2147483647";
    case 1:
        return std::string(length, ' ') + "-42";
    case 2:
        return "$" + std::string(length, '0') + "FFFFFFFF";
    case 3:
        return std::string(length, '9');
    case 4:
        return "-0x" + std::string(length, '0') + "80000000";
    default:
        return std::string(length, ' ');
    }
}

void TextGenerator::Mutate(std::string& text)
{
    const std::string_view piece = Pick(Confusables);
    const auto at = static_cast<std::size_t>(Below(text.size() + 1));
    switch (Below(4)) {
    case 0:
        text.insert(at, piece);
        break;
    case 1:
        if (at < text.size()) {
            text.replace(at, 1, piece);
        }
        break;
    case 2:
        if (at < text.size()) {
            text.erase(at, 1);
        }
        break;
    default:
        text.insert(at, text.substr(at, 2));
        break;
    }
}

std::vector<std::string> AllShortTexts(std::size_t maxLength)
{
    // 0xC2 0xA0 side by side make a no-break space.
    constexpr std::string_view alphabet {" \t\0+-019aFgxX$\xC2\xA0", 16};
    std::vector<std::string> texts {std::string {}};
    for (std::size_t begin = 0; begin < texts.size(); ++begin) {
        if (texts[begin].size() == maxLength) {
            continue;
        }
        for (const char c : alphabet) {
            texts.push_back(texts[begin] + c);
        }
    }
    return texts;
}

std::vector<std::string> BoundaryTexts()
{
    constexpr std::array leads = {""sv, " "sv, "   "sv};
    constexpr std::array signs = {""sv, "+"sv, "-"sv};
    constexpr std::array zeros = {""sv, "0"sv, "0000000000"sv};
    std::vector<std::string> bodies;
    for (const auto zero : zeros) {
        for (const auto edge : DecimalEdges) {
            bodies.push_back(std::string(zero) + std::string(edge));
        }
        for (const auto prefix : HexPrefixes) {
            for (const auto edge : HexEdges) {
                bodies.push_back(std::string(prefix) + std::string(zero) + std::string(edge));
            }
        }
    }
    std::vector<std::string> texts;
    for (const auto lead : leads) {
        for (const auto sign : signs) {
            for (const auto& body : bodies) {
                texts.push_back(std::string(lead) + std::string(sign) + body);
            }
        }
    }
    return texts;
}

} // namespace differential
