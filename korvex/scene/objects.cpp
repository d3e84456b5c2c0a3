/*
 * Holds the scene's objects as a tree and draws them with fixed-function OpenGL. DrawObject places
 * an object, applies its material, draws the shape for its kind and then draws its children inside
 * the same matrix, so they move with it. On the way it stores the matrix in modelMatrix, which the
 * figure's movement later reads to find the feet. An object owns its children, actions, plane box
 * and quadric, and DeleteTree takes the first three down in an order that leaves no pointer to
 * something already gone.
 */
#include "korvex/scene/objects.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>

namespace korvex {

float Vector_3D::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

Vector_3D Vector_3D::Normalised() const {
    float length = Length();
    // A vector this short has no usable direction, and dividing by its length could overflow or
    // give no number at all.
    if (length < 0.001f) return {};
    return *this / length;
}

void CMaterial::SetColour(unsigned parameter, float r, float g, float b, float a) {
    float* target = nullptr;
    switch (parameter) {
        case GL_AMBIENT:
            target = ambient;
            break;
        case GL_DIFFUSE:
            target = diffuse;
            break;
        case GL_SPECULAR:
            target = specular;
            break;
        case GL_EMISSION:
            target = emission;
            break;
        case GL_SHININESS:
            // Shininess is a single number: r carries it and the other three are ignored. An
            // unknown parameter changes nothing.
            shininess = r;
            return;
        default:
            return;
    }
    target[0] = r, target[1] = g, target[2] = b, target[3] = a;
}

void CMaterial::ApplyMaterial(unsigned faces) const {
    glMaterialfv(faces, GL_AMBIENT, ambient);
    glMaterialfv(faces, GL_DIFFUSE, diffuse);
    glMaterialfv(faces, GL_SPECULAR, specular);
    glMaterialf(faces, GL_SHININESS, shininess);
    glMaterialfv(faces, GL_EMISSION, emission);
}

namespace {
// The order must follow the kind constants: KindName indexes this table by kind, and KindFromName
// returns the index as the kind. Both fall back to the sphere for what they do not know.
constexpr const char* kKindNames[] = {
    "TEA_POT",         "PLANE_BOX",        "SPHERE_OBJ", "BOX_OBJ",          "CUBE_OBJ",
    "CYLINDER_OBJ",    "TORUS_OBJ",        "CONE_OBJ",   "ICOSAHEDRON_OBJ",  "OCTAHEDRON_OBJ",
    "TETRAHEDRON_OBJ", "DODECAHEDRON_OBJ", "DISK_OBJ",   "PARTIAL_DISK_OBJ", "UFO_OBJ",
};
constexpr int32_t kKindCount = sizeof(kKindNames) / sizeof(kKindNames[0]);
}  // namespace

const char* KindName(int32_t kind) {
    return kind >= 0 && kind < kKindCount ? kKindNames[kind] : kKindNames[SPHERE_OBJ];
}

int32_t KindFromName(const std::string& name) {
    for (int32_t i = 0; i < kKindCount; ++i)
        if (name == kKindNames[i]) return i;
    return SPHERE_OBJ;
}

void CPlanePlgn::ComputePlane() {
    // The first three points define the plane and later ones are taken to lie in it; with fewer,
    // the old plane stays. For (0,0,0), (1,0,0), (1,1,0) the normal is (0,0,1), so
    // counter-clockwise corners face the viewer. D is the value n.Dot(p) has for points on the
    // plane.
    if (points.size() < 3) return;
    const Vector_3D &p0 = *points[0], &p1 = *points[1], &p2 = *points[2];
    n = ((p0 - p1).Cross(p1 - p2)).Normalised();
    D = n.Dot(p0);
}

void CPlanePlgn::DrawPolygon(bool textured) const {
    if (points.empty()) return;
    static constexpr float kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glEnable(GL_AUTO_NORMAL);
    glNormal3f(n.x, n.y, -n.z);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_POLYGON);
    for (size_t i = 0; i < points.size(); ++i) {
        // The corners repeat after four, so a fifth point gets the texture corner of the first.
        if (textured) glTexCoord2fv(kCorners[i % 4]);
        glVertex3f(points[i]->x, points[i]->y, points[i]->z);
    }
    glEnd();
    if (textured) glDisable(GL_TEXTURE_2D);
}

