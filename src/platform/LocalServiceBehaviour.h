#pragma once

namespace hoopfall::platform {

/// How the stand-in outside services answer, chosen at launch (`--services ok|fail|throttle`).
enum class LocalServiceBehaviour {
    Succeed,   ///< every operation completes
    Fail,      ///< the server cannot be reached: fetch and subscription fail, attribution refuses
    Throttle,  ///< the remote-configuration server throttles fetches; the rest completes
};

}  // namespace hoopfall::platform
