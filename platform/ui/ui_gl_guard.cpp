/*
 * Records the GL state that drawing would disturb, sets a plain fixed-function state, and puts the
 * recorded values back afterwards. A wide pair of functions serves a UI pass and a narrow pair the
 * drawing of a picture. Each Begin fills a struct and pushes attributes; its End needs that same
 * struct and pops them, so the calls must pair up and nest. Entry points in S().entry that may be
 * null decide which state is touched, and both halves test the same ones.
 */
#include "platform/ui/ui_gl_guard.h"

#include "platform/ui/ui_state.h"

namespace platform::ui {

namespace {

// Unit 0's texture matrix (unit 0 active), the projection and the modelview.
void RestoreMatrices(const GLfloat* texture0, const GLfloat* projection, const GLfloat* modelview) {
    // Each load replaces only the top of its stack. The texture matrix goes to whichever unit is
    // active, and GL_MODELVIEW is left as the matrix mode, so callers set the saved mode after
    // this.
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(texture0);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelview);
}

}  // namespace

void BeginProtectedGl(SavedGl& saved) {
    const GlEntryPoints& e = S().entry;
    glGetIntegerv(GL_MATRIX_MODE, &saved.matrixMode);
    // Without the entry point the context may not know this query, so it is skipped and the field
    // keeps its default.
    if (e.activeTexture) glGetIntegerv(GL_ACTIVE_TEXTURE, &saved.activeTexture);
    if (e.clientActiveTexture) glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &saved.clientActiveTexture);
    glGetFloatv(GL_MODELVIEW_MATRIX, saved.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, saved.projection);
    if (e.bindBuffer) {
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &saved.arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &saved.elementBuffer);
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &saved.unpackBuffer);
    }
    if (e.useProgram) glGetIntegerv(GL_CURRENT_PROGRAM, &saved.program);
    // A dialog opened from inside an unseen draw must still be seen.
    if (e.rasterizerDiscard) {
        // Read before it is turned off. When the saved value is false, EndProtectedGl has nothing
        // to do, as it is already off.
        saved.rasterizerDiscard = glIsEnabled(GL_RASTERIZER_DISCARD);
        glDisable(GL_RASTERIZER_DISCARD);
    }
    // Pushed ahead of the disables, masks and pixel settings below, so that the two pops undo
    // them.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    // The back end draws on whatever unit is active and saves none of this.
    for (int unit = e.textureUnits - 1; unit >= 0; --unit) {
        // Counting down ends on unit 0, which the texture matrix code below relies on: with 2
        // units the order is 1, 0. Without activeTexture only one unit can be reached, so the
        // higher numbers are skipped.
        if (e.activeTexture)
            e.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        else if (unit > 0)
            continue;
        const GLenum targets[] = {GL_TEXTURE_1D,       GL_TEXTURE_2D,    GL_TEXTURE_3D,
                                  GL_TEXTURE_CUBE_MAP, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,
                                  GL_TEXTURE_GEN_R,    GL_TEXTURE_GEN_Q};
        for (GLenum t : targets) glDisable(t);
    }
    if (e.clientActiveTexture) {
        for (int unit = e.textureUnits - 1; unit >= 1; --unit) {
            e.clientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        e.clientActiveTexture(GL_TEXTURE0);
    }
    glGetFloatv(GL_TEXTURE_MATRIX, saved.texture0);  // unit 0 is active now
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    // While a buffer is bound, GL reads vertex, index or pixel pointers as offsets into it, so
    // drawing from plain memory needs all three unbound.
    if (e.bindBuffer) {
        e.bindBuffer(GL_ARRAY_BUFFER, 0);
        e.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        e.bindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    }
    if (e.useProgram) e.useProgram(0);
    const GLenum off[] = {GL_FOG,
                          GL_ALPHA_TEST,
                          GL_COLOR_LOGIC_OP,
                          GL_POLYGON_STIPPLE,
                          GL_POLYGON_OFFSET_FILL,
                          GL_CLIP_PLANE0,
                          GL_CLIP_PLANE1,
                          GL_CLIP_PLANE2,
                          GL_CLIP_PLANE3,
                          GL_CLIP_PLANE4,
                          GL_CLIP_PLANE5,
                          GL_NORMALIZE};
    for (GLenum cap : off) glDisable(cap);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // These shape how GL reads uploaded pixels; a leftover skip would start an image at the wrong
    // place. The client pop restores them, while the transfer scales and biases below come back
    // with glPopAttrib.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelTransferf(GL_RED_SCALE, 1);
    glPixelTransferf(GL_GREEN_SCALE, 1);
    glPixelTransferf(GL_BLUE_SCALE, 1);
    glPixelTransferf(GL_ALPHA_SCALE, 1);
    glPixelTransferf(GL_RED_BIAS, 0);
    glPixelTransferf(GL_GREEN_BIAS, 0);
    glPixelTransferf(GL_BLUE_BIAS, 0);
    glPixelTransferf(GL_ALPHA_BIAS, 0);
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    glDrawBuffer(GL_BACK);
}

