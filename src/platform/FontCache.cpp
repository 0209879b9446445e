/*
 * Turns text into white pictures with SDL_ttf and measures it, keeping open fonts and finished
 * pictures between calls. SDL_ttf starts with the first call that needs a font it does not have
 * open yet, and a failed start or a drawing font that will not open is remembered, so neither is
 * tried again. Drawing takes a font from Font, one per size and weight; measuring takes one from
 * MeasuringFont, which borrows a drawing font where it can. Rasterize looks among its kept
 * pictures before it asks for a font.
 */
#include "platform/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/Log.h"
#include "platform/SdlLibrary.h"
#include "platform/SdlTtfLibrary.h"

namespace lumo {

namespace {
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Past this many pictures, or this many bytes of them, those no label holds any more are let go
// (a score counting up makes a new picture every frame, and each one shown has its textures too).
constexpr size_t kTrimAbove = 256;
// 524,288 bytes: at four bytes a pixel, a single 512 by 256 picture already reaches it.
constexpr size_t kTrimAboveBytes = size_t(512) << 10;
// Measuring and drawing both cap the size here, so a width measured for a larger size still
// matches the picture drawn.
constexpr int kMaxPixelSize = 512;

const SdlLibrary& Sdl() {
    return SdlLibrary::Get();
}
const SdlTtfLibrary& Ttf() {
    return SdlTtfLibrary::Get();
}
}  // namespace

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    pictures_.clear();
    for (auto& [key, font] : fonts_) Ttf().CloseFont(font);
    fonts_.clear();
    for (TTF_Font* font : measuring_)
        if (font) Ttf().CloseFont(font);
    // SDL_ttf wants its fonts closed before it shuts down, so this comes last, and only if Init
    // succeeded.
    if (initialized_) Ttf().Quit();
}

