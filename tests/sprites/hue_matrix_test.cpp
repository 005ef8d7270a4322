// The hue matrix: identity at 0, a channel permutation at a third of a turn, and the closed form.
#include "sprites/hue_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Single-precision rounding through four products leaves a few ulps; 2e-6 is far below one level.
constexpr float kTolerance = 2e-6f;

// These are non-fatal checks, so one run reports all entries that are off. A tolerance of 0
// demands exact equality.
void expectMatrixNear(float m[3][3], const float expected[3][3], float tolerance) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m[r][c], expected[r][c], tolerance) << "row " << r << " column " << c;
}

TEST(HueMatrix, ZeroHueIsTheIdentity) {
    float m[3][3];
    hueMatrix(m, 0.0f);
    const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    expectMatrixNear(m, identity, kTolerance);
}

TEST(HueMatrix, AThirdOfATurnPermutesTheChannels) {
    float m[3][3];
    // 2.0943951 is 2π/3, where the cosine is -1/2 and the sine √3/2. In the closed form tested
    // below that gives p = 0.5 and q = 0.5, so c + p = 0, p + q = 1 and p - q = 0, which is
    // exactly a permutation.
    hueMatrix(m, 2.0943951f);
    // Stored rows become shader columns: red feeds green, green feeds blue, blue feeds red.
    const float permutation[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    expectMatrixNear(m, permutation, 1e-6f * 4);
}

class HueMatrixClosedForm : public ::testing::TestWithParam<float> {};

TEST_P(HueMatrixClosedForm, MatchesTheClosedFormAndKeepsGrey) {
    const float h = GetParam();
    float m[3][3];
    hueMatrix(m, h);

    // Worked out in double, so that the expected side adds almost no rounding of its own. The
    // three distinct entries c + p, p + q and p - q repeat cyclically along the rows.
    const double c = std::cos(h), s = std::sin(h);
    const double p = (1 - c) / 3, q = s / std::sqrt(3.0);
    const float expected[3][3] = {{float(c + p), float(p + q), float(p - q)},
                                  {float(p - q), float(c + p), float(p + q)},
                                  {float(p + q), float(p - q), float(c + p)}};
    expectMatrixNear(m, expected, kTolerance);

    // Each row and column holds c + p, p + q and p - q, whose sum is c + 3p = 1. Unit column sums
    // are what keep equal red, green and blue unchanged.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m[i][0] + m[i][1] + m[i][2], 1.0f, kTolerance) << "row " << i;
        EXPECT_NEAR(m[0][i] + m[1][i] + m[2][i], 1.0f, kTolerance) << "column " << i;
    }
}

// The hues take in a negative angle, zero, half a turn, a full turn and, with 6.5 and 9, angles
// beyond one turn.
INSTANTIATE_TEST_SUITE_P(Hues, HueMatrixClosedForm,
                         ::testing::Values(-1.5f, 0.0f, 0.2f, 1.0f, 3.14159265f, 6.28318531f, 6.5f,
                                           9.0f));

TEST(HueMatrix, HuesATurnApartAgreeWithoutWrapping) {
    float a[3][3], b[3][3];
    hueMatrix(a, 0.7f);
    hueMatrix(b, 0.7f + 6.28318531f);
    // The tolerance is looser here because 0.7 + 2π is rounded to a float near 7, where
    // neighbouring values lie about 5e-7 apart, before the sine and cosine are taken.
    expectMatrixNear(a, b, 1e-5f);
}

TEST(HueMatrix, MultiplicationMayWriteIntoEitherInput) {
    const float a0[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
    const float b0[3][3] = {{2, 0, 1}, {1, 3, 0}, {0, 1, 4}};
    float a[3][3], b[3][3], expected[3][3];
    std::memcpy(a, a0, sizeof a);
    std::memcpy(b, b0, sizeof b);
    matrixMult(a, b, expected);  // expected = b x a

    float intoA[3][3], intoB[3][3];
    std::memcpy(intoA, a0, sizeof a);
    std::memcpy(intoB, b0, sizeof b);
    // The output is also the first input here, and the second input below. A product written
    // straight into the output would read entries it had already overwritten. All values are small
    // integers, so the results can be compared exactly.
    matrixMult(intoA, b, intoA);
    expectMatrixNear(intoA, expected, 0);
    matrixMult(a, intoB, intoB);
    expectMatrixNear(intoB, expected, 0);
    // This pins the order of the factors: row 0 of b times column 0 of a is 2 + 0 + 7 = 9, while a
    // x b would give 1*2 + 2*1 + 3*0 = 4.
    EXPECT_FLOAT_EQ(expected[0][0], 2 * 1 + 0 * 4 + 1 * 7);
}

TEST(HueMatrix, PremultiplyScalesEveryEntry) {
    float m[3][3];
    hueMatrix(m, 1.0f);
    float scaled[3][3];
    std::memcpy(scaled, m, sizeof m);
    premultiplyAlpha(scaled, 128.0f / 255.0f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(scaled[r][c], m[r][c] * (128.0f / 255.0f));
    premultiplyAlpha(scaled, 0.0f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(scaled[r][c], 0.0f);
}

}  // namespace