void EndProtectedGl(const SavedGl& saved) {
    const GlEntryPoints& e = S().entry;
    // Unit 0 has to be active before the matrices are loaded, as texture0 was read from it. The
    // saved units and matrix mode come last because the steps before change them.
    if (e.activeTexture) e.activeTexture(GL_TEXTURE0);
    RestoreMatrices(saved.texture0, saved.projection, saved.modelview);
    if (e.bindBuffer) {
        e.bindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(saved.arrayBuffer));
        e.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(saved.elementBuffer));
        e.bindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(saved.unpackBuffer));
    }
    if (e.useProgram) e.useProgram(static_cast<GLuint>(saved.program));
    glPopClientAttrib();
    glPopAttrib();
    if (saved.rasterizerDiscard) glEnable(GL_RASTERIZER_DISCARD);
    if (e.activeTexture) e.activeTexture(static_cast<GLenum>(saved.activeTexture));
    if (e.clientActiveTexture)
        e.clientActiveTexture(static_cast<GLenum>(saved.clientActiveTexture));
    glMatrixMode(static_cast<GLenum>(saved.matrixMode));
}

void BeginPictureGl(SavedForPicture& saved) {
    const GlEntryPoints& e = S().entry;
    glGetIntegerv(GL_MATRIX_MODE, &saved.matrixMode);
    if (e.activeTexture) glGetIntegerv(GL_ACTIVE_TEXTURE, &saved.activeTexture);
    glGetFloatv(GL_MODELVIEW_MATRIX, saved.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, saved.projection);
    if (e.useProgram) glGetIntegerv(GL_CURRENT_PROGRAM, &saved.program);
    glGetIntegerv(GL_DRAW_BUFFER, &saved.drawBuffer);
    if (e.rasterizerDiscard) {
        saved.rasterizerDiscard = glIsEnabled(GL_RASTERIZER_DISCARD);
        glDisable(GL_RASTERIZER_DISCARD);
    }
    // Lacks GL_TEXTURE_BIT, so the 2D binding and environment mode are kept by hand below. Client
    // arrays, buffer bindings and pixel store settings are not kept, so whatever is drawn before
    // EndPictureGl must leave them alone.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT | GL_POLYGON_BIT |
                 GL_CURRENT_BIT);
    const GLenum targets[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP};
    for (int unit = e.textureUnits - 1; unit >= 0; --unit) {
        if (e.activeTexture)
            e.activeTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        else if (unit > 0)
            continue;
        for (GLenum t : targets) glDisable(t);
    }
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved.texture2d);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &saved.envMode);
    glGetFloatv(GL_TEXTURE_MATRIX, saved.texture0);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    const GLenum off[] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,  GL_TEXTURE_GEN_R,   GL_TEXTURE_GEN_Q,
                          GL_FOG,           GL_COLOR_LOGIC_OP, GL_POLYGON_STIPPLE, GL_CLIP_PLANE0,
                          GL_CLIP_PLANE1,   GL_CLIP_PLANE2,    GL_CLIP_PLANE3,     GL_CLIP_PLANE4,
                          GL_CLIP_PLANE5};
    // Runs on unit 0 alone, which is enough for the coordinate generators: a unit with no texture
    // enabled does not use its own.
    for (GLenum cap : off) glDisable(cap);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (saved.drawBuffer != GL_BACK) glDrawBuffer(GL_BACK);
    if (e.useProgram && saved.program) e.useProgram(0);
}

void EndPictureGl(const SavedForPicture& saved) {
    const GlEntryPoints& e = S().entry;
    // Needs unit 0 still active, as BeginPictureGl left it: the binding, environment mode and
    // texture matrix were read there, and nothing here selects it.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved.texture2d));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, saved.envMode);
    RestoreMatrices(saved.texture0, saved.projection, saved.modelview);
    // If no program was saved, none is unset here, so the drawing in between must not leave one in
    // use.
    if (e.useProgram && saved.program) e.useProgram(static_cast<GLuint>(saved.program));
    glPopAttrib();
    if (saved.rasterizerDiscard) glEnable(GL_RASTERIZER_DISCARD);
    if (e.activeTexture) e.activeTexture(static_cast<GLenum>(saved.activeTexture));
    glMatrixMode(static_cast<GLenum>(saved.matrixMode));
}

}  // namespace platform::ui
