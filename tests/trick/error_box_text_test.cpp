// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The error box's text, as the window and the page show it: the full stop, and a long
// message shortened in the middle, counted in UTF-16 units and never splitting a character.
#include "trick/error_box_text.h"
#include "trick_cases.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using trick::MaximumShownLength;
using trick::ShownHead;
using trick::ShownTail;

const std::string Elision = " \xE2\x80\xA6 ";
const std::string Grin = "\xF0\x9F\x98\x80"; // U+1F600: two UTF-16 units
const std::string Zhe = "\xD0\xB6"; // ж: one unit in two bytes

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct BoxTextCase {
    const char* name;
    std::string message;
    std::string shown;
};

void PrintTo(const BoxTextCase& c, std::ostream* os)
{
    *os << trick_cases::Printable(c.message);
}

const std::string AtLimit(MaximumShownLength, '7');
const std::string OverLimit = "a" + AtLimit + "z";
// A pair straddles each cut: the head ends before it, the tail starts with it.
const std::string Straddling = "'" + std::string(ShownHead - 2, 'a') + Grin + std::string(300, 'b') + Grin
    + std::string(ShownTail - 31, 'c') + "' is not a valid integer value";

const std::vector<BoxTextCase> FullStop {
    {"Letter", "abc", "abc."},
    {"FullStop", "abc.", "abc."},
    {"ExclamationSortsBefore", "abc!", "abc!"},
    {"HyphenSortsBefore", "abc-", "abc-"},
    {"BlankSortsBefore", "abc ", "abc "},
    {"NulSortsBefore", "abc\0"s, "abc\0"s},
    {"SlashSortsAfter", "abc/", "abc/."},
    {"Digit", "1", "1."},
    {"Cyrillic", "\xD1\x91" + Zhe, "\xD1\x91" + Zhe + "."},
    {"OutsideTheBmp", Grin, Grin + "."},
    {"Empty", "", ""},
    {"Message", trick_cases::MessageFor(""), "'' is not a valid integer value."},
};

const std::vector<BoxTextCase> Shortening {
    {"AtTheLimitWhole", AtLimit, AtLimit + "."},
    {"PastTheLimit", OverLimit,
        OverLimit.substr(0, ShownHead) + Elision + OverLimit.substr(OverLimit.size() - ShownTail) + "."},
    // Counted in characters, not bytes: 131 of ж are shown whole, 132 are cut.
    {"CyrillicAtTheLimit", repeated(Zhe, MaximumShownLength), repeated(Zhe, MaximumShownLength) + "."},
    {"CyrillicPastTheLimit", repeated(Zhe, MaximumShownLength + 1),
        repeated(Zhe, ShownHead) + Elision + repeated(Zhe, ShownTail) + "."},
    // Two units each: 65 are 130 units, whole; 66 are cut into 24 and 40.
    {"PairsAtTheLimit", repeated(Grin, 65), repeated(Grin, 65) + "."},
    {"PairsPastTheLimit", repeated(Grin, 200), repeated(Grin, 24) + Elision + repeated(Grin, 40) + "."},
    {"PairsAtBothCuts", Straddling,
        "'" + std::string(ShownHead - 2, 'a') + Elision + Grin + std::string(ShownTail - 31, 'c')
            + "' is not a valid integer value."},
    {"TypedTextOfAMegabyte", trick_cases::MessageFor("start" + std::string(1'000'000, '9') + "end"),
        "'start" + std::string(ShownHead - 6, '9') + Elision + std::string(ShownTail - 33, '9')
            + "end' is not a valid integer value."},
};

// No text reaches the box but valid UTF-8; still, a byte that starts no character counts as one.
const std::vector<BoxTextCase> NotUtf8 {
    {"LoneLeadBytes", std::string(200, '\xFF'),
        std::string(ShownHead, '\xFF') + Elision + std::string(ShownTail, '\xFF') + "."},
    {"LoneContinuationBytes", std::string(200, '\x80'),
        std::string(ShownHead, '\x80') + Elision + std::string(ShownTail, '\x80') + "."},
    {"CutSequenceAtTheEnd", std::string(200, 'x') + "\xE2\x80",
        std::string(ShownHead, 'x') + Elision + std::string(ShownTail - 2, 'x') + "\xE2\x80."},
};

class ErrorBoxText : public testing::TestWithParam<BoxTextCase> { };

TEST_P(ErrorBoxText, IsAsTheBoxShowsIt)
{
    EXPECT_EQ(trick::errorBoxText(GetParam().message), GetParam().shown);
}

std::string CaseName(const testing::TestParamInfo<BoxTextCase>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(FullStop, ErrorBoxText, testing::ValuesIn(FullStop), CaseName);
INSTANTIATE_TEST_SUITE_P(Shortening, ErrorBoxText, testing::ValuesIn(Shortening), CaseName);
INSTANTIATE_TEST_SUITE_P(NotUtf8, ErrorBoxText, testing::ValuesIn(NotUtf8), CaseName);

} // namespace
