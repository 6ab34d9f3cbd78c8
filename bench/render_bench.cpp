// One `orbilo render map` picture of the sample satellites without starting a
// process: the element file read into its own database, the six tracked
// satellites followed until their tracks are complete, the pictures loaded,
// the map composed and painted, and the PNG encoded in memory.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageWriter>

#include "bench/gui_application.h"
#include "engine/system_services.h"
#include "ui/render/render_picture.h"

namespace {

using namespace orbilo;

void BM_RenderMapPicture(benchmark::State& state) {
    bench::ensureGuiApplication();
    const ParsedRenderOptions parsed =
        parseRenderOptions({"map", executableFolder() + "/sample.tle", "--lat", "51.4778", "--lon", "-0.0014", "--at",
                            "2026-11-10T18:00:00Z", "-o", "unused.png"});
    for (auto _ : state) {
        const RenderedPicture rendered = renderPicture(parsed.options);
        if (!rendered.error.empty()) {
            state.SkipWithError(rendered.error.c_str());
            return;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(rendered.image);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_RenderMapPicture)->Unit(benchmark::kMillisecond);

}  // namespace
