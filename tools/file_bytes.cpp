// Whole files as bytes.
#include "file_bytes.h"

#include <fstream>
#include <iterator>

namespace tools {

bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Binary mode keeps newline bytes from being translated on Windows.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // After a failed open the first iterator already equals the end one, so the result is empty,
  // just as for an empty file.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

}  // namespace tools
