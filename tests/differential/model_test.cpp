// Hand-worked cases for the reference model itself, so that a mistake it shares with the library
// does not go unnoticed by the differential tests.

#include "reference_model.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

struct AcceptedCase {
    std::string Text;
    std::int32_t Value;
};

class ModelAccepts : public ::testing::TestWithParam<AcceptedCase> { };

TEST_P(ModelAccepts, GivesTheWorkedValue)
{
    const auto outcome = reference::ParseResult(GetParam().Text);
    ASSERT_TRUE(outcome.Value.has_value()) << outcome.Message;
    EXPECT_EQ(*outcome.Value, GetParam().Value);
    EXPECT_TRUE(outcome.Message.empty());
}

INSTANTIATE_TEST_SUITE_P(DecimalTexts, ModelAccepts,
    ::testing::Values(AcceptedCase {"0", 0}, AcceptedCase {"-0", 0}, AcceptedCase {"+7", 7},
        AcceptedCase {"007", 7}, AcceptedCase {"   42", 42}, AcceptedCase {"  -15", -15},
        AcceptedCase {"2147483647", INT_MAX}, AcceptedCase {"-2147483648", INT_MIN},
        AcceptedCase {"-2147483647", -INT_MAX}, AcceptedCase {"+2147483640", 2147483640},
        AcceptedCase {"0000000000002147483647", INT_MAX}, AcceptedCase {"214748364", 214748364}));

INSTANTIATE_TEST_SUITE_P(HexTexts, ModelAccepts,
    ::testing::Values(AcceptedCase {"$FF", 255}, AcceptedCase {"x1f", 31}, AcceptedCase {"X1F", 31},
        AcceptedCase {"0x10", 16}, AcceptedCase {"0X10", 16}, AcceptedCase {"-$10", -16},
        AcceptedCase {"  +$a", 10}, AcceptedCase {"$0", 0}, AcceptedCase {"-0x0", 0},
        AcceptedCase {"$FFFFFFFF", -1}, AcceptedCase {"$fffffffe", -2}, AcceptedCase {"$7FFFFFFF", INT_MAX},
        AcceptedCase {"$80000000", INT_MIN}, AcceptedCase {"-$80000000", INT_MIN},
        AcceptedCase {"-$FFFFFFFF", 1}, AcceptedCase {"-$7FFFFFFF", -INT_MAX},
        AcceptedCase {"$0000000000FFFFFFFF", -1}, AcceptedCase {"$FFFFFFF", 268435455}));

class ModelRejects : public ::testing::TestWithParam<std::string> { };

TEST_P(ModelRejects, QuotingTheTextUnchanged)
{
    const auto outcome = reference::ParseResult(GetParam());
    EXPECT_FALSE(outcome.Value.has_value()) << *outcome.Value;
    EXPECT_EQ(outcome.Message, "'" + GetParam() + "' is not a valid integer value");
}

INSTANTIATE_TEST_SUITE_P(EmptyOrIncomplete, ModelRejects,
    ::testing::Values(""s, "   "s, "+"s, "-"s, " -"s, "$"s, "x"s, "X"s, "0x"s, "-$"s, "+0X"s));

INSTANTIATE_TEST_SUITE_P(Malformed, ModelRejects,
    ::testing::Values("++1"s, "+-1"s, "--1"s, "- 1"s, "1 "s, " 1 "s, "\t1"s, "1\t"s, "00x1"s, "0$1"s, "1x1"s,
        "$-1"s, "x+1"s, "$$1"s, "0xx1"s, "0x$1"s, "x0x1"s, "0x1g"s, "1.0"s, "1e3"s, "1,000"s, "a"s, "FF"s));

// No-break space, Arabic-Indic one, fullwidth one, and NUL bytes around a digit.
INSTANTIATE_TEST_SUITE_P(NonAsciiAndNul, ModelRejects,
    ::testing::Values("\xC2\xA0\x31"s, "\xD9\xA1"s, "\xEF\xBC\x91"s, "1\0"s, "\0\x31"s, "\0"s));

INSTANTIATE_TEST_SUITE_P(OutOfRange, ModelRejects,
    ::testing::Values("2147483648"s, "-2147483649"s, "21474836470"s, "4294967296"s, "99999999999999999999"s,
        "$100000000"s, "$FFFFFFFFF"s, "-0x100000000"s, "0x123456789"s));

struct GuessCase {
    std::int32_t First;
    std::int32_t Second;
    std::int32_t Third;
    reference::Guess Expected;
};

class ModelGuess : public ::testing::TestWithParam<GuessCase> { };

TEST_P(ModelGuess, HalvesTheWrappedSums)
{
    const auto& c = GetParam();
    const auto guess = reference::GuessFromResults(c.First, c.Second, c.Third);
    EXPECT_EQ(guess.Day, c.Expected.Day);
    EXPECT_EQ(guess.Month, c.Expected.Month);
    EXPECT_EQ(guess.Age, c.Expected.Age);
}

INSTANTIATE_TEST_SUITE_P(WorkedTriples, ModelGuess,
    ::testing::Values(GuessCase {1, 3, 5, {2, 3, 4}}, GuessCase {7, 0, 0, {3, 3, 0}},
        GuessCase {-7, 0, 0, {-3, -3, 0}}, GuessCase {-1, 0, 0, {0, 0, 0}},
        GuessCase {INT_MAX, 1, 0, {-1073741824, 1073741823, 0}},
        GuessCase {INT_MIN, INT_MIN, INT_MIN, {0, 0, 0}}, GuessCase {INT_MAX, INT_MAX, INT_MAX, {-1, -1, -1}},
        GuessCase {INT_MIN, -1, 0, {1073741823, -1073741824, 0}}));

struct CaptionCase {
    reference::Guess Guess;
    std::array<std::string, 3> Captions;
};

class ModelCaptions : public ::testing::TestWithParam<CaptionCase> { };

TEST_P(ModelCaptions, AppendThePlainDecimal)
{
    EXPECT_EQ(reference::GuessCaptions(GetParam().Guess), GetParam().Captions);
}

INSTANTIATE_TEST_SUITE_P(WorkedGuesses, ModelCaptions,
    ::testing::Values(
        CaptionCase {{5, 12, 30}, {"День рожения -5", "Номер месяца рождения -12", "Ваш возраст -30"}},
        CaptionCase {{0, -1, -3}, {"День рожения -0", "Номер месяца рождения --1", "Ваш возраст --3"}},
        CaptionCase {{INT_MIN, INT_MAX, 1000000},
            {"День рожения --2147483648", "Номер месяца рождения -2147483647", "Ваш возраст -1000000"}}));

} // namespace
