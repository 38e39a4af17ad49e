/*
 * Draws frames through OpenGL ES 3.0: a depth map from the sun, the sky, instanced mesh batches
 * and textured quads. `beginFrame` comes first, since it records the target framebuffer and size
 * that the shadow pass restores. Batches name runs of matrices in one shared buffer, so
 * `uploadInstances` must precede the shadow and mesh passes, and the shadow map must be drawn
 * before the meshes that sample it. GPU copies are made on first use, cached by object address and
 * refreshed when a version differs. Each pass sets the depth, blend and cull state it relies on.
 */
#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PackedMesh.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Shaders.h"

// Index of this file:
// [SECTION] Programs
// [SECTION] GPU copies of meshes and textures
// [SECTION] Set-up
// [SECTION] Passes

namespace tl::gl {

// [SECTION] Programs

class Program {
  public:
    // Needs the context to be current still, like the other destructors here that delete GL
    // objects.
    ~Program() {
        if (m_id) glDeleteProgram(m_id);
    }
    // Compiles both stages and links them; on failure `error` names the program and carries the
    // driver's log. It runs once per object, because `m_id` and the cached locations belong to a
    // single link. A program that fails to link stays in `m_id` for the destructor to delete.
    bool build(const char* name, const std::string& vertex, const std::string& fragment,
               std::string& error) {
        const GLuint vs = compile(GL_VERTEX_SHADER, vertex, name, error);
        if (!vs) return false;
        const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, name, error);
        if (!fs) {
            glDeleteShader(vs);
            return false;
        }
        m_id = glCreateProgram();
        glAttachShader(m_id, vs);
        glAttachShader(m_id, fs);
        glLinkProgram(m_id);
        // Deleting an attached shader only marks it; GL frees it once the program goes.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
        if (!ok) {
            error = std::string("the ") + name + " program does not link: " + infoLog(m_id, true);
            return false;
        }
        return true;
    }
    void use() const { glUseProgram(m_id); }
    // Asks GL once per name and remembers the answer. A uniform the linker dropped gives -1, which
    // is cached as well and which glUniform calls ignore. The setters below write to the program
    // in use, so `use()` must come first.
    GLint at(const char* uniform) {
        auto it = m_locations.find(uniform);
        if (it == m_locations.end())
            it = m_locations.emplace(uniform, glGetUniformLocation(m_id, uniform)).first;
        return it->second;
    }
    void set(const char* u, float v) { glUniform1f(at(u), v); }
    void set(const char* u, int v) { glUniform1i(at(u), v); }
    void set(const char* u, const glm::vec2& v) { glUniform2fv(at(u), 1, glm::value_ptr(v)); }
    void set(const char* u, const glm::vec3& v) { glUniform3fv(at(u), 1, glm::value_ptr(v)); }
    void set(const char* u, const glm::vec4& v) { glUniform4fv(at(u), 1, glm::value_ptr(v)); }
    void set(const char* u, const glm::mat4& m) {
        glUniformMatrix4fv(at(u), 1, GL_FALSE, glm::value_ptr(m));
    }
    // The array overloads read `n` whole vectors, so the caller's array must hold at least that
    // many.
    void set(const char* u, const glm::vec3* v, int n) {
        glUniform3fv(at(u), n, glm::value_ptr(v[0]));
    }
    void set(const char* u, const glm::vec4* v, int n) {
        glUniform4fv(at(u), n, glm::value_ptr(v[0]));
    }

  private:
    static std::string infoLog(GLuint id, bool program) {
        GLint length = 0;
        program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length)
                : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
        // At least one byte is reserved, so an empty log still has a terminator; returning
        // `c_str()` trims the text at the first zero.
        std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
        program ? glGetProgramInfoLog(id, length, nullptr, text.data())
                : glGetShaderInfoLog(id, length, nullptr, text.data());
        return text.c_str();
    }
    // Returns 0 with `error` filled when the source does not compile; the failed shader is deleted
    // here, so the caller has nothing to release.
    static GLuint compile(GLenum type, const std::string& source, const char* name,
                          std::string& error) {
        const GLuint id = glCreateShader(type);
        const char* text = source.c_str();
        glShaderSource(id, 1, &text, nullptr);
        glCompileShader(id);
        GLint ok = 0;
        glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            error = std::string("the ") + name +
                    (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                    " shader does not compile: " + infoLog(id, false);
            glDeleteShader(id);
            return 0;
        }
        return id;
    }

    GLuint m_id = 0;
    std::unordered_map<std::string, GLint> m_locations;
};

