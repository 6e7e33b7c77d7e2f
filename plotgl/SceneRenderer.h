#pragma once
// Draws a plot scene with OpenGL 3.3 (core profile) into the bound
// framebuffer: white background, no lighting, objects layered by z and in
// scene order, heads-up texts on top.
//
// The renderer keeps the scene's vertex arrays on the GPU and sends them
// again only when the scene's geometry revision changes; when only its style
// revision changes (a hover colour, a dragged text) it patches the changed
// vertices.  Every frame it asks only the view-dependent questions: which
// part of each long curve is visible and how few of its nodes draw the same
// pixels, which texts are on screen and large enough to see.
//
// Anti-aliased lines are smoothed (GL_LINE_SMOOTH with blending) except a
// long curve that has more nodes in view than the view has pixel columns:
// smoothing it only smears overlapping fringes, so it is drawn as a plain
// one-pixel line, reduced.  Both drawing modes (reduced or not) make the same
// choice, so they give the same picture.
//
// Everything that needs a context is made by Initialize(); the text metrics
// work without one, so picking can measure before the view is first shown.

#include <QOpenGLFunctions_3_3_Core>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "plot/Camera.h"
#include "plot/Scene.h"
#include "plot/SceneBuffers.h"
#include "plotgl/GlyphAtlas.h"

class QOpenGLShaderProgram;

namespace vantrel::plot::gl {

// What the last frame drew.
struct FrameStats {
    std::size_t StripVertices = 0;  // vertices of the long curves sent to draw
    std::size_t TextQuads = 0;      // character quads of flat texts
    std::size_t Batches = 0;        // draw calls of scene objects
    bool Uploaded = false;          // the vertex arrays were sent again
    bool Patched = false;           // style changes were patched in
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 context (core or compatibility).  Throws
    // std::runtime_error when the context cannot run the shaders.
    void Initialize();
    // Frees the GPU objects; the context of Initialize must be current.
    void Release();
    bool Initialized() const { return gl_ != nullptr; }

    // Drawing fewer vertices for the same picture (on by default); off draws
    // every curve node and every text, to compare.
    void SetReduction(bool on) { reduce_ = on; }

    // Forgets what was uploaded: the next frame uploads everything.  For a
    // new scene object (revision counters are per scene).
    void Invalidate() { uploadedScene_ = nullptr; }

    // Draws `scene` as `camera` sees it into the bound framebuffer of
    // `width` × `height` pixels (the camera's viewport).
    void Render(const Scene& scene, const Camera& camera, int width, int height);

    const FrameStats& LastFrame() const { return stats_; }
    // Measures texts with the very fonts the renderer draws.
    const QtTextMetrics& TextMetrics() const { return metrics_; }

private:
    struct Mesh {
        unsigned Vao = 0, Vbo = 0, Ebo = 0;
    };
    void BuildPrograms();
    void SyncScene(const Scene& scene);
    void UploadAll();
    void UploadDirty();
    void SyncAtlases(const Scene& scene);
    void PrepareView(const ViewMapping& view);
    void Draw(const DrawBatch& batch, const ViewMapping& view);
    void DrawHud(int width, int height);
    void UseProgram(QOpenGLShaderProgram& program, float originX, float originY, float ppu, int width, int height);
    void SetSmoothLines(bool on);

    QtTextMetrics metrics_;
    QOpenGLFunctions_3_3_Core* gl_ = nullptr;
    std::unique_ptr<QOpenGLShaderProgram> fillProgram_, lineProgram_, pointProgram_, textProgram_;
    Mesh fills_, segments_, strips_, points_, texts_, hud_;
    std::array<unsigned, 2> atlasTextures_{};
    std::array<const GlyphAtlas*, 2> atlases_{};
    std::array<const GlyphAtlas*, 2> uploadedAtlases_{};

    SceneBuffers buffers_;
    const Scene* uploadedScene_ = nullptr;
    std::uint64_t geometryRevision_ = 0;
    std::uint64_t styleRevision_ = 0;
    bool reduce_ = true;

    // Per view: the index lists of the long curves and of the visible texts.
    ViewMapping preparedView_{};
    bool viewPrepared_ = false;
    bool preparedReduce_ = true;
    std::vector<std::uint32_t> stripIndices_;
    struct StripDraw {
        std::uint32_t FirstIndex = 0;  // in stripIndices_, or the first vertex when Whole
        std::uint32_t Count = 0;
        bool Indexed = false;
        bool Dense = false;
    };
    std::vector<StripDraw> stripDraws_;
    std::vector<std::uint32_t> textIndices_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> textDraws_;  // per batch: first index, count
    std::vector<TextVertex> hudVertices_;

    FrameStats stats_;
};

}  // namespace vantrel::plot::gl
