// Reads the header's twelve fields in file order, each byte or little-endian word taken from the
// stream; the first short read ends the header.
#include "tga_header.h"

namespace tgainfo {

namespace {

// Fills a header field by field instead of copying the file's bytes over the struct, so neither
// struct padding nor the host's byte order matters.
bool readByteField(TgaStream* stream, std::uint8_t* field) {
  return readStreamItem(stream, field, 1);
}

// The field is written only after both bytes have arrived: 0x40 then 0x01 gives 0x0140, or 320.
bool readWordField(TgaStream* stream, std::uint16_t* field) {
  std::uint8_t bytes[2];
  if (!readStreamItem(stream, bytes, 2)) return false;
  *field = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
  return true;
}

}  // namespace

bool readTgaHeader(TgaStream* stream, TgaHeader* header) {
  // Six one-byte and six two-byte fields make the 18 bytes; reordering the chain would shift every
  // later field.
  return readByteField(stream, &header->idLength) &&
         readByteField(stream, &header->colorMapType) &&
         readByteField(stream, &header->imageType) &&
         readWordField(stream, &header->colorMapOrigin) &&
         readWordField(stream, &header->colorMapLength) &&
         readByteField(stream, &header->colorMapEntrySize) &&
         readWordField(stream, &header->xOrigin) &&
         readWordField(stream, &header->yOrigin) &&
         readWordField(stream, &header->imageWidth) &&
         readWordField(stream, &header->imageHeight) &&
         readByteField(stream, &header->pixelDepth) &&
         readByteField(stream, &header->imageDescriptor);
}

}  // namespace tgainfo
