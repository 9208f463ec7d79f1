#pragma once

namespace lumo {

// What the last frame cost; `--bench` prints these.
struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int particles = 0;
    int glyphs = 0;
    double submitMs = 0;   // CPU time of the whole frame call, the driver's part included
    double prepareMs = 0;  // of that, the renderer's own work: walking, culling, sorting, batching
    double waitMs = 0;     // waiting for an earlier frame to leave the rasteriser before this one
    double uiMs = 0;       // of submitMs, the UI on top: layout, draw list, batches and their calls
};

}  // namespace lumo
