#include "trick/trick.h"
#include "trick_cases.h"

#include <cstddef>
#include <gtest/gtest.h>

namespace {

using namespace trick_cases;

class GuessFromResultsCase : public testing::TestWithParam<Results> { };

TEST_P(GuessFromResultsCase, HalvesThePairwiseSums)
{
    const Results& r = GetParam();
    const trick::TGuess guess = trick::GuessFromResults(r.first, r.second, r.third);
    EXPECT_EQ(guess.Day, r.expected.day);
    EXPECT_EQ(guess.Month, r.expected.month);
    EXPECT_EQ(guess.Age, r.expected.age);
}

INSTANTIATE_TEST_SUITE_P(Ordinary, GuessFromResultsCase, testing::ValuesIn(OrdinaryResults));
INSTANTIATE_TEST_SUITE_P(WrapsAround, GuessFromResultsCase, testing::ValuesIn(WrappingResults));

class GuessCaptionsCase : public testing::TestWithParam<Captioned> { };

TEST_P(GuessCaptionsCase, PutEachValueRightAfterItsPrefix)
{
    const Captioned& c = GetParam();
    EXPECT_EQ(trick::GuessCaptions({c.guess.day, c.guess.month, c.guess.age}), c.captions);
}

INSTANTIATE_TEST_SUITE_P(Worked, GuessCaptionsCase, testing::ValuesIn(Captions));

TEST(ResultLines, StartWithTheirInitialCaptions)
{
    ASSERT_EQ(trick::ResultLines.size(), InitialCaptions.size());
    for (std::size_t line = 0; line < InitialCaptions.size(); ++line)
        EXPECT_EQ(trick::ResultLines[line].InitialCaption, InitialCaptions[line]) << "line " << line + 1;
}

} // namespace