CPlaneBox::~CPlaneBox() {
    Release();
}

void CPlaneBox::Release() {
    // The faces point at the box's shared points, so they let go of them before the points are
    // destroyed.
    for (auto& face : planes) face->points.clear();
    planes.clear();
    points.clear();
}

void CPlaneBox::DrawPlaneBox() const {
    for (const auto& face : planes) face->DrawPolygon(false);
}

int CPlaneBox::IndexOf(const Vector_3D* point) const {
    // The same point by address wins over one that merely lies within 0.00001 of it, so two
    // coinciding points keep their own indexes. The pointer must not be null, as the second pass
    // reads through it.
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].get() == point) return static_cast<int>(i);
    for (size_t i = 0; i < points.size(); ++i)
        if ((*points[i] - *point).Length() < 0.00001f) return static_cast<int>(i);
    return -1;
}

CMyGLObject::~CMyGLObject() {
    // The quadric is not part of DeleteTree, so an object emptied by that call can still be drawn
    // with the one it has.
    DeleteTree();
    if (quadric) gluDeleteQuadric(quadric);
}

void CMyGLObject::DeleteTree() {
    if (planeBox) {
        planeBox->Release();
        planeBox.reset();
    }
    while (!children.empty()) {
        // The child is taken off the list before its own tree goes, so the list does not hold a
        // child that is partly taken down.
        std::unique_ptr<CMyGLObject> child = std::move(children.front());
        children.erase(children.begin());
        child->DeleteTree();
    }
    // The stacked entries point at the actions without owning them, so they go before the actions
    // do.
    actionStack.clear();
    while (!actions.empty()) {
        std::unique_ptr<CMyAction> action = std::move(actions.front());
        actions.erase(actions.begin());
        if (action.get() == currentAction) currentAction = nullptr;
        action->frames.clear();
    }
    currentAction = nullptr;
}

CMyGLObject* CMyGLObject::FindByName(const std::string& wanted) {
    // Looks at the object itself, then depth first through the children, and the first match wins.
    // As names may repeat, UpdateObject searches for "Foot" below each hip rather than from the
    // figure.
    if (name == wanted) return this;
    for (auto& child : children)
        if (CMyGLObject* hit = child->FindByName(wanted)) return hit;
    return nullptr;
}

CMyGLObject* FindObject(const ObjectList& objects, const std::string& name) {
    for (const auto& object : objects)
        if (CMyGLObject* hit = object->FindByName(name)) return hit;
    return nullptr;
}

namespace {

// The cube gives no normals of its own: the current normal lights every face.
// Corners as texture s, t, then x, y, z in units of the half-size.
constexpr float kCubeCorners[6][4][5] = {
    {{0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}, {1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}},
    {{1, 0, -1, -1, -1}, {1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}, {0, 0, 1, -1, -1}},
    {{0, 1, -1, 1, -1}, {0, 0, -1, 1, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, -1}},
    {{1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}, {0, 0, 1, -1, 1}, {1, 0, -1, -1, 1}},
    {{1, 0, 1, -1, -1}, {1, 1, 1, 1, -1}, {0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}},
    {{0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}, {1, 1, -1, 1, 1}, {0, 1, -1, 1, -1}},
};

// The size is half an edge: with s = 2 the cube runs from -2 to 2 on each axis.
void DrawCube(float s) {
    glBegin(GL_QUADS);
    for (const auto& face : kCubeCorners)
        for (const auto& c : face) {
            glTexCoord2f(c[0], c[1]);
            glVertex3f(c[2] * s, c[3] * s, c[4] * s);
        }
    glEnd();
}

bool IsSphereKind(int32_t kind) {
    // These kinds are all drawn as a plain sphere of radius lbh.x.
    return kind == TEA_POT || kind == SPHERE_OBJ || kind == TORUS_OBJ || kind == UFO_OBJ;
}

}  // namespace

