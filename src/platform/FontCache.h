#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/Image.h"

typedef struct _TTF_Font TTF_Font;

namespace lumo {

// Text pictures made with SDL_ttf from the DejaVu fonts: white glyphs on transparent, so one picture
// serves every colour (the renderer tints it). Pictures are shared while any label holds them.
class FontCache {
public:
    enum class Align { Left, Center, Right };

    static FontCache& Instance();
    ~FontCache();

    // The text as a picture, lines broken at '\n' and, when wrapWidth > 0, at that many pixels.
    // nullptr for empty text or when the font cannot be opened (logged once).
    // `share` false: a picture for the caller alone, not kept (art that paints the words into a
    // picture of its own has no use for them afterwards).
    ImagePtr Rasterize(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align,
                       bool share = true);

    // Width in pixels of one line of text, as Rasterize would draw it; 0 when the font cannot be opened.
    int TextWidth(const std::string& text, int pixelSize, bool bold);
    // Height of one line, and the distance between the tops of two lines; 0 without a font.
    int LineHeight(int pixelSize, bool bold);
    int LineSkip(int pixelSize, bool bold);

    // True when the font draws every character of the UTF-8 text (line breaks aside); false for
    // malformed UTF-8 or without a font.
    bool HasGlyphs(const std::string& text, bool bold);

    static std::string FontPath(bool bold);
    size_t cachedPictures() const { return pictures_.size(); }
    // Fonts open for drawing (one per size and weight); the measuring fonts are not counted.
    size_t openFonts() const { return fonts_.size(); }

private:
    FontCache() = default;
    bool Started();
    TTF_Font* Font(int pixelSize, bool bold);
    // A font at that size for widths and heights only: the drawing font when that size is open,
    // else one font per weight whose size is changed as asked.
    TTF_Font* MeasuringFont(int pixelSize, bool bold);

    bool initialized_ = false;
    bool failed_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    TTF_Font* measuring_[2] = {nullptr, nullptr};  // regular, bold
    int measuringSize_[2] = {0, 0};
    std::unordered_map<std::string, ImagePtr> pictures_;
    size_t bytes_ = 0;  // of the pictures kept
};

}  // namespace lumo
