#pragma once

// The renderer's shaders, GLSL ES 3.00 (WebGL 2 reads the same).
namespace unstack::render::shaders {

// Meshes drawn instanced, shaded as soft toys: rounded geometry with a darker bevel, a warm key
// light from the upper left, a cool ambient and a faint rim. When the instance carries a pattern,
// the faces show its direction: an arrow on the four faces along it, a dot on the face it leaves
// through and a ring on the face behind.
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
out vec3 vNormal;
out vec3 vToCamera;
out vec4 vColor;
flat out vec4 vPattern;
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
    vNormal = normalize(mat3(model) * aNormal);
    vToCamera = uCameraPosition - world.xyz;
    vColor = iColor;
    vPattern = iPattern;
}
)";

inline constexpr const char* kToyFragment = R"(#version 300 es
precision highp float;
in vec3 vObject;
in vec3 vNormal;
in vec3 vToCamera;
in vec4 vColor;
flat in vec4 vPattern;
uniform vec3 uFace;
uniform vec3 uMark;
uniform vec3 uEdge;
uniform vec3 uLightDirection;
out vec4 fragColor;

float Arrow(vec2 p) {
    // Pointing along +x: a shaft and a head, slightly rounded.
    vec2 q = abs(p - vec2(-0.24, 0.0)) - vec2(0.30, 0.115);
    float shaft = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
    vec2 side = normalize(vec2(0.42, 0.56));
    float head = max(0.02 - p.x, dot(vec2(p.x - 0.60, abs(p.y)), side));
    return min(shaft, head) - 0.025;
}

void main() {
    vec3 a = abs(vObject);
    vec3 faceNormal = a.x > a.y ? (a.x > a.z ? vec3(sign(vObject.x), 0.0, 0.0) : vec3(0.0, 0.0, sign(vObject.z)))
                                : (a.y > a.z ? vec3(0.0, sign(vObject.y), 0.0) : vec3(0.0, 0.0, sign(vObject.z)));
    // How far into the rounded band: 0 on the flat face, 1 at the edge.
    vec3 across = a * (vec3(1.0) - abs(faceNormal));
    float bevel = smoothstep(0.70, 1.0, max(across.x, max(across.y, across.z)));
    vec3 base = vColor.rgb * uFace;
    base = mix(base, uEdge * vColor.rgb, bevel * 0.55);

    if (vPattern.w > 0.5) {
        vec3 d = normalize(vPattern.xyz);
        float along = dot(d, faceNormal);
        vec3 p = vObject - faceNormal * dot(vObject, faceNormal);
        float sd;
        if (along > 0.5) {
            sd = length(p) - 0.30;
        } else if (along < -0.5) {
            sd = abs(length(p) - 0.32) - 0.085;
        } else {
            vec3 side = cross(faceNormal, d);
            sd = Arrow(vec2(dot(p, d), dot(p, side)));
        }
        float w = max(fwidth(sd) * 0.85, 0.004);
        float mark = 1.0 - smoothstep(-w, w, sd);
        base = mix(base, uMark * vColor.rgb, mark * (1.0 - bevel));
    }

    vec3 n = normalize(vNormal);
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
    fragColor = vec4(lit, vColor.a);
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

// One triangle over the whole view, drawn with no vertex data; vUv runs 0 to 1 across the screen,
// y up, as texture coordinates do.
inline constexpr const char* kFullScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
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
