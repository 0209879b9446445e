/*
 * Saves pictures as PNG files and reads picture files back through SDL2_image and SDL2. SavePng
 * encodes into memory through a write-only stream and opens the file only afterwards, so a failed
 * encoding leaves an existing file untouched. Load converts what was decoded to RGBA32 and copies
 * it into a new Image. Failures return false or nullptr and fill error when the caller passed one.
 */
#include "platform/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/SdlImageLibrary.h"
#include "platform/SdlLibrary.h"

namespace lumo {

namespace {

const SdlLibrary& Sdl() {
    return SdlLibrary::Get();
}
const SdlImageLibrary& Img() {
    return SdlImageLibrary::Get();
}

// Loads SDL2_image (and SDL2) for the first picture file; false with the reason when either is missing.
bool Libraries(std::string* error) {
    if (Img().ok() && Sdl().ok()) return true;
    if (error) *error = Img().ok() ? Sdl().error() : Img().error();
    return false;
}

// An SDL stream that only appends to a byte buffer, so the PNG is whole in memory before a single
// byte reaches the file.
size_t AppendWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), p, p + size * count);
    // Counts objects, not bytes, as fwrite does; a smaller number would be taken for a failed
    // write.
    return count;
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
Sint64 NoSeek(SDL_RWops*, Sint64, int) {
    return -1;
}
Sint64 NoSize(SDL_RWops*) {
    return -1;
}
int FreeStream(SDL_RWops* rw) {
    // Frees only the stream itself; the byte buffer belongs to the caller of EncodePng.
    Sdl().FreeRW(rw);
    return 0;
}

bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string* error) {
    if (!Libraries(error)) return false;
    // The surface borrows the picture's pixels instead of copying them, so it must be freed while
    // the image is alive. Rows have no padding: a picture 100 wide has a pitch of 400 bytes.
    SDL_Surface* s =
        Sdl().CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels().data()), image.width(),
                                             image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = Sdl().GetError();
        return false;
    }
    SDL_RWops* rw = Sdl().AllocRW();
    if (!rw) {
        Sdl().FreeSurface(s);
        if (error) *error = Sdl().GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->write = AppendWrite;
    rw->read = NoRead;
    rw->seek = NoSeek;
    rw->size = NoSize;
    rw->close = FreeStream;
    // The final 1 hands rw over to be closed, which runs FreeStream, so it must not be freed again
    // here.
    const int rc = Img().SavePNG_RW(s, rw, 1);
    Sdl().FreeSurface(s);
    if (rc != 0) {
        if (error) *error = Sdl().GetError();
        return false;
    }
    return true;
}

// Reads errno, so it has to be called straight after the failing call.
std::string Reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

bool ImageFile::SavePng(const Image& image, const std::string& path, std::string* error) {
    if (image.width() <= 0 || image.height() <= 0) {
        if (error) *error = "the picture is empty";
        return false;
    }
    std::vector<uint8_t> png;
    if (!EncodePng(image, png, error)) return false;

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = Reason("cannot open the file");
        return false;
    }
    // Every step is checked: a full disk shows only at the write, the flush or the close.
    std::string failed;
    if (std::fwrite(png.data(), 1, png.size(), f) != png.size())
        failed = Reason("the file could not be written whole");
    else if (std::fflush(f) != 0)
        failed = Reason("the file could not be written whole");
    // Closes the file even after a failed write, and keeps the earlier reason, which is nearer the
    // cause.
    if (std::fclose(f) != 0 && failed.empty()) failed = Reason("the file could not be closed");
    if (failed.empty()) return true;
    // A cut-off picture is worse than none; devices and pipes are left as they are.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    if (error) *error = failed;
    return false;
}

ImagePtr ImageFile::Load(const std::string& path, std::string* error) {
    if (!Libraries(error)) return nullptr;
    SDL_Surface* loaded = Img().Load(path.c_str());
    if (!loaded) {
        if (error) *error = Sdl().GetError();
        return nullptr;
    }
    SDL_Surface* s = Sdl().ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    Sdl().FreeSurface(loaded);
    if (!s) {
        if (error) *error = Sdl().GetError();
        return nullptr;
    }
    auto img = std::make_shared<Image>(s->w, s->h);
    img->name = path;
    auto& px = img->mutablePixels();
    Sdl().LockSurface(s);
    // SDL may pad its rows, so pitch can exceed the 12 bytes that a picture 3 wide needs. Copying
    // row by row leaves the padding out, as Image packs its rows tightly.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&px[size_t(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    Sdl().UnlockSurface(s);
    Sdl().FreeSurface(s);
    return img;
}

}  // namespace lumo
