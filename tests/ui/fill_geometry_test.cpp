// Fill geometry: which part of a shape a fill amount shows, checked on the convex pieces the
// drawing backend fills.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/fill_geometry.h"

using namespace engine;
using engine::ui::FillGeometry;
using engine::ui::ShapeParams;

namespace {

constexpr float kRadius = 100.0f;  // outer radius of the test ring
constexpr float kThickness = 20.0f;
// Centred on the origin, so an angle around the ring is simply the angle of the point itself.
const UIRect kSquare{-kRadius, -kRadius, 2.0f * kRadius, 2.0f * kRadius};

// Adds up the pieces with the shoelace formula. The points of all pieces lie in one array, and the
// sizes tell where each piece ends. Overlapping pieces would be counted twice, so a correct total
// also shows that they do not overlap.
float Area(const FillGeometry& g) {
    float total = 0.0f;
    size_t offset = 0;
    for (int size : g.pieceSizes) {
        float twice = 0.0f;
        for (int i = 0; i < size; ++i) {
            // The modulo joins the last point back to the first of the same piece. For a unit
            // square the cross products sum to 2, and half of that is the area 1.
            const Vector2 a = g.points[offset + i], b = g.points[offset + (i + 1) % size];
            twice += a.x * b.y - a.y * b.x;
        }
        // The absolute value is taken per piece, so pieces wound in opposite directions do not
        // cancel out.
        total += std::fabs(twice) * 0.5f;
        offset += static_cast<size_t>(size);
    }
    return total;
}

struct RadialCase {
    const char* name;
    Image::Origin origin;
    bool clockwise;
    float amount;
    float fromDegrees, toDegrees;  // the covered arc, counter-clockwise from +x
};
// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const RadialCase& c, std::ostream* os) {
    *os << c.name;
}

class RadialRing : public ::testing::TestWithParam<RadialCase> {};

// Measures both angles counter-clockwise from the start, ends included; adding 720 keeps fmod's
// input positive. From -90 to 90 the span is 180, and 300 degrees lies 30 past the start, so it is
// inside. A full turn would come out as a span of 0, so no case may cover the whole ring.
bool AngleWithin(float degrees, float from, float to) {
    const float span = std::fmod(to - from + 720.0f, 360.0f);
    return std::fmod(degrees - from + 720.0f, 360.0f) <= span;
}

}  // namespace

TEST_P(RadialRing, CoversExactlyTheExpectedArcOfTheRing) {
    const RadialCase& c = GetParam();
    ShapeParams params;
    params.shape = Image::Shape::Ring;
    params.ringThickness = kThickness;
    params.method = Image::FillMethod::Radial360;
    params.origin = c.origin;
    params.clockwise = c.clockwise;
    params.amount = c.amount;
    FillGeometry g;
    ui::BuildFillGeometry(kSquare, params, g);

    // The middle of the band is at radius 90. Half of that, 45, falls in the hole, which ends at
    // 80, and 1.2 times it, 108, falls outside the ring.
    const float middle = kRadius - kThickness * 0.5f;
    constexpr float kMargin = 3.0f;  // degrees kept away from the fill's two edges
    for (float d = 0.0f; d < 360.0f; d += 5.0f) {
        // Samples on an edge could go either way by rounding. With steps of 5 degrees and a margin
        // of 3, this skips just the sample on each edge.
        if (AngleWithin(d, c.fromDegrees - kMargin, c.fromDegrees + kMargin) ||
            AngleWithin(d, c.toDegrees - kMargin, c.toDegrees + kMargin)) {
            continue;
        }
        const float a = d * math::kDeg2Rad;
        const Vector2 onBand{middle * std::cos(a), middle * std::sin(a)};
        EXPECT_EQ(g.Contains(onBand), AngleWithin(d, c.fromDegrees, c.toDegrees))
            << "ring at " << d << " degrees";
        EXPECT_FALSE(g.Contains(onBand * 0.5f)) << "the hole at " << d << " degrees";
        EXPECT_FALSE(g.Contains(onBand * 1.2f)) << "outside the ring at " << d << " degrees";
    }
    const float ring = math::kPi * (kRadius * kRadius - (kRadius - kThickness) * (kRadius - kThickness));
    // The samples could miss a thin gap or an overlap; the area cannot. The full ring is 3600 pi,
    // about 11310, so a quarter must come to about 2827, give or take 113.
    EXPECT_NEAR(Area(g), ring * c.amount, ring * 0.01f) << "the covered share of the ring";
}

// The arcs are written counter-clockwise whichever way the fill runs. Half clockwise from the top
// goes from 90 down to -90, so it is listed as -90 to 90. Three quarters counter-clockwise from
// the left end at 180 + 270 = 450, which is 90.
INSTANTIATE_TEST_SUITE_P(
    Origins, RadialRing,
    ::testing::Values(
        RadialCase{"HalfFromTopClockwiseIsTheRightHalf", Image::Origin::Top, true, 0.5f, -90.0f, 90.0f},
        RadialCase{"HalfFromTopCounterClockwiseIsTheLeftHalf", Image::Origin::Top, false, 0.5f, 90.0f,
                   270.0f},
        RadialCase{"HalfFromBottomClockwiseIsTheLeftHalf", Image::Origin::Bottom, true, 0.5f, 90.0f, 270.0f},
        RadialCase{"QuarterFromRightClockwise", Image::Origin::Right, true, 0.25f, -90.0f, 0.0f},
        RadialCase{"ThreeQuartersFromLeftCounterClockwise", Image::Origin::Left, false, 0.75f, 180.0f,
                   90.0f}),
    [](const ::testing::TestParamInfo<RadialCase>& fill) { return std::string(fill.param.name); });

