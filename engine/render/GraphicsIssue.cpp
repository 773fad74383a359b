// The renderer's issuing: a built frame's passes handed to GL (programs, the stream buffer,
// runs of quads and meshes, cut shapes under scissors).
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsParts.h"

namespace engine::render::gfx {

namespace {

// The mesh buffer holds one pass's triangles at a time, its opaque ones first and its others
// after them: put there once a frame, for that pass's draws in every rectangle of a region and in
// the base layer.
const Pass* g_meshHeld = nullptr;

// A pass's opaque triangles in blocks of kBlockTriangles, each with the pixels its triangles can
// touch (an orthographic camera's only, else none), worked out once a frame, when the pass is
// first drawn within a rectangle: only the blocks that touch it are drawn there.
constexpr size_t kBlockTriangles = 32;
const Pass* g_blocksOf = nullptr;
std::vector<PixelRect> g_blocks;

const std::vector<PixelRect>& OpaqueBlocks(const Pass& p) {
    if (g_blocksOf == &p) return g_blocks;
    g_blocksOf = &p;
    g_blocks.clear();
    AffineMap am;
    if (!am.Of(p.header)) return g_blocks;
    const size_t triangles = p.opaque.size() / 3;
    g_blocks.reserve((triangles + kBlockTriangles - 1) / kBlockTriangles);
    for (size_t t = 0; t < triangles; t += kBlockTriangles) {
        PixelRect block{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (size_t k = t; k < std::min(triangles, t + kBlockTriangles); ++k) {
            const PixelRect r = am.Triangle(&p.opaque[k * 3]);
            block = {std::min(block.x0, r.x0), std::min(block.y0, r.y0), std::max(block.x1, r.x1), std::max(block.y1, r.y1)};
        }
        g_blocks.push_back(block);
    }
    return g_blocks;
}

// The pass's opaque triangles; within `within` only those of the blocks that can touch it.
void DrawOpaque(const Pass& p, const PixelRect* within) {
    State& s = S();
    const size_t n = p.opaque.size();
    const std::vector<PixelRect>* blocks = within && n >= 2 * 3 * kBlockTriangles ? &OpaqueBlocks(p) : nullptr;
    if (!blocks || blocks->empty()) {
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(n));
        s.building.drawCalls++;
        s.building.triangles += static_cast<int>(n / 3);
        return;
    }
    auto touches = [&](size_t b) { return !(*blocks)[b].Intersect(*within).empty(); };
    for (size_t b = 0; b < blocks->size();) {
        if (!touches(b)) {
            ++b;
            continue;
        }
        size_t e = b + 1;
        while (e < blocks->size() && touches(e)) ++e;
        const size_t first = b * kBlockTriangles * 3, end = std::min(n, e * kBlockTriangles * 3);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        s.building.drawCalls++;
        s.building.triangles += static_cast<int>((end - first) / 3);
        b = e;
    }
}

}  // namespace

void ForgetMeshData() { g_meshHeld = g_blocksOf = nullptr; }

// Puts the pass's triangles in the mesh buffer (bound) unless it holds them; returns the vertex
// where its other triangles follow its opaque ones.
GLint HoldMeshData(const Pass& p) {
    State& s = S();
    glBindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
    if (g_meshHeld != &p) {
        g_meshHeld = &p;
        const size_t a = p.opaque.size() * sizeof(MeshVertex), b = p.tris.size() * sizeof(MeshVertex);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(a + b), b ? nullptr : p.opaque.data(), GL_STREAM_DRAW);
        if (a && b) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(a), p.opaque.data());
        if (b) glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(a), static_cast<GLsizeiptr>(b), p.tris.data());
    }
    return static_cast<GLint>(p.opaque.size());
}

// `offset`: where the run's first instance lies in the stream buffer, in bytes.
void DrawQuadRun(size_t offset, size_t count, Texture* tex) {
    State& s = S();
    GLuint name = tex ? tex->glName() : 0;
    glBindTexture(GL_TEXTURE_2D, name ? name : s.whiteTex);
    SetQuadAttributes(offset);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    s.building.drawCalls++;
    s.building.quads += static_cast<int>(count);
}

void UseMesh(const Pass::Header& h) {
    State& s = S();
    MeshProgram();
    glUseProgram(s.mesh.id);
    glUniformMatrix4fv(s.mesh.viewProj, 1, GL_FALSE, h.vp);
    glUniform1i(s.mesh.hasLight, h.light[0] > 0 ? 1 : 0);
    if (h.light[0] > 0) {
        glUniform3f(s.mesh.lightDir, h.light[1], h.light[2], h.light[3]);
        glUniform3f(s.mesh.lightColor, h.light[4], h.light[5], h.light[6]);
        glUniform3f(s.mesh.ambient, h.light[7], h.light[8], h.light[9]);
    }
    glBindVertexArray(s.meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.meshVbo);
}

