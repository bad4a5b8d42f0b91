// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes, as JSON on standard output, what the page must answer for three typed texts, as
// the reference model works it out: the desktop tests' table of cases, the boundary texts
// and every short text, each in every box, and the 32-bit edges of the arithmetic. Texts,
// captions and messages are lists of bytes, so the reader decides which of them a browser
// can hold (valid UTF-8 only).

#include "reference_model.h"
#include "text_generator.h"
#include "trick_cases.h"

#include <array>
#include <climits>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Texts = std::array<std::string, 3>;

void writeBytes(std::ostream& out, std::string_view text)
{
    out << '[';
    for (std::size_t i = 0; i < text.size(); ++i) {
        out << (i ? "," : "") << static_cast<unsigned>(static_cast<unsigned char>(text[i]));
    }
    out << ']';
}

void writeList(std::ostream& out, const std::array<std::string, 3>& texts)
{
    out << '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out << (i ? "," : "");
        writeBytes(out, texts[i]);
    }
    out << ']';
}

// The model's answer to one press of Начало: the first text it rejects names the message.
void writeCase(std::ostream& out, const Texts& typed, bool& first)
{
    out << (first ? "" : ",\n") << "{\"typed\":";
    first = false;
    writeList(out, typed);
    std::array<std::int32_t, 3> results {};
    for (std::size_t box = 0; box < typed.size(); ++box) {
        const auto outcome = reference::ParseResult(typed[box]);
        if (!outcome.Value) {
            out << ",\"message\":";
            writeBytes(out, outcome.Message);
            out << '}';
            return;
        }
        results[box] = *outcome.Value;
    }
    out << ",\"captions\":";
    writeList(out, reference::GuessCaptions(reference::GuessFromResults(results[0], results[1], results[2])));
    out << '}';
}

std::vector<std::string> tableTexts()
{
    std::vector<std::string> texts;
    for (const auto* table : {&trick_cases::AcceptedDecimal, &trick_cases::AcceptedHex}) {
        for (const auto& accepted : *table) {
            texts.push_back(accepted.text);
        }
    }
    for (const auto* table :
        {&trick_cases::Malformed, &trick_cases::NonAsciiAndNul, &trick_cases::OutOfRange}) {
        texts.insert(texts.end(), table->begin(), table->end());
    }
    return texts;
}

} // namespace

int main()
{
    std::vector<std::string> texts = tableTexts();
    for (auto&& more : {differential::BoundaryTexts(), differential::AllShortTexts(3)}) {
        texts.insert(texts.end(), more.begin(), more.end());
    }

    std::ostream& out = std::cout;
    bool first = true;
    out << "[\n";
    // Each text in each box; the others hold numbers whose guess shows the text's value
    // exactly (halving 6 and 7 alone would both give 3).
    for (const auto& text : texts) {
        writeCase(out, {text, "0", "1"}, first);
        writeCase(out, {"1", text, "0"}, first);
        writeCase(out, {"0", "1", text}, first);
    }
    // Two texts rejected: the message names the first.
    writeCase(out, {"a", "b", "0"}, first);
    writeCase(out, {"0", "", " "}, first);

    std::vector<std::array<std::int32_t, 3>> triples;
    for (const auto* table : {&trick_cases::OrdinaryResults, &trick_cases::WrappingResults}) {
        for (const auto& results : *table) {
            triples.push_back({results.first, results.second, results.third});
        }
    }
    constexpr std::array<std::int32_t, 9> edges {INT_MIN, INT_MIN + 1, -2, -1, 0, 1, 2, INT_MAX - 1, INT_MAX};
    for (const auto a : edges) {
        for (const auto b : edges) {
            for (const auto c : edges) {
                triples.push_back({a, b, c});
            }
        }
    }
    for (const auto& [a, b, c] : triples) {
        writeCase(out, {std::to_string(a), std::to_string(b), std::to_string(c)}, first);
    }
    out << "\n]\n";
    return out ? 0 : 1;
}
