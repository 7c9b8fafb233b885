/*
 * Turns the bytes of a binary glTF 2 file into a Model: levels of detail, each a list of mesh
 * parts with colour, picture and optional bone weights. The work runs in one order, because each
 * step leans on the last: the chunks give the JSON and the binary data, the skin gives the joint
 * names, and the walk down the node tree then reads meshes and checks their bone numbers against
 * those names. Positions, normals and bind matrices are all mirrored in x, and triangle winding is
 * swapped to match. Any broken rule throws, and the entry point turns that into an error text and
 * a null result, so a half-built model never gets out.
 */
#include "platform/render/GlbReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <stdexcept>

#include <stb_image.h>

#include "platform/core/Json.h"
#include "platform/render/TextureCache.h"

namespace {
// Compared with four-byte words as U32 reads them: the file's first word, and the type word that
// follows each chunk's length.
constexpr std::uint32_t kMagic = 0x46546C67, kJsonChunk = 0x4E4F534A, kBinChunk = 0x004E4942;
// Roots are visited at depth 0. The depth limit also ends a node that lists itself or an ancestor
// as a child, and the visit limit counts placements over the whole file, not distinct nodes.
constexpr int kMaxNodeDepth = 64, kMaxNodeVisits = 4096;

// Thrown inside the reader only, caught by Read: the field path and what is wrong with it.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A message that already names the file (the JSON parser's).
struct Whole : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The caller must already know that four bytes exist at `at`; nothing is checked here. Copying
// instead of casting lets `at` be unaligned.
std::uint32_t U32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;  // little-endian files on little-endian machines
}

// A typed, strided window onto the binary chunk. It owns nothing, so it is good only while the
// file's bytes are. ReadAccessor proves that `count` elements fit before handing one out, which is
// why the getters check no bounds.
struct Accessor {
    const unsigned char* data = nullptr;
    std::size_t count = 0, stride = 0;
    int components = 1, componentType = 0;
    bool normalized = false;

    // Component `c` of element `i` as a float. Normalized unsigned values map to 0..1 and signed
    // ones to -1..1: a byte of 255 gives 1, and a signed byte of -128 gives -1.008, which the
    // clamp brings back to -1.
    float Float(std::size_t i, int c) const {
        const unsigned char* p = data + i * stride + static_cast<std::size_t>(c) * Size(componentType);
        switch (componentType) {
            case 5126: { float f; std::memcpy(&f, p, 4); return f; }
            case 5121: return normalized ? *p / 255.f : *p;
            case 5123: { std::uint16_t u; std::memcpy(&u, p, 2); return normalized ? u / 65535.f : u; }
            case 5120: { std::int8_t s; std::memcpy(&s, p, 1); return normalized ? std::max(s / 127.f, -1.f) : s; }
            case 5122: { std::int16_t s; std::memcpy(&s, p, 2); return normalized ? std::max(s / 32767.f, -1.f) : s; }
            default: { std::uint32_t u; std::memcpy(&u, p, 4); return static_cast<float>(u); }
        }
    }
    // Kept apart from Float because a float can't hold every whole number above 16,777,216, and a
    // rounded index would pick another vertex. Only the unsigned types get here, since ReadIndices
    // refuses the rest first.
    std::uint32_t Index(std::size_t i) const {
        const unsigned char* p = data + i * stride;
        switch (componentType) {
            case 5121: return *p;
            case 5123: { std::uint16_t u; std::memcpy(&u, p, 2); return u; }
            default: { std::uint32_t u; std::memcpy(&u, p, 4); return u; }
        }
    }
    // Bytes per component. 0 marks an unknown type, including a missing one, and ReadAccessor
    // refuses it before the size goes into any stride or length.
    static std::size_t Size(int type) {
        switch (type) {
            case 5120: case 5121: return 1;
            case 5122: case 5123: return 2;
            case 5125: case 5126: return 4;
            default: return 0;
        }
    }
};

// The engine is left-handed: glTF's x is mirrored.
glm::mat4 Mirror(const glm::mat4& m) {
    // The scale is its own inverse, so the product is the same transform seen from the mirrored
    // axes: a move by (2, 0, 0) becomes a move by (-2, 0, 0).
    const glm::mat4 s = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
    return s * m * s;
}

