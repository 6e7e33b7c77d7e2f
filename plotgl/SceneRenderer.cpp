/*
 * Draws a chart scene, its axis overlay and its heads-up texts with OpenGL 3.3. Initialize must
 * run with a context current before Render draws anything; Release undoes it and allows a new
 * Initialize. Each Render first brings the vertex buffers and font atlases in line with the scene,
 * then has PrepareView choose the curve nodes and texts for the view, and then issues the batches
 * in layering order. Several flags record what the GL buffers hold at the moment, so an unchanged
 * scene and view cost no new upload; code that overwrites a buffer has to update its flag.
 */
#include "plotgl/SceneRenderer.h"

#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLVersionFunctionsFactory>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vantrel::plot::gl {

namespace {

// Every vertex shader maps world (or window) positions the same way: the
// offset from the view's bottom-left corner in single precision, times
// pixels per unit across (x) and up (y), gives window pixels; the curve
// reduction computes the same numbers.
const char* const kTransform = R"(
uniform vec2 uOrigin;
uniform vec2 uPpu;
uniform vec2 uPixelToClip;
vec4 WindowToClip(vec2 window) { return vec4(window * uPixelToClip - 1.0, 0.0, 1.0); }
vec4 ToClip(vec2 world) { return WindowToClip((world - uOrigin) * uPpu); }
)";

const char* const kFillVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() { gl_Position = ToClip(aPos); vColor = aColor; }
)";
// Fills ignore their colour's alpha: the shader writes 1.0 and Draw turns blending off for them.
const char* const kFillFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, 1.0); }
)";

// Line stipple: bit (pixels along the line mod 16) of the 16-bit pattern,
// lowest bit first, counted as the fixed-function stipple counts.  The
// steep segments' share of the distance goes with the y scale.
const char* const kLineVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in float aDistance;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uint aPattern;
layout(location = 4) in float aDistanceY;
out float vDistance;
out vec4 vColor;
flat out uint vPattern;
void main() {
    gl_Position = ToClip(aPos);
    vDistance = (aDistance - aDistanceY) * uPpu.x + aDistanceY * uPpu.y;
    vColor = aColor;
    vPattern = aPattern;
}
)";
// The pattern 0xFFFF is a solid line and skips the test. Otherwise a distance of 20.7 pixels gives
// floor 20, and 20 & 15 = 4, so bit 4 decides whether the fragment is kept. The max guards the
// conversion to uint, which is undefined for negative floats.
const char* const kLineFragment = R"(#version 330 core
in float vDistance;
in vec4 vColor;
flat in uint vPattern;
out vec4 fragColor;
void main() {
    if (vPattern != 0xFFFFu) {
        uint bit = uint(max(floor(vDistance), 0.0)) & 15u;
        if (((vPattern >> bit) & 1u) == 0u) discard;
    }
    fragColor = vColor;
}
)";

// Points: 0 square, 1 round, 2 round and smooth.
const char* const kPointVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uint aStyle;
out vec4 vColor;
flat out uint vStyle;
flat out float vSize;
void main() {
    gl_Position = ToClip(aPos);
    gl_PointSize = max(aSize, 1.0);
    vColor = aColor;
    vStyle = aStyle;
    vSize = max(aSize, 1.0);
}
)";
const char* const kPointFragment = R"(#version 330 core
in vec4 vColor;
flat in uint vStyle;
flat in float vSize;
out vec4 fragColor;
void main() {
    float r = length(gl_PointCoord - vec2(0.5)) * vSize;
    float alpha = 1.0;
    if (vStyle == 1u && r > 0.5 * vSize) discard;
    if (vStyle == 2u) {
        alpha = clamp(0.5 * vSize - r + 0.5, 0.0, 1.0);
        if (alpha <= 0.0) discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Texts: the glyph picture's coverage times the text colour's alpha.  A
// text keeps its proportions when y is stretched: its anchor goes where the
// y scale puts it, the glyphs hang below it at the x scale.
const char* const kTextVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aAnchorY;
out vec2 vUv;
out vec4 vColor;
void main() {
    if (uPpu.x == uPpu.y) {
        gl_Position = ToClip(aPos);
    } else {
        vec2 window = vec2((aPos.x - uOrigin.x) * uPpu.x,
                           (aAnchorY - uOrigin.y) * uPpu.y - (aAnchorY - aPos.y) * uPpu.x);
        gl_Position = WindowToClip(window);
    }
    vUv = aUv;
    vColor = aColor;
}
)";
// The atlas is uploaded as a one-channel texture, so the coverage is read from red. Fragments
// whose alpha would round to 0 in eight bits are dropped.
const char* const kTextFragment = R"(#version 330 core
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float alpha = texture(uAtlas, vUv).r * vColor.a;
    if (alpha < 0.5 / 255.0) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// Vertex sources are put together here because the #version line must come first and kTransform
// must stand before the main that calls it. Fragment sources carry their own #version and are
// passed as they are. The first step that fails ends the chain, and its log goes into the
// exception.
std::unique_ptr<QOpenGLShaderProgram> MakeProgram(const char* vertex, const char* fragment) {
    auto program = std::make_unique<QOpenGLShaderProgram>();
    const QByteArray vertexSource = QByteArray("#version 330 core\n") + kTransform + vertex;
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexSource) ||
        !program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) || !program->link())
        throw std::runtime_error("The plot's shaders cannot be built: " + program->log().toStdString());
    return program;
}

// Replaces the buffer's whole storage, so the vertex count may differ from the last upload. An
// empty vector leaves a buffer of size 0.
template <typename Vertex>
void Upload(QOpenGLFunctions_3_3_Core& gl, unsigned vbo, const std::vector<Vertex>& vertices) {
    gl.glBindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                    vertices.empty() ? nullptr : vertices.data(), GL_STATIC_DRAW);
}

