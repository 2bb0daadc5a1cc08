// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kelda {

std::string NumberText(int value) { return std::to_string(value); }

std::string NumberText(double value, char decimalSeparator) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    // 15 significant digits as d.dddddddddddddde±X, then laid out plainly.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    std::string text(buffer);
    bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    std::size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // 15 digits
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return "0";

    std::string integerPart, fractionPart;
    if (exponent >= 0) {
        if (static_cast<int>(digits.size()) <= exponent + 1) {
            integerPart = digits + std::string(exponent + 1 - digits.size(), '0');
        } else {
            integerPart = digits.substr(0, exponent + 1);
            fractionPart = digits.substr(exponent + 1);
        }
    } else {
        integerPart = "0";
        fractionPart = std::string(-exponent - 1, '0') + digits;
    }
    std::string result = negative ? "-" : "";
    result += integerPart;
    if (!fractionPart.empty()) {
        result += decimalSeparator;
        result += fractionPart;
    }
    return result;
}

}  // namespace kelda
