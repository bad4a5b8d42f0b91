// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trick/error_box_text.h"

namespace trick {

namespace {

// Blanks around the ellipsis let the box break the line there.
constexpr std::string_view Elision = " \u2026 ";
constexpr char FullStop = '.';

// One character of UTF-8: its bytes and its UTF-16 units. A byte that starts no complete
// sequence counts as a character of its own, so that a cut stays inside the text whatever
// it holds.
struct Character {
    std::size_t bytes;
    std::size_t units;
};

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

Character characterAt(std::string_view text, std::size_t position)
{
    const auto lead = static_cast<unsigned char>(text[position]);
    const std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (position + bytes > text.size())
        return {1, 1};
    for (std::size_t next = position + 1; next < position + bytes; ++next) {
        if (!isContinuation(text[next]))
            return {1, 1};
    }
    return {bytes, bytes == 4 ? 2U : 1U};
}

// Whether the text has more than limit UTF-16 units; reads no further than it must.
bool longerThan(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return false;
    std::size_t units = 0;
    for (std::size_t position = 0; position < text.size(); position += characterAt(text, position).bytes) {
        units += characterAt(text, position).units;
        if (units > limit)
            return true;
    }
    return false;
}

// Where the whole characters of the first `units` UTF-16 units end.
std::size_t headEnd(std::string_view text, std::size_t units)
{
    std::size_t position = 0;
    while (position < text.size()) {
        const Character character = characterAt(text, position);
        if (character.units > units)
            break;
        units -= character.units;
        position += character.bytes;
    }
    return position;
}

// Where the whole characters that hold at least the last `units` UTF-16 units begin.
std::size_t tailStart(std::string_view text, std::size_t units)
{
    std::size_t position = text.size();
    std::size_t taken = 0;
    while (position > 0 && taken < units) {
        std::size_t start = position - 1;
        while (start > 0 && position - start < 4 && isContinuation(text[start]))
            --start;
        Character character = characterAt(text, start);
        if (start + character.bytes != position) {
            start = position - 1;
            character = {1, 1};
        }
        taken += character.units;
        position = start;
    }
    return position;
}

} // namespace

std::string errorBoxText(std::string_view message)
{
    // A long message keeps only its two ends: the box could not show more on a screen, and
    // laying out text costs it time in proportion to the length (seconds for a megabyte).
    std::string text;
    if (longerThan(message, MaximumShownLength)) {
        const std::string_view head = message.substr(0, headEnd(message, ShownHead));
        const std::string_view tail = message.substr(tailStart(message, ShownTail));
        text.reserve(head.size() + Elision.size() + tail.size() + 1);
        text += head;
        text += Elision;
        text += tail;
    } else {
        text = message;
    }
    // Compared as a byte: every byte of a character beyond ASCII sorts after the full stop,
    // as every UTF-16 unit of it does.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > FullStop)
        text += FullStop;
    return text;
}

} // namespace trick