// Overwrites a part of the existing storage, which glBufferSubData cannot enlarge: the vertex
// count must be the same as at the last Upload. First and Last count vertices and both are
// included, so First 3 and Last 5 send three vertices.
template <typename Vertex>
void UploadRange(QOpenGLFunctions_3_3_Core& gl, unsigned vbo, const std::vector<Vertex>& vertices,
                 const SceneBuffers::Dirty& dirty) {
    if (dirty.Empty()) return;
    gl.glBindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(dirty.First * sizeof(Vertex)),
                       static_cast<GLsizeiptr>((dirty.Last - dirty.First + 1) * sizeof(Vertex)),
                       vertices.data() + dirty.First);
}

// With a buffer bound, OpenGL reads these pointer arguments as byte offsets into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

SceneRenderer::SceneRenderer() = default;

// Makes no GL delete calls for the meshes and atlas textures; Release does that and needs the
// context current.
SceneRenderer::~SceneRenderer() = default;

// Builds the programs, the vertex layouts and the empty atlas textures; the data itself follows
// with the first Render. A second call without a Release between returns at once.
void SceneRenderer::Initialize() {
    if (gl_ != nullptr) return;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr) throw std::runtime_error("No OpenGL context is current.");
    auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context);
    if (gl == nullptr || !gl->initializeOpenGLFunctions())
        throw std::runtime_error("The plot needs OpenGL 3.3.");
    gl_ = gl;
    try {
        BuildPrograms();
    } catch (...) {
        // Taking the pointer back keeps Render from drawing without programs and lets a later
        // Initialize try again instead of returning early.
        gl_ = nullptr;
        throw;
    }

    // Leaves the new vertex array and its vertex buffer bound, because the attribute calls that
    // follow record whichever array buffer is bound at that moment. The element buffer binding is
    // itself part of the vertex array, so an indexed mesh needs no rebinding at draw time.
    const auto makeMesh = [&](Mesh& mesh, bool indexed) {
        gl_->glGenVertexArrays(1, &mesh.Vao);
        gl_->glGenBuffers(1, &mesh.Vbo);
        gl_->glBindVertexArray(mesh.Vao);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, mesh.Vbo);
        if (indexed) {
            gl_->glGenBuffers(1, &mesh.Ebo);
            gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Ebo);
        }
    };
    // With normalized set, colour bytes reach the shader as 0 to 1: a byte of 255 becomes 1.0.
    const auto attribute = [&](unsigned index, int size, GLenum type, bool normalized, std::size_t stride,
                               std::size_t offset) {
        gl_->glEnableVertexAttribArray(index);
        gl_->glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                                   Offset(offset));
    };
    const auto integer = [&](unsigned index, std::size_t stride, std::size_t offset) {
        gl_->glEnableVertexAttribArray(index);
        gl_->glVertexAttribIPointer(index, 1, GL_UNSIGNED_INT, static_cast<GLsizei>(stride), Offset(offset));
    };

    makeMesh(fills_, false);
    attribute(0, 2, GL_FLOAT, false, sizeof(FillVertex), offsetof(FillVertex, X));
    attribute(1, 4, GL_UNSIGNED_BYTE, true, sizeof(FillVertex), offsetof(FillVertex, Color));
    // These four meshes share the line program and so the same layout. Of them strips_ alone gets
    // an index buffer, for the reduced curves whose vertices are stored there.
    for (Mesh* mesh : {&segments_, &strips_, &curves_, &overlayLines_}) {
        makeMesh(*mesh, mesh == &strips_);
        attribute(0, 2, GL_FLOAT, false, sizeof(LineVertex), offsetof(LineVertex, X));
        attribute(1, 1, GL_FLOAT, false, sizeof(LineVertex), offsetof(LineVertex, Distance));
        attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(LineVertex), offsetof(LineVertex, Color));
        integer(3, sizeof(LineVertex), offsetof(LineVertex, Pattern));
        attribute(4, 1, GL_FLOAT, false, sizeof(LineVertex), offsetof(LineVertex, DistanceY));
    }
    makeMesh(points_, false);
    attribute(0, 2, GL_FLOAT, false, sizeof(PointVertex), offsetof(PointVertex, X));
    attribute(1, 1, GL_FLOAT, false, sizeof(PointVertex), offsetof(PointVertex, Size));
    attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(PointVertex), offsetof(PointVertex, Color));
    integer(3, sizeof(PointVertex), offsetof(PointVertex, Style));
    for (Mesh* mesh : {&texts_, &hud_, &overlayTexts_}) {
        makeMesh(*mesh, true);
        attribute(0, 2, GL_FLOAT, false, sizeof(TextVertex), offsetof(TextVertex, X));
        attribute(1, 2, GL_FLOAT, false, sizeof(TextVertex), offsetof(TextVertex, U));
        attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(TextVertex), offsetof(TextVertex, Color));
        attribute(3, 1, GL_FLOAT, false, sizeof(TextVertex), offsetof(TextVertex, AnchorY));
    }
    // Unbinding keeps later element buffer binds from changing the last mesh's vertex array.
    gl_->glBindVertexArray(0);
    gl_->glGenTextures(static_cast<GLsizei>(atlasTextures_.size()), atlasTextures_.data());
    // The new textures and buffers are empty, so whatever was noted as uploaded is forgotten. The
    // next SyncScene then sends both scene atlases and rebuilds the scene's buffers.
    uploadedAtlases_ = {};
    uploadedScene_ = nullptr;
    viewPrepared_ = false;
}

void SceneRenderer::BuildPrograms() {
    fillProgram_ = MakeProgram(kFillVertex, kFillFragment);
    lineProgram_ = MakeProgram(kLineVertex, kLineFragment);
    pointProgram_ = MakeProgram(kPointVertex, kPointFragment);
    textProgram_ = MakeProgram(kTextVertex, kTextFragment);
}

