#include "trick/trick.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using trick::GuessCaptions;
using trick::GuessFromResults;
using trick::TGuess;

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

struct Results {
    std::int32_t first, second, third;
    TGuess expected;
};

void PrintTo(const Results& r, std::ostream* os)
{
    *os << r.first << ", " << r.second << ", " << r.third;
}

class GuessFromResultsCase : public testing::TestWithParam<Results> { };

TEST_P(GuessFromResultsCase, HalvesThePairwiseSums)
{
    const Results& r = GetParam();
    const TGuess guess = GuessFromResults(r.first, r.second, r.third);
    EXPECT_EQ(guess.Day, r.expected.Day);
    EXPECT_EQ(guess.Month, r.expected.Month);
    EXPECT_EQ(guess.Age, r.expected.Age);
}

INSTANTIATE_TEST_SUITE_P(Ordinary, GuessFromResultsCase,
    testing::Values(Results {-13, 37, 23, {12, 5, 30}}, Results {0, 0, 0, {0, 0, 0}},
        Results {4, 3, 0, {3, 2, 1}}, Results {-4, -3, 0, {-3, -2, -1}}, Results {-1, 0, 0, {0, 0, 0}},
        Results {7, 0, -7, {3, 0, -3}}));

INSTANTIATE_TEST_SUITE_P(WrapsAround, GuessFromResultsCase,
    testing::Values(Results {Max, 1, 0, {-1073741824, 1073741823, 0}}, Results {Min, Min, Min, {0, 0, 0}},
        Results {Min, -1, 0, {1073741823, -1073741824, 0}}, Results {Max, Max, Max, {-1, -1, -1}},
        Results {Min, Max, 0, {0, -1073741824, 1073741823}}, Results {Max, Min, Min, {0, 0, 0}}));

TEST(ResultLines, HoldTheWindowTexts)
{
    ASSERT_EQ(trick::ResultLines.size(), 3U);
    EXPECT_EQ(trick::ResultLines[0].InitialCaption, "День рождения");
    EXPECT_EQ(trick::ResultLines[0].ResultPrefix, "День рожения -");
    EXPECT_EQ(trick::ResultLines[1].InitialCaption, "Номер месяца рождения");
    EXPECT_EQ(trick::ResultLines[1].ResultPrefix, "Номер месяца рождения -");
    EXPECT_EQ(trick::ResultLines[2].InitialCaption, "Ваш возраст");
    EXPECT_EQ(trick::ResultLines[2].ResultPrefix, "Ваш возраст -");
}

TEST(GuessCaptions, PutEachValueRightAfterItsPrefix)
{
    const auto captions = GuessCaptions({12, 5, 30});
    EXPECT_EQ(captions[0], "День рожения -12");
    EXPECT_EQ(captions[1], "Номер месяца рождения -5");
    EXPECT_EQ(captions[2], "Ваш возраст -30");
}

TEST(GuessCaptions, GiveNegativeValuesASecondMinus)
{
    const auto captions = GuessCaptions({-3, Min, Max});
    EXPECT_EQ(captions[0], "День рожения --3");
    EXPECT_EQ(captions[1], "Номер месяца рождения --2147483648");
    EXPECT_EQ(captions[2], "Ваш возраст -2147483647");
}

TEST(GuessCaptions, WriteZeroWithoutSign)
{
    EXPECT_EQ(GuessCaptions({0, 0, 0})[2], "Ваш возраст -0");
}

} // namespace
