// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the trick library and the reference model and aborts on any
// difference. The first twelve bytes also serve as a little-endian triple of results.

#include "library_outcome.h"
#include "reference_model.h"
#include "trick/trick.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Disagree(const char* what)
{
    std::fprintf(stderr, "library and model disagree: %s\n", what);
    std::abort();
}

void CheckParse(std::string_view text)
{
    const auto expected = reference::ParseResult(text);
    const auto actual = LibraryParse(text);
    if (actual.Value != expected.Value) {
        Disagree("accepted value");
    }
    if (actual.Message != expected.Message) {
        Disagree("rejection message");
    }
}

std::int32_t LittleEndianInt32(const std::uint8_t* bytes)
{
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i) {
        word = (word << 8U) | bytes[i];
    }
    return static_cast<std::int32_t>(word);
}

void CheckGuess(const std::uint8_t* bytes)
{
    const std::int32_t first = LittleEndianInt32(bytes);
    const std::int32_t second = LittleEndianInt32(bytes + 4);
    const std::int32_t third = LittleEndianInt32(bytes + 8);
    const auto library = trick::GuessFromResults(first, second, third);
    const auto model = reference::GuessFromResults(first, second, third);
    if (library.Day != model.Day || library.Month != model.Month || library.Age != model.Age) {
        Disagree("guess");
    }
    if (trick::GuessCaptions(library) != reference::GuessCaptions(model)) {
        Disagree("captions of a guess");
    }
    // The same words as a guess given directly reach values no guess from results can.
    if (trick::GuessCaptions({first, second, third}) != reference::GuessCaptions({first, second, third})) {
        Disagree("captions of a direct guess");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckParse({reinterpret_cast<const char*>(data), size});
    if (size >= 12) {
        CheckGuess(data);
    }
    return 0;
}
