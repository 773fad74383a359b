#pragma once
// GLSL sources of the two pipelines: instanced quads (sprites, shapes, text, particles, the
// screen-space list) and triangles (meshes lit by one directional light; lines and trails unlit).
//
// The quad fragment shader comes in small builds, chosen per quad and made when first needed (a
// software rasteriser runs every branch of a shader for every pixel): one for plain textured
// quads (labels, pictures), and one per shape kind or family of kinds (boxes, stars), with or
// without a gradient and a radial partial fill, and whether it has a texture. Each build is code
// the driver compiles (on a first start from its sources) and keeps, so kinds whose outlines
// differ by a few operations share one; circles and rings, most of the pixels drawn, keep a
// build each. Each build computes exactly what the build for any quad computes for its quads.
namespace engine::render::shaders {

inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aOrigin;
layout(location = 1) in vec3 aAxisX;
layout(location = 2) in vec3 aAxisY;
layout(location = 3) in vec4 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aColor2;
layout(location = 6) in vec2 aSize;
layout(location = 7) in vec4 aShape;
layout(location = 8) in vec4 aShape2;
layout(location = 9) in vec4 aFill;
layout(location = 10) in vec4 aClip;
layout(location = 11) in vec2 aFlags;
uniform mat4 uViewProj;
uniform float uPixelWorld;   // one frame-buffer pixel in world units (0: unknown)
out vec2 vCorner;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vColor2;
flat out vec2 vSize;
flat out vec4 vShape;
flat out vec4 vShape2;
flat out vec4 vFill;
flat out vec4 vClip;
flat out vec2 vFlags;
void main() {
    vec2 c = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    // A soft edge blurs both ways across the outline: grow the quad so its outer half shows.
    // Untextured shapes also grow by a pixel, for the outer half of their smoothed edge.
    vec2 grow = vec2(0.5 * aShape.w) / max(aSize, vec2(1e-6));
    if (aFlags.x < 0.5) grow += min(uPixelWorld / max(vec2(length(aAxisX), length(aAxisY)), vec2(1e-6)), vec2(4.0));
    c = mix(-grow, vec2(1.0) + grow, c);
    vec3 p = aOrigin + c.x * aAxisX + c.y * aAxisY;
    gl_Position = uViewProj * vec4(p, 1.0);
    vCorner = c;
    vUv = vec2(mix(aUv.x, aUv.z, c.x), mix(aUv.w, aUv.y, c.y));
    vColor = aColor; vColor2 = aColor2; vSize = aSize; vShape = aShape; vShape2 = aShape2;
    vFill = aFill; vClip = aClip; vFlags = aFlags;
}
)";

// Plain pictures (labels, sprites) come as four compact vertices of an indexed quad instead of
// one instance: the corners and texture coordinates are worked out once on the CPU, and the
// fragment shader's QUAD_IMAGE build reads what this passes on.
inline constexpr const char* kImageVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in vec4 aFlags;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vColor2;
flat out vec2 vSize;
flat out vec4 vShape;
flat out vec4 vShape2;
flat out vec4 vFill;
flat out vec4 vClip;
flat out vec2 vFlags;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vCorner = vec2(0.0);
    vUv = aUv;
    vColor = aColor; vColor2 = vec4(0.0); vSize = vec2(0.0); vShape = vec4(0.0); vShape2 = vec4(0.0);
    vFill = vec4(0.0); vClip = aClip; vFlags = aFlags.xy;
}
)";

// Follows the #version line and the build's defines: QUAD_IMAGE (0 or 1), QUAD_KIND (-1 for any
// kind; 1 the boxes: Rect, RoundedRect and Capsule; 2 Circle; 3 Ring; 4 the stars: Polygon and
// Star), QUAD_TEXTURED (0 or 1), QUAD_GRADIENT (0 or 1),
// QUAD_RADIAL (0 or 1: radial partial fill), QUAD_CLIP (0: a picture with no clip rectangle, and not grey),
// QUAD_SOLID (1: such a picture's colour alone, for boxes that cover whole pixels) and QUAD_LEAN
// (1: a shape with no clip rectangle, no partial fill and not grey).
inline constexpr const char* kQuadFragment = R"(
in vec2 vCorner;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vColor2;
flat in vec2 vSize;
flat in vec4 vShape;
flat in vec4 vShape2;
flat in vec4 vFill;
flat in vec4 vClip;
flat in vec2 vFlags;
uniform sampler2D uTex;
uniform float uPixelScale;   // framebuffer pixels per logical pixel
out vec4 oColor;
const float PI = 3.14159265;

