#include "RenderFixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using testing_support::colour;
using testing_support::near;
using testing_support::RenderTest;

class ImageTexture : public RenderTest {
  protected:
    /// An image at the canvas's bottom-left corner, in canvas units (a quarter of them in the
    /// picture's pixels).
    tl::Image* image(glm::vec2 at, glm::vec2 size, glm::vec4 color) {
        if (!m_canvas) {
            m_canvas = world.object("Canvas");
            m_canvas->addComponent<tl::Canvas>();
        }
        tl::GameObject* o = world.object("Image", m_canvas);
        o->addComponent<tl::RectTransform>([&](tl::RectTransform& rt) {
            rt.place({0, 0}, at, size);
        });
        return o->addComponent<tl::Image>([&](tl::Image& i) { i.setColor(color); });
    }
    static glm::ivec2 pixel(glm::vec2 canvasUnits) {
        const glm::vec2 p = canvasUnits * 0.25f;
        return {static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y)};
    }
    tl::GameObject* m_canvas = nullptr;
};

TEST_F(ImageTexture, APictureIsDrawnUprightTintedAndInDrawingOrder) {
    // Bottom row blue, top row red.
    auto picture = tl::Texture::generate(
        2, 2, [](int, int y) { return y == 0 ? glm::vec4(0, 0, 1, 1) : glm::vec4(1, 0, 0, 1); });
    picture->filter = tl::Texture::Filter::Nearest;
    picture->mipmaps = false;
    image({0, 0}, {1280, 800}, {0, 1, 0, 1});                         // behind: green
    image({100, 100}, {400, 400}, {1, 1, 1, 1})->setTexture(picture); // the picture
    image({600, 100}, {400, 400}, {0.5f, 0.5f, 0.5f, 1})->setTexture(picture);
    image({300, 100}, {100, 100}, {1, 1, 0, 1}); // over the picture: yellow, from the atlas
    tl::PixelImage p;
    ASSERT_TRUE(draw(p));
    EXPECT_TRUE(near(colour(p, pixel({200, 450})), {1, 0, 0}));    // top half
    EXPECT_TRUE(near(colour(p, pixel({200, 250})), {0, 0, 1}));    // bottom half
    EXPECT_TRUE(near(colour(p, pixel({700, 450})), {0.5f, 0, 0})); // tinted
    EXPECT_TRUE(near(colour(p, pixel({350, 150})), {1, 1, 0}));    // drawn after it
    EXPECT_TRUE(near(colour(p, pixel({550, 300})), {0, 1, 0}));    // between them

    // Without a picture the image is its sprite again (a plain rectangle here).
    m_canvas->children()[1]->getComponent<tl::Image>()->setTexture(nullptr);
    ASSERT_TRUE(draw(p));
    EXPECT_TRUE(near(colour(p, pixel({200, 450})), {1, 1, 1}));
}

} // namespace