TEST(FillGeometry, LinearAndRadialFillsOfRectanglesKeepTheirShare) {
    const UIRect bar{0.0f, 0.0f, 400.0f, 40.0f};
    FillGeometry g;
    ShapeParams params;
    // Shape and method keep their defaults here, a horizontally filled rectangle. From the right,
    // 0.3 of 400 covers x from 280 to 400.
    params.amount = 0.3f;
    params.origin = Image::Origin::Right;
    ui::BuildFillGeometry(bar, params, g);
    EXPECT_NEAR(Area(g), 400.0f * 40.0f * 0.3f, 1.0f);
    EXPECT_TRUE(g.Contains({390.0f, 20.0f}));
    EXPECT_FALSE(g.Contains({200.0f, 20.0f})) << "a fill from the right leaves the left";

    params.method = Image::FillMethod::Vertical;
    params.origin = Image::Origin::Top;
    // With y pointing up, the top quarter of a bar 40 high is y from 30 to 40, so 35 is inside and
    // 25 is not.
    params.amount = 0.25f;
    ui::BuildFillGeometry(bar, params, g);
    EXPECT_TRUE(g.Contains({10.0f, 35.0f}));
    EXPECT_FALSE(g.Contains({10.0f, 25.0f}));

    // A radial fill of a rectangle sweeps around its centre.
    params.method = Image::FillMethod::Radial360;
    params.origin = Image::Origin::Top;
    params.clockwise = true;
    // Half a turn clockwise from the top covers the right half, where x is positive.
    params.amount = 0.5f;
    ui::BuildFillGeometry(kSquare, params, g);
    EXPECT_NEAR(Area(g), kSquare.width * kSquare.height * 0.5f, 1.0f);
    EXPECT_TRUE(g.Contains({90.0f, 90.0f}));
    EXPECT_FALSE(g.Contains({-90.0f, -90.0f}));

    // Nothing at 0, the whole rounded card at 1 (corners cut by their quarter circles).
    params.amount = 0.0f;
    ui::BuildFillGeometry(kSquare, params, g);
    // The geometry still held the half fill from before, so this also shows that each build
    // replaces the old pieces.
    EXPECT_EQ(g.PieceCount(), 0u);
    params.shape = Image::Shape::RoundedRectangle;
    // Each corner loses 900 * (1 - pi / 4), about 193, so the card keeps about 39227 of its 40000.
    // The method is still radial, which must make no difference at a full amount.
    params.cornerRadius = 30.0f;
    params.amount = 1.0f;
    ui::BuildFillGeometry(kSquare, params, g);
    // Within what 12 chords a quarter circle lose against the true arcs.
    EXPECT_NEAR(Area(g), 200.0f * 200.0f - (4.0f - math::kPi) * 30.0f * 30.0f, 10.0f);
    // The corner's circle is centred at (70, 70) with radius 30, and this point is about 39.6 away
    // from there.
    EXPECT_FALSE(g.Contains({98.0f, 98.0f}));
}

namespace {

TEST(FillGeometry, ACircleTakesTheSegmentsItsSizeOnTheScreenNeeds) {
    int previous = 0;
    // The radii must stay in rising order, since each count is compared with the one before it.
    for (const float radius : {0.5f, 2.0f, 10.0f, 20.0f, 40.0f, 60.0f, 200.0f, 2000.0f}) {
        const int n = ui::CircleSegments(radius);
        // A rounded corner takes a quarter of the count, so it has to divide by 4.
        EXPECT_EQ(n % 4, 0) << radius;
        EXPECT_GE(n, previous) << "a bigger circle never takes fewer";
        EXPECT_LE(n, ui::kCircleSegments);
        // No chord strays more than a fifth of a pixel inside the arc, below the cap.
        if (n < ui::kCircleSegments) {
            // This is the gap between the middle of a chord and its arc. At radius 20, 24 segments
            // leave about 0.17, while 20 would leave about 0.25 and fail.
            EXPECT_LE(radius * (1.0f - std::cos(math::kPi / static_cast<float>(n))), 0.2f) << radius;
        }
        previous = n;
    }
    EXPECT_LT(ui::CircleSegments(20.0f), ui::kCircleSegments) << "a badge needs fewer than the cap";
    EXPECT_EQ(ui::CircleSegments(0.1f, 4), 4) << "a disc under a pixel: the fewest asked for";

    // The outline of a shape follows the count asked for: a rounded corner a quarter of it.
    ShapeParams circle;
    circle.shape = Image::Shape::Circle;
    circle.circleSegments = 16;
    std::vector<Vector2> outline;
    ui::BuildShapeOutline(kSquare, circle, outline);
    // One point per segment: the outline closes by itself, without repeating the first point.
    EXPECT_EQ(outline.size(), 16u);
    ShapeParams rounded;
    rounded.shape = Image::Shape::RoundedRectangle;
    rounded.cornerRadius = 10.0f;
    rounded.circleSegments = 16;
    ui::BuildShapeOutline(kSquare, rounded, outline);
    // Each corner has 16 / 4 = 4 segments and so 5 points, 20 in all. Neighbouring corners share
    // no point, because a straight side lies between them.
    EXPECT_EQ(outline.size(), 4u * (16u / 4u + 1u));
}

}  // namespace
