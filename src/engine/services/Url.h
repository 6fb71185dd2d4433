#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Percent-encodes text for a URL component: the unreserved characters (letters, digits, "-", ".",
// "_", "~") stay, every other byte of the UTF-8 text becomes "%XX", a space included ("%20").
std::string EscapeURL(std::string_view text);

}  // namespace Engine