float sdBox(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float sdRoundBox(vec2 p, vec2 b, float r) { r = min(r, min(b.x, b.y)); return sdBox(p, b - r) - r; }
float sdEllipse(vec2 p, vec2 h) {
    float m = min(h.x, h.y);
    return (length(p / h) - 1.0) * m;
}
// Star (and regular polygon with ratio = cos(pi/n)): one point straight up.
float sdStar(vec2 p, float R, float ratio, float n) {
    float an = PI / n;
    float a = atan(p.x, p.y);
    float b = mod(a + an, 2.0 * an) - an;
    vec2 q = length(p) * vec2(cos(b), abs(sin(b)));
    vec2 A = vec2(R, 0.0);
    vec2 B = ratio * R * vec2(cos(an), sin(an));
    vec2 e = B - A, w = q - A;
    vec2 d = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float s = e.x * w.y - e.y * w.x;
    return s > 0.0 ? -length(d) : length(d);
}

void main() {
#if (!QUAD_IMAGE && !QUAD_LEAN) || (QUAD_IMAGE && QUAD_CLIP)
    vec2 frag = gl_FragCoord.xy / uPixelScale;
    if (frag.x < vClip.x || frag.y < vClip.y || frag.x > vClip.z || frag.y > vClip.w) discard;
#endif
#if QUAD_IMAGE
    // A fragment of no alpha leaves the blended picture as it was, so a picture needs no discard.
    vec4 col = vColor;
#if !QUAD_SOLID
    col *= texture(uTex, vUv);
#endif
#if QUAD_CLIP
    if (vFlags.y > 0.5) col.rgb = vec3(dot(col.rgb, vec3(0.299, 0.587, 0.114)));
#endif
    oColor = col;
#else
    vec2 half_ = vSize * 0.5;
    vec2 p = (vCorner - 0.5) * vSize;
#if QUAD_KIND == 2 || QUAD_KIND == 3
    const int kind = QUAD_KIND;
#else
    int kind = int(vShape.x + 0.5);
#endif
    float thickness = vShape.z;
    float d = -1e6;
    // Untextured quads smooth their own edges too (turned rectangles, thin bars): there is no
    // multisampling for 2D.
    bool sdf = kind != 0 || thickness > 0.0 || vShape.w > 0.0 || vFlags.x < 0.5;
#if QUAD_KIND == 1
    // A square corner is a rounded one of radius 0, a capsule's the largest radius.
    d = sdRoundBox(p, half_, kind == 1 ? vShape.y : kind == 6 ? min(half_.x, half_.y) : 0.0);
#elif QUAD_KIND == 2
    d = sdEllipse(p, half_);
#elif QUAD_KIND == 3
    { float m = min(half_.x, half_.y); float t = min(max(thickness, 0.0), m);
      d = abs(sdEllipse(p, half_) + t * 0.5) - t * 0.5; thickness = 0.0; }
#elif QUAD_KIND == 4
    d = sdStar(p, min(half_.x, half_.y), kind == 4 ? cos(PI / vShape2.x) : clamp(vShape2.y, 0.01, 1.0), vShape2.x);
#else
    if (kind == 0) d = sdBox(p, half_);
    if (kind == 1) d = sdRoundBox(p, half_, vShape.y);
    if (kind == 2) d = sdEllipse(p, half_);
    if (kind == 3) { float m = min(half_.x, half_.y); float t = min(max(thickness, 0.0), m);
                     d = abs(sdEllipse(p, half_) + t * 0.5) - t * 0.5; thickness = 0.0; }
    if (kind == 4) d = sdStar(p, min(half_.x, half_.y), cos(PI / vShape2.x), vShape2.x);
    if (kind == 5) d = sdStar(p, min(half_.x, half_.y), clamp(vShape2.y, 0.01, 1.0), vShape2.x);
    if (kind == 6) d = sdRoundBox(p, half_, min(half_.x, half_.y));
#endif
    if (thickness > 0.0) d = abs(d + thickness * 0.5) - thickness * 0.5;
    float alpha = 1.0;
    if (sdf) {
        float aa = max(fwidth(d), 1e-6) + vShape.w;
        alpha = clamp(0.5 - d / aa, 0.0, 1.0);
        if (alpha <= 0.0) discard;
    }

#if !QUAD_LEAN
    // Partial fill.
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 1) { float u = origin == 1 ? 1.0 - vCorner.x : vCorner.x; if (u > amount) discard; }
    else if (method == 2) { float v = origin == 1 ? 1.0 - vCorner.y : vCorner.y; if (v > amount) discard; }
#if QUAD_RADIAL
    else if (method == 3) {
        vec2 q = vCorner - 0.5;
        float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
        float a = atan(q.y, q.x) - start;
        if (vFill.w > 0.5) a = -a;
        float f = mod(a, 2.0 * PI) / (2.0 * PI);
        if (f > amount && amount < 1.0) discard;
    }
#endif
#endif

    vec4 col = vColor;
#if QUAD_GRADIENT
    int grad = int(vShape2.z + 0.5);
    if (grad == 1) {
        vec2 dir = vec2(cos(vShape2.w), sin(vShape2.w));
        float t = clamp(dot(vCorner - 0.5, dir) / (abs(dir.x) + abs(dir.y)) + 0.5, 0.0, 1.0);
        col = mix(vColor, vColor2, t);
    } else if (grad == 2) {
        col = mix(vColor, vColor2, clamp(length((vCorner - 0.5) * 2.0), 0.0, 1.0));
    }
#endif
#if QUAD_TEXTURED
    if (vFlags.x > 0.5) col *= texture(uTex, vUv);
#endif
#if !QUAD_LEAN
    if (vFlags.y > 0.5) col.rgb = vec3(dot(col.rgb, vec3(0.299, 0.587, 0.114)));
#endif
    col.a *= alpha;
    if (col.a <= 0.0) discard;
    oColor = col;
#endif
}
)";

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vNormal = aNormal;
    vColor = aColor;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;     // where the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uHasLight;
out vec4 oColor;
void main() {
    vec3 c = vColor.rgb;
    float len = length(vNormal);
    if (uHasLight == 1 && len > 0.0) {
        vec3 n = vNormal / len;
        float diffuse = max(dot(n, -uLightDir), 0.0);
        c *= uAmbient + uLightColor * diffuse;
    }
    oColor = vec4(c, vColor.a);
}
)";

}  // namespace engine::render::shaders