std::string FontCache::FontPath(bool bold) {
    return std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

// The failure flag is tested first, so a failed start is logged once and not repeated by the next
// text.
bool FontCache::Started() {
    if (failed_) return false;
    if (!initialized_) {
        // The font renderer is loaded here, by the first text measured or drawn.
        if (!Ttf().ok() || !Sdl().ok()) {
            Log::Error("Could not start the font renderer: " + (Ttf().ok() ? Sdl().error() : Ttf().error()));
            failed_ = true;
            return false;
        }
        if (Ttf().Init() != 0) {
            // SDL_ttf reports its errors through SDL's own error string.
            Log::Error(std::string("Could not start the font renderer: ") + Sdl().GetError());
            failed_ = true;
            return false;
        }
        initialized_ = true;
    }
    return true;
}

// Fonts opened here stay open until the cache is destroyed. One that cannot be opened sets
// failed_, after which this returns nullptr for every size and both weights.
TTF_Font* FontCache::Font(int pixelSize, bool bold) {
    if (!Started()) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = Ttf().OpenFont(FontPath(bold).c_str(), pixelSize);
    if (!f) {
        Log::Error("Could not open the font " + FontPath(bold) + ": " + Sdl().GetError());
        failed_ = true;  // one message, not one per frame
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

// The font returned has the asked size only until the next call for the same weight, which may
// resize it, so use it at once and do not keep it.
TTF_Font* FontCache::MeasuringFont(int pixelSize, bool bold) {
    // Shrink-to-fit tries several sizes per text; a font opened for each would stay open (some
    // 180 KB each) though only the size chosen is ever drawn.
    if (auto it = fonts_.find(std::make_pair(pixelSize, bold)); it != fonts_.end()) return it->second;
    if (!Started()) return nullptr;
    // References, so the font opened and the size set below are stored in the members.
    TTF_Font*& font = measuring_[bold ? 1 : 0];
    int& size = measuringSize_[bold ? 1 : 0];
    if (!font) {
        font = Ttf().OpenFont(FontPath(bold).c_str(), pixelSize);
        if (!font) return Font(pixelSize, bold);  // reports the missing font once
        size = pixelSize;
    } else if (size != pixelSize) {
        if (Ttf().SetFontSize(font, pixelSize) != 0) return Font(pixelSize, bold);
        size = pixelSize;
    }
    return font;
}

// Measures the text as one line; breaks and wrapping play no part.
int FontCache::TextWidth(const std::string& text, int pixelSize, bool bold) {
    if (text.empty() || pixelSize <= 0) return 0;
    TTF_Font* font = MeasuringFont(std::min(pixelSize, kMaxPixelSize), bold);
    int w = 0, h = 0;
    if (!font || Ttf().SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Decodes the UTF-8 by hand and asks the font about each code point, stopping at the first one
// missing or malformed. Empty text passes as long as there is a font.
bool FontCache::HasGlyphs(const std::string& text, bool bold) {
    // Any size tells which characters the font has.
    const int size = measuringSize_[bold ? 1 : 0];
    TTF_Font* font = MeasuringFont(size > 0 ? size : 32, bold);
    if (!font) return false;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length of the sequence; 0 marks a byte that
        // cannot start one.
        const size_t n = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
        if (n == 0 || i + n > text.size()) return false;
        // Keeps the lead byte's payload bits. For the bytes C3 A9, n is 2, the mask is 1F and code
        // starts as 3; the next byte adds 29, giving E9, which is é.
        Uint32 code = n == 1 ? lead : lead & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        i += n;
        if (code != '\n' && !Ttf().GlyphIsProvided32(font, code)) return false;
    }
    return true;
}

int FontCache::LineHeight(int pixelSize, bool bold) {
    // A size of zero or less gives 0 without starting SDL_ttf.
    TTF_Font* font = pixelSize > 0 ? MeasuringFont(std::min(pixelSize, kMaxPixelSize), bold) : nullptr;
    return font ? Ttf().FontHeight(font) : 0;
}

int FontCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = pixelSize > 0 ? MeasuringFont(std::min(pixelSize, kMaxPixelSize), bold) : nullptr;
    return font ? Ttf().FontLineSkip(font) : 0;
}

ImagePtr FontCache::Rasterize(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align,
                              bool share) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    // A negative width would turn into a huge one in the unsigned cast below; 0 breaks only at
    // '\n'.
    wrapWidth = std::max(wrapWidth, 0);
    // The text goes last because it may hold any character, while the parts before it have clear
    // ends, so two different requests cannot share a key. Bold "Hi" at 24 pixels, unwrapped and
    // centred, becomes "24b0/1/Hi".
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
                      std::to_string(int(align)) + "/" + text;
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;

    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    // Alignment is a setting of the font, which all texts of this size and weight share, so it is
    // set before each drawing.
    Ttf().SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                    : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = Ttf().RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                      uint32_t(wrapWidth));
    if (!s) return nullptr;  // nothing visible (only spaces or line breaks)
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, the layout copied into the
    // image below.
    SDL_Surface* rgba = Sdl().ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    Sdl().FreeSurface(s);
    if (!rgba) return nullptr;
    auto img = std::make_shared<Image>(rgba->w, rgba->h);
    img->name = text;
    auto& px = img->mutablePixels();
    Sdl().LockSurface(rgba);
    // Row by row, because a surface's pitch may be wider than its pixels while the image's rows
    // are packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&px[size_t(y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(rgba->w) * 4);
    Sdl().UnlockSurface(rgba);
    Sdl().FreeSurface(rgba);

    // An unshared picture leaves before the trimming and is not counted in bytes_.
    if (!share) return img;
    // Trimming comes before the new picture is added. Pictures still held elsewhere survive it, so
    // the store can stay above both limits.
    if (pictures_.size() >= kTrimAbove || bytes_ >= kTrimAboveBytes)
        for (auto it = pictures_.begin(); it != pictures_.end();) {
            // A count of 1 means that only this map still holds the picture.
            if (it->second.use_count() == 1) {
                bytes_ -= it->second->pixels().size();
                it = pictures_.erase(it);
            } else {
                ++it;
            }
        }
    pictures_[key] = img;
    // Adds the same figure that trimming subtracts, so the sum stays exact. The key was not in the
    // map, so nothing is counted twice.
    bytes_ += img->pixels().size();
    return img;
}

}  // namespace lumo
