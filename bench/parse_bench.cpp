// How much ParseResult costs next to std::from_chars, the fastest standard
// conversion, and what turning a guess into its captions costs next to
// building the same strings with one allocation each.
#include "trick/trick.h"

#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// A realistic mix of what gets typed, extremes included.
constexpr std::array<std::string_view, 6> DecimalTexts {
    "-13", "37", "23", "2147483647", "-2147483648", "  007"};
// The same numbers as from_chars takes them: it skips no blanks and accepts
// no '+', so the floor gets the canonical spelling of each.
constexpr std::array<std::string_view, 6> CanonicalDecimalTexts {
    "-13", "37", "23", "2147483647", "-2147483648", "007"};

constexpr std::array<std::string_view, 3> HexTexts {"$1F", "0x7FFFFFFF", "-$10"};
// from_chars in base 16 takes neither "$" nor "0x".
constexpr std::array<std::string_view, 3> CanonicalHexTexts {"1F", "7FFFFFFF", "-10"};

// Each of these throws EConvertError; the floor only reports the failure.
constexpr std::array<std::string_view, 3> InvalidTexts {"", "12 ", "1e3"};

// Keeps the compiler from folding a parse of a constant text at compile time.
std::string_view opaque(std::string_view text)
{
    const char* data = text.data();
    std::size_t size = text.size();
    benchmark::DoNotOptimize(data);
    benchmark::DoNotOptimize(size);
    return {data, size};
}

template <std::size_t N> void parseAll(benchmark::State& state, const std::array<std::string_view, N>& texts)
{
    for (auto _ : state) {
        for (const std::string_view text : texts) {
            std::int32_t value = trick::ParseResult(opaque(text));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(N));
}

// Accepts exactly what ParseResult would: the whole text, nothing left over.
template <std::size_t N>
void fromCharsAll(benchmark::State& state, const std::array<std::string_view, N>& texts, int base)
{
    for (auto _ : state) {
        for (const std::string_view text : texts) {
            const std::string_view input = opaque(text);
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(input.data(), input.data() + input.size(), value, base);
            bool whole = error == std::errc {} && end == input.data() + input.size();
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(whole);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(N));
}

void BM_ParseResult_Decimal(benchmark::State& state)
{
    parseAll(state, DecimalTexts);
}
void BM_FromChars_Decimal(benchmark::State& state)
{
    fromCharsAll(state, CanonicalDecimalTexts, 10);
}
void BM_ParseResult_Hex(benchmark::State& state)
{
    parseAll(state, HexTexts);
}
void BM_FromChars_Hex(benchmark::State& state)
{
    fromCharsAll(state, CanonicalHexTexts, 16);
}

// Includes building the message and the exception, throwing and catching it.
void BM_ParseResult_Invalid(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string_view text : InvalidTexts) {
            bool rejected = false;
            try {
                std::int32_t value = trick::ParseResult(opaque(text));
                benchmark::DoNotOptimize(value);
            } catch (const trick::EConvertError& error) {
                rejected = true;
                benchmark::DoNotOptimize(error.Message().data());
            }
            benchmark::DoNotOptimize(rejected);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(InvalidTexts.size()));
}

void BM_FromChars_Invalid(benchmark::State& state)
{
    fromCharsAll(state, InvalidTexts, 10);
}

// The three results of a typical trick: 12 May, 37 years.
void BM_GuessCaptions(benchmark::State& state)
{
    std::int32_t first = -20;
    std::int32_t second = 44;
    std::int32_t third = 30;
    for (auto _ : state) {
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
        benchmark::DoNotOptimize(third);
        auto captions = trick::GuessCaptions(trick::GuessFromResults(first, second, third));
        benchmark::DoNotOptimize(captions.data());
        benchmark::ClobberMemory();
    }
}

// The same strings, each reserved once at its final size.
void BM_CaptionsReserved(benchmark::State& state)
{
    std::array<std::int32_t, 3> values {12, 5, 37};
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.data());
        std::array<std::string, 3> captions;
        for (std::size_t line = 0; line < captions.size(); ++line) {
            const std::string_view prefix = trick::ResultLines[line].ResultPrefix;
            std::array<char, 12> digits {};
            const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), values[line]).ptr;
            const auto length = static_cast<std::size_t>(end - digits.data());
            captions[line].reserve(prefix.size() + length);
            captions[line].append(prefix).append(digits.data(), length);
        }
        benchmark::DoNotOptimize(captions.data());
        benchmark::ClobberMemory();
    }
}

void BM_GuessFromResults(benchmark::State& state)
{
    std::int32_t first = -20;
    std::int32_t second = 44;
    std::int32_t third = 30;
    for (auto _ : state) {
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
        benchmark::DoNotOptimize(third);
        trick::TGuess guess = trick::GuessFromResults(first, second, third);
        benchmark::DoNotOptimize(guess);
    }
}

} // namespace

BENCHMARK(BM_ParseResult_Decimal);
BENCHMARK(BM_FromChars_Decimal);
BENCHMARK(BM_ParseResult_Hex);
BENCHMARK(BM_FromChars_Hex);
BENCHMARK(BM_ParseResult_Invalid);
BENCHMARK(BM_FromChars_Invalid);
BENCHMARK(BM_GuessFromResults);
BENCHMARK(BM_GuessCaptions);
BENCHMARK(BM_CaptionsReserved);