// Has to run while the context that owns the objects is current, since it deletes them through
// gl_. Clearing the pointer last makes a second call harmless and turns Render into a no-op until
// the next Initialize.
void SceneRenderer::Release() {
    if (gl_ == nullptr) return;
    for (Mesh* mesh :
         {&fills_, &segments_, &strips_, &curves_, &points_, &texts_, &hud_, &overlayLines_, &overlayTexts_}) {
        gl_->glDeleteVertexArrays(1, &mesh->Vao);
        gl_->glDeleteBuffers(1, &mesh->Vbo);
        if (mesh->Ebo != 0) gl_->glDeleteBuffers(1, &mesh->Ebo);
        *mesh = Mesh{};
    }
    gl_->glDeleteTextures(static_cast<GLsizei>(atlasTextures_.size()), atlasTextures_.data());
    atlasTextures_ = {};
    fillProgram_.reset();
    lineProgram_.reset();
    pointProgram_.reset();
    textProgram_.reset();
    gl_ = nullptr;
    uploadedScene_ = nullptr;
    uploadedAtlases_ = {};
    viewPrepared_ = false;
    // The buffers these two flags describe are gone. Left set, they would make PrepareView skip
    // sending curve nodes and text quads into the new, empty buffers.
    curvesHoldAllNodes_ = false;
    textsHoldAllQuads_ = false;
}

// The pointers stay owned by metrics_, which keeps one atlas per font family, size and style. The
// same font therefore gives the same pointer, and SyncScene can compare pointers to notice a font
// change.
void SceneRenderer::SyncAtlases(const Scene& scene) {
    for (FontSlot slot : {FontSlot::Plot, FontSlot::Title})
        atlases_[FontIndex(slot)] = &metrics_.Atlas(scene.Font(slot));
}

// Sends one atlas to the texture of its slot; the three slots in use are the plot font, the title
// font and the overlay font.
void SceneRenderer::UploadAtlas(std::size_t slot) {
    const QImage& image = atlases_[slot]->Image();
    gl_->glBindTexture(GL_TEXTURE_2D, atlasTextures_[slot]);
    gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // QImage pads each row to a multiple of four bytes, so the row length must be given apart from
    // the width: a picture 101 pixels wide has rows of 104 bytes. At one byte per pixel,
    // bytesPerLine is also the row length in pixels that OpenGL expects. It is set back to 0
    // afterwards because it would apply to later texture uploads too.
    gl_->glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(image.bytesPerLine()));
    gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.width(), image.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                      image.constBits());
    gl_->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The mipmaps serve the minifying filter below, for texts drawn smaller than their atlas
    // glyphs when the view is zoomed out.
    gl_->glGenerateMipmap(GL_TEXTURE_2D);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploadedAtlases_[slot] = atlases_[slot];
}

// Ends in one of three ways: a full rebuild and upload, a patch of the changed ranges, or nothing
// when both revisions still match. Atlases come first because text quads take their sizes and
// texture places from them.
void SceneRenderer::SyncScene(const Scene& scene) {
    SyncAtlases(scene);
    bool fontsChanged = false;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (atlases_[slot] == uploadedAtlases_[slot]) continue;
        UploadAtlas(slot);
        fontsChanged = true;
    }
    const GlyphTable* const glyphs[2] = {&atlases_[0]->Glyphs(), &atlases_[1]->Glyphs()};
    // Identity is the scene's address together with its geometry revision; a different scene
    // object leads to a rebuild even if its revision number is equal.
    const bool sameScene = uploadedScene_ == &scene && scene.GeometryRevision() == geometryRevision_;
    // A changed atlas moves the glyphs, so quads laid out with the old one no longer fit. The
    // three storage settings of buffers_ must all follow wholeUpload_, and since they decide what
    // Rebuild keeps, a difference in one of them calls for a rebuild as well.
    if (!sameScene || fontsChanged || buffers_.StoreReducibleStrips() != wholeUpload_ ||
        buffers_.KeepTextQuads() != wholeUpload_ || buffers_.KeepStripBase() != wholeUpload_) {
        buffers_.SetStoreReducibleStrips(wholeUpload_);
        buffers_.SetKeepTextQuads(wholeUpload_);
        buffers_.SetKeepStripBase(wholeUpload_);
        buffers_.Rebuild(scene, glyphs);
        UploadAll();
    } else if (scene.StyleRevision() != styleRevision_) {
        // UpdateStyles returning false means the change could not be patched in place, so
        // everything is built again from the scene.
        if (buffers_.UpdateStyles(glyphs)) {
            UploadDirty();
        } else {
            buffers_.Rebuild(scene, glyphs);
            UploadAll();
        }
    }
    uploadedScene_ = &scene;
    geometryRevision_ = scene.GeometryRevision();
    styleRevision_ = scene.StyleRevision();
}

// Curves that are not stored as vertices, and all texts, are left to PrepareView. Both "hold all"
// flags are dropped because the buffers they describe were filled from the earlier records.
void SceneRenderer::UploadAll() {
    Upload(*gl_, fills_.Vbo, buffers_.Fills());
    Upload(*gl_, segments_.Vbo, buffers_.Segments());
    Upload(*gl_, strips_.Vbo, buffers_.Strips());
    Upload(*gl_, points_.Vbo, buffers_.Points());
    // The texts' quads go per view (PrepareView).
    viewPrepared_ = false;
    curvesHoldAllNodes_ = false;
    textsHoldAllQuads_ = false;
    stats_.Uploaded = true;
}

