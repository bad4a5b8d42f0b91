#include "trick/trick.h"
#include "trick_cases.h"

#include <cstdint>
#include <exception>
#include <gtest/gtest.h>
#include <string>

namespace {

using trick::EConvertError;
using trick::ParseResult;
using namespace trick_cases;

class ParseResultAccepts : public testing::TestWithParam<Accepted> { };

TEST_P(ParseResultAccepts, GivesItsValue)
{
    EXPECT_EQ(ParseResult(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Decimal, ParseResultAccepts, testing::ValuesIn(AcceptedDecimal));
INSTANTIATE_TEST_SUITE_P(Hexadecimal, ParseResultAccepts, testing::ValuesIn(AcceptedHex));

class ParseResultRejects : public testing::TestWithParam<std::string> { };

TEST_P(ParseResultRejects, WithTheTextQuotedByteForByte)
{
    const std::string& text = GetParam();
    try {
        ParseResult(text);
        FAIL() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), MessageFor(text));
    }
}

INSTANTIATE_TEST_SUITE_P(Malformed, ParseResultRejects, testing::ValuesIn(Malformed));
INSTANTIATE_TEST_SUITE_P(NonAsciiAndNul, ParseResultRejects, testing::ValuesIn(NonAsciiAndNul));
INSTANTIATE_TEST_SUITE_P(OutOfRange, ParseResultRejects, testing::ValuesIn(OutOfRange));

TEST(ParseResultMessage, KeepsAHugeTextWhole)
{
    const std::string huge(1 << 20, 'z');
    try {
        ParseResult(huge);
        FAIL() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), MessageFor(huge));
    }
}

TEST(ParseResultMessage, WhatStopsAtAnEmbeddedNul)
{
    try {
        ParseResult(std::string("1\0002", 3));
        FAIL() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'1");
        EXPECT_EQ(error.Message(), MessageFor(std::string("1\0002", 3)));
    }
}

TEST(ParseResultMessage, IsATrickExceptionAndAStandardOne)
{
    EXPECT_THROW(ParseResult("?"), trick::Exception);
    EXPECT_THROW(ParseResult("?"), std::exception);
}

} // namespace
