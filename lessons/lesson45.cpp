// Lesson 45: a textured landscape in vertex buffers. A bitmap height map
// becomes a mesh of triangles that is uploaded once into static buffers when
// the driver has them (and drawn from client memory when it does not), then
// drawn with one call per frame; the title shows the triangle count and the
// frame rate.
#include "lessons/lesson45.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "images/textures.h"
#include "lessons/common/extension_probe.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/files/files.h"
#include "platform/gl_trace/traced_entry.h"
#include "platform/ui/message_box.h"
#include "platform/window/clock.h"
#include "platform/window/window.h"

namespace lesson45 {

// Turns a height map into a plain list of triangles, three vertices each with no sharing, and
// keeps it in state.mesh from Init to Kill. Init allocates the mesh, LoadHeightMapMesh fills its
// arrays and makes the texture, and only then may UploadMeshBuffers run, because it empties those
// arrays. From then on state.useBuffers tells Draw and FreeMesh where the vertices live. Tick
// changes nothing but the angle that Draw reads.
State state;

namespace {

// Fetched by hand; their calls are recorded as GL 1.5's own for the frame inspector.
gltrace::Entry<PFNGLGENBUFFERSARBPROC, gltrace::kId_glGenBuffers> genBuffers;
gltrace::Entry<PFNGLBINDBUFFERARBPROC, gltrace::kId_glBindBuffer> bindBuffer;
gltrace::Entry<PFNGLBUFFERDATAARBPROC, gltrace::kId_glBufferData> bufferData;
gltrace::Entry<PFNGLDELETEBUFFERSARBPROC, gltrace::kId_glDeleteBuffers> deleteBuffers;

bool FetchBufferEntryPoints() {
    genBuffers =
        reinterpret_cast<PFNGLGENBUFFERSARBPROC>(platform::GetGlProcAddress("glGenBuffersARB"));
    bindBuffer =
        reinterpret_cast<PFNGLBINDBUFFERARBPROC>(platform::GetGlProcAddress("glBindBufferARB"));
    bufferData =
        reinterpret_cast<PFNGLBUFFERDATAARBPROC>(platform::GetGlProcAddress("glBufferDataARB"));
    deleteBuffers = reinterpret_cast<PFNGLDELETEBUFFERSARBPROC>(
        platform::GetGlProcAddress("glDeleteBuffersARB"));
    return genBuffers && bindBuffer && bufferData && deleteBuffers;
}

// Luminance of the pixel at column x, row y from the top, kept inside the picture.
float HeightSample(const platform::Image& image, int x, int y) {
    if (x > image.Width() - 1) x = image.Width() - 1;
    if (y > image.Height() - 1) y = image.Height() - 1;
    platform::PackedColour c = image.GetPixel(x, y);
    float r = float(c & 0xFF), g = float((c >> 8) & 0xFF), b = float((c >> 16) & 0xFF);
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

// Needs the entry points and filled arrays. glBufferData copies the data before it returns, which
// is why the arrays can be released at the end.
void UploadMeshBuffers(TerrainMesh& mesh) {
    genBuffers(1, &mesh.vertexBuffer);
    bindBuffer(GL_ARRAY_BUFFER_ARB, mesh.vertexBuffer);
    bufferData(GL_ARRAY_BUFFER_ARB, GLsizeiptrARB(mesh.vertexCount) * 3 * sizeof(float),
               mesh.vertices.data(), GL_STATIC_DRAW_ARB);
    genBuffers(1, &mesh.texCoordBuffer);
    bindBuffer(GL_ARRAY_BUFFER_ARB, mesh.texCoordBuffer);
    bufferData(GL_ARRAY_BUFFER_ARB, GLsizeiptrARB(mesh.vertexCount) * 2 * sizeof(float),
               mesh.texCoords.data(), GL_STATIC_DRAW_ARB);
    // With a buffer still bound, later array pointers would be taken as offsets into it instead of
    // addresses.
    bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<float>().swap(mesh.vertices);
    std::vector<float>().swap(mesh.texCoords);
}

void FreeMesh() {
    if (!state.mesh) return;
    if (state.useBuffers && deleteBuffers) {
        GLuint names[2] = {state.mesh->vertexBuffer, state.mesh->texCoordBuffer};
        deleteBuffers(2, names);
    }
    delete state.mesh;  // the client arrays go with it, whether uploaded or not
    state.mesh = nullptr;
}

}  // namespace

bool BuildHeightMapMesh(const platform::Image& bitmap, float heightScale, float step,
                        TerrainMesh& mesh) {
    // The step is truncated to whole pixels: 4.9 counts as 4, and 0.5 becomes 0 and is refused
    // below, before it can reach a division.
    const int w = bitmap.Width(), h = bitmap.Height(), s = int(step);
    // The cells must tile the picture exactly, or the mesh would not fit its arrays.
    if (s <= 0 || w <= 0 || h <= 0 || w % s != 0 || h % s != 0) return false;
    // The product is taken in 64 bits so that a huge picture cannot overflow and slip under the
    // limit.
    if (int64_t(w / s) * (h / s) > kLargestMeshCells) return false;
    // Six vertices per cell: 1024 x 1024 pixels with a step of 4 give 65,536 cells, 393,216
    // vertices and 131,072 triangles. The division is exact because s divides both sides.
    mesh.vertexCount = int(int64_t(w) * h * 6 / (int64_t(s) * s));
    mesh.vertices.assign(size_t(mesh.vertexCount) * 3, 0.0f);
    mesh.texCoords.assign(size_t(mesh.vertexCount) * 2, 0.0f);
    size_t v = 0, t = 0;
    for (int z = 0; z < h; z += s) {
        for (int x = 0; x < w; x += s) {
            for (int k = 0; k < 6; ++k) {
                // The six corners are (0,0), (s,0), (s,s) and then (0,0), (0,s), (s,s), two
                // triangles sharing a diagonal. They wind in opposite directions, so back-face
                // culling would drop one of each pair.
                int fx = x + ((k == 1 || k == 2 || k == 5) ? s : 0);
                int fz = z + ((k == 2 || k == 4 || k == 5) ? s : 0);
                // Centres the mesh on the origin so that it spins about its middle: a width of
                // 1024 gives x from -512 to 512.
                mesh.vertices[v++] = float(fx - w / 2);
                mesh.vertices[v++] = heightScale * HeightSample(bitmap, fx, fz);
                mesh.vertices[v++] = float(fz - h / 2);
                mesh.texCoords[t++] = float(fx) / float(w);
                mesh.texCoords[t++] = float(fz) / float(h);
            }
        }
    }
    return true;
}

bool LoadHeightMapMesh(const char* file, float heightScale, float step) {
    // Opened only to learn whether it can be; if not, the image loader is never called and Init
    // reports the failure.
    std::FILE* probe = platform::OpenFile(file, "rb");
    if (!probe) return false;
    std::fclose(probe);
    images::TextureBitmap bitmap = images::LoadMyBitmap(file);
    if (!bitmap) return false;
    images::BitmapInfo info;
    if (!images::QueryBitmap(bitmap.get(), info)) {
        platform::ShowMessage("Failed GetObject(hbm,sizeof(BITMAP),&BMP)", "LoadGLTextures_12\n",
                              platform::MessageIcon::None);
        return false;
    }
    // state.mesh must already be allocated. On failure it stays allocated, and Init deletes it.
    TerrainMesh& mesh = *state.mesh;
    if (!BuildHeightMapMesh(*bitmap, heightScale, step, mesh)) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "Height map %s is %d x %d pixels;\nits sides must be multiples of %d "
                      "and it may hold at most %d cells.",
                      file, info.width, info.height, int(step), kLargestMeshCells);
        platform::ShowMessage(text, "Error", platform::MessageIcon::None);
        return false;
    }
    const int w = info.width, h = info.height;
    // The heights count rows from the top of the picture, and so does t:
    // the texture goes up top row first, so each texel lies on its height.
    const size_t pitch = size_t(info.widthBytes);
    std::vector<uint8_t> topDown(pitch * size_t(h));
    const auto* rows = static_cast<const uint8_t*>(info.bits);
    // Whole rows are copied, padding included: with four rows, row 0 of the copy comes from row 3
    // of the bitmap.
    for (int y = 0; y < h; ++y)
        std::memcpy(topDown.data() + size_t(y) * pitch, rows + size_t(h - 1 - y) * pitch, pitch);
    glGenTextures(1, &mesh.textureName);
    glBindTexture(GL_TEXTURE_2D, mesh.textureName);
    // GL works out the row stride itself, three bytes per pixel rounded up to a multiple of 4 (5
    // pixels: 15 becomes 16), and the copied rows must have that same pitch.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, w, h, 0, GL_BGR, GL_UNSIGNED_BYTE, topDown.data());
    // Only level 0 is uploaded. The default minifying filter wants mipmaps, and without them the
    // texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

int Init() {
    lessons::ClaimLessonId("45");
    lessons::FindDataDirectory();
    lessons::SetPerspective(45.0f, 1.0f, 1000.0f);
    // A full-screen toggle runs init again without kill: the old mesh goes first.
    if (state.mesh) {
        delete state.mesh;
        state.mesh = nullptr;
    }
    state.mesh = new TerrainMesh;
    if (!LoadHeightMapMesh("data/terrain.bmp", 1.0f, 4.0f)) {
        platform::ShowMessage("Error Loading Heightmap", "Error", platform::MessageIcon::None);
        delete state.mesh;
        state.mesh = nullptr;
        return 0;
    }
    state.useBuffers = lessons::IsExtensionSupported("GL_ARB_vertex_buffer_object") ? 1 : 0;
    // An advertised extension is not enough: one missing entry point sends the lesson back to
    // client arrays.
    if (state.useBuffers && !FetchBufferEntryPoints()) state.useBuffers = 0;
    if (state.useBuffers) UploadMeshBuffers(*state.mesh);
    lessons::StandardSceneState();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (!state.mesh) return 1;
    const TerrainMesh& mesh = *state.mesh;
    // Tick counts wrap; their difference in unsigned arithmetic does not.
    const uint32_t now = uint32_t(platform::TickCountMs());
    // For example, a last tick of 0xFFFFFF00 and a present one of 0x00000300 differ by 0x400, or
    // 1024 ms, so the title is renewed.
    if (now - uint32_t(state.lastTitleTick) >= 1000u) {
        state.lastTitleTick = int32_t(now);
        state.framesPerSecond = state.frames;
        state.frames = 0;
        char title[256];
        std::snprintf(title, sizeof title,
                      "Lesson 45: Tavo & Quill Amberg's VBO Tut - %d Triangles, %d FPS%s",
                      mesh.vertexCount / 3, state.framesPerSecond,
                      state.useBuffers ? ", Using VBOs" : ", Not Using VBOs");
        lessons::SetWindowTitle(title);
    }
    ++state.frames;
    // Vertices meet these calls in reverse: the land spins about its own centre, is tilted by 10
    // degrees, then sinks by 220 so that most of the height range of 0 to 255 lies below the eye.
    glTranslatef(0, -220, 0);
    glRotatef(10, 1, 0, 0);
    glRotatef(state.yRotation, 0, 1, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (state.useBuffers) {
        // Each pointer call records the buffer bound at that moment, so each needs its own bind
        // first; nullptr then means offset 0 in that buffer, and unbinding afterwards does not
        // undo it.
        bindBuffer(GL_ARRAY_BUFFER_ARB, mesh.vertexBuffer);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        bindBuffer(GL_ARRAY_BUFFER_ARB, mesh.texCoordBuffer);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
    } else {
        glVertexPointer(3, GL_FLOAT, 0, mesh.vertices.data());
        glTexCoordPointer(2, GL_FLOAT, 0, mesh.texCoords.data());
    }
    glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    return 1;
}

void Tick(int milliseconds) {
    // 25 degrees per second, whatever the tick length: 40 ms add 1 degree.
    state.yRotation += float(milliseconds) / 1000.0f * 25.0f;
}

void Kill() {
    FreeMesh();
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"yRotation", &state.yRotation, Number, 0, 360, "the terrain's turn, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson45