// Relies on UpdateStyles having kept the vertex counts, because UploadRange writes into the
// storage of the last full upload.
void SceneRenderer::UploadDirty() {
    UploadRange(*gl_, fills_.Vbo, buffers_.Fills(), buffers_.DirtyFills);
    UploadRange(*gl_, segments_.Vbo, buffers_.Segments(), buffers_.DirtySegments);
    UploadRange(*gl_, strips_.Vbo, buffers_.Strips(), buffers_.DirtyStrips);
    UploadRange(*gl_, points_.Vbo, buffers_.Points(), buffers_.DirtyPoints);
    // Patching the text buffer is right only while it holds the full set of quads in the order of
    // TextQuads. After a reduced view it holds a selection with other positions, and PrepareView
    // fills it again instead.
    if (textsHoldAllQuads_ && buffers_.KeepTextQuads())
        UploadRange(*gl_, texts_.Vbo, buffers_.TextQuads(), buffers_.DirtyText);
    // A moved text may have come into or gone out of view; a curve drawn per
    // view is drawn anew in its new colour, and so are texts not kept here.
    if (!buffers_.DirtyText.Empty() || buffers_.DirtyStripRecords) viewPrepared_ = false;
    // There are no kept quads to copy a range from, so the next PrepareView has to lay the texts
    // out again.
    if (!buffers_.DirtyText.Empty() && !buffers_.KeepTextQuads()) textsHoldAllQuads_ = false;
    if (buffers_.DirtyStripRecords) curvesHoldAllNodes_ = false;
    stats_.Patched = true;
}

