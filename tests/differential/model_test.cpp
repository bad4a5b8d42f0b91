// The worked cases, run against the reference model itself, so that a mistake it shares with the
// library does not go unnoticed by the differential tests.

#include "reference_model.h"
#include "trick_cases.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace trick_cases;

class ModelAccepts : public ::testing::TestWithParam<Accepted> { };

TEST_P(ModelAccepts, GivesTheWorkedValue)
{
    const auto outcome = reference::ParseResult(GetParam().text);
    ASSERT_TRUE(outcome.Value.has_value()) << outcome.Message;
    EXPECT_EQ(*outcome.Value, GetParam().value);
    EXPECT_TRUE(outcome.Message.empty());
}

INSTANTIATE_TEST_SUITE_P(Decimal, ModelAccepts, ::testing::ValuesIn(AcceptedDecimal));
INSTANTIATE_TEST_SUITE_P(Hexadecimal, ModelAccepts, ::testing::ValuesIn(AcceptedHex));

class ModelRejects : public ::testing::TestWithParam<std::string> { };

TEST_P(ModelRejects, QuotingTheTextUnchanged)
{
    const auto outcome = reference::ParseResult(GetParam());
    EXPECT_FALSE(outcome.Value.has_value()) << *outcome.Value;
    EXPECT_EQ(outcome.Message, MessageFor(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Malformed, ModelRejects, ::testing::ValuesIn(Malformed));
INSTANTIATE_TEST_SUITE_P(NonAsciiAndNul, ModelRejects, ::testing::ValuesIn(NonAsciiAndNul));
INSTANTIATE_TEST_SUITE_P(OutOfRange, ModelRejects, ::testing::ValuesIn(OutOfRange));

class ModelGuess : public ::testing::TestWithParam<Results> { };

TEST_P(ModelGuess, HalvesTheWrappedSums)
{
    const Results& r = GetParam();
    const auto guess = reference::GuessFromResults(r.first, r.second, r.third);
    EXPECT_EQ(guess.Day, r.expected.day);
    EXPECT_EQ(guess.Month, r.expected.month);
    EXPECT_EQ(guess.Age, r.expected.age);
}

INSTANTIATE_TEST_SUITE_P(Ordinary, ModelGuess, ::testing::ValuesIn(OrdinaryResults));
INSTANTIATE_TEST_SUITE_P(WrapsAround, ModelGuess, ::testing::ValuesIn(WrappingResults));

class ModelCaptions : public ::testing::TestWithParam<Captioned> { };

TEST_P(ModelCaptions, AppendThePlainDecimal)
{
    const Captioned& c = GetParam();
    EXPECT_EQ(reference::GuessCaptions({c.guess.day, c.guess.month, c.guess.age}), c.captions);
}

INSTANTIATE_TEST_SUITE_P(Worked, ModelCaptions, ::testing::ValuesIn(Captions));

} // namespace
