#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace {

using tl::Mesh;
using tl::MeshBuilder;

glm::vec3 corner(const Mesh& m, std::size_t t, int k) {
    return m.positions[m.indices[3 * t + k]];
}

/// Every triangle of a closed shape around `centre` must face away from it, and every
/// normal must be a unit vector on the same side as its triangle's face.
void expectFacesOutward(const Mesh& m, glm::vec3 centre) {
    std::string error;
    ASSERT_TRUE(m.validate(error)) << error;
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const glm::vec3 a = corner(m, t, 0), b = corner(m, t, 1), c = corner(m, t, 2);
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue; // the poles of a sphere
        const glm::vec3 middle = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(face, middle - centre), 0.0f) << "triangle " << t << " faces inward";
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 n = m.normals[m.indices[3 * t + k]];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(n, face), 0.0f) << "normal against its face in triangle " << t;
        }
    }
}

TEST(MeshBuilder, ClosedShapesFaceOutwardWithUnitNormals) {
    struct Case {
        const char* name;
        Mesh mesh;
        glm::vec3 size;
    };
    const Case cases[] = {
        {"box", MeshBuilder::box({2, 1, 4}), {2, 1, 4}},
        {"cylinder", MeshBuilder::cylinder(0.5f, 3.0f, 12), {1, 3, 1}},
        {"sphere", MeshBuilder::sphere(2.0f, 24, 16), {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectFacesOutward(c.mesh, glm::vec3(0.0f));
        const tl::Bounds& b = c.mesh.bounds();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(b.size()[k], c.size[k], 1e-3f);
        EXPECT_NEAR(glm::length(b.center()), 0.0f, 1e-4f);
    }
}

TEST(MeshBuilder, GridFollowsItsHeightFunctionAndFacesUp) {
    const Mesh flat = MeshBuilder::grid({10, 6}, {5, 3});
    EXPECT_EQ(flat.positions.size(), 6u * 4u);
    EXPECT_EQ(flat.triangleCount(), 5u * 3u * 2u);
    const Mesh hill =
        MeshBuilder::grid({10, 10}, {10, 10}, [](float x, float z) { return 0.1f * x + 0.0f * z; });
    for (std::size_t t = 0; t < hill.triangleCount(); ++t) {
        const glm::vec3 a = corner(hill, t, 0), b = corner(hill, t, 1), c = corner(hill, t, 2);
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    for (std::size_t i = 0; i < hill.positions.size(); ++i) {
        EXPECT_NEAR(hill.positions[i].y, 0.1f * hill.positions[i].x, 1e-5f);
        // A slope of 0.1 along x tilts the normal back against x.
        EXPECT_NEAR(hill.normals[i].x, -0.1f / std::sqrt(1.01f), 1e-4f);
    }
}

TEST(MeshBuilder, ExtrusionKeepsItsWidthRoundACornerAndFacesOut) {
    // A ballast bed walked over the top from left to right, along a right-angled bend.
    const std::vector<glm::vec2> profile = {{-2, 0}, {-1, 0.5f}, {1, 0.5f}, {2, 0}};
    const std::vector<glm::vec3> path = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    const Mesh bed = MeshBuilder::extrude(profile, path);
    std::string error;
    ASSERT_TRUE(bed.validate(error)) << error;
    // The top strip (profile segment 1) faces up everywhere.
    for (std::size_t t = 0; t < bed.triangleCount(); ++t) {
        const glm::vec3 a = corner(bed, t, 0), b = corner(bed, t, 1), c = corner(bed, t, 2);
        if (a.y > 0.49f && b.y > 0.49f && c.y > 0.49f) {
            EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
        }
    }
    // At the bend the cross-section lies along the diagonal, stretched by √2, so both legs
    // keep the full width of 4 m at the bottom corners.
    float widest = 0.0f;
    for (const glm::vec3& p : bed.positions) {
        const float fromBend = glm::length(glm::vec2(p.x, p.z) - glm::vec2(0, 10));
        if (std::abs(p.y) < 1e-5f && fromBend < 5.0f) widest = std::max(widest, fromBend);
    }
    EXPECT_NEAR(widest, 2.0f * std::sqrt(2.0f), 1e-3f);
    // The straight start has its edges 2 m either side of the centre line.
    EXPECT_NEAR(bed.bounds().min.x, -2.0f, 1e-4f);
}

TEST(MeshBuilder, ClosedExtrusionWithCapsIsASolid) {
    // A square tube walked clockwise seen from behind: outside on the left of each side.
    const std::vector<glm::vec2> square = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const std::vector<glm::vec3> path = {{0, 0, 0}, {0, 0, 5}};
    tl::ExtrudeOptions o;
    o.closedProfile = true;
    o.caps = true;
    expectFacesOutward(MeshBuilder::extrude(square, path, o), {0, 0, 2.5f});
}

TEST(MeshBuilder, BadShapesAreRefusedWithAReason) {
    const std::vector<glm::vec2> profile = {{0, 0}, {1, 0}};
    const std::vector<glm::vec3> repeated = {{0, 0, 0}, {0, 0, 0}};
    const std::vector<glm::vec3> single = {{0, 0, 0}};
    EXPECT_THROW(MeshBuilder::extrude(profile, repeated), std::invalid_argument);
    EXPECT_THROW(MeshBuilder::extrude(profile, single), std::invalid_argument);
    EXPECT_THROW(MeshBuilder::box({1, 0, 1}), std::invalid_argument);
    EXPECT_THROW(MeshBuilder::cylinder(1, 1, 2), std::invalid_argument);
    EXPECT_THROW(MeshBuilder::grid({1, 1}, {0, 4}), std::invalid_argument);
}

TEST(MeshBuilder, AppendMovesPartsAndKeepsThemFacingOut) {
    Mesh merged;
    MeshBuilder::append(merged, MeshBuilder::box({1, 1, 1}),
                        glm::translate(glm::mat4(1), {5, 0, 0}));
    Mesh red = MeshBuilder::box({1, 1, 1});
    MeshBuilder::paint(red, {1, 0, 0, 1});
    // A mirroring transform must not turn the second box inside out.
    MeshBuilder::append(merged, red,
                        glm::scale(glm::translate(glm::mat4(1), {-5, 0, 0}), {-2, 1, 1}));
    std::string error;
    ASSERT_TRUE(merged.validate(error)) << error;
    ASSERT_EQ(merged.colors.size(), merged.positions.size());
    EXPECT_EQ(merged.colors.front(), glm::vec4(1.0f)); // the uncoloured part became white
    EXPECT_EQ(merged.colors.back(), glm::vec4(1, 0, 0, 1));
    const std::size_t half = merged.triangleCount() / 2;
    for (std::size_t t = 0; t < merged.triangleCount(); ++t) {
        const glm::vec3 a = corner(merged, t, 0), b = corner(merged, t, 1),
                        c = corner(merged, t, 2);
        const glm::vec3 centre = t < half ? glm::vec3(5, 0, 0) : glm::vec3(-5, 0, 0);
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0.0f);
        EXPECT_GT(glm::dot(merged.normals[merged.indices[3 * t]], (a + b + c) / 3.0f - centre),
                  0.0f);
    }
    EXPECT_NEAR(merged.bounds().min.x, -6.0f, 1e-4f);
    EXPECT_NEAR(merged.bounds().max.x, 5.5f, 1e-4f);

    // A coloured part appended into an empty mesh keeps its colours.
    Mesh first;
    MeshBuilder::append(first, red, glm::mat4(1));
    ASSERT_EQ(first.colors.size(), first.positions.size());
    EXPECT_EQ(first.colors.front(), glm::vec4(1, 0, 0, 1));
}

TEST(Mesh, ValidationNamesTheFault) {
    struct Case {
        const char* fault;
        std::function<void(Mesh&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"index past the end",
         [](Mesh& m) {
             m.indices.push_back(99);
             m.indices.push_back(0);
             m.indices.push_back(1);
         },
         "beyond"},
        {"normals short", [](Mesh& m) { m.normals.pop_back(); }, "normals"},
        {"broken triangle", [](Mesh& m) { m.indices.pop_back(); }, "whole triangles"},
        {"not finite", [](Mesh& m) { m.positions[0].x = std::nanf(""); }, "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Mesh m = MeshBuilder::box({1, 1, 1});
        m.name = "sleeper";
        c.spoil(m);
        std::string error;
        EXPECT_FALSE(m.validate(error));
        EXPECT_NE(error.find("sleeper"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(Mesh, BoundsFollowEditsOnceMarkedAndTransformAsABox) {
    Mesh m = MeshBuilder::box({2, 2, 2});
    EXPECT_NEAR(m.bounds().max.x, 1.0f, 1e-6f);
    for (glm::vec3& p : m.positions)
        p *= 2.0f;
    m.markChanged();
    EXPECT_NEAR(m.bounds().max.x, 2.0f, 1e-6f);
    // Turned 45° about y, the box's x extent grows to the half-diagonal.
    const glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(45.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(m.bounds().transformed(turn).max.x, 2.0f * std::sqrt(2.0f), 1e-4f);
}

} // namespace
