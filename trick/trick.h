// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The number trick: three typed results in, day, month and age out.
// Plain C++ with no window framework, so it can be tested and reused on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace trick {

struct TGuess {
    std::int32_t Day;
    std::int32_t Month;
    std::int32_t Age;
};

// One line of the result table. The two texts are independent constants:
// the result prefix is deliberately not derived from the initial caption.
struct ResultLine {
    std::string_view InitialCaption;
    std::string_view ResultPrefix;
};

// Day, month and age, in the order the window shows them. UTF-8.
// "рожения" in the first prefix is the program's own spelling, kept on purpose:
// the result line has always read so, and it is not to be corrected.
inline constexpr std::array<ResultLine, 3> ResultLines {{
    {"День рождения", "День рожения -"},
    {"Номер месяца рождения", "Номер месяца рождения -"},
    {"Ваш возраст", "Ваш возраст -"},
}};

// The base of the trick's errors. It owns its message once: a pasted text of
// megabytes is not copied again on the way to the error box.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) noexcept
        : message_(std::move(message))
    {
    }

    const char* what() const noexcept override { return message_.c_str(); }

    // The whole message; what() stops at the first NUL a pasted text may hold.
    std::string_view Message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that is not a 32-bit integer; what() holds the user-facing message.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Reads one typed result (UTF-8, exactly as typed): leading spaces, an
// optional sign, then decimal digits or a hex number introduced by
// "$", "x", "X", "0x" or "0X". Anything else throws EConvertError.
// Allocates nothing unless it throws.
std::int32_t ParseResult(std::string_view text);

// Halves the pairwise sums; sums wrap around in 32 bits, halving truncates toward zero.
TGuess GuessFromResults(std::int32_t first, std::int32_t second, std::int32_t third);

// The three result lines: each prefix directly followed by its value in decimal.
std::array<std::string, 3> GuessCaptions(const TGuess& guess);

// ParseResult without the exception: the value, or nothing for a text that is not a number.
std::optional<std::int32_t> tryParseResult(std::string_view text);

// The message of ParseResult's EConvertError for a text that is not a number.
std::string notAnIntegerMessage(std::string_view text);

// What the three boxes come to: the three captions, or, when a box is not a number, the
// message of the first such box (captions then empty).
struct BoxesOutcome {
    std::optional<std::array<std::string, 3>> captions;
    std::string message;
};

// The trick on the three boxes, without throwing for a box that is not a number.
// readBox(box) gives the text of box 0, 1 or 2 (UTF-8, exactly as typed), which need only stay
// valid until the next call. Each box is read just before it is converted, and the first that
// fails ends it, leaving the boxes after it unread.
template <typename ReadBox> BoxesOutcome tryCaptionsFromBoxes(ReadBox&& readBox)
{
    std::array<std::int32_t, 3> results {};
    for (std::size_t box = 0; box < results.size(); ++box) {
        const std::string_view text = readBox(box);
        const std::optional<std::int32_t> value = tryParseResult(text);
        if (!value)
            return {std::nullopt, notAnIntegerMessage(text)};
        results[box] = *value;
    }
    return {GuessCaptions(GuessFromResults(results[0], results[1], results[2])), {}};
}

// The same, for callers that report failures as exceptions: the first box that is not a
// number throws its EConvertError.
template <typename ReadBox> std::array<std::string, 3> captionsFromBoxes(ReadBox&& readBox)
{
    BoxesOutcome outcome = tryCaptionsFromBoxes(std::forward<ReadBox>(readBox));
    if (!outcome.captions)
        throw EConvertError(std::move(outcome.message));
    return std::move(*outcome.captions);
}

} // namespace trick
