// What a label costs: asking again for an unchanged text (a cache hit), finding its picture's spot
// in the labels' shared pages again, laying one out, and rasterising one from scratch.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/TextureAtlas.h"
#include "engine/text/Text.h"

using namespace engine::text;

namespace {

std::vector<std::string> Labels(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("Score <color=#FFD700FF>" + std::to_string(i * 37) + "</color> 金币");
    return out;
}

TextStyle LabelStyle(const benchmark::State& state) {
    TextStyle s;
    s.family = "Arial";
    s.size = 28;
    s.width = 300;
    s.align = Align::MiddleCenter;
    s.shadow.enabled = state.range(0) != 0;
    return s;
}

void BM_Render200UnchangedLabels(benchmark::State& state) {
    auto labels = Labels(200);
    TextStyle s = LabelStyle(state);
    for (auto& l : labels) Render(l, s);
    for (auto _ : state)
        for (auto& l : labels) benchmark::DoNotOptimize(Render(l, s));
}
BENCHMARK(BM_Render200UnchangedLabels)->Arg(0)->Arg(1);

// What drawing from the shared pages adds to a label each frame: its picture's spot looked up.
void BM_Place200UnchangedLabelPictures(benchmark::State& state) {
    auto labels = Labels(200);
    TextStyle s = LabelStyle(state);
    engine::render::TextureAtlas atlas(1024, 4);
    std::vector<engine::render::ImagePtr> pictures;
    for (auto& l : labels) pictures.push_back(Render(l, s));
    for (auto& p : pictures) atlas.Place(p);
    for (auto _ : state)
        for (auto& p : pictures) benchmark::DoNotOptimize(atlas.Place(p));
    state.counters["pages"] = static_cast<double>(atlas.stats().pages);
}
BENCHMARK(BM_Place200UnchangedLabelPictures)->Arg(0);

void BM_MeasureNewLabel(benchmark::State& state) {
    auto labels = Labels(1000);
    TextStyle s = LabelStyle(state);
    size_t i = 0;
    for (auto _ : state) {
        if (i % labels.size() == 0) ClearCache();
        benchmark::DoNotOptimize(Measure(labels[i++ % labels.size()], s));
    }
}
BENCHMARK(BM_MeasureNewLabel)->Arg(0)->Arg(1);

void BM_RenderNewLabel(benchmark::State& state) {
    auto labels = Labels(1000);
    TextStyle s = LabelStyle(state);
    size_t i = 0;
    for (auto _ : state) {
        if (i % labels.size() == 0) ClearCache();
        benchmark::DoNotOptimize(Render(labels[i++ % labels.size()], s));
    }
}
BENCHMARK(BM_RenderNewLabel)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
