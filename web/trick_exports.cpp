// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's way into the trick: plain C functions over the module's memory. Embind would
// be shorter to call, but its glue builds functions from strings, which the page's
// Content-Security-Policy forbids.

#include "trick/error_box_text.h"
#include "trick/trick.h"

#include <array>
#include <cstddef>
#include <emscripten/emscripten.h>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The last answer, until the next call: the page reads it straight from memory.
std::string reply;

enum Outcome : int { Guessed = 0, NotAnInteger = 1 };

} // namespace

extern "C" {

// Runs the trick on the three typed texts, UTF-8, laid end to end at texts. On success the
// reply holds the three captions, a line each; else the message of the failure. Out of memory
// stops the module (it is built without catching exceptions), which the page then replaces.
EMSCRIPTEN_KEEPALIVE int fokus_guess(
    const char* texts, std::size_t first, std::size_t second, std::size_t third)
{
    const std::string_view typed(texts, first + second + third);
    const std::array<std::string_view, 3> boxes {
        typed.substr(0, first), typed.substr(first, second), typed.substr(first + second, third)};
    auto outcome = trick::tryCaptionsFromBoxes([&boxes](std::size_t box) { return boxes[box]; });
    if (!outcome.captions) {
        reply = std::move(outcome.message);
        return NotAnInteger;
    }
    const auto& captions = *outcome.captions;
    reply = captions[0] + '\n' + captions[1] + '\n' + captions[2];
    return Guessed;
}

// Puts in the reply the error box's text for a message (UTF-8, size bytes at message), as the
// desktop's box shows it too.
EMSCRIPTEN_KEEPALIVE void fokus_error_box_text(const char* message, std::size_t size)
{
    reply = trick::errorBoxText(std::string_view(message, size));
}

EMSCRIPTEN_KEEPALIVE const char* fokus_reply_data()
{
    return reply.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t fokus_reply_size()
{
    return reply.size();
}

} // extern "C"
