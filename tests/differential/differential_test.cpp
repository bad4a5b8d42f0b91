// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Holds the trick library against the reference model on a million generated texts and on
// the 32-bit edges of the arithmetic.

#include "library_outcome.h"
#include "reference_model.h"
#include "text_generator.h"
#include "trick/trick.h"
#include "trick_cases.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t Seed = 0x466F6B7573ULL;
constexpr int TextShards = 8;
constexpr std::size_t TextsPerShard = 125'000;
constexpr int TripleShards = 4;
constexpr std::size_t RandomTriplesPerShard = 30'000;
constexpr std::size_t ReportedMismatches = 10;

std::string Describe(const reference::ParseOutcome& outcome)
{
    if (outcome.Value) {
        return "accepted as " + std::to_string(*outcome.Value);
    }
    return "rejected with " + trick_cases::Printable(outcome.Message);
}

// Compares every text and reports the first few disagreements, so one fault does not flood the log.
class Comparison {
public:
    void Check(std::string_view text)
    {
        ++compared_;
        const auto expected = reference::ParseResult(text);
        const auto actual = LibraryParse(text);
        if (expected.Value) {
            ++accepted_;
        }
        if (actual == expected) {
            return;
        }
        if (++mismatches_ <= ReportedMismatches) {
            ADD_FAILURE() << "text " << trick_cases::Printable(text) << "\n  library: " << Describe(actual)
                          << "\n  model:   " << Describe(expected);
        }
    }

    void Report() const
    {
        ::testing::Test::RecordProperty("texts_compared", std::to_string(compared_));
        std::cout << "compared " << compared_ << " texts (" << accepted_ << " valid), " << mismatches_
                  << " disagreements\n";
        EXPECT_EQ(mismatches_, 0U);
    }

    std::size_t Compared() const { return compared_; }

private:
    std::size_t compared_ = 0;
    std::size_t accepted_ = 0;
    std::size_t mismatches_ = 0;
};

class GeneratedTexts : public ::testing::TestWithParam<int> { };

TEST_P(GeneratedTexts, LibraryAgreesWithModel)
{
    differential::TextGenerator generator(Seed + static_cast<std::uint64_t>(GetParam()));
    Comparison comparison;
    for (std::size_t i = 0; i < TextsPerShard; ++i) {
        comparison.Check(generator.Next());
    }
    comparison.Report();
    EXPECT_EQ(comparison.Compared(), TextsPerShard);
}

INSTANTIATE_TEST_SUITE_P(Shards, GeneratedTexts, ::testing::Range(0, TextShards));

TEST(ListedTexts, EveryShortTextAgrees)
{
    Comparison comparison;
    for (const auto& text : differential::AllShortTexts(4)) {
        comparison.Check(text);
    }
    comparison.Report();
}

TEST(ListedTexts, EveryBoundaryVariantAgrees)
{
    Comparison comparison;
    for (const auto& text : differential::BoundaryTexts()) {
        comparison.Check(text);
    }
    comparison.Report();
}

constexpr std::array<std::int32_t, 13> EdgeValues {INT_MIN, INT_MIN + 1, -1073741825, -1073741824, -2, -1, 0,
    1, 2, 1073741823, 1073741824, INT_MAX - 1, INT_MAX};

class TripleSource {
public:
    explicit TripleSource(std::uint64_t seed)
        : random_(seed)
    {
    }

    // Full-range words, edge values, and values a little off an edge.
    std::int32_t Next()
    {
        const std::uint64_t word = random_();
        switch (word % 4) {
        case 0:
            return EdgeValues[(word >> 8) % EdgeValues.size()];
        case 1: {
            const std::int64_t edge = EdgeValues[(word >> 8) % EdgeValues.size()];
            const auto nudge = static_cast<std::int64_t>((word >> 16) % 2001) - 1000;
            const std::int64_t nudged = edge + nudge;
            return nudged < INT_MIN || nudged > INT_MAX ? static_cast<std::int32_t>(edge)
                                                        : static_cast<std::int32_t>(nudged);
        }
        default:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(word >> 32));
        }
    }

