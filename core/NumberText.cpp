// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kelda {

// Turns integers and doubles into plain decimal text. For a double, to_chars rounds to 15
// significant digits in scientific form; the result is split into sign, digits and exponent, and
// the exponent then decides where the separator and any filling zeros go.
std::string NumberText(int value) { return std::to_string(value); }

std::string NumberText(double value, char decimalSeparator) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    // 15 significant digits as d.dddddddddddddde±X (what printf writes for
    // %.14e, rounded the same way), then laid out plainly.
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    const bool negative = buffer[0] == '-';
    const char* mantissa = buffer + (negative ? 1 : 0);
    const char* e = std::find(mantissa, end, 'e');
    int exponent = 0;
    // from_chars rejects a leading plus sign, so reading starts behind the sign and the minus is
    // applied afterwards.
    std::from_chars(e + 2, end, exponent);
    if (e[1] == '-') exponent = -exponent;
    char digits[15];
    int count = 0;
    digits[count++] = mantissa[0];
    for (const char* d = mantissa + 2; d < e; ++d) digits[count++] = *d;
    while (count > 1 && digits[count - 1] == '0') --count;
    // Returning before the sign is written makes negative zero "0" as well.
    if (count == 1 && digits[0] == '0') return "0";

    std::string result;
    if (negative) result += '-';
    if (exponent >= 0) {
        // 1234.5 has exponent 3, so four digits precede the separator; 1200 keeps digits 12 and
        // gains two zeros.
        const int whole = exponent + 1;
        result.append(digits, static_cast<std::size_t>(std::min(count, whole)));
        if (count <= whole) {
            result.append(static_cast<std::size_t>(whole - count), '0');
        } else {
            result += decimalSeparator;
            result.append(digits + whole, static_cast<std::size_t>(count - whole));
        }
    } else {
        result += '0';
        result += decimalSeparator;
        // 0.05 has exponent -2: one zero, then 5.
        result.append(static_cast<std::size_t>(-exponent - 1), '0');
        result.append(digits, static_cast<std::size_t>(count));
    }
    return result;
}

}  // namespace kelda
