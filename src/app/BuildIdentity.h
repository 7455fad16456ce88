#pragma once

namespace hoopfall {

/// Which build of the game this is: its version and the source revision it was built from
/// ("-dirty" when the tree had changes). Recordings carry it, since only the same code is sure
/// to play them the same way.
class BuildIdentity {
  public:
    static const char* Text();
};

}  // namespace hoopfall
