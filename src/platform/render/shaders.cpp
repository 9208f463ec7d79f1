/*
 * Holds the GLSL ES 3.00 sources of the drawing passes as string literals. The mesh vertex stage
 * does lighting and fog and feeds both the mesh and the shadow fragment stages; the sky and sprite
 * stages form their own pairs. Attribute locations, uniform names and the in/out names within a
 * pair are a contract with the drawing code, so both sides have to change together.
 */
#include "platform/render/shaders.h"

namespace lumo {

// Lighting and fog are worked out per vertex: flat materials use meshes whose vertices carry
// their face's normal, so per-vertex light is per-face light, and the pixels (the expensive part
// on a software rasteriser) only pick a pattern colour and mix in the fog.
const char* Shaders::MeshVertex() {
    // GLSL ES 3.00 wants #version as the very first text, hence no newline after the opening
    // parenthesis. In iParams, x is the pattern, yz scale the uv and w holds flags; flag 2 skips
    // lighting and leaves light at 1. Fog is linear: uFog = (20, 60) at distance 30 gives 0.25,
    // and the 0.001 floor avoids dividing by zero when both ends are equal.
    return R"(#version 300 es
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec2 aUv;
layout(location=3) in vec4 aColor;
layout(location=4) in vec4 iM0;
layout(location=5) in vec4 iM1;
layout(location=6) in vec4 iM2;
layout(location=7) in vec4 iM3;
layout(location=8) in vec4 iColor;
layout(location=9) in vec4 iColor2;
layout(location=10) in vec4 iParams;
layout(location=11) in vec4 iEmission;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uFog;
uniform vec2 uFill;  // camera fill, sun wrap
out vec4 vLit1;
out vec4 vLit2;
out vec2 vUv;
flat out float vPattern;
out float vFog;
out vec2 vLocal;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 toCam = uCamPos - w.xyz;
    vec3 light = vec3(1.0);
    int flags = int(iParams.w + 0.5);
    if ((flags & 2) == 0) {
        mat3 m3 = mat3(m);
        // Cofactor matrix: the inverse transpose up to scale, without an inverse per vertex.
        mat3 nm = mat3(cross(m3[1], m3[2]), cross(m3[2], m3[0]), cross(m3[0], m3[1]));
        // Normals point outwards (the mesh builders see to it); flipping them towards the camera
        // per vertex would speckle faces seen edge-on.
        vec3 n = normalize(nm * aNormal);
        vec3 amb = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        float d = dot(n, -uSunDir);
        // A soft wrap keeps the shadow side from going muddy.
        light = amb + uSunColor * (max(d, 0.0) + (d * 0.5 + 0.5) * uFill.y);
        float facing = max(dot(n, normalize(toCam)), 0.0);
        light += vec3(uFill.x * facing * (1.0 - max(n.y, 0.0)));
    }
    vec4 c1 = iColor * aColor;
    vec4 c2 = iColor2 * aColor;
    vLit1 = vec4(c1.rgb * light + iEmission.rgb, c1.a);
    vLit2 = vec4(c2.rgb * light + iEmission.rgb, c2.a);
    vUv = aUv * iParams.yz;
    vPattern = iParams.x;
    vFog = clamp((length(toCam) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vLocal = aUv;
    gl_Position = uViewProj * w;
}
)";
}

const char* Shaders::MeshFragment() {
    // Pattern 0 is plain, 1 a checker, 2 rows, 3 dots, and higher values draw grid lines. In the
    // checker, uv (2.3, 1.6) falls in cell (2, 1), whose sum 3 is odd, so p = 1 picks vLit2.
    return R"(#version 300 es
precision mediump float;
in vec4 vLit1;
in vec4 vLit2;
in highp vec2 vUv;
flat in float vPattern;
in float vFog;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    vec4 c = vLit1;
    if (vPattern > 0.5) {
        highp vec2 cell = floor(vUv);
        highp vec2 f = vUv - cell;
        float p;
        if (vPattern < 1.5) p = mod(cell.x + cell.y, 2.0);
        else if (vPattern < 2.5) p = mod(cell.y, 2.0);
        else if (vPattern < 3.5) p = 1.0 - step(0.28, length(f - 0.5));
        else {
            vec2 g = step(vec2(0.07), f) * step(f, vec2(0.93));
            p = 1.0 - g.x * g.y;
        }
        c = mix(vLit1, vLit2, p);
    }
    oColor = vec4(mix(c.rgb, uFogColor, vFog), c.a);
}
)";
}

const char* Shaders::ShadowFragment() {
    return R"(#version 300 es
precision mediump float;
in vec4 vLit1;
in vec2 vLocal;
out vec4 oColor;
void main() {
    float r = length(vLocal * 2.0 - 1.0);
    float a = (1.0 - smoothstep(0.35, 1.0, r)) * vLit1.a;
    oColor = vec4(vLit1.rgb, a);
}
)";
}

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3): one triangle that covers the screen
// without any vertex buffer. Its depth is exactly 1.0, so GL_LESS would reject it against a depth
// buffer cleared to 1.0.
const char* Shaders::SkyVertex() {
    return R"(#version 300 es
uniform mat4 uInvViewProj;
out vec3 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    // Points of the far plane are linear in screen space, so the per-pixel work is one normalize.
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vFar = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

// Both blends start from uHorizon at dir.y = 0, so no seam shows there.
const char* Shaders::SkyFragment() {
    return R"(#version 300 es
precision highp float;
in vec3 vFar;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 oColor;
void main() {
    vec3 dir = normalize(vFar - uCamPos);
    float t = dir.y;
    vec3 col = t > 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.55, t)) : mix(uHorizon, uBottom, smoothstep(0.0, 0.35, -t));
    oColor = vec4(col, 1.0);
}
)";
}

// Locations 0 to 3 have to match the attributes set up in SpriteBatch::Flush.
const char* Shaders::SpriteVertex() {
    return R"(#version 300 es
layout(location=0) in vec3 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColor;
layout(location=3) in vec4 aShape;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
}

// One shader for everything flat in 2D and the billboards: solid rounded rectangles by a distance
// field, RGBA pictures, and glyph coverage from the text atlas. aShape = (half w, half h, corner
// radius, mode); for solids the uv is the position in pixels from the rectangle's centre.
const char* Shaders::SpriteFragment() {
    // For solids, d is the signed distance to the rounded edge, negative inside. With half size
    // (50, 20) and radius 8, the point (50, 0) gives q = (8, -12) and d = 0, so half coverage; the
    // corner (50, 20) gives d of about 3.3.
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    int mode = int(vShape.w + 0.5);
    if (mode == 0) {
        vec2 q = abs(vUv) - vShape.xy + vec2(vShape.z);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        float aa = max(fwidth(d), 0.5);
        float a = 1.0 - smoothstep(-aa, aa, d);
        oColor = vec4(vColor.rgb, vColor.a * a);
    } else if (mode == 1) {
        oColor = texture(uTex, vUv) * vColor;
    } else {
        float a = texture(uTex, vUv).r;
        oColor = vec4(vColor.rgb, vColor.a * a);
    }
    if (oColor.a < 0.003) discard;
}
)";
}

}  // namespace lumo
