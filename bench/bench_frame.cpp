// The cost of one engine frame with many live behaviours, without drawing.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {
class Spinner : public engine::Behaviour {
public:
    void Update() override { transform()->localRotation += 1.0f; }
};
}  // namespace

static void BM_FrameWithBehaviours(benchmark::State& state) {
    engine::testing::Harness h{{.render = false}};
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    // Steps taken before the loop are untimed, which keeps work done only in the first frames out
    // of the figure.
    h.Step(2);
    for (auto _ : state) h.Step();
    // Counts one item per spinner per frame: 1000 spinners over 500 iterations report 500,000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000);

static void BM_RenderedFrame(benchmark::State& state) {
    // Uses the harness's default options and adds no objects.
    engine::testing::Harness h;
    h.Step(2);
    for (auto _ : state) h.Step();
}
BENCHMARK(BM_RenderedFrame);