// [SECTION] GPU copies of meshes and textures

namespace {

constexpr GLuint kInstanceAttribute = 4; // 4..7: the model matrix's columns

/// One level of a texture's mipmap chain, RGBA8.
struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The next level down: half the size (at least 1), each texel the mean of the 2 × 2 texels
/// above it (of the ones there are, at an odd edge), rounded to nearest.
MipLevel halved(const MipLevel& above) {
    MipLevel out;
    out.width = std::max(above.width / 2, 1);
    out.height = std::max(above.height / 2, 1);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // Where a side is already 1 the second sample repeats the first, so the sum still has four
    // terms: a 4 × 1 level averages each horizontal pair, counted twice.
    const int dx = above.width > 1 ? 1 : 0, dy = above.height > 1 ? 1 : 0;
    const auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(
            above.rgba[(static_cast<std::size_t>(y) * above.width + x) * 4 + c]);
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const int sx = x * 2, sy = y * 2;
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = at(sx, sy, c) + at(sx + dx, sy, c) + at(sx, sy + dy, c) +
                                     at(sx + dx, sy + dy, c);
                // Adding 2 rounds the quarter: 10, 11, 11, 11 sum to 43, and 45 / 4 gives 11. The
                // sum is at most 1020, so it needs the wider type.
                out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    return out;
}

/// How many frames pass between looks for GPU copies nobody uses.
constexpr std::int64_t kGarbageInterval = 120;

} // namespace

// The GL objects behind one mesh. Holding the mesh also keeps its address from being reused, which
// matters because the cache is keyed by that address.
struct GpuMesh {
    std::shared_ptr<Mesh> mesh; // kept alive while the copy exists; freed by collectGarbage
    std::uint64_t version = 0;
    GLuint array = 0, vertices = 0, indices = 0;
    GLsizei count = 0; // indices, or vertices when the mesh has none
    bool indexed = false;
    bool shortIndices = false;
    bool valid = false;

    ~GpuMesh() {
        if (array) glDeleteVertexArrays(1, &array);
        if (vertices) glDeleteBuffers(1, &vertices);
        if (indices) glDeleteBuffers(1, &indices);
    }
};

// The GL copy of one texture. Texture versions start at 1, so the 0 here forces an upload on first
// use.
struct GpuTexture {
    std::shared_ptr<Texture> texture;
    std::uint64_t version = 0;
    GLuint id = 0;
    ~GpuTexture() {
        if (id) glDeleteTextures(1, &id);
    }
};

