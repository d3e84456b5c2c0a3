/*
 * Consumes a step as a series of passes, each of which finds the next event, moves the balls to it
 * and changes the velocities involved. StepBallScene tests the obstacles itself, takes ball
 * contacts from FindClosingPairContact and starts an explosion for each resolved event, which
 * DrawExplosions later fades. Within a pass oldPositions holds the starting point and MoveAll
 * derives positions from it. Drawing relies on the blend function chosen in SetUpBallSceneState
 * and on the list from BuildExplosionList.
 */
#include "lessons/common/ball_scene.h"

namespace lessons {

namespace {

constexpr double kNone = 10000.0;
using V = CollisionVector;

// Equal masses: the two exchange their velocity components along the line
// of centres and keep the rest.
void ExchangeAlongCentres(const V& pa, const V& pb, V& va, V& vb) {
    V x1 = subtract(pb, pa);
    normalize(x1);
    V u1x = scale(x1, dot(x1, va));
    V u1y = subtract(va, u1x);
    V x2 = subtract(pa, pb);
    normalize(x2);
    V u2x = scale(x2, dot(x2, vb));
    V u2y = subtract(vb, u2x);
    // The sums reduce to v1x = u2x and v2x = u1x. With centres along x, (10, 0, 0) and (-4, 3, 0)
    // become (-4, 0, 0) and (10, 3, 0).
    V v1x = scale(subtract(add(u1x, u2x), subtract(u1x, u2x)), 0.5);
    V v2x = scale(subtract(add(u1x, u2x), subtract(u2x, u1x)), 0.5);
    va = add(v1x, u1y);
    vb = add(v2x, u2y);
}

// Starts from oldPositions, so it replaces the trial positions of a pass instead of adding to
// them.
void MoveAll(BallScene& s, double time) {
    for (int i = 0; i < s.count; ++i)
        s.positions[i] = add(s.oldPositions[i], scale(s.velocities[i], time));
}

}  // namespace

void StartExplosion(std::span<Explosion> explosions, const CollisionVector& position) {
    for (Explosion& e : explosions) {
        // A record becomes free again once DrawExplosions has faded it out, about 100 draws after
        // its start.
        if (e.alpha <= 0.0f) {
            e.alpha = 1.0f;
            e.scale = 1.0f;
            e.position = position;
            return;
        }
    }
}

int FindClosingPairContact(const V* oldPositions, const V* velocities, int count, double interval,
                           double& contactTime, int& first, int& second) {
    if (count < 2 || !oldPositions || !velocities) return 0;
    double best = kNone;
    int bestI = -1, bestJ = -1;
    // Pair by pair in the usual order; the shared search gives each pair's own time.
    for (int i = 0; i < count - 1; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const V p[2] = {oldPositions[i], oldPositions[j]};
            const V v[2] = {velocities[i], velocities[j]};
            double time = 0;
            int a = 0, b = 0;
            if (!FindBallPairContact(p, v, 2, interval, time, a, b)) continue;
            V pa = add(p[0], scale(v[0], time)), pb = add(p[1], scale(v[1], time));
            // Without this test a pair still overlapping after its exchange would be found again
            // at time 0 and swap its velocities back.
            if (dot(subtract(v[1], v[0]), subtract(pb, pa)) >= 0.0) continue;  // not closing in
            if (time < best) {
                best = time;
                bestI = i;
                bestJ = j;
            }
        }
    }
    if (best == kNone) return 0;
    contactTime = best;
    first = bestI;
    second = bestJ;
    return 1;
}

