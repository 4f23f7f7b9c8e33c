#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace trawl {

// A temporary directory tree on the host, made for one test and removed
// after it. Paths are relative to its root, a real path whose last component
// has 8 characters, so that its DOS name is that component upper-cased.
class TempTree {
 public:
  TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ttXXXXXX").string();
    root_ = std::filesystem::canonical(::mkdtemp(pattern.data())).string();
  }
  ~TempTree() {
    // Give every directory its permissions back first, so that all of it
    // can be removed.
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
      }
    }
    std::filesystem::remove_all(root_, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  std::string path(std::string_view relative) const { return root_ + "/" + std::string(relative); }

  void file(std::string_view relative, std::string_view content = "") const {
    std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
    std::ofstream(path(relative), std::ios::binary) << content;
  }
  void directory(std::string_view relative) const {
    std::filesystem::create_directories(path(relative));
  }
  void link(std::string_view relative, std::string_view target) const {
    std::filesystem::create_symlink(std::string(target), path(relative));
  }
  void fifo(std::string_view relative) const { ::mkfifo(path(relative).c_str(), 0644); }
  void mode(std::string_view relative, mode_t mode) const { ::chmod(path(relative).c_str(), mode); }

 private:
  std::string root_;
};

}  // namespace trawl