// Returns the mesh's GPU copy, uploading it if it is new or changed, or null if the mesh fails
// validation. The upload changes the vertex array and array buffer bindings, so callers bind
// theirs after this call.
GpuMesh* GlRenderer::gpuMesh(const std::shared_ptr<Mesh>& mesh) {
    auto& slot = m_meshes[mesh.get()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->mesh = mesh;
    }
    GpuMesh& g = *slot;
    if (g.version == mesh->version()) return g.valid ? &g : nullptr;
    // Recorded before validation, so a rejected mesh costs one comparison per call until its
    // version changes.
    g.version = mesh->version();
    std::string error;
    if (!mesh->validate(error)) {
        // Once per version of the mesh, so a broken mesh does not flood the log.
        m_log.error("Renderer: not drawing " + error);
        g.valid = false;
        return nullptr;
    }
    // A finished mesh keeps its packed form; another is packed for the upload only.
    PackedMesh packedNow;
    // `packedNow` lives outside the branch because `p` refers to its data until the uploads are
    // done.
    const PackedMesh* packed = mesh->packed();
    if (!packed) {
        packedNow = packMesh(*mesh);
        packed = &packedNow;
    }
    const PackedMesh& p = *packed;
    // The names are made once; later versions of the mesh refill the same buffers.
    if (!g.array) {
        glGenVertexArrays(1, &g.array);
        glGenBuffers(1, &g.vertices);
        glGenBuffers(1, &g.indices);
    }
    // The vertex array records the attribute layout and the index buffer set below, so drawing
    // later needs just this one binding.
    glBindVertexArray(g.array);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.vertices.size()), p.vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(p.stride);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    for (GLuint a = 0; a < 4; ++a)
        glEnableVertexAttribArray(a);
    // Locations 0 to 3 are position, normal, texture coordinate and colour. The normal is packed
    // into four bytes and normalised on reading; the other two have a compact and a full float
    // form, chosen by the packed mesh's flags.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          at(PackedMesh::kNormalOffset));
    glVertexAttribPointer(2, 2, p.halfUvs ? GL_HALF_FLOAT : GL_FLOAT, GL_FALSE, stride,
                          at(PackedMesh::kUvOffset));
    if (p.byteColors)
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(p.colorOffset));
    else
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(p.colorOffset));
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. Their
    // pointers are left to `pointInstances`, since they depend on the batch.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kInstanceAttribute + c);
        glVertexAttribDivisor(kInstanceAttribute + c, 1);
    }
    g.indexed = p.indexed();
    // This is also true for a mesh without indices, which then takes the first branch below with a
    // null data pointer.
    g.shortIndices = p.wideIndices.empty();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    if (g.shortIndices)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(p.shortIndices.size() * sizeof(std::uint16_t)),
                     g.indexed ? p.shortIndices.data() : nullptr, GL_STATIC_DRAW);
    else
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(p.wideIndices.size() * sizeof(std::uint32_t)),
                     p.wideIndices.data(), GL_STATIC_DRAW);
    // Unbound before anything else runs, because a later index buffer binding would otherwise be
    // recorded in this mesh's array.
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(g.indexed ? p.indexCount() : p.vertexCount);
    g.valid = true;
    return &g;
}

// Fills the texture and leaves it bound on the active texture unit. Filter, wrap and mipmap
// settings are read here alone, so changing one shows at the next upload.
void GlRenderer::uploadTexture(GLuint id, const Texture& t) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    const bool linear = t.filter == Texture::Filter::Linear;
    // The smaller levels are made here rather than by glGenerateMipmap: a software driver
    // draws them with blits whose shaders it compiles first, a quarter of a second at start-up.
    if (t.mipmaps) {
        // Each level is made from the one before, down to 1 × 1, because GL treats a shorter chain
        // as incomplete. An 8 × 2 image gives 4 × 1, 2 × 1 and 1 × 1 as levels 1 to 3.
        MipLevel level{t.width(), t.height(), t.pixels()};
        for (GLint n = 1; level.width > 1 || level.height > 1; ++n) {
            level = halved(level);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.rgba.data());
        }
    }
    // A mipmap filter may be chosen only when the levels exist; without them the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t.mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                              : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = t.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Returns the texture's GL name, uploading when the version differs. Null maps to the one-texel
// white texture, so a material without an image still has something bound.
GLuint GlRenderer::gpuTexture(const std::shared_ptr<Texture>& texture) {
    if (!texture) return m_white;
    auto& slot = m_textures[texture.get()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        slot->texture = texture;
        glGenTextures(1, &slot->id);
    }
    if (slot->version != texture->version()) {
        slot->version = texture->version();
        uploadTexture(slot->id, *texture);
    }
    return slot->id;
}

// A use count of 1 means the cache holds the last reference, so erasing the entry frees the object
// and, through the destructor, its GL names. It is called between frames' draws, when no pointer
// from `gpuMesh` is in use.
void GlRenderer::collectGarbage() {
    std::erase_if(m_meshes, [](const auto& e) { return e.second->mesh.use_count() == 1; });
    std::erase_if(m_textures, [](const auto& e) { return e.second->texture.use_count() == 1; });
}

// [SECTION] Set-up

GlRenderer::GlRenderer(Log& log) : m_log(log), m_fallback(std::make_unique<Material>()) {}

// The context must be current, also for the programs, which go after this body with the members.
// GL ignores names that are 0, so objects that were never made need no test.
GlRenderer::~GlRenderer() {
    m_meshes.clear();
    m_textures.clear();
    const GLuint buffers[] = {m_instanceBuffer, m_quadBuffer, m_skyBuffer};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {m_quadArray, m_skyArray};
    glDeleteVertexArrays(2, arrays);
    const GLuint textures[] = {m_white, m_spriteTexture, m_fontTexture, m_shadowTexture};
    glDeleteTextures(4, textures);
    if (m_shadowFramebuffer) glDeleteFramebuffers(1, &m_shadowFramebuffer);
}

