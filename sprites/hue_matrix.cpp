// Hue rotation in single precision, built step by step in the order that fixes its rounding.
#include "sprites/hue_matrix.h"

#include <cmath>
#include <cstring>

// The rotation matrices are written as matrices, a row a line.
// clang-format off
void xRotateMat(float mat[3][3], float rs, float rc) {
    mat[0][0] = 1.0f; mat[0][1] = 0.0f; mat[0][2] = 0.0f;
    mat[1][0] = 0.0f; mat[1][1] = rc;   mat[1][2] = rs;
    mat[2][0] = 0.0f; mat[2][1] = -rs;  mat[2][2] = rc;
}

void yRotateMat(float mat[3][3], float rs, float rc) {
    mat[0][0] = rc;   mat[0][1] = 0.0f; mat[0][2] = -rs;
    mat[1][0] = 0.0f; mat[1][1] = 1.0f; mat[1][2] = 0.0f;
    mat[2][0] = rs;   mat[2][1] = 0.0f; mat[2][2] = rc;
}

void zRotateMat(float mat[3][3], float rs, float rc) {
    mat[0][0] = rc;   mat[0][1] = rs;   mat[0][2] = 0.0f;
    mat[1][0] = -rs;  mat[1][1] = rc;   mat[1][2] = 0.0f;
    mat[2][0] = 0.0f; mat[2][1] = 0.0f; mat[2][2] = 1.0f;
}
// clang-format on

void matrixMult(float a[3][3], float b[3][3], float c[3][3]) {
    float t[3][3];
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            t[y][x] = (b[y][0] * a[0][x] + b[y][1] * a[1][x]) + b[y][2] * a[2][x];
        }
    }
    std::memcpy(c, t, sizeof t);
}

void hueMatrix(float mat[3][3], float angle) {
    // The constants are rounded exactly where the saved colours expect them to be; reordering
    // these steps changes the last bits of every tint.
    const float xs = 1.0f / 1.4142135f;
    const float xc = xs;
    const float ys = -1.0f / 1.7320508f;
    const float yc = static_cast<float>(1.4142135623730951 / static_cast<double>(1.7320508f));
    float t[3][3];

    xRotateMat(mat, xs, xc);
    yRotateMat(t, ys, yc);
    matrixMult(t, mat, mat);

    const float zs = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float zc = static_cast<float>(std::cos(static_cast<double>(angle)));
    zRotateMat(t, zs, zc);
    matrixMult(t, mat, mat);

    yRotateMat(t, -ys, yc);
    matrixMult(t, mat, mat);

    xRotateMat(t, -xs, xc);
    matrixMult(t, mat, mat);
}

void premultiplyAlpha(float mat[3][3], float alpha) {
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) mat[y][x] *= alpha;
    }
}