// Fills stripDraws_ and textDraws_, which Draw reads, and sends the index and vertex data they
// refer to. It must run after SyncScene, which may rebuild the records or clear viewPrepared_.
void SceneRenderer::PrepareView(const ViewMapping& view) {
    if (viewPrepared_ && preparedView_ == view && preparedReduce_ == reduce_) return;
    // Long curves: the visible part; where it has more nodes than the view
    // has pixel columns, only the nodes that change the picture.  A curve
    // kept only as nodes gets the vertices of exactly those nodes, made for
    // this view; without reduction it gets all of them, once.
    const auto& records = buffers_.StripRecords();
    stripIndices_.clear();
    stripDraws_.assign(records.size(), StripDraw{});
    std::vector<std::uint32_t> reduced;
    std::vector<LineVertex> curveVertices;
    const bool allCurveNodes = !reduce_;
    // Without reduction the curve buffer has the same content for every view, so it is made once.
    // The loop below still runs over the nodes to count them, because stripDraws_ was reset and
    // needs its ranges again.
    const bool keepCurves = allCurveNodes && curvesHoldAllNodes_;
    std::uint32_t curveCount = 0;
    // Curves made for the view lie one after another in a single buffer, and FirstIndex is a
    // vertex number in it. Two curves of 500 and 300 nodes get FirstIndex 0 and 500 and leave
    // curveCount at 800. The passed function calls its argument once for each node to be drawn, in
    // order.
    const auto curveDraw = [&](StripDraw& draw, const StripRecord& record, auto&& nodeIndices) {
        draw.Source = StripSource::Curve;
        draw.FirstIndex = curveCount;
        draw.Count = 0;
        nodeIndices([&](std::uint32_t node) {
            if (!keepCurves) {
                const Vec3f& p = record.Nodes[node];
                // The distances can be 0 because a solid pattern skips the stipple test in the
                // shader.
                curveVertices.push_back(LineVertex{p.X, p.Y, 0.0f, record.Color, kSolidPattern, 0.0f});
            }
            ++draw.Count;
        });
        curveCount += draw.Count;
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const StripRecord& record = records[i];
        StripDraw& draw = stripDraws_[i];
        // The default is the whole record from the stored strip vertices. It stands for strips
        // that are not reducible and, without reduction, for stored curves.
        draw.FirstIndex = record.First;
        draw.Count = record.Count;
        if (!record.Reducible) continue;
        const IndexRange visible = VisibleNodeRange(record.Nodes, view);
        const std::size_t visibleCount = visible.Empty() ? 0 : visible.Last - visible.First + 1;
        // Dense means more visible nodes than pixel columns: 5000 nodes in a view 800 pixels wide
        // are dense, 800 are not. Draw also uses it to turn smoothing off, so it is set even when
        // nothing is reduced.
        draw.Dense = visibleCount > static_cast<std::size_t>(view.Width);
        // The pyramid is consulted only when it covers exactly the record's nodes; otherwise the
        // extremes could not be relied on and the curve goes on to the steps below.
        if (reduce_ && visibleCount > 0 && record.Pyramid.Size() == record.Nodes.size()) {
            // A curve whose nodes in view all lie more than two pixels above
            // or below the view draws nothing in it (a panel that shows the
            // other diagram's rows, clipped): nothing is sent.
            const CurvePyramid::Extremes ext = record.Pyramid.ExtremesOf(record.Nodes, visible.First, visible.Last);
            // Two pixels expressed in world y. With 2 pixels per unit, a height of 400 pixels and
            // Bottom 10, the margin is 1 and the curve is kept if it reaches into 9 to 211.
            const double margin = 2.0 / view.PixelsPerUnitY();
            const double bottom = view.Bottom - margin;
            const double top = view.Bottom + view.Height / view.PixelsPerUnitY() + margin;
            if (record.Nodes[ext.Highest].Y < bottom || record.Nodes[ext.Lowest].Y > top) {
                // Draw skips a strip with fewer than two vertices, so a count of 0 is enough to
                // leave the curve out.
                draw.Count = 0;
                draw.Dense = false;
                continue;
            }
        }
        if (!reduce_) {
            if (!record.Stored)
                curveDraw(draw, record, [&](auto&& take) {
                    for (std::uint32_t k = 0; k < record.Count; ++k) take(k);
                });
            continue;
        }
        if (draw.Dense) {
            reduced.clear();
            ReduceWithPyramid(record.Nodes, record.Pyramid, view, reduced);
            if (!record.Stored) {
                curveDraw(draw, record, [&](auto&& take) {
                    for (std::uint32_t node : reduced) take(node);
                });
                continue;
            }
            draw.Source = StripSource::Indexed;
            // For an indexed strip FirstIndex is a place in the index list, not a vertex number.
            // The indices themselves point into the shared strip buffer: node 42 of a record with
            // First 1000 becomes 1042.
            draw.FirstIndex = static_cast<std::uint32_t>(stripIndices_.size());
            draw.Count = static_cast<std::uint32_t>(reduced.size());
            for (std::uint32_t node : reduced) stripIndices_.push_back(record.First + node);
        } else if (!record.Stored) {
            // A curve that is not dense sends each of its visible nodes. With none visible the
            // loop does not run and the count stays 0.
            curveDraw(draw, record, [&](auto&& take) {
                for (std::size_t k = visible.First; k < visible.First + visibleCount; ++k)
                    take(static_cast<std::uint32_t>(k));
            });
        } else {
            draw.FirstIndex = record.First + static_cast<std::uint32_t>(visible.First);
            draw.Count = static_cast<std::uint32_t>(visibleCount);
        }
    }
    // The element buffer target belongs to the bound vertex array, so strips_ must be bound for
    // the indices to land in its own buffer.
    gl_->glBindVertexArray(strips_.Vao);
    gl_->glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(stripIndices_.size() * sizeof(std::uint32_t)),
                      stripIndices_.empty() ? nullptr : stripIndices_.data(), GL_DYNAMIC_DRAW);
    if (!keepCurves) {
        gl_->glBindBuffer(GL_ARRAY_BUFFER, curves_.Vbo);
        gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(curveVertices.size() * sizeof(LineVertex)),
                          curveVertices.empty() ? nullptr : curveVertices.data(), GL_DYNAMIC_DRAW);
        // A reduced view has just overwritten the buffer with a selection, so the flag becomes
        // false and a later unreduced view sends all nodes again.
        curvesHoldAllNodes_ = allCurveNodes;
    }
    curveVertices = {};

    // Texts: those on screen and at least a pixel high.  Their boxes hang
    // from their anchors by TextYScale in world y.
    const double right = view.Left + view.Width / view.PixelsPerUnit;
    const double top = view.Bottom + view.Height / view.PixelsPerUnitY();
    const double textYScale = 1.0 / view.Exaggeration;
    // Reduced, the view gets the quads of just those texts; otherwise (or
    // when the whole scene is sent) all of them, sent once.  Quads not kept
    // by the buffers are laid out here from the texts, as the buffers would
    // have kept them.
    const auto& batches = buffers_.Batches();
    const auto& texts = buffers_.TextRecords();
    const auto& quads = buffers_.TextQuads();
    const bool keptQuads = buffers_.KeepTextQuads();
    // Writes one text's quads starting at vertex number `first` and returns how many quads it
    // wrote.
    const auto layOut = [&](const TextRecord& text, std::vector<TextVertex>& vertices, std::size_t first) {
        const SceneObject& object = *text.Object;
        return WriteTextQuads(object, atlases_[FontIndex(object.Font())]->Glyphs(), 0.0f, vertices, first);
    };
    const SceneBuffers::Split split = buffers_.GridSplit();
    std::vector<TextVertex> textVertices;
    const bool allTexts = !reduce_ || wholeUpload_;
    if (allTexts && !textsHoldAllQuads_) {
        if (keptQuads) {
            Upload(*gl_, texts_.Vbo, quads);
        } else {
            // Each text goes to the place its FirstQuad gives, four vertices per quad: FirstQuad
            // 10 starts at vertex 40. The indices made below count on this numbering.
            for (const TextRecord& text : texts) layOut(text, textVertices, std::size_t{text.FirstQuad} * 4);
            Upload(*gl_, texts_.Vbo, textVertices);
            textVertices = {};
        }
        textsHoldAllQuads_ = true;
    }
    textIndices_.clear();
    textDraws_.assign(batches.size(), {0, 0});
    splitTextIndices_ = 0;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        if (batches[b].Kind != DrawKind::Text) continue;
        const auto first = static_cast<std::uint32_t>(textIndices_.size());
        for (std::uint32_t t = batches[b].First; t < batches[b].First + batches[b].Count; ++t) {
            // Notes how many indices the records under the grid produced, before the first record
            // over it is looked at. It counts indices and not records because texts out of view
            // add none: if two of three records are visible with 5 quads each, the value is 2 × 5
            // × 6 = 60.
            if (b == split.Batch && t == batches[b].First + split.Under)
                splitTextIndices_ = static_cast<std::uint32_t>(textIndices_.size()) - first;
            const TextRecord& text = texts[t];
            if (reduce_) {
                // The box shrinks towards its anchor as y is stretched, like the glyphs in the
                // text vertex shader. With an exaggeration of 4, an anchor at 100 and a bottom at
                // 92, the bottom used is 100 - 8 × 0.25 = 98.
                const double textTop = text.AnchorY - (text.AnchorY - static_cast<double>(text.Top)) * textYScale;
                const double textBottom =
                    text.AnchorY - (text.AnchorY - static_cast<double>(text.Bottom)) * textYScale;
                if (text.QuadCount == 0 || text.Right < view.Left || text.Left > right || textTop < view.Bottom ||
                    textBottom > top)
                    continue;
                // A line height of 12 units at 0.05 pixels per unit is 0.6 pixels, so that text is
                // left out.
                if (text.LineHeight * view.PixelsPerUnit < 1.0) continue;
            }
            // The buffer holds all texts here, so the culling above only shortens the index list
            // and the quads keep their FirstQuad numbers. In the other two branches the chosen
            // quads are packed together and numbered anew.
            if (allTexts) {
                AppendQuadIndices(textIndices_, text.FirstQuad, text.QuadCount);
            } else if (keptQuads) {
                const auto quad = static_cast<std::uint32_t>(textVertices.size() / 4);
                const auto from = quads.begin() + static_cast<std::ptrdiff_t>(text.FirstQuad) * 4;
                textVertices.insert(textVertices.end(), from, from + static_cast<std::ptrdiff_t>(text.QuadCount) * 4);
                AppendQuadIndices(textIndices_, quad, text.QuadCount);
            } else {
                // The quad number is taken before layOut runs, since layOut makes textVertices
                // longer.
                const auto quad = static_cast<std::uint32_t>(textVertices.size() / 4);
                AppendQuadIndices(textIndices_, quad, layOut(text, textVertices, textVertices.size()));
            }
        }
        textDraws_[b] = {first, static_cast<std::uint32_t>(textIndices_.size()) - first};
    }
    if (!allTexts) {
        gl_->glBindBuffer(GL_ARRAY_BUFFER, texts_.Vbo);
        gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices.size() * sizeof(TextVertex)),
                          textVertices.empty() ? nullptr : textVertices.data(), GL_DYNAMIC_DRAW);
        // The buffer now holds this view's selection only; a change to sending all texts must
        // upload the full set again.
        textsHoldAllQuads_ = false;
    }
    gl_->glBindVertexArray(texts_.Vao);
    gl_->glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(textIndices_.size() * sizeof(std::uint32_t)),
                      textIndices_.empty() ? nullptr : textIndices_.data(), GL_DYNAMIC_DRAW);
    gl_->glBindVertexArray(0);
    // Remembered for the early return at the top: the same mapping and the same reduction setting
    // need no new work until viewPrepared_ is cleared.
    preparedView_ = view;
    preparedReduce_ = reduce_;
    viewPrepared_ = true;
}

