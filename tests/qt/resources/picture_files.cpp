/*
 * Reads a picture's bytes from the build's picture directory and throws BadPicture when none come
 * back, so an empty file counts as missing.
 */
#include "picture_files.h"

#include "scratch.h"

namespace zomka::test {

std::string PictureBytes(const std::string& fileName)
{
    const std::string bytes = ReadBytes(std::filesystem::path(ZOMKA_PICTURES_DIR) / fileName);
    if (bytes.empty())
        throw BadPicture(fileName + " is missing from " ZOMKA_PICTURES_DIR);
    return bytes;
}

} // namespace zomka::test
