#include "platform/render/shaders.h"

namespace lumo {

const char* Shaders::MeshVertex() {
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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
flat out vec4 vParams;
out vec3 vEmission;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    mat3 m3 = mat3(m);
    // Cofactor matrix: the inverse transpose up to scale, without an inverse per vertex.
    mat3 nm = mat3(cross(m3[1], m3[2]), cross(m3[2], m3[0]), cross(m3[0], m3[1]));
    vNormal = nm * aNormal;
    vUv = aUv;
    vColor = iColor * aColor;
    vColor2 = iColor2 * aColor;
    vParams = iParams;
    vEmission = iEmission.rgb;
    gl_Position = uViewProj * w;
}
)";
}

const char* Shaders::MeshFragment() {
    return R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
flat in vec4 vParams;
in vec3 vEmission;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 oColor;
float Pattern(vec2 uv, float kind) {
    if (kind < 0.5) return 0.0;
    vec2 c = floor(uv);
    vec2 f = fract(uv);
    if (kind < 1.5) return mod(c.x + c.y, 2.0);
    if (kind < 2.5) return mod(c.y, 2.0);
    if (kind < 3.5) return 1.0 - step(0.28, length(f - 0.5));
    vec2 g = step(vec2(0.07), f) * step(f, vec2(0.93));
    return 1.0 - g.x * g.y;
}
void main() {
    float p = Pattern(vUv * vParams.yz, vParams.x);
    vec4 base = mix(vColor, vColor2, p);
    int flags = int(vParams.w + 0.5);
    vec3 col = base.rgb;
    vec3 toCam = uCamPos - vWorld;
    if ((flags & 2) == 0) {
        vec3 n = (flags & 1) != 0 ? cross(dFdx(vWorld), dFdy(vWorld)) : vNormal;
        n = normalize(n);
        if (dot(n, toCam) < 0.0) n = -n;
        vec3 amb = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        float d = max(dot(n, -uSunDir), 0.0);
        // A soft wrap keeps the shadow side from going muddy.
        float wrap = max(dot(n, -uSunDir) * 0.5 + 0.5, 0.0) * 0.25;
        col = base.rgb * (amb + uSunColor * (d + wrap));
    }
    col += vEmission;
    float dist = length(toCam);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    col = mix(col, uFogColor, fog);
    oColor = vec4(col, base.a);
}
)";
}

const char* Shaders::ShadowFragment() {
    return R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = (1.0 - smoothstep(0.35, 1.0, r)) * vColor.a;
    oColor = vec4(vColor.rgb, a);
}
)";
}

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
