// Lesson 28's patch, its curve evaluation and the view values, for the
// lesson and the tests that read them.
#pragma once
#include <GL/gl.h>

namespace lesson28 {

struct Point {
    double x = 0, y = 0, z = 0;
};
Point operator+(const Point& a, const Point& b);
Point operator*(const Point& p, double factor);

// The cubic Bezier curve through P0..P3 at u: u = 1 gives P0, u = 0 gives P3.
Point CurvePoint(const Point (&p)[4], float u);

struct Patch {
    Point control[4][4];  // [row][column]
    GLuint list = 0;      // 0 while none
    GLuint texture = 0;
};

struct State {
    Patch patch;
    int subdivisions = 7;  // at least 1
    bool showNet = true;
    float turn = 0;  // degrees about Z
};
extern State state;

}  // namespace lesson28
