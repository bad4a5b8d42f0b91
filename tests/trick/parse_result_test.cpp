#include "trick/trick.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using trick::EConvertError;
using trick::ParseResult;

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

struct Accepted {
    std::string text;
    std::int32_t value;
};

void PrintTo(const Accepted& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ParseResultAccepts : public testing::TestWithParam<Accepted> { };

TEST_P(ParseResultAccepts, GivesItsValue)
{
    EXPECT_EQ(ParseResult(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Decimal, ParseResultAccepts,
    testing::Values(Accepted {"0", 0}, Accepted {"7", 7}, Accepted {"+7", 7}, Accepted {"007", 7},
        Accepted {"-0", 0}, Accepted {"-13", -13}, Accepted {"   12", 12}, Accepted {"  -5", -5},
        Accepted {"2147483647", Max}, Accepted {"-2147483648", Min}, Accepted {"+2147483647", Max},
        Accepted {"000000000002147483647", Max}, Accepted {"-000000000002147483648", Min},
        Accepted {"214748364", 214748364}, Accepted {"2147483640", 2147483640}));

INSTANTIATE_TEST_SUITE_P(Hexadecimal, ParseResultAccepts,
    testing::Values(Accepted {"$1F", 31}, Accepted {"x1f", 31}, Accepted {"X1F", 31}, Accepted {"0x1F", 31},
        Accepted {"0X1F", 31}, Accepted {"-$10", -16}, Accepted {"+$10", 16}, Accepted {"-0x10", -16},
        Accepted {"  $aBcDeF", 0xABCDEF}, Accepted {"x0", 0}, Accepted {"$7FFFFFFF", Max},
        Accepted {"$80000000", Min}, Accepted {"$FFFFFFFF", -1}, Accepted {"-$FFFFFFFF", 1},
        Accepted {"-$80000000", Min}, Accepted {"-$7FFFFFFF", -Max}, Accepted {"$0000000000FFFFFFFF", -1},
        Accepted {"$0FFFFFFF", 0x0FFFFFFF}));

class ParseResultRejects : public testing::TestWithParam<std::string> { };

TEST_P(ParseResultRejects, WithTheTextQuotedByteForByte)
{
    const std::string& text = GetParam();
    try {
        ParseResult(text);
        FAIL() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'" + text + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(Malformed, ParseResultRejects,
    testing::Values("", " ", "    ", "+", "-", "--1", "+-1", "-+1", "++1", "- 1", "+ 1", "12 ", " 12 ",
        "\t12", "12\t", "\n12", "12\n",
        "\xC2\xA0"
        "12",
        "1e3", "1.5", "1,000", "1_000", "0b1", "12a", "a12", "$", "x", "X", "0x", "0X", "-$", "+x", "$-1",
        "0x-1", "$ 1", "x 1", "$$1", "0x0x1", "00x1", "$1G", "0xg", "$1F ", "\xD9\xA1\xD9\xA2",
        "\xEF\xBC\x91\xEF\xBC\x92", std::string("12\0", 3), std::string("\0", 1), "%s%n%x", "'"));

INSTANTIATE_TEST_SUITE_P(OutOfRange, ParseResultRejects,
    testing::Values("2147483648", "-2147483649", "+2147483648", "2147483649", "4294967295", "99999999999",
        "21474836470", "$100000000", "-$100000000", "$FFFFFFFFF", "0x123456789", std::string(200, '9')));

TEST(ParseResultMessage, KeepsTheTextExactly)
{
    const auto messageFor = [](const std::string& text) {
        try {
            ParseResult(text);
        } catch (const EConvertError& error) {
            return std::string(error.Message());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(messageFor(""), "'' is not a valid integer value");
    EXPECT_EQ(messageFor("12 "), "'12 ' is not a valid integer value");
    EXPECT_EQ(messageFor("%s%d"), "'%s%d' is not a valid integer value");
    EXPECT_EQ(messageFor("день"), "'день' is not a valid integer value");
    const std::string huge(1 << 20, 'z');
    EXPECT_EQ(messageFor(huge).size(), huge.size() + std::string("'' is not a valid integer value").size());
}

TEST(ParseResultMessage, WhatStopsAtAnEmbeddedNul)
{
    try {
        ParseResult(std::string("1\0002", 3));
        FAIL() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'1");
        EXPECT_EQ(error.Message().size(), 3 + std::string_view("'' is not a valid integer value").size());
    }
}

TEST(ParseResultMessage, IsAnExceptionAndARuntimeError)
{
    EXPECT_THROW(ParseResult("?"), trick::Exception);
    EXPECT_THROW(ParseResult("?"), std::runtime_error);
}

} // namespace
