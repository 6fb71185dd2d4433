/*
 * Lets a field visitor handle an easing setting as a named integer, through a table that pairs
 * each name with its enum number.
 */
#include "framework/widgets/EaseField.h"

#include <iterator>

namespace Game::UI {

namespace {
const Engine::EnumEntry kEaseNames[] = {
    {"Linear", 0},       {"InSine", 1},      {"OutSine", 2},       {"InOutSine", 3},  {"InQuad", 4},
    {"OutQuad", 5},      {"InOutQuad", 6},   {"InCubic", 7},       {"OutCubic", 8},   {"InOutCubic", 9},
    {"InQuart", 10},     {"OutQuart", 11},   {"InOutQuart", 12},   {"InQuint", 13},   {"OutQuint", 14},
    {"InOutQuint", 15},  {"InExpo", 16},     {"OutExpo", 17},      {"InOutExpo", 18}, {"InCirc", 19},
    {"OutCirc", 20},     {"InOutCirc", 21},  {"InBack", 22},       {"OutBack", 23},   {"InOutBack", 24},
    {"InElastic", 25},   {"OutElastic", 26}, {"InOutElastic", 27}, {"InBounce", 28},  {"OutBounce", 29},
    {"InOutBounce", 30},
};
const Engine::EnumInfo kEaseInfo{"Ease", kEaseNames, std::size(kEaseNames)};
// An engine change that moves InOutBounce off 30 stops the build here, so the table can be brought
// back in step.
static_assert(static_cast<int>(Engine::Ease::InOutBounce) == 30, "the names follow the engine's easing set");
}  // namespace

void EaseField(Engine::FieldVisitor& v, std::string_view name, Engine::Ease& ease) {
    // The visitor works on a plain int, so the value goes out and back; if raw is left alone, ease
    // keeps its value.
    int raw = static_cast<int>(ease);
    v.VisitEnum(name, raw, kEaseInfo);
    ease = static_cast<Engine::Ease>(raw);
}

}  // namespace Game::UI