// The same picture in several models is one texture, so that models sharing a palette also share
// their draws (static batches and instanced groups go by texture).
std::shared_ptr<const Texture2D> SharedPicture(const unsigned char* data, std::size_t size) {
    // Weak pointers, so this map keeps no picture alive: once the last model using one is gone,
    // the entry expires and the next request decodes it again.
    static std::map<std::uint64_t, std::weak_ptr<const Texture2D>> pictures;
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    // The length goes into the key too, after the bytes.
    h ^= size;
    // Looking up an unknown key adds an empty entry. The sweep below drops it together with the
    // expired ones, so a picture that fails to decode leaves nothing behind.
    if (auto known = pictures[h].lock()) return known;
    std::erase_if(pictures, [](const auto& e) { return e.second.expired(); });
    std::shared_ptr<const Texture2D> tex = TextureCache::Decode(data, size);
    if (tex) pictures[h] = tex;
    return tex;
}

// Reads one file, once: the visit count and the picture list build up during Run and are not
// reset.
class Reader {
public:
    Reader(std::string_view bytes, const std::string& file) : bytes_(bytes), file_(file) {}

    std::shared_ptr<Model> Run() {
        ReadChunks();
        auto model = std::make_shared<Model>();
        model->file = file_;
        ReadSkin(*model);
        ReadNodes(*model);
        // Catches a file without any mesh as well as one whose meshes all have a higher level in
        // their names.
        if (model->lods.empty() || model->lods[0].parts.empty()) throw Bad("meshes: no mesh with triangles at level 0");
        // Levels must have no gaps. With only _LOD0 and _LOD2 in the file, the list has grown to
        // three entries and the empty one at 1 is refused here.
        for (std::size_t l = 0; l < model->lods.size(); ++l)
            if (model->lods[l].parts.empty()) throw Bad("meshes: level of detail " + std::to_string(l) + " is missing");
        // One radius covers all levels, so it holds whichever level is drawn.
        for (const ModelLod& lod : model->lods)
            for (const ModelPart& p : lod.parts) model->boundsRadius = std::max(model->boundsRadius, p.mesh->boundsRadius);
        return model;
    }

private:
    void ReadChunks() {
        // The file header takes 12 bytes and the first chunk's length and type 8 more, so 20 is
        // the least that can be read and also where the JSON starts.
        if (bytes_.size() < 20 || U32(bytes_, 0) != kMagic) throw Bad("header: not a glTF binary (.glb)");
        if (U32(bytes_, 4) != 2) throw Bad("header.version: only glTF 2 is read");
        std::size_t total = U32(bytes_, 8);
        // From here on `total`, not the size of the buffer, is the limit, so bytes after the
        // declared length are ignored. Having at least 20 keeps the subtraction in the next check
        // from wrapping.
        if (total > bytes_.size() || total < 20) throw Bad("header.length: past the end of the file");
        std::size_t jsonLength = U32(bytes_, 12);
        if (U32(bytes_, 16) != kJsonChunk || jsonLength > total - 20) throw Bad("chunks[0]: no JSON chunk");
        std::string error;
        auto j = Json::Parse(bytes_.substr(20, jsonLength), file_, error);
        if (!j) throw Whole(error);
        if (!j->is_object()) throw Bad("chunks[0]: the JSON is not an object");
        json_ = std::move(*j);
        // Chunks start on multiples of four, so the JSON length is rounded up: 21 becomes 24 and
        // the next chunk is looked for at 44.
        std::size_t at = 20 + ((jsonLength + 3) & ~std::size_t{3});
        // The second chunk is optional. Rounding can carry `at` past `total`; the test then fails
        // and counts as no chunk. `bin_` stays null in that case, which ReadAccessor reports once
        // a mesh needs data.
        if (at + 8 <= total && U32(bytes_, at + 4) == kBinChunk) {
            std::size_t binLength = U32(bytes_, at);
            if (binLength > total - at - 8) throw Bad("chunks[1]: the binary chunk runs past the end of the file");
            bin_ = bytes_.substr(at + 8, binLength);
        }
    }

