// The 3x3 colour matrices behind the hue shift: rotations about the grey axis of the RGB cube.
#pragma once

// Every matrix is stored row by row, m[row][column]. The rotations overwrite m; they do not
// multiply into it.
void xRotateMat(float mat[3][3], float rs, float rc);
void yRotateMat(float mat[3][3], float rs, float rc);
void zRotateMat(float mat[3][3], float rs, float rc);
// c = b x a; c may be a or b, since the product is built in a temporary first.
void matrixMult(float a[3][3], float b[3][3], float c[3][3]);
// The hue rotation by `angle` radians (no wrapping, no luminance correction).
void hueMatrix(float mat[3][3], float angle);
// Scales every entry by alpha, so the shader's output stays premultiplied by the node's opacity.
void premultiplyAlpha(float mat[3][3], float alpha);
