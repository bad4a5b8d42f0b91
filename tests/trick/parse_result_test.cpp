// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// ParseResult's failure beyond the worked cases: a huge text, a NUL in it, the exception's kinds;
// and its form without the exception, on every worked text.
#include "trick/trick.h"
#include "trick_cases.h"

#include <exception>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using trick::EConvertError;
using trick::ParseResult;
using trick_cases::MessageFor;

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

TEST(TryParseResult, GivesWhatParseResultDoesWithoutThrowing)
{
    for (const auto* table : {&trick_cases::AcceptedDecimal, &trick_cases::AcceptedHex}) {
        for (const auto& accepted : *table)
            EXPECT_EQ(trick::tryParseResult(accepted.text), accepted.value)
                << trick_cases::Printable(accepted.text);
    }
    for (const auto* table :
        {&trick_cases::Malformed, &trick_cases::NonAsciiAndNul, &trick_cases::OutOfRange}) {
        for (const auto& text : *table) {
            EXPECT_EQ(trick::tryParseResult(text), std::nullopt) << trick_cases::Printable(text);
            EXPECT_EQ(trick::notAnIntegerMessage(text), MessageFor(text));
        }
    }
}

} // namespace
