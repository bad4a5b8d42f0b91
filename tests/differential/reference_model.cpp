// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reference_model.h"

#include <cstddef>

namespace reference {
namespace {

// What a byte means to the scanner. 'x' and 'X' are hex marks, never hex digits.
enum class Symbol : std::uint8_t { Blank, Plus, Minus, Zero, Digit, HexLetter, Dollar, Ex, Other };
constexpr std::size_t SymbolCount = 9;

enum class State : std::uint8_t { Start, Signed, Zero, HexMarked, Decimal, Hex, Rejected };
constexpr std::size_t StateCount = 7;

Symbol Classify(char byte)
{
    if (byte == ' ') {
        return Symbol::Blank;
    }
    if (byte == '+') {
        return Symbol::Plus;
    }
    if (byte == '-') {
        return Symbol::Minus;
    }
    if (byte == '0') {
        return Symbol::Zero;
    }
    if (byte >= '1' && byte <= '9') {
        return Symbol::Digit;
    }
    if ((byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F')) {
        return Symbol::HexLetter;
    }
    if (byte == '$') {
        return Symbol::Dollar;
    }
    if (byte == 'x' || byte == 'X') {
        return Symbol::Ex;
    }
    return Symbol::Other;
}

using Row = std::array<State, SymbolCount>;
constexpr State R = State::Rejected;

// Columns follow Symbol: Blank, Plus, Minus, Zero, Digit, HexLetter, Dollar, Ex, Other.
// A first '0' gets its own state because only "0x"/"0X" form a prefix; "0$" does not.
constexpr State H = State::HexMarked;
constexpr std::array<Row, StateCount> Transitions {{
    /* Start     */ {State::Start, State::Signed, State::Signed, State::Zero, State::Decimal, R, H, H, R},
    /* Signed    */ {R, R, R, State::Zero, State::Decimal, R, H, H, R},
    /* Zero      */ {R, R, R, State::Decimal, State::Decimal, R, R, H, R},
    /* HexMarked */ {R, R, R, State::Hex, State::Hex, State::Hex, R, R, R},
    /* Decimal   */ {R, R, R, State::Decimal, State::Decimal, R, R, R, R},
    /* Hex       */ {R, R, R, State::Hex, State::Hex, State::Hex, R, R, R},
    /* Rejected  */ {R, R, R, R, R, R, R, R, R},
}};

constexpr std::int64_t DecimalCeilingBeforeDigit = 214748364;
constexpr std::int64_t HexCeilingBeforeDigit = (std::int64_t {1} << 28) - 1;
constexpr std::int64_t TwoTo31 = std::int64_t {1} << 31;
constexpr std::int64_t TwoTo32 = std::int64_t {1} << 32;

std::int64_t DigitValue(char byte)
{
    if (byte >= '0' && byte <= '9') {
        return byte - '0';
    }
    if (byte >= 'a' && byte <= 'f') {
        return byte - 'a' + 10;
    }
    return byte - 'A' + 10;
}

// Maps any value in (-2^33, 2^33) onto the 32-bit two's complement range.
std::int32_t Wrap32(std::int64_t value)
{
    std::int64_t residue = value % TwoTo32;
    if (residue < 0) {
        residue += TwoTo32;
    }
    if (residue >= TwoTo31) {
        residue -= TwoTo32;
    }
    return static_cast<std::int32_t>(residue);
}

struct Scan {
    State Where = State::Start;
    bool Negative = false;
    std::int64_t Magnitude = 0;
};

// Takes a digit into the magnitude, or rejects when the running value is already too large.
State TakeDigit(Scan& scan, State next, char byte)
{
    const bool hex = next == State::Hex;
    const std::int64_t ceiling = hex ? HexCeilingBeforeDigit : DecimalCeilingBeforeDigit;
    if (scan.Magnitude > ceiling) {
        return State::Rejected;
    }
    scan.Magnitude = scan.Magnitude * (hex ? 16 : 10) + DigitValue(byte);
    return next;
}

void Step(Scan& scan, char byte)
{
    const Symbol symbol = Classify(byte);
    State next = Transitions[static_cast<std::size_t>(scan.Where)][static_cast<std::size_t>(symbol)];
    if (symbol == Symbol::Minus && next == State::Signed) {
        scan.Negative = true;
    }
    if (next == State::Decimal || next == State::Hex) {
        next = TakeDigit(scan, next, byte);
    }
    scan.Where = next;
}

std::optional<std::int32_t> Finish(const Scan& scan)
{
    const std::int64_t signedValue = scan.Negative ? -scan.Magnitude : scan.Magnitude;
    switch (scan.Where) {
    case State::Zero:
        return 0;
    case State::Decimal:
        if (signedValue < -TwoTo31 || signedValue >= TwoTo31) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(signedValue);
    case State::Hex:
        // The magnitude is below 2^32 here; the sign applies to the 32-bit pattern.
        return Wrap32(signedValue);
    default:
        return std::nullopt;
    }
}

} // namespace

std::string RejectionMessage(std::string_view text)
{
    std::string message = "'";
    message.append(text);
    message.append("' is not a valid integer value");
    return message;
}

ParseOutcome ParseResult(std::string_view text)
{
    Scan scan;
    for (const char byte : text) {
        Step(scan, byte);
        if (scan.Where == State::Rejected) {
            break;
        }
    }
    if (const auto value = Finish(scan)) {
        return {value, {}};
    }
    return {std::nullopt, RejectionMessage(text)};
}

Guess GuessFromResults(std::int32_t first, std::int32_t second, std::int32_t third)
{
    // Halving the wrapped sum in 64 bits: '/' on a 64-bit value also truncates toward zero,
    // but is spelled out via the magnitude so it does not mirror the obvious 32-bit form.
    const auto halfOfSum = [](std::int32_t a, std::int32_t b) {
        const std::int64_t sum = Wrap32(std::int64_t {a} + std::int64_t {b});
        const std::int64_t half = sum < 0 ? -((-sum) >> 1) : sum >> 1;
        return static_cast<std::int32_t>(half);
    };
    return {halfOfSum(first, second), halfOfSum(first, third), halfOfSum(second, third)};
}

std::string DecimalText(std::int64_t value)
{
    // Work on the non-positive side so the most negative value needs no negation.
    std::int64_t rest = value > 0 ? -value : value;
    std::string reversed;
    do {
        reversed.push_back(static_cast<char>('0' - rest % 10));
        rest /= 10;
    } while (rest != 0);
    if (value < 0) {
        reversed.push_back('-');
    }
    return {reversed.rbegin(), reversed.rend()};
}

std::array<std::string, 3> GuessCaptions(const Guess& guess)
{
    const std::array<std::int32_t, 3> values {guess.Day, guess.Month, guess.Age};
    std::array<std::string, 3> captions;
    for (std::size_t line = 0; line < captions.size(); ++line) {
        captions[line] = std::string(ResultPrefixes[line]) + DecimalText(values[line]);
    }
    return captions;
}

} // namespace reference
