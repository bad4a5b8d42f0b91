// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trick/trick.h"

#include <optional>
#include <utility>

namespace trick {

namespace {

// A hex number's running value may not exceed this before another digit is taken in.
constexpr std::uint32_t HexRunningLimit = 0x0FFFFFFF;
constexpr std::uint32_t LargestMagnitude = 2147483648U;

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool startsWithHexPrefix(std::string_view digits, std::size_t& prefixLength)
{
    if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
        prefixLength = 1;
        return true;
    }
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        prefixLength = 2;
        return true;
    }
    return false;
}

// Unsigned arithmetic throughout: a wrapped negation is the intended result
// for hex input, and must not be signed overflow.
std::int32_t applySign(std::uint32_t magnitude, bool negative)
{
    return static_cast<std::int32_t>(negative ? 0U - magnitude : magnitude);
}

std::optional<std::int32_t> parseHex(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || value > HexRunningLimit)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return applySign(value, negative);
}

std::optional<std::int32_t> parseDecimal(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    // The running value only grows, so rejecting it as soon as it passes the
    // final limit rejects exactly what the running limit of 214748364 would.
    // 64 bits hold the limit times ten plus a digit: one comparison a digit.
    const std::uint64_t limit = negative ? LargestMagnitude : LargestMagnitude - 1;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = static_cast<unsigned char>(c - '0');
        if (digit > 9)
            return std::nullopt;
        value = value * 10 + digit;
        if (value > limit)
            return std::nullopt;
    }
    return applySign(static_cast<std::uint32_t>(value), negative);
}

std::int32_t halfOfSum(std::int32_t a, std::int32_t b)
{
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    return sum / 2;
}

} // namespace

std::optional<std::int32_t> tryParseResult(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos == text.size())
        return std::nullopt;
    std::string_view rest = text.substr(pos);

    bool negative = false;
    if (rest[0] == '+' || rest[0] == '-') {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }

    std::size_t prefixLength = 0;
    if (startsWithHexPrefix(rest, prefixLength))
        return parseHex(rest.substr(prefixLength), negative);
    return parseDecimal(rest, negative);
}

std::string notAnIntegerMessage(std::string_view text)
{
    // Built by concatenation: the typed text must never act as a format string.
    constexpr std::string_view suffix = "' is not a valid integer value";
    std::string message;
    message.reserve(text.size() + suffix.size() + 1);
    message += '\'';
    message += text;
    message += suffix;
    return message;
}

std::int32_t ParseResult(std::string_view text)
{
    if (const auto value = tryParseResult(text))
        return *value;
    throw EConvertError(notAnIntegerMessage(text));
}

TGuess GuessFromResults(std::int32_t first, std::int32_t second, std::int32_t third)
{
    return {halfOfSum(first, second), halfOfSum(first, third), halfOfSum(second, third)};
}

std::array<std::string, 3> GuessCaptions(const TGuess& guess)
{
    const std::array<std::int32_t, 3> values {guess.Day, guess.Month, guess.Age};
    std::array<std::string, 3> captions;
    for (std::size_t line = 0; line < captions.size(); ++line)
        captions[line] = std::string(ResultLines[line].ResultPrefix) + std::to_string(values[line]);
    return captions;
}

} // namespace trick
