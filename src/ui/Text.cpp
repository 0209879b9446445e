/*
 * Turns a string and its settings into finished lines and a font size, kept until a new layout is
 * due. The label's beforeDraw hook, the getters and RefreshWhereDrawn all lead to Refresh. It
 * breaks the text with Wrap, sizes it with Measure and, when shrinking, repeats both at smaller
 * sizes. The lines are then joined and handed to the label.
 */
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/FontCache.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/RenderSystem.h"
#include "platform/UiElement.h"

namespace lumo {

namespace {

// Rounds to whole pixels; negative, NaN and infinite sizes become 0, for which Measure returns a
// zero size.
int Px(float size) {
    return std::isfinite(size) ? std::max(0, int(std::lround(size))) : 0;
}

int Width(const std::string& s, int px, bool bold) {
    return FontCache::Instance().TextWidth(s, px, bold);
}

// Length of the UTF-8 sequence that starts with byte c.
size_t CharLength(unsigned char c) {
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A byte that
    // cannot start a sequence counts as one, so the loop in BreakWord still moves forward.
    return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
}

// Splits a word wider than the line into pieces that fit (at least one character each).
void BreakWord(const std::string& word, int px, bool bold, float width, std::vector<std::string>& out) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        // Limited to the bytes left, so a sequence cut short at the end of the word does not carry
        // i past it.
        const size_t n = std::min(CharLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string next = piece + word.substr(i, n);
        // An empty piece takes its character even when that alone is too wide; without this test
        // an empty line would be pushed ahead of it.
        if (!piece.empty() && Width(next, px, bold) > width) {
            out.push_back(piece);
            piece = word.substr(i, n);
        } else {
            piece = std::move(next);
        }
        i += n;
    }
    out.push_back(piece);
}

bool DrawnWithPixels() {
    if (!Engine::HasCurrent()) return false;
    const RenderSystem* render = Engine::Current().FindSystem<RenderSystem>();
    return render && render->backend() && render->backend()->producesPixels();
}

}  // namespace

void Text::Awake() {
    TextLabel* label = gameObject()->GetComponent<TextLabel>();
    if (!label) label = gameObject()->AddComponent<TextLabel>();
    Ref<Text> self(this);
    // As a frame's late update would: a text that has not started yet, or is switched off, leaves
    // the label as it is.
    label->beforeDraw = [self] {
        if (Text* t = self.get(); t && t->started() && t->isActiveAndEnabled()) t->Refresh();
    };
}

void Text::OnDestroy() {
    // The label may outlive this component; it then draws the last lines as they are.
    if (TextLabel* label = gameObject()->GetComponent<TextLabel>()) label->beforeDraw = nullptr;
}

void Text::RefreshWhereDrawn() {
    if (DrawnWithPixels()) Refresh();
}

int Text::fittedFontSize() const {
    Refresh();
    return fitted_;
}

// The reference is to the cache itself, so a later layout changes what the caller sees through it.
const std::vector<std::string>& Text::lines() const {
    Refresh();
    return lines_;
}

glm::vec2 Text::measuredSize() const {
    Refresh();
    return measured_;
}

