// Model files: what a .glb becomes in the game's axes, the faults a broken file is refused for, and
// the committed models.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Assets.h"
#include "platform/core/Json.h"
#include "platform/render/GlbReader.h"
#include "platform/render/Model.h"
#include "support/TempFolder.h"

namespace {
// A glTF binary put together field by field, so that each test can break one of them.
struct TestGlb {
    // The JSON half of the file, left open so that a test can rewrite a field after the helpers
    // have filled it. The buffers entry is not kept here; Bytes() adds it once the binary length
    // is settled.
    JsonValue doc = JsonValue::object();
    std::string bin;

    // Appends raw bytes to bin and describes them with a new buffer view, whose index it returns.
    // Padding goes in before the offset is taken, so every view starts on a multiple of four: in
    // Triangle() the indices end at byte 102 and the picture starts at 104.
    int View(const void* data, std::size_t size) {
        while (bin.size() % 4) bin.push_back('\0');
        // The offset is bin's size before the append below; swapping the two steps would make each
        // view point past its own data.
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}});
        bin.append(static_cast<const char*>(data), size);
        return static_cast<int>(doc["bufferViews"].size()) - 1;
    }
    // Stores values in a view of their own and returns the index of an accessor over it. The count
    // is in elements, not scalars: nine floats as VEC3 make a count of 3. Nothing checks
    // componentType against T, so the caller must keep them matched, as 5126 with float, 5123 with
    // uint16_t and 5121 with uint8_t.
    template <class T>
    int Accessor(const std::vector<T>& values, int componentType, const char* type, std::size_t count) {
        doc["accessors"].push_back({{"bufferView", View(values.data(), values.size() * sizeof(T))},
                                    {"componentType", componentType}, {"type", type}, {"count", count}});
        return static_cast<int>(doc["accessors"].size()) - 1;
    }
    // A reference into doc, so assigning through it edits the model that Bytes() will write. The
    // mesh must already be there.
    JsonValue& Primitive() { return doc["meshes"][0]["primitives"][0]; }
    // Serialises from copies, leaving doc and bin as they were, so a test can call it, change a
    // field and call it again.
    std::string Bytes() const {
        JsonValue d = doc;
        // This is the unpadded size; the binary chunk written below may be up to three bytes
        // longer.
        d["buffers"] = JsonValue::array({{{"byteLength", bin.size()}}});
        // Both chunks must end on a four-byte boundary. The JSON is filled with spaces, which a
        // parser skips as whitespace, and the binary with zeros.
        std::string json = d.dump();
        while (json.size() % 4) json.push_back(' ');
        std::string body = bin;
        while (body.size() % 4) body.push_back('\0');
        std::string out;
        // Copies the number in the host's byte order, which has to be little-endian for the result
        // to be a valid GLB.
        auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        u32(0x46546C67);
        u32(2);
        // The total counts the 12-byte file header, an 8-byte header for each of the two chunks,
        // and both bodies with their padding.
        u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + body.size()));
        u32(static_cast<std::uint32_t>(json.size()));
        u32(0x4E4F534A);
        // The JSON text starts at byte 20, after the file header and the chunk header. The "JSON
        // damaged" case relies on this: byte 21 is the character after the opening brace.
        out += json;
        u32(static_cast<std::uint32_t>(body.size()));
        u32(0x004E4942);
        out += body;
        return out;
    }
};

// Encodes tightly packed RGBA rows in memory; rgba must hold w * h * 4 bytes. The callback appends
// whatever stb hands it to the string passed as ctx.
std::string Png(const std::vector<std::uint8_t>& rgba, int w, int h) {
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<std::size_t>(size)); },
                           &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// One triangle facing glTF's +z (counter-clockwise seen from there), on a node 2 m along z, with a
