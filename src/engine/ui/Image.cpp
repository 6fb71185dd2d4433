/*
 * Turns an image's rect into triangles and decides whether a point hits its shape. BuildGeometry
 * reduces the rect to its filled part, a smaller quad or a radial fan, and AddPolygon emits it.
 * Each vertex carries its offset within the full rect along with the full size and corner radius,
 * so a partial fill keeps the whole image's outline. Drawing and hit testing share radiusFor and
 * so agree on the corners.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Direction of the radial sweep's start for each origin, and the screen's clockwise turn.
Vector2 OriginDirection(int origin) {
    // The mask wraps any integer into 0..3, so 5 acts as 1.
    switch (origin & 3) {
        case 0: return {0, -1};
        case 1: return {1, 0};
        case 2: return {0, 1};
        default: return {-1, 0};
    }
}
// With y up a positive angle turns counter-clockwise, hence the negation. A quarter turn clockwise
// takes {0, -1} (bottom) to {-1, 0} (left).
Vector2 Turn(Vector2 d, float radians, bool clockwise) {
    const float a = clockwise ? -radians : radians;
    return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}
// Where a ray from the rect's centre leaves the rect.
Vector2 OnBoundary(const Rect& r, Vector2 d) {
    const Vector2 half{r.width * 0.5f, r.height * 0.5f};
    // The nearer edge wins. In a 200 by 100 rect, direction {0.6, 0.8} gives tx = 166.7 and ty =
    // 62.5, so the ray leaves through the top at {37.5, 50} from the centre. The huge value rules
    // out an axis the ray runs parallel to.
    const float tx = std::abs(d.x) > 1e-9f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-9f ? half.y / std::abs(d.y) : 1e30f;
    return r.center() + d * std::min(tx, ty);
}
// Negative inside, zero on the edge. For half {50, 50} and radius 10 the corner point {50, 50}
// gives q = {10, 10} and 14.14 - 10 = 4.14, so it lies outside.
float SignedDistanceRoundedBox(Vector2 p, Vector2 half, float radius) {
    const Vector2 q = glm::abs(p) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}
}  // namespace

float Image::radiusFor(const Rect& rect) const {
    // Half the shorter side is the largest radius that fits; a Circle in a 200 by 100 rect becomes
    // a capsule of radius 50.
    const float limit = std::min(rect.width, rect.height) * 0.5f;
    switch (shape) {
        case ImageShape::Rectangle: return 0;
        case ImageShape::Rounded: return std::clamp(cornerRadius, 0.f, limit);
        case ImageShape::Circle: return limit;
    }
    return 0;
}

void Image::AddPolygon(UIGeometry& out, const Rect& rect, const Vector2* points, int count) const {
    // A fan about the first point: the fills give points in angular order around it.
    const Color c = drawnColor();
    const Vector4 box{rect.width, rect.height, radiusFor(rect), static_cast<float>(UIFill::Shape)};
    // Indices count from here because out may already hold other vertices.
    const uint32_t first = static_cast<uint32_t>(out.vertices.size());
    for (int i = 0; i < count; ++i) out.Add({points[i], {0, 0}, c, points[i] - Vector2{rect.x, rect.y}, box});
    for (int i = 1; i + 1 < count; ++i)
        out.Triangle(first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1);
}

void Image::BuildGeometry(UIGeometry& out, const Rect& r) const {
    const float amount = type == ImageType::Filled ? Clamp01(fillAmount) : 1.f;
    // Beyond this check both sides are positive, so the corner directions normalised below never
    // have zero length.
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    Rect part = r;
    if (type == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
        part.width = r.width * amount;
        // Moving x keeps the right edge fixed: width 200 at amount 0.25 leaves 50 units starting
        // 150 further right.
        if (fillOrigin == 1) part.x = r.xMax() - part.width;
    } else if (type == ImageType::Filled && fillMethod == FillMethod::Vertical) {
        part.height = r.height * amount;
        if (fillOrigin == 1) part.y = r.yMax() - part.height;
    } else if (type == ImageType::Filled && fillMethod == FillMethod::Radial360 && amount < 1) {
        // Centre, the sweep's start, every corner passed, the sweep's end: exact on straight edges.
        Vector2 points[8];
        // At most seven points are used: centre, start, four corners and end.
        int n = 0;
        points[n++] = r.center();
        const Vector2 start = OriginDirection(fillOrigin);
        const float sweep = amount * 6.2831853f;
        points[n++] = OnBoundary(r, start);
        const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        float cornerAngles[4];
        for (int i = 0; i < 4; ++i) {
            const Vector2 d = glm::normalize(corners[i] - r.center());
            // The result is signed, so it is mirrored for a clockwise turn and then wrapped into
            // one positive turn. Starting at the bottom of a square and going clockwise,
            // bottom-left is at 45 degrees and bottom-right at 315; a half fill passes only the
            // two left corners.
            float a = std::atan2(start.x * d.y - start.y * d.x, glm::dot(start, d));  // counter-clockwise
            if (fillClockwise) a = -a;
            cornerAngles[i] = a < 0 ? a + 6.2831853f : a;
        }
        int order[4] = {0, 1, 2, 3};
        std::sort(order, order + 4, [&](int a, int b) { return cornerAngles[a] < cornerAngles[b]; });
        for (int i : order)
            if (cornerAngles[i] < sweep) points[n++] = corners[i];
        points[n++] = OnBoundary(r, Turn(start, sweep, fillClockwise));
        AddPolygon(out, r, points, n);
        return;
    }
    const Vector2 quad[4] = {
        {part.x, part.y}, {part.x, part.yMax()}, {part.xMax(), part.yMax()}, {part.xMax(), part.y}};
    AddPolygon(out, r, quad, 4);
}

// The fill plays no part here: the emptied portion of a Filled image still takes hits.
bool Image::HitsShape(const Vector2& local, const Rect& r) const {
    const float radius = radiusFor(r);
    if (radius <= 0) return true;
    return SignedDistanceRoundedBox(local - r.center(), {r.width * 0.5f, r.height * 0.5f}, radius) <= 0;
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "shape", shape);
    Field(v, "cornerRadius", cornerRadius);
    Field(v, "type", type);
    Field(v, "fillMethod", fillMethod);
    Field(v, "fillOrigin", fillOrigin);
    Field(v, "fillAmount", fillAmount);
    Field(v, "fillClockwise", fillClockwise);
}

}  // namespace Engine
