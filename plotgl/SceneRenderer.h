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
// A long curve that runs left to right (the sampled speed/distance curve has
// a node per sample) is not kept as vertices, neither here nor on the GPU:
// for each new view the renderer sends the vertices of just the nodes that
// view draws, read from the scene's nodes, a few per pixel column at most;
// which nodes those are it finds through the curve's min/max pyramid
// (CurvePyramid, made with the buffers whenever the geometry changes, some
// 0.15 bytes a node), so that a view costs what its pixel columns need, not
// the nodes in view.  Likewise the quads of the texts in view are
// laid out per view, from the scene's texts, and only they go to the GPU.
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
#include "plot/ValueAxes.h"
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
    std::size_t OverlayLines = 0;   // grid lines, ticks and crosshair lines of the overlay
    std::size_t OverlayTextQuads = 0;  // character quads of the axes' values and titles
};

// Where in the framebuffer a view is drawn, for a view that is one panel of
// several: its lower-left corner in framebuffer pixels (OpenGL's rows, from
// the bottom), the pixels it may touch (the scissor, same rows), whether the
// framebuffer is cleared first and whether the heads-up texts are drawn.
struct RenderArea {
    int X = 0;
    int Y = 0;
    int ScissorX = 0, ScissorY = 0, ScissorWidth = 0, ScissorHeight = 0;
    bool Clear = true;
    bool Hud = true;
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
    // Sending the whole scene once, every node of the long curves as vertices
    // and every text's quads (both kept here too, with the curves' collapsed
    // runs), and drawing a view by indices
    // into them (off by default): the way of drawing that sends nothing per
    // view, to compare pictures and memory with.  Takes effect at the next
    // frame.
    void SetWholeUpload(bool on) { wholeUpload_ = on; }

    // Forgets what was uploaded: the next frame uploads everything.  For a
    // new scene object (revision counters are per scene).
    void Invalidate() { uploadedScene_ = nullptr; }

    // Draws `scene` as `camera` sees it into the bound framebuffer of
    // `width` × `height` pixels (the camera's viewport, or a multiple of it on
    // a high-density screen), with the overlay when given: laid out in the
    // camera's pixels, its grid lines over the bands (kUnderGridMaxZ) and
    // under the rest of the scene, its other lines and its texts over the
    // scene, under the heads-up texts.  The overlay's lines are one pixel
    // wide and not smoothed; its texts start on whole pixels.
    void Render(const Scene& scene, const Camera& camera, int width, int height,
                const ChartOverlay* overlay = nullptr);
    // The same into a part of the framebuffer: `width` × `height` are the
    // view's, drawn at `area`.
    void Render(const Scene& scene, const Camera& camera, int width, int height, const ChartOverlay* overlay,
                const RenderArea& area);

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
    // Units `from` to `to` of the batch (vertices, or text records).
    void Draw(const DrawBatch& batch, const ViewMapping& view, std::uint32_t from = 0,
              std::uint32_t to = UINT32_MAX);
    void DrawHud(int width, int height);
    void UploadAtlas(std::size_t slot);
    void PrepareOverlay(const ChartOverlay& overlay, const Camera& camera, int width, int height);
    void DrawOverlayLines(std::size_t first, std::size_t count, int width, int height);
    void DrawOverlayTexts(int width, int height);
    void UseProgram(QOpenGLShaderProgram& program, float originX, float originY, float ppuX, float ppuY, int width,
                    int height);
    void SetSmoothLines(bool on);

    QtTextMetrics metrics_;
    QOpenGLFunctions_3_3_Core* gl_ = nullptr;
    std::unique_ptr<QOpenGLShaderProgram> fillProgram_, lineProgram_, pointProgram_, textProgram_;
    // curves_: the vertices of the long curves that the current view draws.
    Mesh fills_, segments_, strips_, curves_, points_, texts_, hud_, overlayLines_, overlayTexts_;
    // The plot's and the title's fonts, then the overlay's.
    static constexpr std::size_t kOverlaySlot = 2;
    std::array<unsigned, 3> atlasTextures_{};
    std::array<const GlyphAtlas*, 3> atlases_{};
    std::array<const GlyphAtlas*, 3> uploadedAtlases_{};

    SceneBuffers buffers_;
    const Scene* uploadedScene_ = nullptr;
    std::uint64_t geometryRevision_ = 0;
    std::uint64_t styleRevision_ = 0;
    bool reduce_ = true;
    bool wholeUpload_ = false;
    // curves_ holds every node of the curves (drawn without reduction); the
    // views after it need not send them again.
    bool curvesHoldAllNodes_ = false;
    // texts_ holds every text's quads (drawn without reduction), else only
    // those of the visible texts.
    bool textsHoldAllQuads_ = false;

    // Per view: the index lists of the long curves and of the visible texts.
    ViewMapping preparedView_{};
    bool viewPrepared_ = false;
    bool preparedReduce_ = true;
    std::vector<std::uint32_t> stripIndices_;
    // Where a strip's vertices come from: strips_ in order, strips_ by
    // indices (stripIndices_), or curves_ in order.
    enum class StripSource : std::uint8_t { Whole, Indexed, Curve };
    struct StripDraw {
        std::uint32_t FirstIndex = 0;  // in stripIndices_ when Indexed, else the first vertex
        std::uint32_t Count = 0;
        StripSource Source = StripSource::Whole;
        bool Dense = false;
    };
    std::vector<StripDraw> stripDraws_;
    std::vector<std::uint32_t> textIndices_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> textDraws_;  // per batch: first index, count
    std::uint32_t splitTextIndices_ = 0;  // of the batch the grid splits: indices under the grid
    std::vector<TextVertex> hudVertices_;
    // The overlay of the frame: grid lines first (overlayGridCount_ vertices).
    std::vector<LineVertex> overlayLineVertices_;
    std::size_t overlayGridCount_ = 0;
    std::vector<TextVertex> overlayTextVertices_;
    std::vector<std::uint32_t> overlayIndices_;

    FrameStats stats_;
};

}  // namespace vantrel::plot::gl