void UseQuad(const Pass::Header& h, int program) {
    State& s = S();
    const Program& pr = QuadProgram(program);
    glUseProgram(pr.id);
    glUniformMatrix4fv(pr.viewProj, 1, GL_FALSE, h.vp);
    glUniform1i(pr.tex, 0);
    glUniform1f(pr.pixelScale, s.fbW > 0 ? static_cast<float>(s.fbW) / Screen::width() : 1.0f);
    glUniform1f(pr.pixelWorld, h.pixelWorld);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(program == 1 || program == kSolidProgram ? s.imageVao : program == 0 ? s.clipVao : s.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
}

// Indices of `quads` quads, two triangles each in the strip's order: (0 1 2) and (2 1 3).
void EnsureImageIndices(size_t quads) {
    State& s = S();
    if (quads <= s.imageIndexQuads) return;
    size_t n = std::max(quads, s.imageIndexQuads * 2);
    std::vector<uint32_t> idx(n * 6);
    for (size_t k = 0; k < n; ++k) {
        const uint32_t b = static_cast<uint32_t>(k * 4);
        const uint32_t tri[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
        std::memcpy(&idx[k * 6], tri, sizeof tri);
    }
    glBindVertexArray(s.imageVao);  // the clipped pictures' arrays share this index buffer
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    s.imageIndexQuads = n;
}

// The stream buffer: data for draws is written after what was written before, so it never
// overlaps what a draw given earlier may still read, and needs no wait (an unsynchronised
// write). Reserve makes room for `bytes` (strides' padding included) for the draws that follow:
// when the rest of the buffer does not hold them, it is orphaned (the driver keeps the old
// storage for the draws that read it) and filled again from its start. The buffer keeps its size
// from frame to frame.
void StreamNewFrame() {
    State& s = S();
    if (s.streamHead == 0) return;
    // The driver has finished every draw given so far (the last frame's were finished for its
    // showing): the stream is written again from its start, over storage no draw reads any more.
    // Orphaned instead, the software rasteriser would allocate and clear new storage each time
    // the buffer fills (every 20 frames of a light game), on pages a heap trim had handed back.
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!done) return;
    const GLenum state = glClientWaitSync(done, 0, 0);
    glDeleteSync(done);
    if (state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED) s.streamHead = 0;
}

void StreamReserve(size_t bytes) {
    State& s = S();
    glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
    if (s.streamHead + bytes <= s.streamCapacity) return;
    // 512 KiB at least: under the heap's mapping bound (platform/HeapTrim.h), so that the software
    // rasteriser's storage for each orphaned buffer comes from the heap again instead of being
    // mapped and faulted in anew (at 1 MiB, about half the shop's page faults).
    if (bytes * 3 > s.streamCapacity) s.streamCapacity = std::max<size_t>(size_t(512) << 10, bytes * 4);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.streamCapacity), nullptr, GL_STREAM_DRAW);
    s.streamHead = 0;
}

// Copies `bytes` into the reserved room at a multiple of `stride` (so vertices count from the
// buffer's start) and returns that offset.
size_t Stream(const void* data, size_t bytes, size_t stride) {
    State& s = S();
    const size_t at = (s.streamHead + stride - 1) / stride * stride;
    void* dst = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                                 GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (dst) {
        std::memcpy(dst, data, bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), data);
    }
    s.streamHead = at + bytes;
    return at;
}

