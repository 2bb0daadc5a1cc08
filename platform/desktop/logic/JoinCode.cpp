// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/JoinCode.h"

#include <random>

#include "platform/desktop/logic/NetMessages.h"

namespace kelda::qt {

std::string NewJoinCode() {
    // random_device reads the kernel's random source on Linux, not a
    // seeded generator.
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, kJoinCodeAlphabet.size() - 1);
    std::string code;
    for (std::size_t i = 0; i < kNetJoinCodeLength; ++i) code += kJoinCodeAlphabet[pick(source)];
    return code;
}

std::optional<std::string> TypedJoinCode(std::string_view typed) {
    if (typed.size() != kNetJoinCodeLength) return std::nullopt;
    std::string code;
    for (char c : typed) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (kJoinCodeAlphabet.find(c) == std::string_view::npos) return std::nullopt;
        code += c;
    }
    return code;
}

bool SameJoinCode(std::string_view given, std::string_view code) {
    // Every character of the code is looked at, whatever differs first.
    unsigned diff = given.size() == code.size() ? 0u : 1u;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char g = i < given.size() ? given[i] : '\0';
        diff |= static_cast<unsigned>(static_cast<unsigned char>(g) ^ static_cast<unsigned char>(code[i]));
    }
    return diff == 0;
}

}  // namespace kelda::qt