// red tint and a 2x1 texture (left texel green, right blue).
TestGlb Triangle() {
    TestGlb g;
    std::vector<float> pos{0, 0, 0, 1, 0, 0, 0, 1, 0}, nor{0, 0, 1, 0, 0, 1, 0, 0, 1}, uv{0, 0, 1, 0, 0, 1};
    std::vector<std::uint16_t> idx{0, 1, 2};
    int p = g.Accessor(pos, 5126, "VEC3", 3), n = g.Accessor(nor, 5126, "VEC3", 3), t = g.Accessor(uv, 5126, "VEC2", 3);
    int i = g.Accessor(idx, 5123, "SCALAR", 3);
    std::string png = Png({0, 255, 0, 255, 0, 0, 255, 255}, 2, 1);
    // The picture gets a view but no accessor, since images refer to a buffer view directly.
    int image = g.View(png.data(), png.size());
    g.doc["images"] = JsonValue::array({{{"bufferView", image}, {"mimeType", "image/png"}}});
    g.doc["textures"] = JsonValue::array({{{"source", 0}}});
    g.doc["materials"] = JsonValue::array(
        {{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0.5, 0.5, 1}}, {"baseColorTexture", {{"index", 0}}}}}}});
    g.doc["meshes"] = JsonValue::array({{{"name", "Gun"}, {"primitives", JsonValue::array({{{"attributes", {{"POSITION", p}, {"NORMAL", n}, {"TEXCOORD_0", t}}},
                                                                                               {"indices", i}, {"material", 0}}})}}});
    // This translation is where the z of 2 in the expected positions comes from.
    g.doc["nodes"] = JsonValue::array({{{"mesh", 0}, {"translation", {0, 0, 2}}}});
    g.doc["scenes"] = JsonValue::array({{{"nodes", {0}}}});
    return g;
}

// The triangle skinned to a two-bone skeleton ("Hips", "Spine"), each vertex on `joints`.
TestGlb Skinned(std::vector<std::uint8_t> joints, std::vector<float> weights) {
    TestGlb g = Triangle();
    int j = g.Accessor(joints, 5121, "VEC4", 3), w = g.Accessor(weights, 5126, "VEC4", 3);
    g.Primitive()["attributes"]["JOINTS_0"] = j;
    g.Primitive()["attributes"]["WEIGHTS_0"] = w;
    g.doc["nodes"][0]["skin"] = 0;
    // This becomes node 1, and its child index 2 refers to the node pushed next. Only Hips is
    // added to the scene's roots, because Spine is reached through it.
    g.doc["nodes"].push_back({{"name", "Hips"}, {"children", {2}}});
    g.doc["nodes"].push_back({{"name", "Spine"}, {"translation", {0, 1, 0}}});
    g.doc["scenes"][0]["nodes"].push_back(1);
    // The order here numbers the bones: joint 0 in a vertex means node 1 (Hips), joint 1 means
    // node 2 (Spine).
    g.doc["skins"] = JsonValue::array({{{"joints", {1, 2}}}});
    return g;
}

class ModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "models");
        Assets::SetRoot(dir / "");
        Assets::ClearCache<Model>();
    }
    // The asset root and the cache are shared by the whole test program, so both are put back
    // before another test reads the committed assets.
    void TearDown() override {
        Assets::ClearCache<Model>();
        Assets::SetRoot(NINEFOLD_ASSET_DIR);
    }
    // Each call overwrites the same file and asks for the same asset path, so the cache has to be
    // emptied in between or a test could get the model from its previous call.
    std::shared_ptr<Model> Load(const std::string& bytes, std::string& error) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the load starts.
        std::ofstream(dir / "models/m.glb", std::ios::binary) << bytes;
        Assets::ClearCache<Model>();
        return Assets::Load<Model>("models/m", error);
    }
    TempFolder dir;
};

TEST_F(ModelFileTest, ReadsATriangleIntoTheGamesAxes) {
    std::string error;
    auto model = Load(Triangle().Bytes(), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->lods.size(), 1u);
    ASSERT_EQ(model->lods[0].parts.size(), 1u);
    const ModelPart& part = model->lods[0].parts[0];
    const MeshData& m = *part.mesh;
    ASSERT_EQ(m.indices.size(), 3u);
    // x mirrored, the node's placement baked in.
    EXPECT_EQ(m.vertices[1].position, glm::vec3(-1, 0, 2));
    EXPECT_EQ(m.vertices[2].position, glm::vec3(0, 1, 2));
    // Still facing out the way its normal says, by the game's winding rule.
    const glm::vec3 a = m.vertices[m.indices[0]].position, b = m.vertices[m.indices[1]].position,
                    c = m.vertices[m.indices[2]].position;
    // Mirroring x alone would fail here. In the file's order the corners (0,0,2), (-1,0,2),
    // (0,1,2) give a cross product of (0,0,-1), against the normal; the order of the indices has
    // to be reversed as well.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m.vertices[0].normal), 0);
    EXPECT_EQ(m.vertices[0].normal, glm::vec3(0, 0, 1));
    // The game's v runs up: the picture's top row is v = 1.
    EXPECT_EQ(m.vertices[0].uv, glm::vec2(0, 1));
    // The file's v of 1 turns into 1 - 1 = 0.
    EXPECT_EQ(m.vertices[2].uv, glm::vec2(0, 0));
    EXPECT_EQ(part.color, glm::vec4(1, 0.5f, 0.5f, 1));
    ASSERT_TRUE(part.texture);
    EXPECT_EQ(part.texture->width, 2);
    EXPECT_EQ(part.texture->pixels[1], 255);  // the left texel is green
    // The radius is measured from the model's origin, not from the centre of the triangle: both
    // outer corners lie √5 away.
    EXPECT_FLOAT_EQ(model->boundsRadius, glm::length(glm::vec3(1, 0, 2)));
    EXPECT_TRUE(part.skin.empty());
}

