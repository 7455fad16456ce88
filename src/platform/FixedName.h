#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

namespace hoopfall::platform {

/// A short name stored inline (routine and delayed-call names), so naming allocates nothing.
class FixedName {
  public:
    static constexpr size_t kCapacity = 47;

    FixedName() = default;
    explicit FixedName(std::string_view name) {
        size_ = std::min(name.size(), kCapacity);
        std::memcpy(chars_, name.data(), size_);
        chars_[size_] = '\0';
    }
    std::string_view view() const { return {chars_, size_}; }
    bool operator==(std::string_view other) const { return view() == other; }

  private:
    char chars_[kCapacity + 1] = {};
    size_t size_ = 0;
};

}  // namespace hoopfall::platform
