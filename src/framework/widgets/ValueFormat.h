#pragma once
#include <string>
#include <string_view>

namespace Game::UI {

// A number written with a custom numeric format: "0" whole numbers, "0.0" one decimal, "00" at least
// two digits, "#,0" thousands grouped; text around the digits is kept ("x0" gives "x12"). Halves round
// away from zero. `out` is overwritten.
void FormatValue(float value, std::string_view format, std::string& out);

}  // namespace Game::UI
