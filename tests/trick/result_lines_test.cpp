// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trick/trick.h"
#include "trick_cases.h"

#include <cstddef>
#include <gtest/gtest.h>

namespace {

using namespace trick_cases;

TEST(ResultLines, StartWithTheirInitialCaptions)
{
    ASSERT_EQ(trick::ResultLines.size(), InitialCaptions.size());
    for (std::size_t line = 0; line < InitialCaptions.size(); ++line)
        EXPECT_EQ(trick::ResultLines[line].InitialCaption, InitialCaptions[line]) << "line " << line + 1;
}

} // namespace
