#pragma once

// The renderer's shaders, GLSL ES 3.00 (WebGL 2 reads the same).
namespace unstack::render::shaders {

// Meshes drawn instanced, shaded as soft toys. The mesh is a plain box (12 triangles); the rounding
// is the shader's: from the box-local point it finds the point of a cube with rounded edges and
// corners under it (radius kRound of the half size), and shades that point's normal, so edges and
// corners catch the light as a rounded body would, with a darker bevel band, a warm key light from
// the upper left, a cool ambient and a faint rim. When the instance carries a pattern, the faces
// show its direction: an arrow on the four faces along it, a dot on the face it leaves through and
// a ring on the face behind. Edges are smoothed over a pixel from screen-space derivatives: the
// marks against the face, and the rounded silhouette, whose pixels get the share of them the body
// covers. A first pass draws the wholly covered pixels opaque (writing depth); a second blends the
// partly covered ones over whatever lies behind them, which the first pass has drawn by then.
inline constexpr const char* kToyVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iPattern;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uInverseHalfSize;
out vec3 vObject;
out vec3 vRay;
out vec3 vToCamera;
out vec4 vColor;
flat out vec4 vPattern;
flat out vec3 vAxisX;
flat out vec3 vAxisY;
flat out vec3 vAxisZ;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    // An instance shrinks away as its centre crosses the edge of the view, so a cube that flies off
    // leaves the screen instead of vanishing in sight.
    vec4 centre = uViewProjection * iModel3;
    vec2 ndc = centre.xy / max(centre.w, 0.0001);
    float shrink = 1.0 - smoothstep(0.92, 1.25, max(abs(ndc.x), abs(ndc.y)));
    vec4 world = model * vec4(aPosition * shrink, 1.0);
    gl_Position = uViewProjection * world;
    vObject = aPosition * uInverseHalfSize;
    vToCamera = uCameraPosition - world.xyz;
    // The view ray in the box's own units (its axes are at right angles, each maybe scaled).
    vec3 ray = -vToCamera;
    vRay = vec3(dot(ray, iModel0.xyz) / dot(iModel0.xyz, iModel0.xyz),
                dot(ray, iModel1.xyz) / dot(iModel1.xyz, iModel1.xyz),
                dot(ray, iModel2.xyz) / dot(iModel2.xyz, iModel2.xyz)) * (uInverseHalfSize / max(shrink, 0.0001));
    vColor = iColor;
    vPattern = iPattern;
    vAxisX = iModel0.xyz;
    vAxisY = iModel1.xyz;
    vAxisZ = iModel2.xyz;
}
)";

inline constexpr const char* kToyFragment = R"(#version 300 es
precision highp float;
in vec3 vObject;
in vec3 vRay;
in vec3 vToCamera;
in vec4 vColor;
flat in vec4 vPattern;
flat in vec3 vAxisX;
flat in vec3 vAxisY;
flat in vec3 vAxisZ;
uniform vec3 uFace;
uniform vec3 uMark;
uniform vec3 uEdge;
uniform vec3 uLightDirection;
// 0: the pixels the body covers wholly, opaque; 1: its silhouette's partly covered pixels, blended
// over what the first pass left behind them.
uniform int uFringe;
out vec4 fragColor;

const float kRound = 0.28;

float Arrow(vec2 p) {
    // Pointing along +x: a shaft and a head, slightly rounded.
    vec2 q = abs(p - vec2(-0.24, 0.0)) - vec2(0.30, 0.115);
    float shaft = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
    vec2 side = normalize(vec2(0.42, 0.56));
    float head = max(0.02 - p.x, dot(vec2(p.x - 0.60, abs(p.y)), side));
    return min(shaft, head) - 0.025;
}

