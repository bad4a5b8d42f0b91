// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A successful parse runs once per box on every click: it must not touch the heap.
#include "trick/trick.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string_view>

namespace {
std::atomic<long> allocationCount {0};
}

void* operator new(std::size_t size)
{
    ++allocationCount;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// The nothrow pair too (GoogleTest 1.16 uses it): under AddressSanitizer one left out
// would come from the sanitizer and be freed by ours.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

TEST(ParseResultAllocation, NoneOnSuccess)
{
    constexpr std::string_view texts[]
        = {"0", "   -2147483648", "+$7FFFFFFF", "0x1f", "000000000000000000012"};
    const long before = allocationCount.load();
    std::int64_t sum = 0;
    for (const auto text : texts)
        sum += trick::ParseResult(text);
    EXPECT_EQ(allocationCount.load(), before);
    EXPECT_NE(sum, 0);
}

TEST(ParseResultAllocation, NoneWithoutTheExceptionEvenForABadText)
{
    constexpr std::string_view texts[] = {"12", "", "1e3", "2147483648", "$100000000"};
    const long before = allocationCount.load();
    int accepted = 0;
    for (const auto text : texts)
        accepted += trick::tryParseResult(text).has_value() ? 1 : 0;
    EXPECT_EQ(allocationCount.load(), before);
    EXPECT_EQ(accepted, 1);
}

TEST(ParseResultAllocation, CounterSeesTheFailurePath)
{
    // Proves the counter works: the error message has to be allocated.
    const long before = allocationCount.load();
    EXPECT_THROW(trick::ParseResult("nope"), trick::EConvertError);
    EXPECT_GT(allocationCount.load(), before);
}

} // namespace
