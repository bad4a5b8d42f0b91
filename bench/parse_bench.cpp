// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// How much ParseResult costs next to std::from_chars, the fastest standard
// conversion, and what turning a guess into its captions costs next to building
// the same strings with one allocation each. Each benchmark times ours and its
// floor side by side in one body (PairedRun.h) and reports their ratio.
#include "PairedRun.h"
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

// Steps of a few microseconds: long enough to time, short enough to interleave finely.
constexpr int BatchesPerStep = 64;
constexpr std::int64_t StepsPerRun = 4000;

// Keeps the compiler from folding a parse of a constant text at compile time.
std::string_view opaque(std::string_view text)
{
    const char* data = text.data();
    std::size_t size = text.size();
    benchmark::DoNotOptimize(data);
    benchmark::DoNotOptimize(size);
    return {data, size};
}

template <std::size_t N> void parseBatch(const std::array<std::string_view, N>& texts, int batches)
{
    for (int batch = 0; batch < batches; ++batch) {
        for (const std::string_view text : texts) {
            try {
                std::int32_t value = trick::ParseResult(opaque(text));
                benchmark::DoNotOptimize(value);
            } catch (const trick::EConvertError& error) {
                benchmark::DoNotOptimize(error.Message().data());
            }
        }
    }
}

// Accepts exactly what ParseResult would: the whole text, nothing left over. The base
// is a compile-time constant, as in a caller that knows it: from_chars is faster so.
template <int Base, std::size_t N>
void fromCharsBatch(const std::array<std::string_view, N>& texts, int batches)
{
    for (int batch = 0; batch < batches; ++batch) {
        for (const std::string_view text : texts) {
            const std::string_view input = opaque(text);
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(input.data(), input.data() + input.size(), value, Base);
            bool whole = error == std::errc {} && end == input.data() + input.size();
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(whole);
        }
    }
}

template <int Base, std::size_t N>
void pairedParse(benchmark::State& state, std::string_view name, const std::array<std::string_view, N>& ours,
    const std::array<std::string_view, N>& floor, int batches)
{
    PairedRun run(state, name);
    for (auto _ : state)
        run.step([&] { parseBatch(ours, batches); }, [&] { fromCharsBatch<Base>(floor, batches); });
    run.report(batches * static_cast<double>(N));
}

void BM_Paired_Decimal(benchmark::State& state)
{
    pairedParse<10>(state, "Decimal", DecimalTexts, CanonicalDecimalTexts, BatchesPerStep);
}
void BM_Paired_Hex(benchmark::State& state)
{
    pairedParse<16>(state, "Hex", HexTexts, CanonicalHexTexts, BatchesPerStep);
}
// Building the message and the exception, throwing and catching it, against from_chars
// only reporting the failure: fewer per step, since a throw costs microseconds.
void BM_Paired_Invalid(benchmark::State& state)
{
    pairedParse<10>(state, "Invalid", InvalidTexts, InvalidTexts, BatchesPerStep / 16);
}

// The three results of a typical trick: 12 May, 37 years; against the same strings,
// each reserved once at its final size.
void BM_Paired_Captions(benchmark::State& state)
{
    constexpr int guesses = BatchesPerStep / 8;
    PairedRun run(state, "Captions");
    std::int32_t first = -20;
    std::int32_t second = 44;
    std::int32_t third = 30;
    std::array<std::int32_t, 3> values {12, 5, 37};
    const auto ours = [&] {
        for (int guess = 0; guess < guesses; ++guess) {
            benchmark::DoNotOptimize(first);
            benchmark::DoNotOptimize(second);
            benchmark::DoNotOptimize(third);
            auto captions = trick::GuessCaptions(trick::GuessFromResults(first, second, third));
            benchmark::DoNotOptimize(captions.data());
            benchmark::ClobberMemory();
        }
    };
    const auto floor = [&] {
        for (int guess = 0; guess < guesses; ++guess) {
            benchmark::DoNotOptimize(values.data());
            std::array<std::string, 3> captions;
            for (std::size_t line = 0; line < captions.size(); ++line) {
                const std::string_view prefix = trick::ResultLines[line].ResultPrefix;
                std::array<char, 12> digits {};
                const auto end
                    = std::to_chars(digits.data(), digits.data() + digits.size(), values[line]).ptr;
                const auto length = static_cast<std::size_t>(end - digits.data());
                captions[line].reserve(prefix.size() + length);
                captions[line].append(prefix).append(digits.data(), length);
            }
            benchmark::DoNotOptimize(captions.data());
            benchmark::ClobberMemory();
        }
    };
    for (auto _ : state)
        run.step(ours, floor);
    run.report(guesses);
}

} // namespace

BENCHMARK(BM_Paired_Decimal)->UseManualTime()->Iterations(StepsPerRun);
BENCHMARK(BM_Paired_Hex)->UseManualTime()->Iterations(StepsPerRun);
BENCHMARK(BM_Paired_Invalid)->UseManualTime()->Iterations(StepsPerRun / 4);
BENCHMARK(BM_Paired_Captions)->UseManualTime()->Iterations(StepsPerRun);

int main(int argc, char** argv)
{
    PairedRun::seed(); // printed, and in the JSON's context, before any benchmark runs
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