void main() {
    // Along the view ray from this point of the box to the rounded body inside it (steps of its
    // distance field: the box is at most a fraction of the radius away from the body).
    vec3 dir = normalize(vRay);
    // One pixel's width across the ray, in the box's units, where the ray is.
    float pixel = length(fwidth(dir)) * length(vRay) * 0.7;
    // The fringe pass skips, at once, the pixels the first pass surely drew: on the flat of a face,
    // far enough from its rounded band for the face's slant (a lower bound of the cover below).
    if (uFringe == 1) {
        vec3 m = abs(vObject);
        float big = max(m.x, max(m.y, m.z));
        float second = m.x + m.y + m.z - big - min(m.x, min(m.y, m.z));
        vec3 axis = step(vec3(big), m) * sign(vObject);
        float slant = max(dot(axis, -dir), 0.0);
        if (((1.0 - kRound) - second) * slant > 0.6 * pixel) {
            fragColor = vec4(0.0);
            return;
        }
    }
    vec3 p = vObject;
    vec3 closest = p;
    float nearest = 1e9;
    // The body is convex, so steps longer than the distance (which would only land inside it) are
    // safe: a ray along a slanted face gets there in a few, where plain steps crawl.
    for (int i = 0; i < 12; ++i) {
        float d = length(max(abs(p) - vec3(1.0 - kRound), 0.0)) - kRound;
        if (d < nearest) {
            nearest = d;
            closest = p;
        }
        if (d < 0.002) break;
        p += dir * (d * 1.6);
    }
    vec3 core = clamp(closest, vec3(kRound - 1.0), vec3(1.0 - kRound));
    vec3 outward = closest - core;
    vec3 objectNormal = outward * inversesqrt(max(dot(outward, outward), 1e-8));
    vec3 body = core + objectNormal * kRound;
    vec3 a = abs(body);
    vec3 faceNormal = a.x > a.y ? (a.x > a.z ? vec3(sign(body.x), 0.0, 0.0) : vec3(0.0, 0.0, sign(body.z)))
                                : (a.y > a.z ? vec3(0.0, sign(body.y), 0.0) : vec3(0.0, 0.0, sign(body.z)));
    // How far into the rounded band: 0 on the flat face, 1 at the edge.
    vec3 across = a * (vec3(1.0) - abs(faceNormal));
    float bevel = smoothstep(0.70, 1.0, max(across.x, max(across.y, across.z)));
    vec3 base = vColor.rgb * uFace;
    base = mix(base, uEdge * vColor.rgb, bevel * 0.55);

    // How far this pixel's ray passes from the silhouette (negative inside): a miss by its closest
    // approach; a hit by how far the surface still runs on, away from the eye, before it turns
    // from view: across the flat of the face to its rounded band, then round the band. The pixel
    // across the silhouette gets the share of it the body covers.
    float facing = clamp(dot(objectNormal, -dir), 0.0, 1.0);
    float inside = nearest;
    if (nearest < 0.002) {
        vec3 away = dir - faceNormal * dot(dir, faceNormal);
        away *= inversesqrt(max(dot(away, away), 1e-8));
        vec3 onFace = body - faceNormal * dot(body, faceNormal);
        vec3 room = (sign(away) * (1.0 - kRound) - onFace) / max(abs(away), vec3(1e-4)) * sign(away);
        room = mix(vec3(1e9), room, step(vec3(1e-4), abs(away)));
        float run = max(min(room.x, min(room.y, room.z)), 0.0);
        inside = -(kRound * (1.0 - sqrt(1.0 - facing * facing)) + run * facing);
    }
    float cover = clamp(0.5 - inside / max(pixel, 1e-5), 0.0, 1.0);

    if (vPattern.w > 0.5) {
        vec3 d = normalize(vPattern.xyz);
        float along = dot(d, faceNormal);
        vec3 q = body - faceNormal * dot(body, faceNormal);
        float sd;
        if (along > 0.5) {
            sd = length(q) - 0.30;
        } else if (along < -0.5) {
            sd = abs(length(q) - 0.32) - 0.085;
        } else {
            vec3 side = cross(faceNormal, d);
            sd = Arrow(vec2(dot(q, d), dot(q, side)));
        }
        float w = max(fwidth(sd) * 0.85, 0.004);
        float mark = 1.0 - smoothstep(-w, w, sd);
        base = mix(base, uMark * vColor.rgb, mark * (1.0 - bevel));
    }

    mat3 toWorld = mat3(vAxisX, vAxisY, vAxisZ);
    vec3 n = normalize(toWorld * objectNormal);
    vec3 v = normalize(vToCamera);
    vec3 l = normalize(uLightDirection);
    float key = max(dot(n, l), 0.0);
    float wrap = max(dot(n, l) * 0.5 + 0.5, 0.0);
    vec3 warm = vec3(1.0, 0.95, 0.86);
    vec3 cool = vec3(0.62, 0.70, 0.86);
    vec3 lit = base * (cool * 0.50 + warm * (0.30 * wrap + 0.42 * key));
    float spec = pow(max(dot(n, normalize(l + v)), 0.0), 40.0) * 0.16;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.28;
    lit += warm * spec + vec3(0.85, 0.92, 1.0) * rim;
    // Late, so that the derivatives above see whole pixel quads.
    if (uFringe == 0) {
        if (cover < 0.999) discard;
        fragColor = vec4(lit, 1.0);
    } else {
        // No discard here: a shader that discards is depth-tested only after it has run on some
        // GLs, and this pass must be turned away early almost everywhere. A pixel the first pass
        // drew fails the depth test against itself; one it left is not fully covered.
        float share = cover < 0.999 ? cover : 0.0;
        fragColor = vec4(lit * share, share);
    }
}
)";

