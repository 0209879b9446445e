#pragma once
#include <string>

#include "platform/Image.h"

namespace lumo {

// PNG files for screenshots and for keeping the frame of a failed test.
class ImageFile {
public:
    // False (with the reason in `error`) when the file cannot be written whole; a regular file cut
    // off by a write error is removed.
    static bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);
    // nullptr (with the reason in `error`) when the file cannot be read as a picture.
    static ImagePtr Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace lumo
