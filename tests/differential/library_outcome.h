// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reference_model.h"
#include "trick/trick.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

// The library's answer for a text, in the model's terms, so the two compare directly.
inline reference::ParseOutcome LibraryParse(std::string_view text)
{
    try {
        return {trick::ParseResult(text), {}};
    } catch (const trick::EConvertError& error) {
        return {std::nullopt, std::string(error.Message())};
    } catch (const std::exception& error) {
        return {std::nullopt, std::string("unexpected exception: ") + error.what()};
    }
}
