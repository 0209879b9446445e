#include "platform/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SdlLibrary.h"

namespace lumo {

struct SdlRenderer::Scratch {
    std::vector<uint8_t> pixels;
    std::vector<SDL_Vertex> vertices;
};

namespace {

constexpr int kMaxMipLevel = 4;

const SdlLibrary& Sdl() {
    return SdlLibrary::Get();
}

// Halves an RGBA picture with a 2x2 box filter, averaging in premultiplied alpha so transparent
// neighbours do not darken the edges.
std::vector<uint8_t> Halve(const std::vector<uint8_t>& src, int w, int h, int& outW, int& outH) {
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<uint8_t> out(size_t(outW) * outH * 4);
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = std::min(x * 2 + dx, w - 1), sy = std::min(y * 2 + dy, h - 1);
                    const uint8_t* p = &src[(size_t(sy) * w + sx) * 4];
                    float a = p[3];
                    acc[0] += p[0] * a;
                    acc[1] += p[1] * a;
                    acc[2] += p[2] * a;
                    acc[3] += a;
                }
            }
            uint8_t* o = &out[(size_t(y) * outW + x) * 4];
            if (acc[3] > 0) {
                for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::clamp(acc[c] / acc[3] + 0.5f, 0.f, 255.f));
            } else {
                o[0] = o[1] = o[2] = 0;
            }
            o[3] = uint8_t(acc[3] / 4 + 0.5f);
        }
    }
    return out;
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()};
}

uint64_t Key(uint64_t uid, int level) {
    return uid * (kMaxMipLevel + 1) + uint64_t(level);
}

// A triangle corner as the software renderer should get it. It truncates each corner to a whole pixel,
// so 439.99998 would land a pixel left of a neighbour's 440 and open a crack: round first. It also
// takes two triangles in a row whose corners line up exactly for a rectangle and fills that rectangle
// instead (a band's segment then loses a wedge): a distinct fraction of a pixel per corner, which the
// truncation drops again, keeps any two corners from lining up exactly.
glm::vec2 SoftwareCorner(glm::vec2 p, int index) {
    glm::vec2 whole = glm::floor(p + 0.5f);
    float fx = 0.05f + 0.3f * std::fmod(float(index) * 0.618034f, 1.f);
    float fy = 0.05f + 0.3f * std::fmod(float(index) * 0.754878f, 1.f);
    // Truncation goes towards zero, so the fraction goes away from it.
    return {whole.x + (whole.x < 0 ? -fx : fx), whole.y + (whole.y < 0 ? -fy : fy)};
}

}  // namespace

SdlRenderer::SdlRenderer() : scratch_(std::make_unique<Scratch>()) {}

SdlRenderer::~SdlRenderer() {
    Detach();
}

void SdlRenderer::Attach(SDL_Renderer* renderer, bool linearFiltering, bool letterboxed) {
    renderer_ = renderer;
    linear_ = linearFiltering;
    letterboxed_ = letterboxed;
}

