// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A second, separately written account of how typed results become numbers and how the guess is formed.
// The worked cases, the differential tests and the fuzzer hold the trick library against it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

// Either the value of an accepted text, or the message shown for a rejected one.
struct ParseOutcome {
    std::optional<std::int32_t> Value;
    std::string Message;

    friend bool operator==(const ParseOutcome&, const ParseOutcome&) = default;
};

ParseOutcome ParseResult(std::string_view text);
std::string RejectionMessage(std::string_view text);

struct Guess {
    std::int32_t Day;
    std::int32_t Month;
    std::int32_t Age;

    friend bool operator==(const Guess&, const Guess&) = default;
};

Guess GuessFromResults(std::int32_t first, std::int32_t second, std::int32_t third);

inline constexpr std::array<std::string_view, 3> ResultPrefixes {
    "День рожения -",
    "Номер месяца рождения -",
    "Ваш возраст -",
};

std::array<std::string, 3> GuessCaptions(const Guess& guess);

// Plain decimal form: no grouping, no leading zeros, '-' for negatives.
std::string DecimalText(std::int64_t value);

} // namespace reference
