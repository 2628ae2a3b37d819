// A scratch folder for a test: fresh and empty below the system's temporary folder (TMPDIR),
// open for everyone to enter and read, and removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The path as text, to which the tests append "/NAME".
  const std::string& text() const { return text_; }

 private:
  std::filesystem::path path_;
  std::string text_;
};

// The names in the folder, sorted, without "." and "..".
std::vector<std::string> folderEntries(const std::string& folder);

}  // namespace test_support
