// The scene's object model: vectors, materials, jointed object trees with
// their shapes, polyhedra read from world files, the camera, and the
// actions and key frames a figure plays. Drawing needs a current context.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GLUquadric;

namespace korvex {

struct Vector_3D {
    float x = 0, y = 0, z = 0;
    Vector_3D() = default;
    Vector_3D(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector_3D operator+(const Vector_3D& b) const { return {x + b.x, y + b.y, z + b.z}; }
    Vector_3D operator-(const Vector_3D& b) const { return {x - b.x, y - b.y, z - b.z}; }
    Vector_3D operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector_3D operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector_3D& operator+=(const Vector_3D& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    Vector_3D Cross(const Vector_3D& b) const {
        return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
    }
    float Dot(const Vector_3D& b) const { return x * b.x + y * b.y + z * b.z; }
    float Length() const;
    // The zero vector when shorter than 0.001.
    Vector_3D Normalised() const;
};

struct CMaterial {
    float ambient[4] = {0.25f, 0.25f, 0.25f, 0.5f};
    float diffuse[4] = {0.0f, 0.5f, 0.0f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float emission[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float shininess = 0.2f;
    // parameter: GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION (four
    // values) or GL_SHININESS (the first); others are ignored.
    void SetColour(unsigned parameter, float r, float g, float b, float a);
    void ApplyMaterial(unsigned faces) const;  // GL_FRONT, GL_BACK, GL_FRONT_AND_BACK
};

enum ObjectKind : int32_t {
    TEA_POT = 0,
    PLANE_BOX,
    SPHERE_OBJ,
    BOX_OBJ,
    CUBE_OBJ,
    CYLINDER_OBJ,
    TORUS_OBJ,
    CONE_OBJ,
    ICOSAHEDRON_OBJ,
    OCTAHEDRON_OBJ,
    TETRAHEDRON_OBJ,
    DODECAHEDRON_OBJ,
    DISK_OBJ,
    PARTIAL_DISK_OBJ,
    UFO_OBJ,
};
// Unknown codes give "SPHERE_OBJ", unknown names SPHERE_OBJ; both exact.
const char* KindName(int32_t kind);
int32_t KindFromName(const std::string& name);

class CMyGLObject;
class CPlaneBox;

struct CPlane {
    Vector_3D n;  // unit normal, or zero
    float D = 0;  // n . p = D on the plane
    virtual ~CPlane() = default;
};

class CPlanePlgn : public CPlane {
  public:
    std::vector<int16_t> indices;  // as read
    CPlaneBox* box = nullptr;
    std::vector<const Vector_3D*> points;  // shared with box->points
    CMaterial material;
    // Normal and constant from the first three points (fewer: unchanged).
    void ComputePlane();
    void DrawPolygon(bool textured) const;
};

class CPlaneBox {
  public:
    virtual ~CPlaneBox();
    std::vector<std::unique_ptr<Vector_3D>> points;
    std::vector<std::unique_ptr<CPlanePlgn>> planes;
    CMaterial material;
    CMyGLObject* owner = nullptr;
    void DrawPlaneBox() const;
    // Faces first (they refer to the points), then the points.
    void Release();
    // Position of a point in points: by identity, else the first within
    // 0.00001, else -1.
    int IndexOf(const Vector_3D* point) const;
};

class CBoxObject : public CPlaneBox {
  public:
    double xMin = 99999997952.0, xMax = -99999997952.0;
    double yMin = 99999997952.0, yMax = -99999997952.0;
    double zMin = 99999997952.0, zMax = -99999997952.0;
};

// One key frame: the lines of its file.
class CMyScene {
  public:
    virtual ~CMyScene() = default;
    std::vector<std::string> lines;
    std::vector<int> lineNumbers;  // each line's own line in its file (long ones come in pieces)
};

class CMyAction {
  public:
    virtual ~CMyAction() = default;
    std::string name;
    std::vector<std::unique_ptr<CMyScene>> frames;
    int32_t repeatCount = -1;  // <= 0: never ends by itself
};

// An interrupted action and the repeat count it had left.
struct StackedAction {
    CMyAction* action = nullptr;
    int32_t repeatCount = -1;
};

class CMyGLObject {
  public:
    CMyGLObject() = default;
    virtual ~CMyGLObject();
    CMyGLObject(const CMyGLObject&) = delete;
    CMyGLObject& operator=(const CMyGLObject&) = delete;

    Vector_3D pos, velocity, ang;
    Vector_3D angMin{-30, -30, -30}, angMax{30, 30, 30};
    Vector_3D angStep;
    Vector_3D lbh{3, 2, 1};
    Vector_3D cfnt{1, 1, 1};
    GLUquadric* quadric = nullptr;
    std::unique_ptr<CPlaneBox> planeBox;
    int32_t kind = TEA_POT;
    CMaterial material;
    std::string name, comment;
    float modelMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    CMyGLObject* parent = nullptr;
    float startAngle = 0, sweepAngle = 0;
    std::vector<std::unique_ptr<CMyGLObject>> children;
    std::vector<std::unique_ptr<CMyAction>> actions;
    std::vector<StackedAction> actionStack;
    CMyAction* currentAction = nullptr;
    int32_t cycleCount = 0;
    int32_t transparent = 0;

    void DrawObject();
    void DrawShape();
    // The object itself first, then its children depth-first in order.
    CMyGLObject* FindByName(const std::string& wanted);
    // Polyhedron, then children first to last, then the action stack and
    // the actions with their key frames.
    void DeleteTree();
};

using ObjectList = std::vector<std::unique_ptr<CMyGLObject>>;
CMyGLObject* FindObject(const ObjectList& objects, const std::string& name);

class CMyCamera : public CMyGLObject {
  public:
    Vector_3D target, up{0, 1, 0};
    void Set(const Vector_3D& eye, const Vector_3D& target_, const Vector_3D& up_);
    void Apply() const;  // a look-at view transform
};

}  // namespace korvex
