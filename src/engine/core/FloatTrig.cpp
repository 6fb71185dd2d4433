// The float trigonometry every part of the game uses, Bullet's included, on the desktop and in the page
// alike. glibc's and Emscripten's float sine, cosine and arc functions round differently in the last
// bit now and then, which a thrown body amplifies until a replay sets off other barrels in the page.
// Their double versions agree, so the float ones are the double ones rounded once. Defined in the
// program, they take the place of the C library's for the program and for the libraries it loads.
#include <cmath>

extern "C" {
float sinf(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cosf(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float tanf(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
float asinf(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }
float acosf(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }
float atanf(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
float atan2f(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
// A compiler may join a sine and a cosine of one angle into this call.
void sincosf(float x, float* s, float* c) {
    *s = sinf(x);
    *c = cosf(x);
}
}