// Returns null with the reason in `error` if set-up fails; the partly built renderer is destroyed
// on the way out and releases what it had made.
std::unique_ptr<GlRenderer> GlRenderer::create(Log& log, std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(log));
    if (!r->init(error)) return nullptr;
    return r;
}

bool GlRenderer::init(std::string& error) {
    // GL returns null here when no context is current, which makes this the test for one before
    // other calls.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        error = "no OpenGL ES context is current";
        return false;
    }
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3) {
        error = std::string("OpenGL ES 3.0 is needed, the device offers ") + version;
        return false;
    }
    m_mesh = std::make_unique<Program>();
    m_shadow = std::make_unique<Program>();
    m_sky = std::make_unique<Program>();
    m_quad = std::make_unique<Program>();
    // The chain stops at the first failure, so `error` describes that program and is not
    // overwritten by a later one.
    if (!m_mesh->build("mesh", kMeshVertex, meshFragment(), error) ||
        !m_shadow->build("shadow", kShadowVertex, kShadowFragment, error) ||
        !m_sky->build("sky", kSkyVertex, skyFragment(), error) ||
        !m_quad->build("quad", kQuadVertex, quadFragment(), error))
        return false;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);

    glGenBuffers(1, &m_instanceBuffer);

    glGenVertexArrays(1, &m_skyArray);
    glGenBuffers(1, &m_skyBuffer);
    glBindVertexArray(m_skyArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_skyBuffer);
    // One triangle larger than the screen: its slanted edge runs through (1, 1), so the whole
    // -1..1 square lies inside it without a diagonal seam between two triangles.
    const float triangle[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenVertexArrays(1, &m_quadArray);
    glGenBuffers(1, &m_quadBuffer);
    // The attribute pointers remember the buffer bound at this moment. `drawQuads` replaces that
    // buffer's storage but keeps its name, so this layout stays valid.
    glBindVertexArray(m_quadArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, mode)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &m_spriteTexture);
    glGenTextures(1, &m_fontTexture);

    // GL keeps an error until it is asked for, so one query after the set-up calls catches a
    // failure in them, such as running out of memory.
    const GLenum fault = glGetError();
    if (fault != GL_NO_ERROR) {
        error = "setting up the renderer failed with GL error " + std::to_string(fault);
        return false;
    }
    return true;
}

// The largest power of two, from 256 up, that exceeds neither the wish, the device's limit nor
// 4096. A wish for 3000 gives 2048, and one for 100 still gives 256.
int GlRenderer::shadowMapSizeFor(int wanted) const {
    int size = 256;
    while (size * 2 <= std::min(wanted, std::min(m_maxTextureSize, 4096)))
        size *= 2;
    return size;
}

// Uploads on every call without comparing versions, so it is for the caller to call it when the
// atlas has changed.
void GlRenderer::setSpriteAtlas(const Texture& atlas) {
    uploadTexture(m_spriteTexture, atlas);
}