private:
    std::mt19937_64 random_;
};

bool SameGuess(const trick::TGuess& library, const reference::Guess& model)
{
    return library.Day == model.Day && library.Month == model.Month && library.Age == model.Age;
}

std::string DescribeTriple(std::int32_t first, std::int32_t second, std::int32_t third)
{
    return "(" + std::to_string(first) + ", " + std::to_string(second) + ", " + std::to_string(third) + ")";
}

// Compares the guess and, through it, the captions; returns whether both agreed.
bool GuessesAgree(std::int32_t first, std::int32_t second, std::int32_t third)
{
    const auto library = trick::GuessFromResults(first, second, third);
    const auto model = reference::GuessFromResults(first, second, third);
    if (!SameGuess(library, model)) {
        ADD_FAILURE() << "results " << DescribeTriple(first, second, third) << ": library guessed "
                      << DescribeTriple(library.Day, library.Month, library.Age) << ", model "
                      << DescribeTriple(model.Day, model.Month, model.Age);
        return false;
    }
    const auto libraryCaptions = trick::GuessCaptions(library);
    const auto modelCaptions = reference::GuessCaptions(model);
    EXPECT_EQ(libraryCaptions, modelCaptions) << "results " << DescribeTriple(first, second, third);
    return libraryCaptions == modelCaptions;
}

TEST(EdgeTriples, GuessAndCaptionsAgree)
{
    std::size_t compared = 0;
    for (const auto first : EdgeValues) {
        for (const auto second : EdgeValues) {
            for (const auto third : EdgeValues) {
                ASSERT_TRUE(GuessesAgree(first, second, third));
                ++compared;
            }
        }
    }
    RecordProperty("triples_compared", std::to_string(compared));
    std::cout << "compared " << compared << " edge triples\n";
}

class RandomTriples : public ::testing::TestWithParam<int> { };

TEST_P(RandomTriples, GuessAndCaptionsAgree)
{
    const auto shard = static_cast<std::uint64_t>(GetParam());
    TripleSource source(Seed ^ (std::uint64_t {0x9E3779B97F4A7C15} * (shard + 1)));
    for (std::size_t i = 0; i < RandomTriplesPerShard; ++i) {
        const auto first = source.Next();
        const auto second = source.Next();
        const auto third = source.Next();
        ASSERT_TRUE(GuessesAgree(first, second, third));
    }
    RecordProperty("triples_compared", std::to_string(RandomTriplesPerShard));
    std::cout << "compared " << RandomTriplesPerShard << " random triples\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomTriples, ::testing::Range(0, TripleShards));

// A guess made from results never reaches the extremes, so the captions are also checked on
// guesses given directly.
TEST(DirectGuesses, CaptionsAgreeAtTheEdges)
{
    TripleSource source(Seed);
    std::vector<reference::Guess> guesses;
    for (const auto value : EdgeValues) {
        guesses.push_back({value, value, value});
    }
    for (int i = 0; i < 20'000; ++i) {
        guesses.push_back({source.Next(), source.Next(), source.Next()});
    }
    for (const auto& guess : guesses) {
        const trick::TGuess given {guess.Day, guess.Month, guess.Age};
        ASSERT_EQ(trick::GuessCaptions(given), reference::GuessCaptions(guess))
            << "guess " << DescribeTriple(guess.Day, guess.Month, guess.Age);
    }
}

TEST(ResultLines, PrefixesMatchTheModel)
{
    for (std::size_t line = 0; line < reference::ResultPrefixes.size(); ++line) {
        EXPECT_EQ(trick::ResultLines[line].ResultPrefix, reference::ResultPrefixes[line]) << "line " << line;
    }
}

} // namespace
