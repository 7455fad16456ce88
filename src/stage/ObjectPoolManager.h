#pragma once

#include <vector>

#include "platform/Component.h"
#include "stage/PoolAndInstantiate.h"

namespace hoopfall {

/// Fills the object pools when it is created and warms them up.
class ObjectPoolManager : public platform::Component {
  public:
    static ObjectPoolManager* Instance() { return instance_; }

    std::vector<PoolAndInstantiate> lstPool;

    /// Creates every pool of `lstPool` in order and spawns its objects once.
    void CreatePoolInstantiate();
    void CreatePool(const PoolAndInstantiate& poolObj);

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline ObjectPoolManager* instance_ = nullptr;
};

}  // namespace hoopfall
