#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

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
    for (const std::string& name : deepChains_) {
      const int rootFd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY);
      removeChain(rootFd, name);
      ::close(rootFd);
    }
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

  // A chain of depth directories, each named name inside the one before,
  // below the root, with a file at the bottom: made relative to each
  // directory, since the whole path can be longer than the host accepts.
  void deepChain(const std::string& name, int depth, const std::string& fileName,
                 std::string_view content) {
    deepChains_.push_back(name);
    int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < depth && fd >= 0; ++level) {
      ::mkdirat(fd, name.c_str(), 0755);
      const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = next;
    }
    if (fd < 0) return;
    const int file = ::openat(fd, fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
      if (::write(file, content.data(), content.size()) < 0) content = {};
      ::close(file);
    }
    ::close(fd);
  }

 private:
  // Removes a chain made by deepChain and the files in it.
  static void removeChain(int parentFd, const std::string& name) {
    const int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    removeChain(fd, name);
    if (DIR* directory = ::fdopendir(::dup(fd))) {
      while (const dirent* entry = ::readdir(directory)) {
        ::unlinkat(fd, entry->d_name, 0);
      }
      ::closedir(directory);
    }
    ::close(fd);
    ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
  }

  std::string root_;
  std::vector<std::string> deepChains_;
};

}  // namespace trawl
