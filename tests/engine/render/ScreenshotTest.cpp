/*
 * Renders screenshots through the engine and runs it headless, then checks what each leaves
 * behind. The screenshot tests work in a scratch directory named after the process and read the
 * files back as raw bytes, comparing the PNG header with the requested size. Both remove that
 * whole directory at the end. The headless test builds a world of its own and looks at the
 * renderer's context flag and frame counter instead of an image.
 */
#include "RenderFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/platform/MainLoop.h"

namespace {

using testing_support::RenderTest;
using Screenshot = RenderTest;

std::filesystem::path scratch(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tracklight-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

std::vector<unsigned char> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the size assertion catches before
    // any header byte is indexed.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Needs at + 3 to lie inside the vector. Each byte is widened before its shift, so a top byte of
// 128 or more does not reach the sign bit of an int.
std::uint32_t bigEndian(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
           (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

TEST_F(Screenshot, WritesAPngOfTheAskedSizeAndLeavesTheInputAsItWas) {
    buildStage();
    const auto file = scratch("stage.png");
    std::string error;
    ASSERT_TRUE(tl::renderScreenshot(engine(), 200, 120, file.string(), error)) << error;
    const std::vector<unsigned char> png = bytesOf(file);
    // The eight-byte signature and the 25-byte IHDR chunk end at 33, so the reads up to offset 23
    // below are in range.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(bigEndian(png, 16), 200u); // IHDR width and height
    EXPECT_EQ(bigEndian(png, 20), 120u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    const tl::Input& input = engine().system<tl::Input>();
    EXPECT_EQ(input.screenWidth(), tl::Input::kDefaultScreenWidth);
    EXPECT_EQ(input.screenHeight(), tl::Input::kDefaultScreenHeight);
    EXPECT_FALSE(engine().system<tl::Renderer>().hasContext());
    std::filesystem::remove_all(file.parent_path());
}

TEST_F(Screenshot, BadRequestsFailWithAReasonAndTouchNothing) {
    buildStage();
    const auto file = scratch("keep.png");
    // The stream is a temporary, so the text is flushed and the file closed before the first
    // render call.
    std::ofstream(file) << "an older picture";
    struct Case {
        const char* what;
        int width, height;
        std::string path;
        const char* reason;
    };
    // The size cases aim at the existing file, so opening it before checking the size would show
    // up as a changed length. The too-tall case is one past the limit.
    const Case cases[] = {
        {"zero width", 0, 100, file.string(), "size"},
        {"too tall", 100, tl::kMaxScreenshotSide + 1, file.string(), "size"},
        {"no such folder", 64, 64, (file.parent_path() / "missing" / "x.png").string(),
         "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(tl::renderScreenshot(engine(), c.width, c.height, c.path, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(bytesOf(file).size(), std::string("an older picture").size());
    std::filesystem::remove_all(file.parent_path());
}

TEST(HeadlessRun, DrawsNothingAndNeedsNoContext) {
    testing_support::World world;
    tl::GameObject* camera = world.object("Camera");
    camera->addComponent<tl::Camera>();
    world.object("Box")->addComponent<tl::MeshRenderer>([](tl::MeshRenderer& r) {
        r.mesh = std::make_shared<tl::Mesh>(tl::MeshBuilder::box({1, 1, 1}));
    });
    tl::Renderer& renderer = world.engine.system<tl::Renderer>();
    // Half a second in steps of 1/60 makes 30 frames.
    EXPECT_EQ(tl::runHeadless(world.engine, 1.0 / 60.0, 0.5).frames, 30);
    EXPECT_FALSE(renderer.hasContext());
    EXPECT_EQ(renderer.stats().frame, 0);
}

} // namespace
