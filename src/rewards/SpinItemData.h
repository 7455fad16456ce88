#pragma once

namespace hoopfall {

/// The prize dealt to one slot of the prize board.
struct SpinItemData {
    /// −1 for a star prize; otherwise the id of the ball won.
    int ID = -1;
    /// Stars of a star prize; 0 for a ball.
    int Value = 0;

    bool IsBall() const { return ID >= 0; }
    bool operator==(const SpinItemData&) const = default;
};

}  // namespace hoopfall
