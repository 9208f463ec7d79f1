#include <gtest/gtest.h>

#include "game/gates/gift_models.h"
#include "game/presentation/model_pictures.h"
#include "platform/render/render_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lumo {
namespace {

using test::Frame;
using test::RenderTest;

// Pictures drawn from models share one atlas texture, each in a cell of its own, and show the
// model they were drawn from.
TEST_F(RenderTest, ModelPicturesShareAnAtlasAndShowTheirModel) {
    Scene scene;
    Renderer* keep = Renderer::Instance;
    Renderer::Instance = &renderer();
    PictureShot shot;
    shot.size = 96;
    ASSERT_TRUE(ModelPictures::Render(scene, *GiftModels::Find("apple"), "test/apple", shot));
    ASSERT_TRUE(ModelPictures::Render(scene, *GiftModels::Find("keyboard"), "test/keyboard", shot));
    const PictureRegistry::Picture apple = *renderer().pictures().Find("test/apple");
    const PictureRegistry::Picture keys = *renderer().pictures().Find("test/keyboard");
    EXPECT_EQ(apple.texture, keys.texture);
    EXPECT_FALSE(apple.owned);
    // Cells side by side, not on top of each other.
    bool apart = apple.uv.z <= keys.uv.x || keys.uv.z <= apple.uv.x || apple.uv.w <= keys.uv.y ||
                 keys.uv.w <= apple.uv.y;
    EXPECT_TRUE(apart);
    // Drawn again at its size, a picture keeps its cell.
    ASSERT_TRUE(ModelPictures::Render(scene, *GiftModels::Find("apple"), "test/apple", shot));
    EXPECT_EQ(renderer().pictures().Find("test/apple")->uv, apple.uv);
    scene.EndBuild();

    // The apple's picture on screen: mostly red in its middle, nothing in its corner.
    Scene ui;
    Canvas::SetScreenSize(200, 200);
    auto* canvas = ui.CreateGameObject("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = {200, 200};
    GameObject* go = ui.CreateGameObject("Apple", canvas->gameObject());
    RectTransform::Of(go)->Place({0, 0}, {100, 100}, {200, 200});
    go->AddComponent<Image>()->sprite = "test/apple";
    ui.EndBuild();
    Frame img = Render(ui, 200, 200);
    Canvas::SetScreenSize(1080, 1920);
    Renderer::Instance = keep;
    int red = 0;
    for (int y = 70; y < 130; ++y)
        for (int x = 70; x < 130; ++x) {
            Vec4 c = img.At(x, y);
            if (c.r > 0.5f && c.g < 0.35f && c.b < 0.35f) ++red;
        }
    EXPECT_GT(red, 60 * 60 / 2) << "the apple fills the middle of its picture";
    Vec4 corner = img.At(3, 3);
    EXPECT_FALSE(corner.r > 0.5f && corner.g < 0.35f) << "the picture is clear around the apple";
}

}  // namespace
}  // namespace lumo
