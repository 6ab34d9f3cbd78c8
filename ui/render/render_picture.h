#pragma once
// The picture of a prepared render, painted by the pages' own scene code and
// drawing functions onto surfaces without any window: the map page's tab
// strip (map rectangle and panel), the sky page's plot, the pass plot.
#include <QImage>
#include <string>

#include "ui/draw/draw_map.h"
#include "ui/draw/sprite.h"
#include "ui/render/render_state.h"

namespace orbilo {

// The map picture: the strip from its corner to the panel's far corner.
constexpr int kRenderMapWidth = 226;
constexpr int kRenderMapHeight = 240;

struct RenderPictures {
    MapPictures map;
    Sprite satellite;
};

// The pictures the state draws, through findResource from the folder the
// program would use; the message of the first one missing, else empty.
std::string loadRenderPictures(const RenderState& state, RenderPictures& out);

// Unscaled.
QImage drawRenderPicture(const RenderState& state, const RenderPictures& pictures);

// The pictures loaded, drawn and enlarged scale times without smoothing. On
// failure the image is null and error says why.
struct RenderedPicture {
    QImage image;
    std::string error;
};
RenderedPicture renderPrepared(const RenderState& state, int scale);
// The same from the options, prepared first.
RenderedPicture renderPicture(const RenderOptions& options);

}  // namespace orbilo
