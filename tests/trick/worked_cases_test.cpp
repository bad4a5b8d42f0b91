// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked cases, held against the trick library and against the reference model alike:
// a mistake the model shared with the library would go unnoticed by the differential tests.
#include "library_outcome.h"
#include "reference_model.h"
#include "trick/trick.h"
#include "trick_cases.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using namespace trick_cases;

// The library and the model, answering in the same terms.
struct Implementation {
    const char* name;
    reference::ParseOutcome (*parse)(std::string_view text);
    Guessed (*guess)(std::int32_t first, std::int32_t second, std::int32_t third);
    std::array<std::string, 3> (*captions)(const Guessed& guess);
};

Guessed LibraryGuess(std::int32_t first, std::int32_t second, std::int32_t third)
{
    const trick::TGuess guess = trick::GuessFromResults(first, second, third);
    return {guess.Day, guess.Month, guess.Age};
}

std::array<std::string, 3> LibraryCaptions(const Guessed& guess)
{
    return trick::GuessCaptions({guess.day, guess.month, guess.age});
}

Guessed ModelGuess(std::int32_t first, std::int32_t second, std::int32_t third)
{
    const reference::Guess guess = reference::GuessFromResults(first, second, third);
    return {guess.Day, guess.Month, guess.Age};
}

std::array<std::string, 3> ModelCaptions(const Guessed& guess)
{
    return reference::GuessCaptions({guess.day, guess.month, guess.age});
}

const std::array<Implementation, 2> Implementations {{
    {"library", LibraryParse, LibraryGuess, LibraryCaptions},
    {"model", reference::ParseResult, ModelGuess, ModelCaptions},
}};

void PrintTo(const Implementation& implementation, std::ostream* os)
{
    *os << implementation.name;
}

// Each case of a table once for each implementation, named as "library_3" and "model_3".
template <typename Case> auto ForEachImplementation(const std::vector<Case>& cases)
{
    return testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(Implementations));
}

struct CaseName {
    template <typename Param> std::string operator()(const testing::TestParamInfo<Param>& info) const
    {
        return std::string(std::get<1>(info.param).name) + "_"
            + std::to_string(info.index / Implementations.size());
    }
};

template <typename Case> class WorkedCase : public testing::TestWithParam<std::tuple<Case, Implementation>> {
protected:
    const Case& Worked() const { return std::get<0>(this->GetParam()); }
    const Implementation& Subject() const { return std::get<1>(this->GetParam()); }
};

using ParseResultAccepts = WorkedCase<Accepted>;

TEST_P(ParseResultAccepts, GivesItsValue)
{
    const auto outcome = Subject().parse(Worked().text);
    ASSERT_TRUE(outcome.Value.has_value()) << outcome.Message;
    EXPECT_EQ(*outcome.Value, Worked().value);
    EXPECT_TRUE(outcome.Message.empty());
}

INSTANTIATE_TEST_SUITE_P(Decimal, ParseResultAccepts, ForEachImplementation(AcceptedDecimal), CaseName());
INSTANTIATE_TEST_SUITE_P(Hexadecimal, ParseResultAccepts, ForEachImplementation(AcceptedHex), CaseName());

using ParseResultRejects = WorkedCase<std::string>;

TEST_P(ParseResultRejects, WithTheTextQuotedByteForByte)
{
    const auto outcome = Subject().parse(Worked());
    EXPECT_FALSE(outcome.Value.has_value()) << *outcome.Value;
    EXPECT_EQ(outcome.Message, MessageFor(Worked()));
}

INSTANTIATE_TEST_SUITE_P(Malformed, ParseResultRejects, ForEachImplementation(Malformed), CaseName());
INSTANTIATE_TEST_SUITE_P(
    NonAsciiAndNul, ParseResultRejects, ForEachImplementation(NonAsciiAndNul), CaseName());
INSTANTIATE_TEST_SUITE_P(OutOfRange, ParseResultRejects, ForEachImplementation(OutOfRange), CaseName());

using GuessFromResults = WorkedCase<Results>;

TEST_P(GuessFromResults, HalvesThePairwiseSums)
{
    const Results& r = Worked();
    const Guessed guess = Subject().guess(r.first, r.second, r.third);
    EXPECT_EQ(guess.day, r.expected.day);
    EXPECT_EQ(guess.month, r.expected.month);
    EXPECT_EQ(guess.age, r.expected.age);
}

INSTANTIATE_TEST_SUITE_P(Ordinary, GuessFromResults, ForEachImplementation(OrdinaryResults), CaseName());
INSTANTIATE_TEST_SUITE_P(WrapsAround, GuessFromResults, ForEachImplementation(WrappingResults), CaseName());

using GuessCaptions = WorkedCase<Captioned>;

TEST_P(GuessCaptions, PutEachValueRightAfterItsPrefix)
{
    EXPECT_EQ(Subject().captions(Worked().guess), Worked().captions);
}

INSTANTIATE_TEST_SUITE_P(Worked, GuessCaptions, ForEachImplementation(Captions), CaseName());

} // namespace
