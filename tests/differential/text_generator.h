// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Texts for the differential tests: mostly near-misses of valid integers, drawn from a fixed seed
// so a failure can be replayed. The mapping from random words to choices is our own, since
// std::uniform_int_distribution differs between standard libraries.

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace differential {

class TextGenerator {
public:
    explicit TextGenerator(std::uint64_t seed)
        : random_(seed)
    {
    }

    std::string Next();

private:
    std::uint64_t Below(std::uint64_t bound);
    bool Percent(std::uint64_t chance) { return Below(100) < chance; }
    // Below a size, so exact where std::size_t is narrower than 64 bits (WebAssembly).
    std::size_t Index(std::size_t bound) { return static_cast<std::size_t>(Below(bound)); }
    std::string_view Pick(std::span<const std::string_view> choices);

    std::string Blanks();
    std::string Sign();
    std::string Body();
    std::string Trailer();
    std::string Digits(std::string_view alphabet, std::uint64_t maxCount);
    std::string ZeroRun();
    std::string DecimalBody();
    std::string HexBody();
    std::string ForeignDigits();
    std::string RandomBytes();
    std::string LongText();
    void Mutate(std::string& text);

    std::mt19937_64 random_;
    std::uint64_t produced_ = 0;
};

// Every text up to maxLength bytes over a small alphabet of significant bytes.
std::vector<std::string> AllShortTexts(std::size_t maxLength);

// Sign, blank and prefix variants around the decimal and hexadecimal range limits.
std::vector<std::string> BoundaryTexts();

} // namespace differential
