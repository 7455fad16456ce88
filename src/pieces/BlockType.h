#pragma once

namespace hoopfall {

/// What a block does to the ball: bounce it (Normal) or kill it (Trap, Lock).
enum class BlockType { Normal = 0, Trap = 1, Lock = 2 };

}  // namespace hoopfall
