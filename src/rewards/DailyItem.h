#pragma once

#include <memory>
#include <string>

#include "platform/Color.h"
#include "rewards/RewardCell.h"

namespace hoopfall::platform {
class GameObject;
class Text;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

/// One cell of the daily-bonus calendar: its heading, the reward's caption and picture, and the
/// done mark.
class DailyItem : public RewardCell {
  public:
    platform::Text* txtName = nullptr;
    /// The reward caption; hidden while empty.
    platform::Text* txtContent = nullptr;
    platform::GameObject* dailyDone = nullptr;
    /// The heading's colour when the heading names none.
    platform::Color headingColor = platform::Color::White();
    /// The cell's day number, 1 to 7.
    int DayIndex = 0;

    /// Shows a heading (which may be wrapped in a colour tag: "<color=#0cff00>TODAY</color>"),
    /// a caption, a picture and whether the day is done.
    void SetUp(const std::string& dayName, const std::string& content,
               std::shared_ptr<platform::Sprite> s, bool isDone);
    /// The day is claimed: the heading names the day again and the done mark shows.
    void OnDone();
    /// Shows another caption.
    void UpdateValue(const std::string& content);

  private:
    void SetHeading(const std::string& dayName);
};

}  // namespace hoopfall
