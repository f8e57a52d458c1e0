/*
 * Reads PNG data into RGBA sprites whose bottom row comes first. load fetches the bytes and hands
 * them to decode, then puts the path before any error decode reports.
 */
#include "engine/ui/SpriteLoader.h"

#include <png.h>

#include "engine/core/ImageLimits.h"
#include "platform/Asset.h"

namespace ly {

std::shared_ptr<Sprite> SpriteLoader::decode(const std::string& bytes, std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        error = std::string("not a PNG picture: ") + img.message;
        return nullptr;
    }
    // Only the header has been read so far, so an unacceptable size is turned down before any
    // pixel memory is reserved.
    if (std::string why = imageSizeProblem(img.width, img.height); !why.empty()) {
        error = why;
        png_image_free(&img);
        return nullptr;
    }
    // Makes libpng convert other colour layouts to RGBA; the size and stride macros below read
    // this field, so it is set first.
    img.format = PNG_FORMAT_RGBA;
    auto s = std::make_shared<Sprite>();
    s->width = int(img.width);
    s->height = int(img.height);
    // Four bytes a pixel: a 3 by 2 picture takes 24 bytes, and with a stride of -12 its top row
    // lands at byte 12.
    s->rgba.resize(PNG_IMAGE_SIZE(img));
    // A negative row stride stores the rows bottom-up, as the canvas counts them.
    png_int_32 stride = -png_int_32(PNG_IMAGE_ROW_STRIDE(img));
    if (!png_image_finish_read(&img, nullptr, s->rgba.data(), stride, nullptr)) {
        error = std::string("broken PNG picture: ") + img.message;
        png_image_free(&img);
        return nullptr;
    }
    return s;
}

std::shared_ptr<void> SpriteLoader::load(const std::string& path, std::string& error) {
    std::string bytes;
    if (!readDataFile(path, bytes)) {
        error = "cannot read " + path;
        return nullptr;
    }
    auto s = decode(bytes, error);
    if (!s) error = path + ": " + error;
    return s;
}

} // namespace ly