void GlRenderer::setFontAtlas(const Font& font) {
    // The font atlas grows as glyphs are baked, so this is called after text is laid out and
    // returns at once if nothing is new.
    if (m_fontVersion == font.atlasVersion()) return;
    m_fontVersion = font.atlasVersion();
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    // The atlas has one byte per pixel and its rows are packed tightly. The default alignment of 4
    // would skew the image whenever the side is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasSize(), font.atlasSize(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.atlas().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// [SECTION] Passes

void GlRenderer::beginFrame(const FrameView& view) {
    m_frame = view;
    // The target need not be framebuffer 0, so it is asked for here and bound again after the
    // shadow pass.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_framebuffer);
    glViewport(0, 0, view.width, view.height);
    // Clearing obeys the write masks; with depth writes left off, the old depth values would
    // survive the clear.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ++m_frameCounter;
    if (m_frameCounter % kGarbageInterval == 0) collectGarbage();
}

// Fills the buffer from which the batches' `first` and `count` select runs. It grows to at least
// double: with room for 100 matrices of 64 bytes, 101 need 6464 bytes and get 12800. An empty list
// still leaves storage for one matrix.
void GlRenderer::uploadInstances(const std::vector<glm::mat4>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const std::size_t bytes = std::max<std::size_t>(instances.size(), 1) * sizeof(glm::mat4);
    if (bytes > m_instanceCapacity) {
        m_instanceCapacity = std::max(bytes, m_instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan the old storage, so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    if (!instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(instances.size() * sizeof(glm::mat4)),
                        instances.data());
}

namespace {

// The pointers refer to whatever is bound, so the mesh's vertex array and the instance buffer must
// be bound first. For `first` = 3, column 2 starts at 3 × 64 + 2 × 16 = 224 bytes.
void pointInstances(std::uint32_t first) {
    // ES 3.0 has no base instance, so each draw points the matrix attributes at its own run.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(
            kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
            reinterpret_cast<const void*>(first * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
}

// Expects the mesh's vertex array to be bound; the null index pointer then means offset 0 in its
// index buffer.
void draw(const GpuMesh& g, std::uint32_t instances) {
    if (g.indexed)
        glDrawElementsInstanced(GL_TRIANGLES, g.count,
                                g.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances));
    else
        glDrawArraysInstanced(GL_TRIANGLES, 0, g.count, static_cast<GLsizei>(instances));
}

} // namespace

// Renders the casters' depth from the sun's view. When shadows are off it returns before touching
// any state, and `drawBatches` binds no shadow map.
void GlRenderer::drawShadowMap(const ScenePlan& plan, const ShadowView& shadow,
                               RenderStats& stats) {
    if (!shadow.enabled) return;
    // Storage and framebuffer attachment are redone when the size changes; otherwise the same map
    // is cleared and reused.
    if (m_shadowSize != shadow.mapSize) {
        m_shadowSize = shadow.mapSize;
        if (!m_shadowTexture) glGenTextures(1, &m_shadowTexture);
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        // 16 bits: half the memory of 24 (a 2048 map is 8 MB instead of 16 in a software
        // driver), and steps of millimetres over the few hundred metres the sun's view spans.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, m_shadowSize, m_shadowSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a lookup returns the result of testing a reference depth against the
        // map instead of the stored depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!m_shadowFramebuffer) glGenFramebuffers(1, &m_shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture,
                               0);
        const GLenum none = GL_NONE;
        // The framebuffer has no colour attachment, so drawing to and reading from colour are both
        // switched off.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
    glViewport(0, 0, m_shadowSize, m_shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces, with a slope-scaled offset against self-shadowing stripes: thin and open
    // meshes (rails, platform roofs) must still cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    m_shadow->use();
    m_shadow->set("u_viewProjection", shadow.viewProjection);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    for (const DrawBatch& b : plan.shadowCasters) {
        GpuMesh* g = gpuMesh(b.mesh);
        if (!g) continue;
        glBindVertexArray(g->array);
        // Bound again for each batch, because `gpuMesh` may have just uploaded and left the mesh's
        // own vertex buffer bound, which the instance pointers would then refer to.
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        pointInstances(b.first);
        draw(*g, b.count);
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        // Three indices, or vertices, make a triangle: a count of 36 drawn for 10 instances adds
        // 120.
        stats.triangles += static_cast<std::int64_t>(g->count / 3) * b.count;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Puts back the target and viewport that `beginFrame` set, so later passes do not draw into
    // the shadow map.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_framebuffer));
    glViewport(0, 0, m_frame.width, m_frame.height);
}

// Fills the whole target without testing or writing depth. It therefore has to be drawn before the
// things meant to appear in front of it.
void GlRenderer::drawSky(const SkyMaterial& sky, const FrameView& view, const FrameLights& lights,
                         RenderStats& stats) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_sky->use();
    // Dropping the translation leaves just the camera's rotation, so the sky stays put however far
    // the camera moves.
    glm::mat4 rotationOnly = view.view;
    rotationOnly[3] = glm::vec4(0, 0, 0, 1);
    m_sky->set("u_inverseViewProjection", glm::inverse(view.projection * rotationOnly));
    m_sky->set("u_top", glm::vec3(sky.topColor));
    m_sky->set("u_horizon", glm::vec3(sky.horizonColor));
    m_sky->set("u_bottom", glm::vec3(sky.bottomColor));
    m_sky->set("u_exponent", sky.exponent);
    m_sky->set("u_sunDirection", lights.sunDirection);
    // A disc size of 0 stands for no disc; it is sent when the disc is off, when the scene has no
    // sun or when the size is not positive.
    const bool disc = sky.sunDisc && lights.hasSun && sky.sunSize > 0.0f;
    m_sky->set("u_sun",
               glm::vec4(glm::vec3(sky.sunColor), disc ? glm::radians(sky.sunSize) : 0.0f));
    m_sky->set("u_fog", view.fog);
    m_sky->set("u_fogColor", view.fogColor);
    glBindVertexArray(m_skyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    glDepthMask(GL_TRUE);
}

// Draws the batches in the order given, which matters for transparent ones since they blend over
// what is already there. Material, blend and cull state are sent only when they change from one
// batch to the next.
void GlRenderer::drawBatches(const std::vector<DrawBatch>& batches, const FrameView& view,
                             const FrameLights& lights, const ShadowView& shadow,
                             RenderStats& stats) {
    if (batches.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // see the winding rule in Mesh.h
    Program& p = *m_mesh;
    p.use();
    p.set("u_viewProjection", view.viewProjection);
    p.set("u_cameraPosition", view.cameraPosition);
    p.set("u_ambient", view.ambient);
    p.set("u_fog", view.fog);
    p.set("u_fogColor", view.fogColor);
    p.set("u_sunDirection", lights.sunDirection);
    // Without a sun its colour is black, so its light adds nothing and the shader needs no
    // separate switch.
    p.set("u_sunColor", lights.hasSun ? lights.sunColor : glm::vec3(0.0f));
    p.set("u_extraDirectionalCount", lights.extraCount);
    // The light arrays are sent whole, 3 directional and 8 local entries, whatever the counts say;
    // the counts go along separately.
    p.set("u_extraDirection", lights.extraDirection, 3);
    p.set("u_extraColor", lights.extraColor, 3);
    p.set("u_localCount", lights.localCount);
    p.set("u_localPosition", lights.localPosition, 8);
    p.set("u_localColor", lights.localColor, 8);
    p.set("u_localSpot", lights.localSpot, 8);
    // Maps clip space to the shadow map's texture space.
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    // Clip coordinates run from -1 to 1 and texture coordinates from 0 to 1, so each is halved and
    // moved by 0.5: -1 becomes 0 and 1 becomes 1.
    p.set("u_shadowMatrix", bias * shadow.viewProjection);
    // The last part is the size of one shadow texel, 1 / 2048 for a 2048 map. It is computed only
    // when shadows are on, as the size may still be 0 otherwise.
    p.set("u_shadow", glm::vec4(shadow.enabled ? 1.0f : 0.0f, shadow.strength, shadow.normalOffset,
                                shadow.enabled ? 1.0f / static_cast<float>(m_shadowSize) : 0.0f));
    p.set("u_texture", 0);
    p.set("u_shadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.enabled ? m_shadowTexture : 0);
    // Unit 0 is left active because `gpuTexture` and the material binding below act on the active
    // unit; the shadow map on unit 1 must stay untouched.
    glActiveTexture(GL_TEXTURE0);

    const Material* current = nullptr;
    // No batch asks for -1, so the first one drawn always sets the cull state.
    int cull = -1; // unknown
    bool blending = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawBatch& b : batches) {
        GpuMesh* g = gpuMesh(b.mesh);
        if (!g) continue;
        const Material& m = b.material ? *b.material : *m_fallback;
        // Compared by address, so neighbouring batches that share a material skip these uniforms
        // and the texture binding.
        if (&m != current) {
            current = &m;
            p.set("u_color", m.color);
            p.set("u_emission", m.emission);
            p.set("u_unlit", m.unlit ? 1.0f : 0.0f);
            p.set("u_transparent", m.transparent ? 1.0f : 0.0f);
            p.set("u_uvTransform", glm::vec4(m.textureScale, m.textureOffset));
            glBindTexture(GL_TEXTURE_2D, gpuTexture(m.texture));
            if (m.transparent != blending) {
                blending = m.transparent;
                if (blending) {
                    glEnable(GL_BLEND);
                    // The target's alpha stays opaque: screenshots and compositors read it.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                    // Transparent surfaces are tested against depth but do not write it, so they
                    // do not hide transparent ones drawn later behind them.
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
        }
        // Set for every batch, since it belongs to the batch and can differ under the same
        // material.
        p.set("u_receiveShadows", b.receiveShadows ? 1.0f : 0.0f);
        // 0 draws both faces, 1 culls the back with clockwise fronts, and 2 does so with
        // counter-clockwise fronts, because mirroring reverses a triangle's winding.
        const int wantCull = m.doubleSided ? 0 : (b.mirrored ? 2 : 1);
        if (wantCull != cull) {
            cull = wantCull;
            if (cull == 0) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glFrontFace(cull == 2 ? GL_CCW : GL_CW);
            }
        }
        glBindVertexArray(g->array);
        // `gpuMesh` or the previous pass may have changed this binding, and `pointInstances`
        // records whatever is bound.
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        pointInstances(b.first);
        draw(*g, b.count);
        ++stats.drawCalls;
        stats.triangles += static_cast<std::int64_t>(g->count / 3) * b.count;
    }
    glBindVertexArray(0);
    // The locals that track blending and culling end with this call, so the state returns to the
    // values the next call starts from.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Draws a list of triangles blended over the target. With `world` they are hidden by nearer
// geometry and fogged; without it they lie on top and count as interface draws. `textureRuns`
// names vertex ranges that use their own texture in place of the sprite atlas.
void GlRenderer::drawQuads(const std::vector<QuadVertex>& vertices, const glm::mat4& viewProjection,
                           const FrameView& view, bool world, RenderStats& stats,
                           const std::vector<QuadTextureRun>* textureRuns) {
    if (vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer);
    const std::size_t bytes = vertices.size() * sizeof(QuadVertex);
    if (bytes > m_quadCapacity) {
        m_quadCapacity = std::max(bytes, m_quadCapacity * 2);
    }
    // The storage is replaced on every call, so vertices of an earlier call that the GPU is still
    // reading are not overwritten.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_quadCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    if (world) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Quads never write depth, so overlapping ones blend in list order.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    Program& p = *m_quad;
    p.use();
    p.set("u_viewProjection", viewProjection);
    p.set("u_cameraPosition", view.cameraPosition);
    // A fog of zero is sent for interface quads, which have no distance from the camera.
    p.set("u_fog", world ? view.fog : glm::vec4(0.0f));
    p.set("u_fogColor", view.fogColor);
    p.set("u_sprites", 0);
    p.set("u_font", 1);
    // Glyphs and sprites sit on separate units, so text and icons can share one draw call. Unit 0
    // is made active last, because the runs below swap its texture.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_spriteTexture);
    glBindVertexArray(m_quadArray);
    auto drawRange = [&](std::size_t first, std::size_t count) {
        if (count == 0) return;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
        ++stats.drawCalls;
        if (!world) ++stats.uiDrawCalls;
    };
    std::size_t drawn = 0;
    // Runs must be sorted and must not overlap. For 18 vertices and a run of 6 from vertex 6, the
    // draws are 0 to 5 with the atlas, 6 to 11 with the run's texture and 12 to 17 with the atlas.
    if (textureRuns)
        for (const QuadTextureRun& run : *textureRuns) {
            // A run that starts before what is already drawn or ends past the list is passed over;
            // its undrawn vertices then go out with the atlas.
            if (run.first < drawn || run.first + run.count > vertices.size()) continue;
            drawRange(drawn, run.first - drawn);
            glBindTexture(GL_TEXTURE_2D, gpuTexture(run.texture));
            drawRange(run.first, run.count);
            // The atlas goes back on unit 0 for the stretch before the next run or the tail below.
            glBindTexture(GL_TEXTURE_2D, m_spriteTexture);
            drawn = run.first + run.count;
        }
    // Draws what follows the last run, or the whole list when there are no runs; an empty tail
    // issues no call.
    drawRange(drawn, vertices.size() - drawn);
    glBindVertexArray(0);
    stats.triangles += static_cast<std::int64_t>(vertices.size() / 3);
    glDisable(GL_BLEND);
    // Depth writes go back on, so a later depth clear or opaque pass is not silently masked.
    glDepthMask(GL_TRUE);
}

} // namespace tl::gl
