// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The trick on the three boxes, as the window and the page run it: read in order, the first
// box that is not a number naming the message, the boxes after it left unread.
#include "trick/trick.h"
#include "trick_cases.h"

#include <array>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace trick_cases;

struct BoxesCase {
    const char* name;
    std::array<std::string, 3> typed;
    // The captions when all three are numbers; else the text the message names.
    std::optional<std::array<std::string, 3>> captions;
    std::string failing;
    std::size_t boxesRead;
};

void PrintTo(const BoxesCase& c, std::ostream* os)
{
    *os << Printable(c.typed[0]) << ", " << Printable(c.typed[1]) << ", " << Printable(c.typed[2]);
}

const std::vector<BoxesCase> Cases {
    {"WorkedExample", WorkedExample.typed, WorkedExample.captions, {}, 3},
    {"HexBlanksAndOddSums", {"  $10", "-x3", "+0X1F"},
        std::array<std::string, 3> {"День рожения -6", "Номер месяца рождения -23", "Ваш возраст -14"}, {},
        3},
    {"WrapsAround", {"2147483647", "1", "-2147483648"},
        std::array<std::string, 3> {
            "День рожения --1073741824", "Номер месяца рождения -0", "Ваш возраст --1073741823"},
        {}, 3},
    {"AllEmpty", {"", "", ""}, std::nullopt, "", 1},
    {"FirstBadNamedThoughAllAre", {"12 ", "1e3", "--3"}, std::nullopt, "12 ", 1},
    {"SecondBad", {"12", "1e3", "x"}, std::nullopt, "1e3", 2},
    {"ThirdBad", {"1", "2", "--3"}, std::nullopt, "--3", 3},
    {"ThirdOutOfRange", {"1", "2", "2147483648"}, std::nullopt, "2147483648", 3},
    {"NulInSecond",
        {"7",
            std::string("1\0"
                        "2",
                3),
            "7"},
        std::nullopt,
        std::string("1\0"
                    "2",
            3),
        2},
};

class Boxes : public testing::TestWithParam<BoxesCase> {
protected:
    // Reads as the window does: one buffer, overwritten by each box read, so that a text
    // kept past the next read would show up as the wrong one.
    auto reader()
    {
        return [this](std::size_t box) {
            read.push_back(box);
            buffer = GetParam().typed.at(box);
            return std::string_view(buffer);
        };
    }

    std::vector<std::size_t> boxesReadInOrder() const
    {
        std::vector<std::size_t> inOrder;
        for (std::size_t box = 0; box < GetParam().boxesRead; ++box)
            inOrder.push_back(box);
        return inOrder;
    }

    std::vector<std::size_t> read;
    std::string buffer;
};

TEST_P(Boxes, OutcomeWithoutThrowing)
{
    const BoxesCase& c = GetParam();
    const trick::BoxesOutcome outcome = trick::tryCaptionsFromBoxes(reader());
    EXPECT_EQ(read, boxesReadInOrder());
    EXPECT_EQ(outcome.captions, c.captions);
    EXPECT_EQ(outcome.message, c.captions ? std::string() : MessageFor(c.failing));
}

TEST_P(Boxes, OrThrowsTheConversionsError)
{
    const BoxesCase& c = GetParam();
    if (c.captions) {
        EXPECT_EQ(trick::captionsFromBoxes(reader()), *c.captions);
    } else {
        try {
            trick::captionsFromBoxes(reader());
            ADD_FAILURE() << "no EConvertError";
        } catch (const trick::EConvertError& error) {
            EXPECT_EQ(error.Message(), MessageFor(c.failing));
        }
    }
    EXPECT_EQ(read, boxesReadInOrder());
}

std::string CaseName(const testing::TestParamInfo<BoxesCase>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Typed, Boxes, testing::ValuesIn(Cases), CaseName);

} // namespace