// The bare instanced draw the toy shader is measured against: the same inputs, one flat colour.
inline constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
uniform vec3 uFace;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * uFace, 1.0); }
)";

// One triangle over the whole view at the far plane, drawn with no vertex data; vUv runs 0 to 1
// across the screen, y up, as texture coordinates do.
inline constexpr const char* kFullScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// A vertical gradient over the view that breathes: a soft light drifts slowly across it.

inline constexpr const char* kBackdropFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uTime;
uniform float uAspect;
out vec4 fragColor;
void main() {
    vec2 uv = vec2(vUv.x, 1.0 - vUv.y);  // from the top
    float t = smoothstep(0.0, 1.0, uv.y);
    vec3 color = mix(uTop, uBottom, t);
    vec2 glow = vec2(0.28 + 0.08 * sin(uTime * 0.11), 0.22 + 0.05 * cos(uTime * 0.083));
    vec2 d = (uv - glow) * vec2(uAspect, 1.0);
    color += vec3(1.0, 0.98, 0.92) * 0.10 * (1.0 - smoothstep(0.0, 0.75, length(d)));
    vec2 low = vec2(0.78 + 0.06 * cos(uTime * 0.07), 0.86);
    vec2 e = (uv - low) * vec2(uAspect, 1.0);
    color -= vec3(0.05) * (1.0 - smoothstep(0.0, 0.6, length(e)));
    fragColor = vec4(color, 1.0);
}
)";

// A soft round shadow on a unit quad of its node.
inline constexpr const char* kBlobVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec2 vPoint;
void main() {
    vPoint = aCorner * 2.0;
    gl_Position = uViewProjection * uModel * vec4(aCorner, 0.0, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(#version 300 es
precision mediump float;
in vec2 vPoint;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float fall = 1.0 - smoothstep(0.0, 1.0, length(vPoint));
    float a = uColor.a * fall * fall;
    fragColor = vec4(uColor.rgb * a, a);
}
)";

// A full-screen pass that samples a texture with a 9-tap Gaussian along `uStep` (in uv units);
// run once across and once down it blurs. Also used, with a zero step, to copy.

inline constexpr const char* kBlurFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    vec4 sum = texture(uSource, vUv) * 0.2270270;
    sum += (texture(uSource, vUv + uStep * 1.3846154) + texture(uSource, vUv - uStep * 1.3846154)) * 0.3162162;
    sum += (texture(uSource, vUv + uStep * 3.2307692) + texture(uSource, vUv - uStep * 3.2307692)) * 0.0702703;
    fragColor = vec4(sum.rgb, 1.0);
}
)";

inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aExtra;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vExtra;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vExtra = aExtra;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vExtra;
uniform sampler2D uIcons;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    int kind = int(vExtra.x + 0.5);
    float coverage = 1.0;
    vec3 rgb = vColor.rgb;
    float alpha = vColor.a;
    if (kind == 1) {
        vec2 q = abs(vUv) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        coverage = clamp(0.5 - d / vShape.w, 0.0, 1.0);
    } else if (kind == 2) {
        vec4 texel = texture(uIcons, vUv);
        // Premultiplied in the atlas: tint the colour, keep the coverage.
        if (texel.a > 0.0) rgb *= texel.rgb / texel.a;
        coverage = texel.a;
    } else if (kind == 4) {
        vec2 q = abs(vUv) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        float band = (-vExtra.y - 1.0) * 0.5;
        coverage = clamp(0.5 - (abs(d + band) - band) / vShape.w, 0.0, 1.0);
    } else if (kind == 3) {
        float dist = texture(uGlyphs, vUv).r;
        float w = max(fwidth(dist) * 0.7, 0.01);
        float edge = 0.5 - vShape.x;
        coverage = smoothstep(edge - w, edge + w, dist);
    }
    if (vExtra.y >= 0.0) {
        // A radial fill runs clockwise from the top.
        float turn = atan(vExtra.z, vExtra.w) / 6.2831853;
        if (turn < 0.0) turn += 1.0;
        if (turn > vExtra.y) coverage = 0.0;
    }
    float a = alpha * coverage;
    fragColor = vec4(rgb * a, a);
}
)";

}  // namespace unstack::render::shaders