TEST_F(ModelFileTest, MeshesNamedLodAreTheCoarserLevels) {
    TestGlb g = Triangle();
    // The copy shares the first mesh's accessors, so the name is all that tells the two levels
    // apart.
    g.doc["meshes"].push_back(g.doc["meshes"][0]);
    g.doc["meshes"][1]["name"] = "Gun_LOD1";
    g.doc["nodes"].push_back({{"mesh", 1}});
    g.doc["scenes"][0]["nodes"].push_back(1);
    std::string error;
    auto model = Load(g.Bytes(), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->lods.size(), 2u);
    // A larger argument asks for a finer level.
    EXPECT_EQ(model->LodFor(200), 0);
    EXPECT_EQ(model->LodFor(30), 1);
    EXPECT_EQ(model->LodFor(2), 1);  // no level past the last

    g.doc["meshes"][1]["name"] = "Gun_LOD2";  // a gap at level 1
    EXPECT_FALSE(Load(g.Bytes(), error));
    EXPECT_NE(error.find("level of detail 1 is missing"), std::string::npos) << error;
}

TEST_F(ModelFileTest, SkinnedVerticesKeepTheirBonesAndWeights) {
    std::string error;
    // Vertex 1 hangs on bone 1 with a weight of 2, which should come back as 1; vertex 2 is split
    // between bones 0 and 1 and already sums to one.
    auto model = Load(Skinned({0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 2, 0, 0, 0, 0.25f, 0.75f, 0, 0}).Bytes(), error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->jointNames, (std::vector<std::string>{"Hips", "Spine"}));
    const ModelPart& part = model->lods[0].parts[0];
    ASSERT_EQ(part.skin.size(), 3u);
    EXPECT_EQ(part.skin[1].joints[0], 1);
    EXPECT_FLOAT_EQ(part.skin[1].weights[0], 1);  // weights are made to sum to one
    EXPECT_FLOAT_EQ(part.skin[2].weights[1], 0.75f);
    // A skinned mesh is placed by its bones, not by its node.
    EXPECT_EQ(part.mesh->vertices[1].position, glm::vec3(-1, 0, 0));
}

struct BrokenCase {
    const char* what;
    // Builds the file when the case runs, from a fresh model, so one case's damage cannot leak
    // into the next.
    std::function<std::string()> bytes;
    const char* field;  // what the error must name besides the file
};