StepReport StepBallScene(BallScene& s, double stepTime, const CollisionVector& gravity) {
    StepReport report;
    double remaining = stepTime;
    for (int i = 0; i < s.count; ++i)
        s.velocities[i] = add(s.velocities[i], scale(gravity, remaining));

    while (remaining > kCollisionEpsilon) {
        if (++report.passes > kMaxPassesPerStep) {
            report.passLimitReached = true;
            MoveAll(s, remaining);
            break;
        }
        double earliest = kNone;
        int hitBody = -1;
        V hitNormal, hitPoint;
        for (int i = 0; i < s.count; ++i) {
            s.oldPositions[i] = s.positions[i];
            V u = s.velocities[i];
            normalize(u);
            // A trial move over all the time left; it stands as the final position if the pass
            // finds no event.
            s.positions[i] = add(s.positions[i], scale(s.velocities[i], remaining));
            const double moved = distanceTo(s.oldPositions[i], s.positions[i]);
            if (!(moved > 0.0)) continue;  // standing still: nothing to run into
            auto consider = [&](double rt, const V& n, const V& point) {
                // rt is a distance along the unit direction u. A ball that covers 100 units in the
                // remaining 2 and meets an obstacle after 25 hits at 25 * 2 / 100 = 0.5.
                double hitTime = rt * remaining / moved;
                // A surface at zero distance is no hit while the ball heads along its normal, as
                // right after a bounce; counting it would turn the ball back.
                if (hitTime <= earliest && hitTime <= remaining + kCollisionEpsilon &&
                    !(rt <= kCollisionEpsilon && dot(u, n) > kCollisionEpsilon)) {
                    earliest = hitTime;
                    hitBody = i;
                    hitNormal = n;
                    hitPoint = point;
                }
            };
            for (const CollisionPlane& plane : s.planes) {
                double rt = 0;
                V n;
                if (IntersectPlane(plane, s.oldPositions[i], u, rt, n))
                    consider(rt, n, add(s.oldPositions[i], scale(u, rt)));
            }
            for (const CollisionCylinder& cylinder : s.cylinders) {
                double rt = 0;
                V n, hp;
                if (IntersectCylinder(cylinder, s.oldPositions[i], u, rt, n, hp))
                    consider(rt, n, hp);
            }
        }

        double pairTime = 0;
        int a = 0, b = 0;
        if (FindClosingPairContact(s.oldPositions, s.velocities, s.count, remaining, pairTime, a,
                                   b)) {
            // Called for a contact found in this pass even when an obstacle hit comes first and
            // the pair is left unresolved.
            if (s.pairContactFound) s.pairContactFound();
            if (earliest == kNone || earliest > pairTime) {
                remaining -= pairTime;
                V pa = add(s.oldPositions[a], scale(s.velocities[a], pairTime));
                V pb = add(s.oldPositions[b], scale(s.velocities[b], pairTime));
                // Has to precede StartExplosion, which reads the new centre of ball a. A pairTime
                // of 0 uses up no time; the exchanged velocities alone bring the step forward.
                MoveAll(s, pairTime);
                ExchangeAlongCentres(pa, pb, s.velocities[a], s.velocities[b]);
                StartExplosion(s.explosions, s.positions[a]);
                ++report.pairHits;
                continue;
            }
        }
        if (earliest == kNone) break;

        remaining -= earliest;
        MoveAll(s, earliest);
        V& v = s.velocities[hitBody];
        double speed = length(v);
        V w = v;
        normalize(w);
        // Mirrors w about the unit normal: w = (0.6, -0.8, 0) with normal (0, 1, 0) gives 2 * 0.8
        // * normal + w = (0.6, 0.8, 0). The saved speed is put back afterwards, so a bounce loses
        // none.
        V reflected = add(scale(hitNormal, 2.0 * dot(hitNormal, negate(w))), w);
        normalize(reflected);
        v = scale(reflected, speed);
        StartExplosion(s.explosions, hitPoint);
        ++report.obstacleHits;
    }
    return report;
}

GLuint BuildExplosionList() {
    struct Corner {
        float s, t, x, y, z;
    };
    struct Quad {
        float nx, ny, nz;
        Corner corners[4];
    };
    // Each rectangle appears twice with opposite winding and normal, because back-face culling is
    // on and a single winding would vanish from behind.
    static constexpr Quad kQuads[] = {
        {0, 0, 1, {{0, 0, -50, -40, 0}, {0, 1, 50, -40, 0}, {1, 1, 50, 40, 0}, {1, 0, -50, 40, 0}}},
        {0,
         0,
         -1,
         {{0, 0, -50, 40, 0}, {0, 1, 50, 40, 0}, {1, 1, 50, -40, 0}, {1, 0, -50, -40, 0}}},
        {1, 0, 0, {{0, 0, 0, -40, 50}, {0, 1, 0, -40, -50}, {1, 1, 0, 40, -50}, {1, 0, 0, 40, 50}}},
        {-1,
         0,
         0,
         {{0, 0, 0, 40, 50}, {0, 1, 0, 40, -50}, {1, 1, 0, -40, -50}, {1, 0, 0, -40, 50}}},
    };
    GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    for (const Quad& q : kQuads) {
        glNormal3f(q.nx, q.ny, q.nz);
        for (const Corner& c : q.corners) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x, c.y, c.z);
        }
    }
    glEnd();
    glEndList();
    return list;
}

// Animates as well as draws, so the fade follows the number of calls and not the time.
// GL_TEXTURE_2D must be on at entry for the spark to show, and it is off on return.
void DrawExplosions(std::span<Explosion> explosions, GLuint sparkTexture, GLuint list) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindTexture(GL_TEXTURE_2D, sparkTexture);
    for (Explosion& e : explosions) {
        if (e.alpha < 0.0f) continue;
        glPushMatrix();
        e.alpha -= 0.01f;
        e.scale += 0.03f;
        glColor4f(1.0f, 1.0f, 0.0f, e.alpha);
        glScalef(e.scale, e.scale, e.scale);
        // The translation happens inside the scaling, so dividing cancels it: at scale 2 an x of
        // 100 becomes 50, which scales back to 100.
        glTranslatef(float(e.position.x / e.scale), float(e.position.y / e.scale),
                     float(e.position.z / e.scale));
        glCallList(list);
        glPopMatrix();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void SetUpBallSceneState() {
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glClearColor(0, 0, 0, 0);
    glMatrixMode(GL_MODELVIEW);
    // glLightfv transforms the light position by the current modelview matrix; identity here fixes
    // the light relative to the eye.
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);

    const GLfloat specular[] = {1, 1, 1, 1}, lightPosition[] = {0, 400, 0, 1},
                  lightAmbient[] = {0.3f, 0.3f, 0.3f, 1}, globalAmbient[] = {0.2f, 0.2f, 0.2f, 1};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 100);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glEnable(GL_LIGHT0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, globalAmbient);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    // While lighting is on, colour and alpha come from the material, so this tracking lets
    // glColor4f tint and fade the explosions.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

}  // namespace lessons