    // `json_[array][i]`, an object, or a Bad naming it.
    const JsonValue& Item(const char* array, const JsonValue& index, const std::string& field) const {
        // Missing, negative and fractional numbers all fail this test. Callers rely on that: they
        // pass a null value for an absent key and let it be refused here. The returned reference
        // points into `json_`, which must not change while the model is read.
        if (!index.is_number_unsigned()) throw Bad(field + ": expected an index into " + array);
        auto i = index.get<std::size_t>();
        auto it = json_.find(array);
        if (it == json_.end() || !it->is_array() || i >= it->size() || !(*it)[i].is_object())
            throw Bad(field + ": " + std::to_string(i) + " is not one of the " + array);
        return (*it)[i];
    }
    // The fallback stands in for a missing key only; a key of the wrong kind is an error, not a
    // default.
    static std::size_t Unsigned(const JsonValue& o, const char* key, const std::string& field, std::size_t fallback) {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_number_unsigned()) throw Bad(field + "." + key + ": expected a whole number");
        return it->get<std::size_t>();
    }

    // Follows an index to its accessor, then to its buffer view, then to the bytes, checking each
    // range inside the one before.
    Accessor ReadAccessor(const JsonValue& index, const std::string& field) {
        const JsonValue& a = Item("accessors", index, field);
        std::string name = "accessors[" + index.dump() + "]";
        if (a.contains("sparse")) throw Bad(name + ".sparse: sparse accessors are not read");
        Accessor acc;
        acc.componentType = static_cast<int>(Unsigned(a, "componentType", name, 0));
        std::size_t size = Accessor::Size(acc.componentType);
        if (!size) throw Bad(name + ".componentType: not a glTF component type");
        static const std::map<std::string, int> kinds{{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT4", 16}};
        auto type = a.find("type");
        if (type == a.end() || !type->is_string() || !kinds.count(type->get<std::string>()))
            throw Bad(name + ".type: expected SCALAR, VEC2, VEC3, VEC4 or MAT4");
        acc.components = kinds.at(type->get<std::string>());
        acc.count = Unsigned(a, "count", name, 0);
        // Besides being useless, a count of 0 would make `count - 1` below wrap to a huge number.
        if (acc.count == 0) throw Bad(name + ".count: expected at least one element");
        auto norm = a.find("normalized");
        acc.normalized = norm != a.end() && norm->is_boolean() && norm->get<bool>();
        const JsonValue& view = Item("bufferViews", a.value("bufferView", JsonValue()), name + ".bufferView");
        // Reading this key from a const object needs the key to exist, which the Item call above
        // has just proved.
        std::string viewName = "bufferViews[" + a["bufferView"].dump() + "]";
        if (Unsigned(view, "buffer", viewName, 0) != 0 || bin_.data() == nullptr)
            throw Bad(viewName + ".buffer: only the file's own binary chunk is read");
        std::size_t viewOffset = Unsigned(view, "byteOffset", viewName, 0);
        std::size_t viewLength = Unsigned(view, "byteLength", viewName, 0);
        // Written as a subtraction, after the offset is known to fit, so that a huge length can't
        // overflow a sum and slip through.
        if (viewOffset > bin_.size() || viewLength > bin_.size() - viewOffset)
            throw Bad(viewName + ".byteLength: runs past the binary chunk");
        // The default stride, meaning tightly packed: a float VEC3 takes 4 * 3 = 12 bytes. A
        // stride can't be less than an element, so the division below never has a zero divisor.
        std::size_t element = size * static_cast<std::size_t>(acc.components);
        acc.stride = Unsigned(view, "byteStride", viewName, element);
        if (acc.stride < element || acc.stride > 252) throw Bad(viewName + ".byteStride: smaller than an element or over 252");
        // Two tests are needed below. Take a 36-byte view, stride 16 and 12-byte elements: 2
        // elements end at 28 and fit. For 3, the division passes (2 > 36 / 16 is false), but they
        // end at 44 and the second test refuses them. The division comes first to keep the
        // multiplication from overflowing.
        std::size_t offset = Unsigned(a, "byteOffset", name, 0);
        // The last element ends at offset + (count - 1) * stride + element; checked without overflow.
        if (offset > viewLength || (acc.count - 1) > (viewLength - offset) / acc.stride ||
            (acc.count - 1) * acc.stride + element > viewLength - offset)
            throw Bad(name + ".count: runs past its buffer view");
        acc.data = reinterpret_cast<const unsigned char*>(bin_.data()) + viewOffset + offset;
        return acc;
    }

    // A file without a skin is fine and leaves the joint lists as they are.
    void ReadSkin(Model& model) {
        auto skins = json_.find("skins");
        if (skins == json_.end()) return;
        if (!skins->is_array() || skins->size() > 1) throw Bad("skins: one skin a model at most");
        if (skins->empty()) return;
        const JsonValue& skin = (*skins)[0];
        auto joints = skin.find("joints");
        if (!skin.is_object() || joints == skin.end() || !joints->is_array() || joints->empty() || joints->size() > 255)
            throw Bad("skins[0].joints: expected 1 to 255 joints");
        for (std::size_t i = 0; i < joints->size(); ++i) {
            std::string field = "skins[0].joints[" + std::to_string(i) + "]";
            const JsonValue& node = Item("nodes", (*joints)[i], field);
            auto name = node.find("name");
            if (name == node.end() || !name->is_string() || name->get<std::string>().empty())
                throw Bad(field + ": a joint's node needs the name of the bone it follows");
            // The order matters: a vertex names its bones by position in this list, and
            // `inverseBind` runs parallel to it.
            model.jointNames.push_back(name->get<std::string>());
        }
        // Without matrices in the file, each joint keeps the identity.
        model.inverseBind.assign(model.jointNames.size(), glm::mat4(1));
        if (!skin.contains("inverseBindMatrices")) return;
        Accessor m = ReadAccessor(skin["inverseBindMatrices"], "skins[0].inverseBindMatrices");
        if (m.components != 16 || m.componentType != 5126 || m.count != model.jointNames.size())
            throw Bad("skins[0].inverseBindMatrices: expected one float MAT4 a joint");
        for (std::size_t i = 0; i < m.count; ++i) {
            glm::mat4 v;
            // glTF and glm both store matrices column by column, so the 16 numbers copy straight
            // across.
            for (int c = 0; c < 16; ++c) glm::value_ptr(v)[c] = m.Float(i, c);
            // The vertices are mirrored too, so an unmirrored bind matrix would not fit them.
            model.inverseBind[i] = Mirror(v);
        }
    }

    // A full matrix wins over separate parts. Otherwise a point is scaled first, then rotated,
    // then moved.
    static glm::mat4 LocalMatrix(const JsonValue& node, const std::string& field) {
        auto numbers = [&](const char* key, std::size_t n, std::vector<float> fallback) {
            auto it = node.find(key);
            if (it == node.end()) return fallback;
            if (!it->is_array() || it->size() != n) throw Bad(field + "." + key + ": expected " + std::to_string(n) + " numbers");
            std::vector<float> out;
            for (const auto& v : *it) {
                if (!v.is_number() || !std::isfinite(v.get<double>())) throw Bad(field + "." + key + ": expected finite numbers");
                out.push_back(v.get<float>());
            }
            return out;
        };
        if (node.contains("matrix")) {
            auto m = numbers("matrix", 16, {});
            return glm::make_mat4(m.data());
        }
        auto t = numbers("translation", 3, {0, 0, 0}), r = numbers("rotation", 4, {0, 0, 0, 1}), s = numbers("scale", 3, {1, 1, 1});
        // The file stores x, y, z, w, while this constructor takes w first.
        glm::quat q(r[3], r[0], r[1], r[2]);
        // Normalizing a zero quaternion would divide by zero. Other lengths are accepted and
        // normalized below.
        if (glm::length(q) < 1e-6f) throw Bad(field + ".rotation: not a rotation");
        return glm::translate(glm::mat4(1), glm::vec3(t[0], t[1], t[2])) * glm::mat4_cast(glm::normalize(q)) *
               glm::scale(glm::mat4(1), glm::vec3(s[0], s[1], s[2]));
    }

    // Every mesh placed by the scene's node tree (all root nodes when the file names no scene).
    void ReadNodes(Model& model) {
        std::vector<JsonValue> roots;
        auto scenes = json_.find("scenes");
        if (scenes != json_.end() && scenes->is_array() && !scenes->empty()) {
            // A file that has scenes but names none gets scene 0. If the chosen scene lists no
            // nodes, nothing is placed and Run refuses the file.
            std::size_t s = Unsigned(json_, "scene", "scene", 0);
            const JsonValue& scene = Item("scenes", JsonValue(s), "scene");
            auto nodes = scene.find("nodes");
            if (nodes != scene.end() && nodes->is_array())
                for (const auto& n : *nodes) roots.push_back(n);
        } else if (auto nodes = json_.find("nodes"); nodes != json_.end() && nodes->is_array()) {
            for (std::size_t i = 0; i < nodes->size(); ++i) roots.push_back(JsonValue(i));
        }
        for (const JsonValue& r : roots) Visit(model, r, glm::mat4(1), 0);
    }

    void Visit(Model& model, const JsonValue& index, const glm::mat4& parent, int depth) {
        std::string field = "nodes[" + index.dump() + "]";
        if (depth > kMaxNodeDepth) throw Bad(field + ": nodes nested over " + std::to_string(kMaxNodeDepth) + " deep");
        // Nodes shared by several parents could otherwise multiply without end.
        if (++visits_ > kMaxNodeVisits) throw Bad(field + ": over " + std::to_string(kMaxNodeVisits) + " nodes placed");
        const JsonValue& node = Item("nodes", index, field);
        // The parent stands on the left, so a node's own transform applies first and its
        // ancestors' after.
        glm::mat4 world = parent * LocalMatrix(node, field);
        // The placement is baked into the vertices, so a mesh used by three nodes is read three
        // times into separate parts.
        if (node.contains("mesh")) ReadMesh(model, node["mesh"], node.contains("skin"), world, field + ".mesh");
        auto children = node.find("children");
        if (children != node.end() && children->is_array())
            for (const auto& c : *children) Visit(model, c, world, depth + 1);
    }

    // The level comes from the end of the name: "Tree_LOD2" gives 2. More than two digits, none,
    // or another character after the last "_LOD" means level 0. "Tree_LOD12" gives 12, which
    // ReadMesh then refuses.
    static int LodOf(const std::string& name) {
        auto at = name.rfind("_LOD");
        if (at == std::string::npos || at + 4 >= name.size() || name.size() - at > 6) return 0;
        int lod = 0;
        for (std::size_t i = at + 4; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') return 0;
            lod = lod * 10 + (name[i] - '0');
        }
        return lod;
    }

    void ReadMesh(Model& model, const JsonValue& index, bool nodeSkinned, const glm::mat4& world, const std::string& from) {
        const JsonValue& mesh = Item("meshes", index, from);
        std::string name = "meshes[" + index.dump() + "]";
        auto meshName = mesh.find("name");
        int lod = meshName != mesh.end() && meshName->is_string() ? LodOf(meshName->get<std::string>()) : 0;
        if (lod > 7) throw Bad(name + ".name: levels of detail go up to _LOD7");
        // Levels may come in any order, so the list grows to fit the highest seen so far. Meshes
        // of the same level add their parts to one list.
        if (model.lods.size() <= static_cast<std::size_t>(lod)) model.lods.resize(static_cast<std::size_t>(lod) + 1);
        auto prims = mesh.find("primitives");
        if (prims == mesh.end() || !prims->is_array() || prims->empty()) throw Bad(name + ".primitives: expected a list");
        for (std::size_t p = 0; p < prims->size(); ++p) {
            std::string field = name + ".primitives[" + std::to_string(p) + "]";
            if (!(*prims)[p].is_object()) throw Bad(field + ": expected an object");
            model.lods[static_cast<std::size_t>(lod)].parts.push_back(ReadPrimitive(model, (*prims)[p], nodeSkinned, world, field));
        }
    }

    // The material is read first because it says which UV set to load. Positions then fix the
    // vertex count that the other attributes must match.
    ModelPart ReadPrimitive(const Model& model, const JsonValue& prim, bool nodeSkinned, const glm::mat4& world,
                            const std::string& field) {
        // A missing mode means triangles, as in glTF itself.
        if (Unsigned(prim, "mode", field, 4) != 4) throw Bad(field + ".mode: only triangle lists are read");
        auto attrs = prim.find("attributes");
        if (attrs == prim.end() || !attrs->is_object() || !attrs->contains("POSITION"))
            throw Bad(field + ".attributes.POSITION: missing");
        std::string at = field + ".attributes.";
        ModelPart part;
        int uvSet = ReadMaterial(prim, field, part);
        auto mesh = std::make_shared<MeshData>();
        Accessor pos = ReadAccessor((*attrs)["POSITION"], at + "POSITION");
        if (pos.components != 3 || pos.componentType != 5126) throw Bad(at + "POSITION: expected float VEC3");
        // Checked before the vertices are allocated. With a wide stride or not, no primitive gets
        // past 16,777,216 of them.
        if (pos.count > (1u << 24)) throw Bad(at + "POSITION: over 16 million vertices");
        // A skinned mesh's node transform is not applied: its joints place it.
        bool skinned = attrs->contains("JOINTS_0") || attrs->contains("WEIGHTS_0");
        // File coordinates are placed in the file's axes, then mirrored into the game's.
        glm::mat4 m = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)) * (skinned ? glm::mat4(1) : world);
        // Normals need the inverse transpose to stay at right angles to a surface that is scaled
        // unevenly. With x doubled, a normal's x is halved before it is made unit length again.
        glm::mat3 nm = glm::inverseTranspose(glm::mat3(m));
        mesh->vertices.resize(pos.count);
        for (std::size_t i = 0; i < pos.count; ++i) {
            glm::vec3 p(pos.Float(i, 0), pos.Float(i, 1), pos.Float(i, 2));
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) throw Bad(at + "POSITION: not a finite number");
            mesh->vertices[i].position = glm::vec3(m * glm::vec4(p, 1));
        }
        if (attrs->contains("NORMAL")) {
            Accessor n = ReadAccessor((*attrs)["NORMAL"], at + "NORMAL");
            if (n.components != 3 || n.count != pos.count) throw Bad(at + "NORMAL: expected one VEC3 a vertex");
            for (std::size_t i = 0; i < n.count; ++i) {
                glm::vec3 v = nm * glm::vec3(n.Float(i, 0), n.Float(i, 1), n.Float(i, 2));
                float len = glm::length(v);
                // A zero or non-finite normal, as a node scale of 0 can give, becomes straight up
                // instead of spreading NaN.
                mesh->vertices[i].normal = std::isfinite(len) && len > 1e-12f ? v / len : glm::vec3(0, 1, 0);
            }
        }
        std::string uvName = "TEXCOORD_" + std::to_string(uvSet);
        if (attrs->contains(uvName)) {
            Accessor uv = ReadAccessor((*attrs)[uvName], at + uvName);
            if (uv.components != 2 || uv.count != pos.count) throw Bad(at + uvName + ": expected one VEC2 a vertex");
            // v is turned over: 0.25 in the file becomes 0.75.
            for (std::size_t i = 0; i < uv.count; ++i) mesh->vertices[i].uv = {uv.Float(i, 0), 1 - uv.Float(i, 1)};
        } else if (part.texture) {
            throw Bad(at + uvName + ": missing, and the material's texture reads it");
        }
        // Must come before FaceNormals, which needs the checked indices and the final winding.
        ReadIndices(prim, field, *mesh);
        if (!attrs->contains("NORMAL")) FaceNormals(*mesh);
        // Measured from the model's origin, not the mesh's middle, so a small mesh placed far out
        // has a large radius.
        for (const MeshVertex& v : mesh->vertices) mesh->boundsRadius = std::max(mesh->boundsRadius, glm::length(v.position));
        if (skinned) part.skin = ReadWeights(model, *attrs, nodeSkinned, pos.count, at);
        part.mesh = std::move(mesh);
        return part;
    }

    void ReadIndices(const JsonValue& prim, const std::string& field, MeshData& mesh) {
        std::size_t vertices = mesh.vertices.size();
        if (prim.contains("indices")) {
            Accessor idx = ReadAccessor(prim["indices"], field + ".indices");
            if (idx.components != 1 || (idx.componentType != 5121 && idx.componentType != 5123 && idx.componentType != 5125))
                throw Bad(field + ".indices: expected unsigned SCALAR indices");
            if (idx.count % 3) throw Bad(field + ".indices: not a whole number of triangles");
            mesh.indices.resize(idx.count);
            for (std::size_t i = 0; i < idx.count; ++i) {
                mesh.indices[i] = idx.Index(i);
                // This check is what lets FaceNormals, and later users of the list, index the
                // vertices without one.
                if (mesh.indices[i] >= vertices) throw Bad(field + ".indices: index " + std::to_string(mesh.indices[i]) + " past the vertices");
            }
        } else {
            if (vertices % 3) throw Bad(field + ".attributes.POSITION: not a whole number of triangles");
            // Without an index list, each three vertices in a row form a triangle.
            for (std::size_t i = 0; i < vertices; ++i) mesh.indices.push_back(static_cast<std::uint32_t>(i));
        }
        // Mirroring turned the faces inside out.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }

    static void FaceNormals(MeshData& mesh) {
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]], &c = mesh.vertices[mesh.indices[i + 2]];
            // The cross product's length is twice the triangle's area, so large faces count for
            // more at a shared vertex. Mirroring flips its sign and the winding swap flips it
            // back, so normals keep the side they had in the file.
            glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            a.normal += n;
            b.normal += n;
            c.normal += n;
        }
        for (MeshVertex& v : mesh.vertices) {
            float len = glm::length(v.normal);
            // Vertices that no triangle uses, or only ones without area, point straight up.
            v.normal = std::isfinite(len) && len > 1e-12f ? v.normal / len : glm::vec3(0, 1, 0);
        }
    }

    // One entry per vertex, in vertex order, with weights that add up to 1. ReadSkin must have
    // run, since joint numbers are checked against its names.
    std::vector<VertexSkin> ReadWeights(const Model& model, const JsonValue& attrs, bool nodeSkinned, std::size_t count,
                                        const std::string& at) {
        for (const char* more : {"JOINTS_1", "WEIGHTS_1"})
            if (attrs.contains(more)) throw Bad(at + more + ": more than four bone weights a vertex (four at most)");
        if (!attrs.contains("JOINTS_0") || !attrs.contains("WEIGHTS_0")) throw Bad(at + "JOINTS_0: joints and weights come together");
        // Both are needed: the node must refer to a skin, and the model must have bones.
        if (!nodeSkinned || !model.skinned()) throw Bad(at + "JOINTS_0: a skinned mesh without a skin's bones");
        Accessor j = ReadAccessor(attrs["JOINTS_0"], at + "JOINTS_0");
        Accessor w = ReadAccessor(attrs["WEIGHTS_0"], at + "WEIGHTS_0");
        if (j.components != 4 || j.count != count || (j.componentType != 5121 && j.componentType != 5123))
            throw Bad(at + "JOINTS_0: expected one unsigned VEC4 a vertex");
        if (w.components != 4 || w.count != count) throw Bad(at + "WEIGHTS_0: expected one VEC4 a vertex");
        std::vector<VertexSkin> out(count);
        for (std::size_t i = 0; i < count; ++i) {
            float sum = 0;
            for (int c = 0; c < 4; ++c) {
                float weight = w.Float(i, c);
                if (!std::isfinite(weight) || weight < 0) throw Bad(at + "WEIGHTS_0: a weight below 0 or not a number");
                auto joint = static_cast<std::size_t>(j.Float(i, c));
                if (weight > 0 && joint >= model.jointNames.size())
                    throw Bad(at + "JOINTS_0: joint " + std::to_string(joint) + " is not one of the skin's " +
                              std::to_string(model.jointNames.size()) + " bones");
                // A joint with no weight has no effect, so whatever number the file holds there is
                // accepted and stored as 0. Only weighted joints must exist.
                out[i].joints[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(weight > 0 ? joint : 0);
                out[i].weights[c] = weight;
                sum += weight;
            }
            // Guards the division below; a vertex without weight would follow no bone at all.
            if (sum < 1e-6f || !std::isfinite(sum)) throw Bad(at + "WEIGHTS_0: vertex " + std::to_string(i) + " has no weight");
            // Weights need not add up to 1 in the file, or even be fractions: 200 and 50 become
            // 0.8 and 0.2.
            out[i].weights /= sum;
        }
        return out;
    }

    // The material's colour and base colour texture; returns the UV set the texture reads.
    int ReadMaterial(const JsonValue& prim, const std::string& field, ModelPart& part) {
        // Each early return leaves the part's default colour or empty texture in place and names
        // UV set 0, which ReadPrimitive loads if the mesh has it.
        if (!prim.contains("material")) return 0;
        const JsonValue& mat = Item("materials", prim["material"], field + ".material");
        std::string name = "materials[" + prim["material"].dump() + "]";
        auto pbr = mat.find("pbrMetallicRoughness");
        if (pbr == mat.end()) return 0;
        if (!pbr->is_object()) throw Bad(name + ".pbrMetallicRoughness: expected an object");
        if (auto c = pbr->find("baseColorFactor"); c != pbr->end()) {
            if (!c->is_array() || c->size() != 4) throw Bad(name + ".pbrMetallicRoughness.baseColorFactor: expected 4 numbers");
            for (int i = 0; i < 4; ++i) {
                const JsonValue& v = (*c)[static_cast<std::size_t>(i)];
                if (!v.is_number() || !std::isfinite(v.get<double>()))
                    throw Bad(name + ".pbrMetallicRoughness.baseColorFactor: expected 4 numbers");
                // Values outside 0..1 are pulled in, not refused.
                part.color[i] = std::clamp(v.get<float>(), 0.f, 1.f);
            }
        }
        auto tex = pbr->find("baseColorTexture");
        if (tex == pbr->end()) return 0;
        std::string texField = name + ".pbrMetallicRoughness.baseColorTexture";
        if (!tex->is_object()) throw Bad(texField + ": expected an object");
        const JsonValue& texture = Item("textures", tex->value("index", JsonValue()), texField + ".index");
        part.texture = Image(texture.value("source", JsonValue()), texField);
        auto set = Unsigned(*tex, "texCoord", texField, 0);
        if (set > 3) throw Bad(texField + ".texCoord: UV sets 0 to 3 are read");
        return static_cast<int>(set);
    }

    std::shared_ptr<const Texture2D> Image(const JsonValue& index, const std::string& from) {
        if (!index.is_number_unsigned()) throw Bad(from + ": its texture has no image source");
        auto i = index.get<std::size_t>();
        // Materials sharing an image within this file stop here, without hashing its bytes again.
        // SharedPicture does the same across files, by content.
        if (auto it = images_.find(i); it != images_.end()) return it->second;
        const JsonValue& image = Item("images", index, from + ".source");
        std::string name = "images[" + std::to_string(i) + "]";
        if (image.contains("uri")) throw Bad(name + ".uri: images outside the file are not read");
        const JsonValue& view = Item("bufferViews", image.value("bufferView", JsonValue()), name + ".bufferView");
        std::string viewName = "bufferViews[" + image["bufferView"].dump() + "]";
        std::size_t offset = Unsigned(view, "byteOffset", viewName, 0), length = Unsigned(view, "byteLength", viewName, 0);
        // Without a binary chunk `bin_` is empty, so any offset or length above 0 fails here, and
        // a length of 0 fails below.
        if (Unsigned(view, "buffer", viewName, 0) != 0 || offset > bin_.size() || length > bin_.size() - offset)
            throw Bad(viewName + ".byteLength: runs past the binary chunk");
        auto* data = reinterpret_cast<const unsigned char*>(bin_.data()) + offset;
        int w = 0, h = 0, n = 0;
        // Sized before decoding, so a header claiming a huge picture allocates nothing.
        if (length == 0 || length > (1u << 30) || !stbi_info_from_memory(data, static_cast<int>(length), &w, &h, &n))
            throw Bad(name + ": not a PNG or JPEG picture");
        if (w > 4096 || h > 4096) throw Bad(name + ": larger than 4096 pixels a side");
        // A reference into the map, so assigning it fills the cache. If decoding fails the entry
        // stays null, but the throw ends the whole read and nobody is given it.
        std::shared_ptr<const Texture2D>& tex = images_[i];
        tex = SharedPicture(data, length);
        if (!tex) throw Bad(name + ": not a PNG or JPEG picture");
        return tex;
    }

    // Views into the caller's bytes, not copies, and the file name below is a reference: both must
    // outlive the Reader.
    std::string_view bytes_, bin_;
    const std::string& file_;
    JsonValue json_;
    std::map<std::size_t, std::shared_ptr<const Texture2D>> images_;
    int visits_ = 0;
};
}  // namespace

// Returns null and sets `error` on failure; on success `error` is left as it was.
std::shared_ptr<Model> GlbReader::Read(std::string_view bytes, const std::string& file, std::string& error) {
    try {
        // The Reader lasts for this statement only. Vertices, indices and weights were copied out
        // of `bytes` by then.
        return Reader(bytes, file).Run();
    } catch (const Whole& e) {
        error = e.what();
    } catch (const Bad& e) {
        error = file + ": " + e.what();
    } catch (const std::exception& e) {  // a JSON value of another kind than checked for
        error = file + ": " + e.what();
    }
    return nullptr;
}