void CMyGLObject::DrawShape() {
    // Made at the first draw and kept for later ones; the destructor frees it. A plane box is
    // drawn from its polygons and needs none.
    if (kind != PLANE_BOX && !quadric) quadric = gluNewQuadric();
    if (kind != PLANE_BOX && !quadric) return;  // out of memory: draw nothing
    if (IsSphereKind(kind)) {
        gluSphere(quadric, lbh.x, 20, 20);
        return;
    }
    switch (kind) {
        case PLANE_BOX:
            if (planeBox) planeBox->DrawPlaneBox();
            break;
        case CUBE_OBJ:
            DrawCube(lbh.x);
            break;
        case CYLINDER_OBJ:
            glPushMatrix();
            // gluCylinder builds along +z, and the turn points that down, so the cylinder hangs
            // from the raised point. With radius 1 and height 4 it reaches from 2.5 down to -1.5.
            glTranslatef(0, (lbh.y + lbh.x) * 0.5f, 0);
            glRotatef(90, 1, 0, 0);
            gluCylinder(quadric, lbh.x, lbh.x, lbh.y, 20, 20);
            glPopMatrix();
            break;
        case DISK_OBJ:
            // Here lbh.x is the inner radius and lbh.y the outer one.
            gluDisk(quadric, lbh.x, lbh.y, 32, 32);
            break;
        case PARTIAL_DISK_OBJ:
            gluPartialDisk(quadric, lbh.x, lbh.y, 32, 32, startAngle, sweepAngle);
            break;
        // A kind without a case draws no shape, but DrawObject still places it and draws its
        // children.
        default:
            break;
    }
}

namespace {
void SetEnabled(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}
}  // namespace

void CMyGLObject::DrawObject() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Noted so that the states can be put back before the children are drawn; each child then
    // starts from the states its parent found, not from the parent's blending.
    const bool depth = glIsEnabled(GL_DEPTH_TEST), lighting = glIsEnabled(GL_LIGHTING),
               autoNormal = glIsEnabled(GL_AUTO_NORMAL), blend = glIsEnabled(GL_BLEND),
               texture = glIsEnabled(GL_TEXTURE_2D);
    if (transparent) {
        if (!blend) glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else if (blend) {
        glDisable(GL_BLEND);
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_AUTO_NORMAL);
    // The scaling below would stretch the normals and falsify the lighting; this brings them back
    // to unit length.
    glEnable(GL_NORMALIZE);
    // OpenGL applies these to a vertex in reverse: scale, then the turns about z, x and y, then
    // the move. The scale stays in the matrix, so it also stretches the children's positions and
    // sizes.
    glTranslatef(pos.x, pos.y, pos.z);
    glRotatef(ang.y, 0, 1, 0);
    glRotatef(ang.x, 1, 0, 0);
    glRotatef(ang.z, 0, 0, 1);
    glScalef(cfnt.x, cfnt.y, cfnt.z);
    glColor3f(1, 1, 1);
    material.ApplyMaterial(GL_FRONT_AND_BACK);
    // Read after this object's own transforms and before the children add theirs. It includes the
    // view's transforms, so UpdateObject uses differences between two such matrices, not single
    // values.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelMatrix);
    DrawShape();
    SetEnabled(GL_BLEND, blend);
    SetEnabled(GL_DEPTH_TEST, depth);
    SetEnabled(GL_LIGHTING, lighting);
    SetEnabled(GL_AUTO_NORMAL, autoNormal);
    SetEnabled(GL_TEXTURE_2D, texture);
    for (auto& child : children) {
        child->parent = this;
        child->DrawObject();
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void CMyCamera::Set(const Vector_3D& eye, const Vector_3D& target_, const Vector_3D& up_) {
    pos = eye, target = target_, up = up_;
}

void CMyCamera::Apply() const {
    // gluLookAt multiplies the current matrix, so the modelview matrix must be selected and reset
    // before this call.
    gluLookAt(pos.x, pos.y, pos.z, target.x, target.y, target.z, up.x, up.y, up.z);
}

}  // namespace korvex