TEST_F(ModelFileTest, ABrokenFileFailsNamingTheFileAndTheField) {
    // Each case spoils one thing in a model that otherwise loads. A count of 4 needs 48 bytes
    // where the position view has 36; index 7 exceeds the three vertices; node 0 listed as its own
    // child never ends; half a file is shorter than the length in its header.
    const std::vector<BrokenCase> cases = {
        {"not a model", [] { return std::string("just some text, long enough for a header"); }, "header: not a glTF binary"},
        {"cut short", [] { std::string b = Triangle().Bytes(); return b.substr(0, b.size() / 2); }, "header.length"},
        {"JSON damaged", [] { std::string b = Triangle().Bytes(); b[21] = '#'; return b; }, "not valid JSON"},
        {"accessor past its view", [] { TestGlb g = Triangle(); g.doc["accessors"][0]["count"] = 4; return g.Bytes(); },
         "accessors[0].count: runs past its buffer view"},
        {"view past the binary chunk", [] { TestGlb g = Triangle(); g.doc["bufferViews"][0]["byteLength"] = 1 << 20; return g.Bytes(); },
         "bufferViews[0].byteLength"},
        {"index past the vertices", [] { TestGlb g = Triangle(); g.Primitive()["indices"] = g.Accessor(std::vector<std::uint16_t>{0, 1, 7}, 5123, "SCALAR", 3); return g.Bytes(); },
         "meshes[0].primitives[0].indices: index 7"},
        {"no such accessor", [] { TestGlb g = Triangle(); g.Primitive()["attributes"]["NORMAL"] = 99; return g.Bytes(); },
         "meshes[0].primitives[0].attributes.NORMAL: 99 is not one of the accessors"},
        {"a buffer outside the file", [] { TestGlb g = Triangle(); g.doc["bufferViews"][0]["buffer"] = 1; return g.Bytes(); },
         "bufferViews[0].buffer"},
        {"an image outside the file", [] { TestGlb g = Triangle(); g.doc["images"][0] = {{"uri", "/etc/passwd"}}; return g.Bytes(); },
         "images[0].uri"},
        {"an image that is no picture", [] { TestGlb g = Triangle(); g.doc["images"][0]["bufferView"] = 0; return g.Bytes(); },
         "images[0]: not a PNG"},
        {"nodes in a loop", [] { TestGlb g = Triangle(); g.doc["nodes"][0]["children"] = {0}; return g.Bytes(); }, "nodes[0]: nodes nested"},
        {"skinned without a skin", [] { TestGlb g = Skinned({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}); g.doc.erase("skins"); return g.Bytes(); },
         "attributes.JOINTS_0: a skinned mesh without a skin's bones"},
        {"a bone the skin lacks", [] { return Skinned({0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}).Bytes(); },
         "attributes.JOINTS_0: joint 3 is not one of the skin's 2 bones"},
        {"too many bone weights", [] {
             TestGlb g = Skinned({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
             // The second set reuses valid accessors, so the refusal can only come from its being
             // there.
             g.Primitive()["attributes"]["JOINTS_1"] = g.Primitive()["attributes"]["JOINTS_0"];
             g.Primitive()["attributes"]["WEIGHTS_1"] = g.Primitive()["attributes"]["WEIGHTS_0"];
             return g.Bytes(); },
         "attributes.JOINTS_1: more than four bone weights a vertex"},
        {"a vertex without weight", [] { return Skinned({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}).Bytes(); },
         "attributes.WEIGHTS_0: vertex 1 has no weight"},
        {"a joint without a bone's name", [] { TestGlb g = Skinned({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}); g.doc["nodes"][1].erase("name"); return g.Bytes(); },
         "skins[0].joints[0]: a joint's node needs the name"},
    };
    const std::string file = (dir.path() / "models/m.glb").string();
    for (const BrokenCase& c : cases) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy a
        // later one.
        std::string error;
        EXPECT_FALSE(Load(c.bytes(), error)) << c.what;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file's path.
        EXPECT_EQ(error.rfind(file, 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(ModelFileTest, AMissingFileOrAPathOutsideTheAssetsNamesTheFile) {
    std::string error;
    EXPECT_FALSE(Assets::Load<Model>("models/none", error));
    EXPECT_EQ(error, (dir.path() / "models/none.glb").string() + ": cannot be read");
    EXPECT_FALSE(Assets::Load<Model>("../models/m", error));
    EXPECT_NE(error.find("must stay inside the asset folder"), std::string::npos) << error;
}

// Every committed model loads, comes with a coarser level, is textured, and has every face wound
// the way its normals point (a face wound the other way is culled and the model looks hollow).
TEST(ModelAssetsTest, EveryCommittedModelLoadsWholeAndFacesOut) {
    int models = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(NINEFOLD_ASSET_DIR) / "models")) {
        if (e.path().extension() != ".glb") continue;
        // Counted so that an empty folder, where the checks below would never run, fails at the
        // end.
        ++models;
        std::string rel = std::filesystem::relative(e.path(), NINEFOLD_ASSET_DIR).replace_extension().string();
        std::string error;
        auto model = Model::LoadAsset(rel, error);
        ASSERT_TRUE(model) << error;
        EXPECT_GE(model->lods.size(), 2u) << rel;
        for (const ModelLod& lod : model->lods)
            for (const ModelPart& part : lod.parts) {
                EXPECT_TRUE(part.texture) << rel;
                const auto& v = part.mesh->vertices;
                const auto& i = part.mesh->indices;
                for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
                    glm::vec3 face = glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
                    // A triangle without area has no facing; its dot product would be about zero
                    // and fail the check below.
                    if (glm::length(face) < 1e-9f) continue;
                    ASSERT_GT(glm::dot(face, v[i[t]].normal), 0) << rel << " triangle " << t / 3;
                }
            }
    }
    EXPECT_GT(models, 0);
}
}  // namespace