// Issues the pass's runs; only quads in [fromQuad, toQuad) (the rest are in the base layer, or
// above it).
// With `region` (screen-space passes only), quads that cannot touch it are not issued at all.
// Draws the shape instances [a, b) of the pass; a cut shape (see Pass::Cut) only around its
// rectangle (the same instance under four scissor rectangles, within `region` when given; the
// scissor is left as the caller set it), or not at all, when the quad that covers the rectangle is
// drawn by the same call ([from, to)).
void DrawShapes(const Pass& p, size_t instances, size_t a, size_t b, Texture* tex, const PixelRect* region, size_t from, size_t to) {
    State& s = S();
    auto at = std::lower_bound(p.cuts.begin(), p.cuts.end(), a, [](const Pass::Cut& c, size_t i) { return c.quad < i; });
    for (; at != p.cuts.end() && at->quad < b; ++at) {
        const Pass::Cut& c = *at;
        if (c.by < from || c.by >= to) continue;
        if (c.quad > a) DrawQuadRun(instances + a * sizeof(QuadInstance), c.quad - a, tex);
        a = c.quad + 1;
        if (c.whole) continue;
        const PixelRect within = region ? *region : PixelRect{0, 0, s.fbW, s.fbH};
        const PixelRect bands[4] = {{0, 0, s.fbW, c.y0}, {0, c.y1, s.fbW, s.fbH}, {0, c.y0, c.x0, c.y1}, {c.x1, c.y0, s.fbW, c.y1}};
        glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& band : bands) {
            const PixelRect r = band.Intersect(within);
            if (r.empty()) continue;
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            DrawQuadRun(instances + c.quad * sizeof(QuadInstance), 1, tex);
        }
        if (region) glScissor(region->x0, region->y0, region->x1 - region->x0, region->y1 - region->y0);
        else glDisable(GL_SCISSOR_TEST);
    }
    if (a < b) DrawQuadRun(instances + a * sizeof(QuadInstance), b - a, tex);
}

// Camera passes are always issued whole.
void IssueRuns(const Pass& p, size_t fromQuad, size_t toQuad, const PixelRect* region, size_t fromRun,
               size_t toRun) {
    State& s = S();
    toRun = std::min(toRun, p.runs.size());
    // The quads of runs [fromRun, toRun) only (runs of pictures already made into corners have none).
    auto firstQuadFrom = [&](size_t run) {
        for (; run < p.runs.size(); ++run)
            if (!p.runs[run].mesh && !Prebuilt(p, p.runs[run].program)) return p.runs[run].first;
        return p.quads.size();
    };
    if (fromRun > 0) fromQuad = std::max(fromQuad, firstQuadFrom(fromRun));
    if (toRun < p.runs.size()) toQuad = std::min(toQuad, firstQuadFrom(toRun));
    // On the screen-space list, a quad is left out where it touches nothing of the region drawn,
    // or all it touches of it lies under a cover above it (one of those drawn here).
    const PixelRect frame{0, 0, s.fbW, s.fbH};
    const bool cull = (region || !p.covers.empty()) && p.header.clear == -1 && p.header.pixelWorld > 0;
    const PixelRect within = region ? *region : frame;
    const PassPixels pixels(p, false, cull ? 1.0f / p.header.pixelWorld : 0.0f, frame);
    const CoversWithin covers(p, cull ? within : PixelRect{}, fromQuad, toQuad);
    auto touches = [&](size_t i) {
        if (!cull) return true;
        const PixelRect r = pixels[i].Intersect(within);
        return !r.empty() && !covers.Hold(r, i + 1);
    };
    const GLint trisAt = p.tris.empty() ? 0 : HoldMeshData(p);
    // Pictures' corners not made yet, run by run, for the range drawn; instances only when a
    // shape is drawn.
    std::vector<ImageVertex>& verts = s.imageVerts;
    std::vector<ClipVertex>& clipVerts = s.clipVerts;
    verts.clear();
    clipVerts.clear();
    size_t longest = 0;
    bool shapes = false;
    for (size_t ri = fromRun; ri < toRun; ++ri) {
        const Run& r = p.runs[ri];
        if (r.mesh) continue;
        const bool prebuilt = Prebuilt(p, r.program);
        size_t first = prebuilt ? r.first : std::max(r.first, fromQuad), end = prebuilt ? r.first + r.count : std::min(r.first + r.count, toQuad);
        if (end <= first) continue;
        if (!IsImageProgram(r.program)) {
            shapes = true;
            continue;
        }
        longest = std::max(longest, end - first);
        if (prebuilt) continue;
        for (size_t i = first; i < end; ++i) {
            if (r.program != 0) AppendImageCorners(verts, p.quads[i]);
            else AppendImageCorners(clipVerts, p.quads[i]);
        }
    }
    StreamReserve((shapes ? StreamBytes(p.quads) : 0) + StreamBytes(p.images) + StreamBytes(verts) + StreamBytes(clipVerts));
    const size_t instances = shapes ? StreamVector(p.quads) : 0;
    const GLint prebuiltBase = p.images.empty() ? 0 : static_cast<GLint>(StreamVector(p.images) / sizeof(ImageVertex));
    GLint imageVertex = verts.empty() ? 0 : static_cast<GLint>(StreamVector(verts) / sizeof(ImageVertex));
    GLint clipVertex = clipVerts.empty() ? 0 : static_cast<GLint>(StreamVector(clipVerts) / sizeof(ClipVertex));
    if (longest) EnsureImageIndices(longest);
    int current = -1;  // a QuadProgram, or -2 for the mesh program
    for (size_t ri = fromRun; ri < toRun; ++ri) {
        const Run& r = p.runs[ri];
        if (r.mesh) {
            if (current != -2) UseMesh(p.header);
            current = -2;
            glDrawArrays(GL_TRIANGLES, trisAt + static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
            s.building.drawCalls++;
            s.building.triangles += static_cast<int>(r.count / 3);
            continue;
        }
        const bool prebuilt = Prebuilt(p, r.program);
        size_t first = prebuilt ? r.first : std::max(r.first, fromQuad), end = prebuilt ? r.first + r.count : std::min(r.first + r.count, toQuad);
        if (end <= first) continue;
        const bool image = IsImageProgram(r.program);
        // The vertex of the run's first picture drawn.
        GLint runVertex = 0;
        if (prebuilt) {
            runVertex = prebuiltBase + static_cast<GLint>(first * 4);
        } else if (r.program == 1 || r.program == kSolidProgram) {
            runVertex = imageVertex;
            imageVertex += static_cast<GLint>((end - first) * 4);
        } else if (r.program == 0) {
            runVertex = clipVertex;
            clipVertex += static_cast<GLint>((end - first) * 4);
        }
        for (size_t a = first; a < end;) {  // each stretch of quads that touch the region
            if (!touches(a)) {
                ++a;
                continue;
            }
            size_t b = a + 1;
            while (b < end && touches(b)) ++b;
            if (current != r.program) UseQuad(p.header, r.program);
            current = r.program;
            if (image) {
                GLuint name = r.tex ? r.tex->glName() : 0;
                glBindTexture(GL_TEXTURE_2D, name ? name : s.whiteTex);
                glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>((b - a) * 6), GL_UNSIGNED_INT, nullptr,
                                         runVertex + static_cast<GLint>((a - first) * 4));
                s.building.drawCalls++;
                s.building.quads += static_cast<int>(b - a);
            } else {
                DrawShapes(p, instances, a, b, r.tex, region, fromQuad, toQuad);
            }
            NoteDrawn(p, a, b, region);
            a = b;
        }
    }
}