std::vector<std::string> Text::Wrap(const std::string& text, int px, bool bold, float width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string para =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Written as a negation so that a NaN width also means no wrapping. Spaces are kept as
        // they are on this path.
        if (!(width > 0)) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            // An i equal to para.size() comes up after a trailing space or in an empty paragraph;
            // substr accepts it and gives an empty word, and i then steps past the end.
            while (i <= para.size()) {
                const size_t sp = std::min(para.find(' ', i), para.size());
                const std::string word = para.substr(i, sp - i);
                i = sp + 1;
                // Repeated, leading and trailing spaces give empty words, so a wrapped line has
                // single spaces between its words.
                if (word.empty()) continue;
                const std::string joined = line.empty() ? word : line + " " + word;
                if (Width(joined, px, bold) <= width) {
                    line = joined;
                    continue;
                }
                if (!line.empty()) lines.push_back(line);
                line.clear();
                if (Width(word, px, bold) <= width) {
                    line = word;
                } else {
                    std::vector<std::string> pieces;
                    BreakWord(word, px, bold, width, pieces);
                    // The last piece stays open as the current line so that later words can join
                    // it: pieces "abc", "def", "g" followed by the word "h" give a line "g h" if
                    // that fits.
                    lines.insert(lines.end(), pieces.begin(), pieces.end() - 1);
                    line = pieces.back();
                }
            }
            // Pushed even when empty, so blank lines survive: "a", two line breaks and "b" give
            // three lines, and an empty text gives one.
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

glm::vec2 Text::Measure(const std::vector<std::string>& lines, int px, bool bold) {
    if (lines.empty() || px <= 0) return glm::vec2(0.f);
    int w = 0;
    for (const std::string& l : lines) w = std::max(w, Width(l, px, bold));
    FontCache& fonts = FontCache::Instance();
    // One line counts with its full height and the others with the line skip: 3 lines at height 40
    // and skip 44 make 40 + 2 * 44 = 128.
    const int h = fonts.LineHeight(px, bold) + int(lines.size() - 1) * fonts.LineSkip(px, bold);
    return {float(w), float(h)};
}

void Text::Refresh() const {
    const UiElement* e = gameObject()->GetComponent<UiElement>();
    // Without a UiElement the box is zero: nothing wraps, and shrinking ends at the smallest size
    // for any text that takes up room.
    const glm::vec2 box = e ? glm::abs(e->size) : glm::vec2(0.f);
    const int top = Px(fontSize);
    // A minimum above fontSize is lowered to it: 40 with a minimum of 60 gives 40. The inner max
    // keeps the clamp's bounds in order when top is 0.
    const int bottom = shrinkToFit ? std::clamp(Px(minFontSize), 1, std::max(top, 1)) : top;
    const float wrapWidth = wrap ? box.x : 0.f;
    const Layout now{top, bottom, bold, wrapWidth, box.y};
    if (!laidOut_ || !(now == layout_) || text != laidText_) {
        laidOut_ = true;
        ++layouts_;
        layout_ = now;
        laidText_ = text;
        auto fits = [&](const std::vector<std::string>& lines, int px) {
            const glm::vec2 m = Measure(lines, px, bold);
            return m.x <= box.x && m.y <= box.y;
        };
        fitted_ = top;
        lines_ = Wrap(text, top, bold, wrapWidth);
        if (shrinkToFit && top > 0 && !fits(lines_, top)) {
            // The largest size that fits, by halving the range; the smallest when none does.
            int lo = bottom, hi = top - 1;
            fitted_ = bottom;
            std::vector<std::string> best;
            bool found = false;
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                std::vector<std::string> tried = Wrap(text, mid, bold, wrapWidth);
                if (fits(tried, mid)) {
                    fitted_ = mid;
                    best = std::move(tried);
                    found = true;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            // When no size fitted, lines_ still holds the breaks made for the full size, so the
            // text is wrapped again at the smallest.
            lines_ = found ? std::move(best) : Wrap(text, fitted_, bold, wrapWidth);
        }
        measured_ = Measure(lines_, fitted_, bold);
        joined_.clear();
        for (size_t i = 0; i < lines_.size(); ++i) joined_ += (i ? "\n" : "") + lines_[i];
    }
    // Runs on every call, not only after a new layout, so a changed color or alignment reaches the
    // label without measuring again.
    if (TextLabel* label = gameObject()->GetComponent<TextLabel>()) {
        if (label->text != joined_) label->text = joined_;
        label->fontSize = float(fitted_);
        label->bold = bold;
        // The lines are already broken and carry their own line breaks, so the label gets no width
        // to wrap to.
        label->wrapWidth = 0;
        label->color = color;
        label->alignment = alignment;
    }
}

}  // namespace lumo
