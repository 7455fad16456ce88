#pragma once

#include <stdexcept>
#include <string>

namespace hoopfall::platform {

/// A content file that is wrong: it stops start-up with one line naming the file, the path
/// inside it and what is wrong.
class ContentError : public std::runtime_error {
  public:
    ContentError(std::string file, std::string path, const std::string& what)
        : std::runtime_error(file + ": " + (path.empty() ? std::string() : path + ": ") + what),
          file_(std::move(file)),
          path_(std::move(path)) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

  private:
    std::string file_;
    std::string path_;
};

}  // namespace hoopfall::platform
