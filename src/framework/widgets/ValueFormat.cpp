/*
 * Splits a format into prefix, digit pattern and suffix, rounds the value to the pattern's
 * decimals, then joins the parts around the digits. For example, 1234.56 with "x#,0.0" gives
 * "x1,234.6".
 */
#include "framework/widgets/ValueFormat.h"

#include <cmath>

#include <fmt/format.h>

namespace Game::UI {

namespace {
bool IsDigitPlaceholder(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }
}  // namespace

void FormatValue(float value, std::string_view format, std::string& out) {
    out.clear();
    const size_t first = format.find_first_of("0#.,");
    size_t last = first;
    while (last != std::string_view::npos && last < format.size() && IsDigitPlaceholder(format[last])) ++last;
    // With no placeholder the whole format becomes the prefix, and the number rounded to a whole
    // follows it.
    const std::string_view prefix = format.substr(0, first == std::string_view::npos ? format.size() : first);
    const std::string_view pattern =
        first == std::string_view::npos ? std::string_view{} : format.substr(first, last - first);
    const std::string_view suffix = first == std::string_view::npos ? std::string_view{} : format.substr(last);

    const size_t point = pattern.find('.');
    const std::string_view integral = pattern.substr(0, point);
    int decimals = 0;
    if (point != std::string_view::npos)
        for (char c : pattern.substr(point + 1))
            if (c == '0' || c == '#') ++decimals;
    int minDigits = 0;
    for (char c : integral)
        if (c == '0') ++minDigits;
    const bool grouped = integral.find(',') != std::string_view::npos;

    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(std::abs(static_cast<double>(value)) * scale) / scale;
    // Tested after rounding, so -0.3 with "0" gives "0" and not "-0".
    const bool negative = value < 0 && rounded != 0;

    std::string digits = fmt::format("{:.{}f}", rounded, decimals);
    // With zero decimals there is no point, so whole takes the entire string.
    const size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    if (whole == "0" && minDigits == 0 && decimals > 0) whole.clear();  // "#.0" writes ".5"
    while (static_cast<int>(whole.size()) < minDigits) whole.insert(whole.begin(), '0');
    // Runs after the zero padding, so padded digits are grouped too. Going from the right keeps
    // the remaining positions valid: "1234567" becomes "1234,567", then "1,234,567".
    if (grouped)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), 1, ',');

    out.append(prefix);
    if (negative) out += '-';
    out += whole;
    if (dot != std::string::npos) out.append(digits, dot, std::string::npos);
    out.append(suffix);
}

}  // namespace Game::UI