// Uniforms belong to a program, so each draw sets them for the one it uses. Origin 0 and scale 1
// make positions plain window pixels, counted from the bottom left, as the overlay and the
// heads-up texts need.
void SceneRenderer::UseProgram(QOpenGLShaderProgram& program, float originX, float originY, float ppuX, float ppuY,
                               int width, int height) {
    program.bind();
    program.setUniformValue("uOrigin", originX, originY);
    program.setUniformValue("uPpu", ppuX, ppuY);
    // The shader multiplies by this and subtracts 1: at a width of 800 the factor is 0.0025, so
    // window x 0 goes to -1, 400 to 0 and 800 to 1.
    program.setUniformValue("uPixelToClip", 2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
}

void SceneRenderer::SetSmoothLines(bool on) {
    if (on) gl_->glEnable(GL_LINE_SMOOTH);
    else gl_->glDisable(GL_LINE_SMOOTH);
}

// Draws the batch's elements from `from` up to but not including `to`, which lets Render put the
// grid in the middle of a batch. It reads what PrepareView made, so the view passed must be the
// one prepared.
void SceneRenderer::Draw(const DrawBatch& batch, const ViewMapping& view, std::uint32_t from, std::uint32_t to) {
    const auto origin = [&](QOpenGLShaderProgram& program) {
        UseProgram(program, static_cast<float>(view.Left), static_cast<float>(view.Bottom),
                   static_cast<float>(view.PixelsPerUnit), static_cast<float>(view.PixelsPerUnitY()), view.Width,
                   view.Height);
    };
    to = std::min(to, batch.Count);
    if (from >= to) return;
    const auto count = static_cast<GLsizei>(to - from);
    const auto first = static_cast<GLint>(batch.First + from);
    switch (batch.Kind) {
        case DrawKind::Fill:
            origin(*fillProgram_);
            gl_->glDisable(GL_BLEND);
            gl_->glBindVertexArray(fills_.Vao);
            gl_->glDrawArrays(GL_TRIANGLES, first, count);
            break;
        case DrawKind::Segments:
            origin(*lineProgram_);
            gl_->glEnable(GL_BLEND);
            SetSmoothLines(batch.Smooth);
            gl_->glBindVertexArray(segments_.Vao);
            gl_->glDrawArrays(GL_LINES, first, count);
            break;
        case DrawKind::Strip: {
            // For a strip batch First is the number of a strip record, not of a vertex; the range
            // to draw was worked out in PrepareView.
            const StripDraw& draw = stripDraws_[batch.First];
            if (draw.Count < 2) break;
            origin(*lineProgram_);
            gl_->glEnable(GL_BLEND);
            // Smoothing a curve denser than the pixel grid only smears it:
            // there the curve is drawn as a plain one-pixel line.
            SetSmoothLines(batch.Smooth && !draw.Dense);
            gl_->glBindVertexArray(draw.Source == StripSource::Curve ? curves_.Vao : strips_.Vao);
            // FirstIndex counts indices for an indexed strip, and therefore becomes a byte offset,
            // but counts vertices for the other sources.
            if (draw.Source == StripSource::Indexed)
                gl_->glDrawElements(GL_LINE_STRIP, static_cast<GLsizei>(draw.Count), GL_UNSIGNED_INT,
                                    Offset(draw.FirstIndex * sizeof(std::uint32_t)));
            else
                gl_->glDrawArrays(GL_LINE_STRIP, static_cast<GLint>(draw.FirstIndex), static_cast<GLsizei>(draw.Count));
            stats_.StripVertices += draw.Count;
            break;
        }
        case DrawKind::Points:
            origin(*pointProgram_);
            gl_->glEnable(GL_BLEND);
            gl_->glBindVertexArray(points_.Vao);
            gl_->glDrawArrays(GL_POINTS, first, count);
            break;
        case DrawKind::Text: {
            // The batch's number comes from its address, so the caller must pass a reference into
            // buffers_.Batches(); a copy would give a meaningless index.
            const auto index = static_cast<std::size_t>(&batch - buffers_.Batches().data());
            auto [firstIndex, indexCount] = textDraws_[index];
            // The batch the grid splits: its indices of the first records
            // come first.
            if (index == buffers_.GridSplit().Batch && (from > 0 || to < batch.Count)) {
                // Render draws a split batch in two calls. With 100 indices of which 60 lie under
                // the grid, the first call draws indices 0 to 59 and the second starts at 60 and
                // draws 40.
                if (from == 0) {
                    indexCount = splitTextIndices_;
                } else {
                    firstIndex += splitTextIndices_;
                    indexCount -= splitTextIndices_;
                }
            }
            if (indexCount == 0) break;
            origin(*textProgram_);
            textProgram_->setUniformValue("uAtlas", 0);
            gl_->glActiveTexture(GL_TEXTURE0);
            gl_->glBindTexture(GL_TEXTURE_2D, atlasTextures_[FontIndex(batch.Font)]);
            gl_->glEnable(GL_BLEND);
            gl_->glBindVertexArray(texts_.Vao);
            gl_->glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                                Offset(firstIndex * sizeof(std::uint32_t)));
            // A quad is two triangles, so six indices make one.
            stats_.TextQuads += indexCount / 6;
            break;
        }
    }
    ++stats_.Batches;
}

