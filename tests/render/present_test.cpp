// The frame in flight: with a presenter, each frame is handed to the GL at the end of its render
// phase and presented at the start of the next one, once it has rasterised; never two queued.
#include <vector>

#include "engine/render/mesh.h"
#include "render/render_fixture.h"

using namespace engine;
using render_test::Frame;
using render_test::Rgb;

namespace {

class PresentInFlight : public render_test::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        AddCamera({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f})->backgroundColor = Color::Black();
        box = AddShape("Box", Mesh::Box(), Color::Bytes(200, 40, 40), {0.0f, 0.0f, 0.0f});
    }
    MeshRenderer* box = nullptr;
};

TEST_F(PresentInFlight, EachFrameIsPresentedByTheNextRenderPhaseAndThePendingOneOnRequest) {
    std::vector<long long> presentedAt;  // the frame count when each present happened
    long long frames = 0;
    renderer->SetPresenter([&] { presentedAt.push_back(frames); });
    for (frames = 0; frames < 3; ++frames) world->Step(render_test::kFrame);
    ASSERT_EQ(presentedAt.size(), 2u) << "the third frame is still in flight";
    EXPECT_EQ(presentedAt[0], 1) << "the first frame shows when the second is about to be drawn";
    EXPECT_EQ(presentedAt[1], 2);
    EXPECT_GE(renderer->LastFrame().presentWaitMs, 0.0);

    renderer->PresentPending();
    EXPECT_EQ(presentedAt.size(), 3u) << "the frame in flight is shown on request";
    renderer->PresentPending();
    EXPECT_EQ(presentedAt.size(), 3u) << "nothing is left to show";

    // Between frames the last frame can still be captured whole, in flight or not.
    const Frame f = Render();
    EXPECT_EQ(presentedAt.size(), 3u) << "nothing was in flight when that frame began";
    const Rgb centre = f.At(render_test::kWidth / 2, render_test::kHeight / 2);
    EXPECT_GT(centre.r, 2 * centre.g) << "the red box, whole: " << centre;
}

TEST_F(PresentInFlight, WithoutAPresenterTheCallerPresentsAndNothingWaits) {
    for (int i = 0; i < 3; ++i) world->Step(render_test::kFrame);
    EXPECT_EQ(renderer->LastFrame().presentWaitMs, 0.0);
    renderer->PresentPending();  // nothing in flight, nothing to call
    const Frame f = Render();
    const Rgb centre = f.At(render_test::kWidth / 2, render_test::kHeight / 2);
    EXPECT_GT(centre.r, 2 * centre.g) << "the red box: " << centre;
}

}  // namespace