// Draws one pass; with `region`, only inside it (the scissor stays on that region afterwards).
// A camera's pass can be drawn in part: its runs [fromRun, toRun), cleared only from the first;
// with `drawIn` (and no `region`), cleared whole but drawn only inside that (the scissor stays
// on it): a software rasteriser clears a whole buffer at a fraction of the cost of a part.
void IssuePass(const Pass& p, const PixelRect* region, size_t fromRun, size_t toRun, const PixelRect* drawIn) {
    State& s = S();
    const Pass::Header& h = p.header;
    if (h.clear < 0) {  // the screen-space list, over everything
        glViewport(0, 0, s.fbW, s.fbH);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        IssueRuns(p, 0, SIZE_MAX, region);
        return;
    }
    PixelRect area{h.x, h.y, h.x + h.w, h.y + h.h};
    if (region) {
        area = area.Intersect(*region);
        if (area.empty()) return;
    }
    glViewport(h.x, h.y, h.w, h.h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    if (fromRun > 0) {
        glClear(DepthBit());  // the colour below is the base layer's
    } else if (h.clear == static_cast<int>(ClearFlags::SolidColor)) {
        glClearColor(h.bg[0], h.bg[1], h.bg[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | DepthBit());
    } else if (h.clear == static_cast<int>(ClearFlags::Depth)) {
        glClear(DepthBit());
    }
    if (region)
        glScissor(region->x0, region->y0, region->x1 - region->x0, region->y1 - region->y0);
    else if (drawIn)
        glScissor(drawIn->x0, drawIn->y0, drawIn->x1 - drawIn->x0, drawIn->y1 - drawIn->y0);
    else
        glDisable(GL_SCISSOR_TEST);
    if (s.depthUsed) glEnable(GL_DEPTH_TEST);  // an unused depth buffer holds nothing to test against
    glDepthFunc(GL_LEQUAL);
    if (!p.opaque.empty()) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        HoldMeshData(p);
        UseMesh(h);
        const PixelRect* within = region ? &area : drawIn;
        DrawOpaque(p, within);
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    IssueRuns(p, 0, SIZE_MAX, region ? region : drawIn, fromRun, toRun);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine::render::gfx