// Lays the texts out anew for every frame and draws them one at a time, each replacing the last
// one's data in hud_. The view's height is passed on because these texts are placed from the top
// while window y counts from the bottom.
void SceneRenderer::DrawHud(int width, int height) {
    // Heads-up texts: pixels from the view's top-left corner, over everything.
    for (const SceneObject* hud : buffers_.HudTexts()) {
        const SceneObject& object = *hud;
        if (object.Text().empty()) continue;
        const std::size_t font = FontIndex(object.Font());
        hudVertices_.clear();
        const std::uint32_t quads =
            WriteTextQuads(object, atlases_[font]->Glyphs(), static_cast<float>(height), hudVertices_, 0);
        if (quads == 0) continue;
        std::vector<std::uint32_t> indices;
        indices.reserve(std::size_t{quads} * 6);
        AppendQuadIndices(indices, 0, quads);
        UseProgram(*textProgram_, 0.0f, 0.0f, 1.0f, 1.0f, width, height);
        textProgram_->setUniformValue("uAtlas", 0);
        gl_->glActiveTexture(GL_TEXTURE0);
        gl_->glBindTexture(GL_TEXTURE_2D, atlasTextures_[font]);
        gl_->glEnable(GL_BLEND);
        gl_->glBindVertexArray(hud_.Vao);
        gl_->glBindBuffer(GL_ARRAY_BUFFER, hud_.Vbo);
        gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(hudVertices_.size() * sizeof(TextVertex)),
                          hudVertices_.data(), GL_STREAM_DRAW);
        gl_->glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                          indices.data(), GL_STREAM_DRAW);
        gl_->glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    }
}

void SceneRenderer::PrepareOverlay(const ChartOverlay& overlay, const Camera& camera, int width, int height) {
    // The overlay is laid out in the camera's pixels; the framebuffer may
    // have more (a high-density screen).
    const double sx = static_cast<double>(width) / std::max(1, camera.ViewportWidth());
    const double sy = static_cast<double>(height) / std::max(1, camera.ViewportHeight());
    overlayLineVertices_.clear();
    overlayGridCount_ = 0;
    // Turns y down into y up: with a height of 1200 and sy = 2, py 100 becomes 1000.
    const auto windowY = [&](double py) { return static_cast<double>(height) - py * sy; };
    // Level and upright lines lie on pixel centres: one crisp pixel wide.
    const auto centre = [](double v) { return std::floor(v) + 0.5; };
    // Two passes put all grid lines before the ticks whatever order the overlay has them in.
    // Render draws the two groups at different moments, and overlayGridCount_, a count of
    // vertices, is where they part.
    for (bool grid : {true, false}) {
        for (const OverlayLine& line : overlay.Lines) {
            if (line.Grid != grid) continue;
            double x0 = line.A.X * sx, y0 = windowY(line.A.Y), x1 = line.B.X * sx, y1 = windowY(line.B.Y);
            // A coordinate that is infinite or not a number drops the whole line before it can
            // reach the vertex buffer.
            if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) continue;
            // A level line at window y 499.7 moves to 499.5, the centre of its pixel row, and its
            // ends go to whole pixels. Slanted lines keep their positions.
            if (y0 == y1) {
                y0 = y1 = centre(y0);
                x0 = std::floor(x0);
                x1 = std::floor(x1);
            } else if (x0 == x1) {
                x0 = x1 = centre(x0);
                y0 = std::floor(y0);
                y1 = std::floor(y1);
            }
            const ColorBytes color = ToBytes(line.Color);
            overlayLineVertices_.push_back(LineVertex{static_cast<float>(x0), static_cast<float>(y0), 0.0f, color,
                                                      kSolidPattern, 0.0f});
            overlayLineVertices_.push_back(LineVertex{static_cast<float>(x1), static_cast<float>(y1), 0.0f, color,
                                                      kSolidPattern, 0.0f});
        }
        if (grid) overlayGridCount_ = overlayLineVertices_.size();
    }
    overlayTextVertices_.clear();
    if (!overlay.Texts.empty()) {
        atlases_[kOverlaySlot] = &metrics_.Atlas(overlay.Font);
        // The overlay font has its own slot outside SyncScene, so a change of it uploads one
        // texture and does not rebuild the scene's buffers.
        if (uploadedAtlases_[kOverlaySlot] != atlases_[kOverlaySlot]) UploadAtlas(kOverlaySlot);
        const GlyphTable& glyphs = atlases_[kOverlaySlot]->Glyphs();
        for (const OverlayText& text : overlay.Texts)
            AppendPixelTextQuads(text.Text, glyphs, text.Left * sx, text.Top * sy, sy, ToBytes(text.Color),
                                 static_cast<float>(height), overlayTextVertices_);
    }
    overlayIndices_.clear();
    // All overlay texts share one font and one buffer, so a single index list from quad 0 draws
    // them together. Without texts it stays empty and DrawOverlayTexts returns early.
    AppendQuadIndices(overlayIndices_, 0, static_cast<std::uint32_t>(overlayTextVertices_.size() / 4));
    gl_->glBindVertexArray(overlayLines_.Vao);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, overlayLines_.Vbo);
    gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayLineVertices_.size() * sizeof(LineVertex)),
                      overlayLineVertices_.empty() ? nullptr : overlayLineVertices_.data(), GL_STREAM_DRAW);
    gl_->glBindVertexArray(overlayTexts_.Vao);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, overlayTexts_.Vbo);
    gl_->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayTextVertices_.size() * sizeof(TextVertex)),
                      overlayTextVertices_.empty() ? nullptr : overlayTextVertices_.data(), GL_STREAM_DRAW);
    gl_->glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayIndices_.size() * sizeof(std::uint32_t)),
                      overlayIndices_.empty() ? nullptr : overlayIndices_.data(), GL_STREAM_DRAW);
    gl_->glBindVertexArray(0);
}