void SdlRenderer::Detach() {
    for (auto& [key, e] : textures_) Sdl().DestroyTexture(e.texture);
    textures_.clear();
    for (auto& [key, t] : fillStrips_) Sdl().DestroyTexture(t);
    fillStrips_.clear();
    if (layer_) Sdl().DestroyTexture(layer_);
    layer_ = nullptr;
    layerReady_ = false;
    if (renderer_) Sdl().DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

glm::ivec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (renderer_ && Sdl().GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
    return {w, h};
}

void SdlRenderer::SetCanvasSize(glm::ivec2 size) {
    if (!renderer_ || size.x <= 0 || size.y <= 0) return;
    // A picture of the canvas's own size is drawn one to one, as it always was.
    if (!letterboxed_ && size == outputSize()) return;
    if (Sdl().RenderSetLogicalSize(renderer_, size.x, size.y) != 0) {
        Log::Warn(std::string("Could not fit the canvas to the screen: ") + Sdl().GetError());
        return;
    }
    letterboxed_ = true;
}

SDL_Rect SdlRenderer::OutputViewport(glm::vec2& scale) const {
    // SDL gives the viewport in canvas pixels, rounded down; at a scale of one it gives output pixels.
    Sdl().RenderGetScale(renderer_, &scale.x, &scale.y);
    Sdl().RenderSetScale(renderer_, 1.f, 1.f);
    SDL_Rect vp;
    Sdl().RenderGetViewport(renderer_, &vp);
    Sdl().RenderSetScale(renderer_, scale.x, scale.y);
    return vp;
}

bool SdlRenderer::BeginLayer(Color clear) {
    layerReady_ = false;
    if (!renderer_) return false;
    glm::vec2 scale;
    const SDL_Rect vp = OutputViewport(scale);
    const glm::ivec2 size{vp.w, vp.h};
    if (size.x <= 0 || size.y <= 0 || !(scale.x > 0) || !(scale.y > 0)) return false;
    if (layer_ && layerSize_ != size) {
        Sdl().DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (!layer_) {
        layer_ = Sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x,
                                     size.y);
        if (!layer_) {
            Log::Warn(std::string("Could not keep the still layers: ") + Sdl().GetError());
            return false;
        }
        // A straight copy: the layer holds the cleared canvas and what was blended onto it.
        Sdl().SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        Sdl().SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
        layerSize_ = size;
    }
    if (Sdl().SetRenderTarget(renderer_, layer_) != 0) {
        Log::Warn(std::string("Could not draw into the still layers: ") + Sdl().GetError());
        return false;
    }
    // Drawn as the frame would be: canvas pixels scaled onto output pixels.
    Sdl().RenderSetScale(renderer_, scale.x, scale.y);
    layerScale_ = scale;
    Sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    Sdl().SetRenderDrawColor(renderer_, clear.R8(), clear.G8(), clear.B8(), clear.A8());
    Sdl().RenderClear(renderer_);
    inLayer_ = true;
    return true;
}

void SdlRenderer::EndLayer() {
    inLayer_ = false;
    if (!renderer_ || !layer_ || Sdl().GetRenderTarget(renderer_) != layer_) return;
    Sdl().SetRenderTarget(renderer_, nullptr);
    layerReady_ = true;
}

bool SdlRenderer::DrawLayer() {
    if (!renderer_ || !layer_ || !layerReady_) return false;
    glm::vec2 scale;
    const SDL_Rect vp = OutputViewport(scale);
    if (glm::ivec2(vp.w, vp.h) != layerSize_ || scale != layerScale_) return false;
    // One texture pixel to one output pixel. The software renderer truncates the scaled size, so half
    // a pixel more keeps it from losing the last column to float error.
    const float pad = linear_ ? 0.f : 0.5f;
    SDL_FRect all{0, 0, (float(layerSize_.x) + pad) / scale.x, (float(layerSize_.y) + pad) / scale.y};
    return Sdl().RenderCopyF(renderer_, layer_, nullptr, &all) == 0;
}

void SdlRenderer::BeginFrame(Color clear) {
    ++frame_;
    // A picture that is gone is never drawn again: its textures go at once (a score counting up
    // leaves a picture a frame behind it).
    for (uint64_t uid : Image::TakeGone())
        for (int level = 0; level <= kMaxMipLevel; ++level)
            if (auto it = textures_.find(Key(uid, level)); it != textures_.end()) {
                Sdl().DestroyTexture(it->second.texture);
                textures_.erase(it);
            }
    if (frame_ % 60 == 0) EvictIdle();
    if (!renderer_) return;
    if (letterboxed_) {
        // The bars around the letterboxed canvas stay black; the canvas gets the clear colour.
        Sdl().SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        Sdl().RenderClear(renderer_);
        int w = 0, h = 0;
        Sdl().RenderGetLogicalSize(renderer_, &w, &h);
        Sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        Sdl().SetRenderDrawColor(renderer_, clear.R8(), clear.G8(), clear.B8(), 255);
        SDL_Rect all{0, 0, w, h};
        Sdl().RenderFillRect(renderer_, &all);
        return;
    }
    Sdl().SetRenderDrawColor(renderer_, clear.R8(), clear.G8(), clear.B8(), clear.A8());
    Sdl().RenderClear(renderer_);
}

void SdlRenderer::EvictIdle() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed + kTextureIdleFrames < frame_) {
            Sdl().DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

const SdlRenderer::Entry* SdlRenderer::TextureFor(const Image& image, int level) {
    if (!renderer_ || image.width() <= 0 || image.height() <= 0) return nullptr;
    Entry& e = textures_[Key(image.uid(), level)];
    e.lastUsed = frame_;
    if (e.texture && e.version == image.version()) return &e;

    // Build the pixels of this level (halving from the full picture) and swizzle to the
    // renderer's native ARGB order.
    std::vector<uint8_t> level0;
    const std::vector<uint8_t>* src = &image.pixels();
    int w = image.width(), h = image.height();
    std::vector<uint8_t> halved;
    for (int l = 0; l < level; ++l) {
        int nw, nh;
        halved = Halve(*src, w, h, nw, nh);
        w = nw;
        h = nh;
        level0.swap(halved);
        src = &level0;
    }
    if (e.texture && (e.width != w || e.height != h)) {
        Sdl().DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = Sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!e.texture) {
            Log::Error(std::string("Could not create a texture: ") + Sdl().GetError());
            textures_.erase(Key(image.uid(), level));
            return nullptr;
        }
        Sdl().SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        Sdl().SetTextureScaleMode(e.texture, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        e.width = w;
        e.height = h;
    }
    auto& buf = scratch_->pixels;
    buf.resize(size_t(w) * std::min(h, kUploadRows) * 4);
    for (int y = 0; y < h; y += kUploadRows) {
        const int rows = std::min(kUploadRows, h - y);
        Sdl().ConvertPixels(w, rows, SDL_PIXELFORMAT_RGBA32, src->data() + size_t(y) * w * 4, w * 4,
                            SDL_PIXELFORMAT_ARGB8888, buf.data(), w * 4);
        const SDL_Rect part{0, y, w, rows};
        Sdl().UpdateTexture(e.texture, &part, buf.data(), w * 4);
    }
    e.version = image.version();
    if (!linear_) {
        const Image::Core core = Image::FindOpaqueCore(src->data(), w, h);
        e.coreX0 = core.x0, e.coreY0 = core.y0, e.coreX1 = core.x1, e.coreY1 = core.y1;
    }
    ++uploads_;
    return &e;
}

void SdlRenderer::DrawSplit(const Entry& e, const SDL_FRect& dst) {
    // Texture columns and rows to whole output pixels, the same way for every piece, so they meet.
    auto mapX = [&](int c) { return std::round(dst.x + float(c) * dst.w / float(e.width)); };
    auto mapY = [&](int r) { return std::round(dst.y + float(r) * dst.h / float(e.height)); };
    const int xs[4] = {0, e.coreX0, e.coreX1, e.width}, ys[4] = {0, e.coreY0, e.coreY1, e.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The middle row's side pieces and the top and bottom rows whole, then the middle.
            if (j != 1 && i != 0) continue;
            const bool middle = j == 1 && i == 1;
            const int c0 = j == 1 ? xs[i] : 0, c1 = j == 1 ? xs[i + 1] : e.width;
            if (c1 <= c0 || ys[j + 1] <= ys[j]) continue;
            const SDL_Rect part{c0, ys[j], c1 - c0, ys[j + 1] - ys[j]};
            const float x0 = mapX(c0), x1 = mapX(c1), y0 = mapY(ys[j]), y1 = mapY(ys[j + 1]);
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_FRect at{x0, y0, x1 - x0, y1 - y0};
            if (middle) Sdl().SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
            Sdl().RenderCopyF(renderer_, e.texture, &part, &at);
            if (middle) Sdl().SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
}

bool SdlRenderer::HasTexture(const Image& image, int level) const {
    auto it = textures_.find(Key(image.uid(), level));
    return it != textures_.end() && it->second.texture && it->second.version == image.version();
}

SDL_Texture* SdlRenderer::FillStrip(Color color) {
    const uint32_t key = uint32_t(color.R8()) << 24 | uint32_t(color.G8()) << 16 | uint32_t(color.B8()) << 8 |
                         uint32_t(color.A8());
    if (auto it = fillStrips_.find(key); it != fillStrips_.end()) return it->second;
    SDL_Texture* t = Sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         kFillStripWidth, kFillStripHeight);
    if (!t) return nullptr;
    const uint32_t argb = uint32_t(color.A8()) << 24 | uint32_t(color.R8()) << 16 |
                          uint32_t(color.G8()) << 8 | uint32_t(color.B8());
    std::vector<uint32_t> pixels(size_t(kFillStripWidth) * kFillStripHeight, argb);
    Sdl().UpdateTexture(t, nullptr, pixels.data(), kFillStripWidth * 4);
    Sdl().SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    fillStrips_[key] = t;
    return t;
}

int SdlRenderer::MipLevel(const Image& image, float sx, float sy) const {
    int level = 0;
    while (level < kMaxMipLevel && sx >= 2.f && sy >= 2.f && (image.width() >> (level + 1)) > 0 &&
           (image.height() >> (level + 1)) > 0) {
        sx *= 0.5f;
        sy *= 0.5f;
        ++level;
    }
    // A picture drawn a little over half its size for a moment (a dialog's pop-in overshoots) keeps
    // to its halved copy, a little enlarged, rather than making a full-size texture for a few frames.
    if (level < kMaxMipLevel && sx >= 1.6f && sy >= 1.6f && !HasTexture(image, level) &&
        HasTexture(image, level + 1))
        ++level;
    return level;
}

void SdlRenderer::DrawRepeated(const Image& image, const ImageDraw& d, int fullWidth, int from, int to) {
    if (!renderer_ || linear_ || d.angle != 0 || d.flipX || d.flipY) {
        RenderBackend::DrawRepeated(image, d, fullWidth, from, to);
        return;
    }
    if (d.dest.w <= 0 || d.dest.h <= 0 || d.tint.a <= 0 || fullWidth <= 0) return;
    const int level = MipLevel(image, float(fullWidth) / d.dest.w, float(image.height()) / d.dest.h);
    const Entry* e = TextureFor(image, level);
    if (!e) return;
    Sdl().SetTextureColorMod(e->texture, d.tint.R8(), d.tint.G8(), d.tint.B8());
    Sdl().SetTextureAlphaMod(e->texture, d.tint.A8());
    // The software renderer scales each rectangle onto the output and cuts it to whole pixels on
    // its own, so pieces placed on the canvas would leave gaps: each edge is put on an output pixel
    // here, with a little to spare so the cut keeps it there.
    glm::vec2 scale;
    Sdl().RenderGetScale(renderer_, &scale.x, &scale.y);
    if (!(scale.x > 0) || !(scale.y > 0)) return;
    const float y0 = std::round(d.dest.y * scale.y), y1 = std::round((d.dest.y + d.dest.h) * scale.y);
    if (y1 <= y0) return;
    const float k = d.dest.w / float(fullWidth), down = 1.f / float(1 << level);
    // A piece inside the opaque middle's columns copies the middle's rows without blending, as a
    // whole picture would.
    const bool plain = d.tint.R8() == 255 && d.tint.G8() == 255 && d.tint.B8() == 255 && d.tint.A8() == 255;
    const bool core = plain && e->coreY1 > e->coreY0;
    const float ky = (y1 - y0) / float(e->height);
    const float cy0 = core ? y0 + std::round(float(e->coreY0) * ky) : y0;
    const float cy1 = core ? y0 + std::round(float(e->coreY1) * ky) : y0;
    auto copy = [&](const SDL_Rect& part, float x0, float x1, float top, float bottom) {
        if (x1 <= x0 || bottom <= top) return;
        const SDL_FRect at{(x0 + 0.2f) / scale.x, (top + 0.2f) / scale.y, (x1 - x0 + 0.1f) / scale.x,
                           (bottom - top + 0.1f) / scale.y};
        Sdl().RenderCopyF(renderer_, e->texture, &part, &at);
    };
    ForEachRepeatedPiece(image.width(), fullWidth, from, to, [&](int source, int c0, int c1) {
        const float x0 = std::round((d.dest.x + float(c0) * k) * scale.x);
        const float x1 = std::round((d.dest.x + float(c1) * k) * scale.x);
        if (x1 <= x0) return;
        const int sx0 = std::min(e->width - 1, int(std::floor(float(source) * down)));
        const int sw = std::clamp(int(std::lround(float(c1 - c0) * down)), 1, e->width - sx0);
        const bool opaque = core && sx0 >= e->coreX0 && sx0 + sw <= e->coreX1 && cy1 > cy0;
        if (!opaque) {
            copy({sx0, 0, sw, e->height}, x0, x1, y0, y1);
            return;
        }
        copy({sx0, 0, sw, e->coreY0}, x0, x1, y0, cy0);
        copy({sx0, e->coreY1, sw, e->height - e->coreY1}, x0, x1, cy1, y1);
        Sdl().SetTextureBlendMode(e->texture, SDL_BLENDMODE_NONE);
        copy({sx0, e->coreY0, sw, e->coreY1 - e->coreY0}, x0, x1, cy0, cy1);
        Sdl().SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
    });
}

void SdlRenderer::DrawImage(const Image& image, const ImageDraw& d) {
    if (!renderer_ || d.dest.w <= 0 || d.dest.h <= 0 || d.tint.a <= 0) return;
    RectF src = d.source;
    if (src.w <= 0 || src.h <= 0) src = {0, 0, float(image.width()), float(image.height())};
    const int level = MipLevel(image, src.w / d.dest.w, src.h / d.dest.h);
    const Entry* e = TextureFor(image, level);
    if (!e) return;
    float k = 1.f / float(1 << level);
    SDL_Rect s{int(std::floor(src.x * k)), int(std::floor(src.y * k)),
               std::max(1, int(std::lround(src.w * k))), std::max(1, int(std::lround(src.h * k)))};
    SDL_FRect dst{d.dest.x, d.dest.y, d.dest.w, d.dest.h};
    if (!linear_) {
        // The software renderer truncates the rectangle; a 52-pixel ball asked for at 51.99999 pixels
        // would be squeezed to 51 through the scaling blitter, four times slower than a straight copy.
        float x0 = std::round(dst.x), y0 = std::round(dst.y);
        float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
        dst = {x0, y0, std::max(1.f, x1 - x0), std::max(1.f, y1 - y0)};
    }
    Sdl().SetTextureColorMod(e->texture, d.tint.R8(), d.tint.G8(), d.tint.B8());
    Sdl().SetTextureAlphaMod(e->texture, d.tint.A8());
    const bool whole = s.x == 0 && s.y == 0 && s.w == e->width && s.h == e->height;
    const bool plain = d.tint.R8() == 255 && d.tint.G8() == 255 && d.tint.B8() == 255 && d.tint.A8() == 255;
    if (d.angle == 0 && !d.flipX && !d.flipY && whole && plain && e->coreX1 > e->coreX0) {
        DrawSplit(*e, dst);
    } else if (d.angle == 0 && !d.flipX && !d.flipY) {
        Sdl().RenderCopyF(renderer_, e->texture, &s, &dst);
    } else {
        int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_FPoint c{d.center.x, d.center.y};
        Sdl().RenderCopyExF(renderer_, e->texture, &s, &dst, d.angle, &c, SDL_RendererFlip(flip));
    }
    if (inLayer_) {
        // A picture of the still layers is needed again only when the layer is redrawn: its texture
        // goes as soon as it is in the layer, so the layer's big pictures never hold textures together.
        Sdl().RenderFlush(renderer_);
        auto it = textures_.find(Key(image.uid(), level));
        Sdl().DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
}

void SdlRenderer::DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                                const Image* texture) {
    if (!renderer_ || vertexCount < 3) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        const Entry* e = TextureFor(*texture, 0);
        if (!e) return;
        tex = e->texture;
        Sdl().SetTextureColorMod(tex, 255, 255, 255);
        Sdl().SetTextureAlphaMod(tex, 255);
    }
    auto& v = scratch_->vertices;
    v.resize(size_t(vertexCount));
    bool opaque = true;
    for (int i = 0; i < vertexCount; ++i) {
        opaque = opaque && vertices[i].color.A8() == 255;
        glm::vec2 p = vertices[i].position;
        if (!linear_) p = SoftwareCorner(p, i);
        v[i] = SDL_Vertex{{p.x, p.y}, ToSdl(vertices[i].color), {vertices[i].uv.x, vertices[i].uv.y}};
    }
    // Opaque untextured triangles need no blending; in software, blending also costs a scratch surface
    // per triangle.
    Sdl().SetRenderDrawBlendMode(renderer_, opaque && !tex ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Sdl().RenderGeometry(renderer_, tex, v.data(), vertexCount, indices, indices ? indexCount : 0);
}

void SdlRenderer::FillRect(const RectF& rect, Color color) {
    if (!renderer_ || rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
    glm::vec2 scale{1.f, 1.f};
    Sdl().RenderGetScale(renderer_, &scale.x, &scale.y);
    // The software renderer blends a copy drawn one to one far faster than a fill: a translucent
    // rectangle (a dialog's dimming over the whole canvas) is tiled from a strip of its colour.
    if (!linear_ && color.A8() < 255 && scale == glm::vec2(1.f) && rect.w * rect.h >= 4096.f) {
        if (SDL_Texture* strip = FillStrip(color)) {
            const int x0 = int(std::lround(rect.x)), y0 = int(std::lround(rect.y));
            const int x1 = int(std::lround(rect.x + rect.w)), y1 = int(std::lround(rect.y + rect.h));
            for (int y = y0; y < y1; y += kFillStripHeight)
                for (int x = x0; x < x1; x += kFillStripWidth) {
                    const int w = std::min(kFillStripWidth, x1 - x), h = std::min(kFillStripHeight, y1 - y);
                    const SDL_Rect part{0, 0, w, h}, at{x, y, w, h};
                    Sdl().RenderCopy(renderer_, strip, &part, &at);
                }
            return;
        }
    }
    Sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Sdl().SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    Sdl().RenderFillRectF(renderer_, &r);
}

void SdlRenderer::EndFrame() {
    if (renderer_) Present();
}

void SdlRenderer::EndUnshownFrame() {
    if (renderer_) Sdl().RenderFlush(renderer_);
}

ImagePtr SdlRenderer::ReadTarget() {
    if (!renderer_) return nullptr;
    // SDL reads the viewport: the whole target, or with a logical size the letterboxed canvas, in
    // output pixels. The viewport in canvas pixels times the scale can fall a pixel short of that,
    // and the read would overrun the picture.
    glm::vec2 scale;
    const SDL_Rect vp = OutputViewport(scale);
    const int w = vp.w, h = vp.h;
    if (w <= 0 || h <= 0) return nullptr;
    auto img = std::make_shared<Image>(w, h);
    if (Sdl().RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img->mutablePixels().data(),
                               w * 4) != 0) {
        Log::Error(std::string("Could not read the frame back: ") + Sdl().GetError());
        return nullptr;
    }
    return img;
}

}  // namespace lumo
