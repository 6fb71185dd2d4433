#pragma once
#include <random>
#include <string>
#include <string_view>

namespace Tools {

// The ways a data file is broken: flip (bytes flipped), truncate (cut short), nest (a value wrapped in
// thousands of arrays or objects), huge (a number made enormous, tiny or out of every integer range),
// types (a value replaced by one of another type).
inline constexpr std::string_view kMutationKinds[] = {"flip", "truncate", "nest", "huge", "types"};

// The text mutated by `kind`; the structural kinds fall back to byte flips on text that is not JSON.
// Throws std::invalid_argument on an unknown kind.
std::string Mutate(std::string_view kind, const std::string& text, std::mt19937_64& random);

}  // namespace Tools