// `first` and `count` are vertices, two per line. Smoothing is turned off so that the lines placed
// on pixel centres stay one pixel wide.
void SceneRenderer::DrawOverlayLines(std::size_t first, std::size_t count, int width, int height) {
    if (count == 0) return;
    UseProgram(*lineProgram_, 0.0f, 0.0f, 1.0f, 1.0f, width, height);
    gl_->glEnable(GL_BLEND);
    SetSmoothLines(false);
    gl_->glBindVertexArray(overlayLines_.Vao);
    gl_->glDrawArrays(GL_LINES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    stats_.OverlayLines += count / 2;
}

void SceneRenderer::DrawOverlayTexts(int width, int height) {
    if (overlayIndices_.empty()) return;
    UseProgram(*textProgram_, 0.0f, 0.0f, 1.0f, 1.0f, width, height);
    textProgram_->setUniformValue("uAtlas", 0);
    gl_->glActiveTexture(GL_TEXTURE0);
    gl_->glBindTexture(GL_TEXTURE_2D, atlasTextures_[kOverlaySlot]);
    gl_->glEnable(GL_BLEND);
    gl_->glBindVertexArray(overlayTexts_.Vao);
    gl_->glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(overlayIndices_.size()), GL_UNSIGNED_INT, nullptr);
    stats_.OverlayTextQuads += overlayIndices_.size() / 6;
}

// Draws one view over the whole target: the scissor rectangle gets the full width and height.
void SceneRenderer::Render(const Scene& scene, const Camera& camera, int width, int height,
                           const ChartOverlay* overlay) {
    RenderArea whole;
    whole.ScissorWidth = width;
    whole.ScissorHeight = height;
    Render(scene, camera, width, height, overlay, whole);
}

// Width and height give the viewport and the scale of the view, while the scissor rectangle of
// `area` limits what is drawn of it. The statistics are reset first, so they read as empty when
// nothing can be drawn.
void SceneRenderer::Render(const Scene& scene, const Camera& camera, int width, int height,
                           const ChartOverlay* overlay, const RenderArea& area) {
    stats_ = FrameStats{};
    if (gl_ == nullptr || width < 1 || height < 1) return;
    SyncScene(scene);

    // glClear obeys the scissor but not the viewport. With the scissor off it whitens the entire
    // framebuffer, so an area drawn next to earlier ones must come with Clear off.
    gl_->glDisable(GL_SCISSOR_TEST);
    gl_->glViewport(area.X, area.Y, width, height);
    if (area.Clear) {
        gl_->glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Layering comes from the drawing order (see SceneBuffers): no depth test.
    gl_->glDisable(GL_DEPTH_TEST);
    gl_->glDisable(GL_CULL_FACE);
    gl_->glEnable(GL_SCISSOR_TEST);
    // glScissor rejects negative sizes with an error and would leave the old rectangle in force; 0
    // draws nothing instead.
    gl_->glScissor(area.ScissorX, area.ScissorY, std::max(0, area.ScissorWidth), std::max(0, area.ScissorHeight));
    // Without this OpenGL ignores the gl_PointSize that the point shader writes.
    gl_->glEnable(GL_PROGRAM_POINT_SIZE);
    // Colours blend by their alpha; the picture itself stays opaque.
    gl_->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    gl_->glLineWidth(1.0f);

    const WorldRect rect = camera.VisibleRect();
    ViewMapping view;
    view.Left = rect.Left;
    view.Bottom = rect.Bottom;
    // The scale comes from the framebuffer's width and not from the camera's pixels: 1600 pixels
    // over 400 visible units give 4 pixels per unit. A visible width of 0 falls back to the
    // camera's own scale.
    view.PixelsPerUnit = rect.Width() > 0.0 ? width / rect.Width() : camera.PixelsPerUnit();
    view.Width = width;
    view.Height = height;
    view.Exaggeration = camera.Exaggeration();
    PrepareView(view);
    if (overlay != nullptr) {
        PrepareOverlay(*overlay, camera, width, height);
    } else {
        // Emptying these makes the overlay draws below do nothing; otherwise the lines and texts
        // of an earlier frame would appear again.
        overlayLineVertices_.clear();
        overlayIndices_.clear();
        overlayGridCount_ = 0;
    }
    // The bands, the grid, the rest of the scene, then the ticks, the values
    // and the heads-up texts over everything.
    const auto& batches = buffers_.Batches();
    const SceneBuffers::Split split = buffers_.GridSplit();
    // With five batches and a split at batch 2 after 3 records, the order is batches 0 and 1,
    // three records of batch 2, the grid, the rest of batch 2, then 3 and 4. If the split lies
    // past the last batch, the whole scene comes before the grid.
    for (std::size_t b = 0; b < batches.size() && b < split.Batch; ++b) Draw(batches[b], view);
    if (split.Batch < batches.size() && split.Under > 0) Draw(batches[split.Batch], view, 0, split.Under);
    DrawOverlayLines(0, overlayGridCount_, width, height);
    if (split.Batch < batches.size()) Draw(batches[split.Batch], view, split.Under);
    for (std::size_t b = split.Batch + 1; b < batches.size(); ++b) Draw(batches[b], view);
    DrawOverlayLines(overlayGridCount_, overlayLineVertices_.size() - overlayGridCount_, width, height);
    DrawOverlayTexts(width, height);
    if (area.Hud) DrawHud(width, height);

    // Leaves scissor, blending, smoothing, vertex array and program switched off, so that code
    // sharing the context does not inherit them.
    gl_->glDisable(GL_SCISSOR_TEST);
    gl_->glBindVertexArray(0);
    gl_->glDisable(GL_BLEND);
    SetSmoothLines(false);
    gl_->glUseProgram(0);
}

}  // namespace vantrel::plot::gl
