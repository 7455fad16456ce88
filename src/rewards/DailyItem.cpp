/*
 * Fills one calendar cell: SetUp writes heading, caption, picture and done mark, and OnDone later
 * rewrites just the heading and the mark. Both send the heading through SetHeading, which turns a
 * colour tag into the label's colour. An unset label, picture or mark is skipped.
 */
#include "rewards/DailyItem.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace hoopfall {

using namespace platform;

void DailyItem::SetUp(const std::string& dayName, const std::string& content,
                      std::shared_ptr<Sprite> s, bool isDone) {
    SetHeading(dayName);
    UpdateValue(content);
    if (avatar) avatar->SetSprite(std::move(s));
    if (dailyDone) dailyDone->SetActive(isDone);
}

void DailyItem::OnDone() {
    SetHeading("DAY " + std::to_string(DayIndex));
    if (dailyDone) dailyDone->SetActive(true);
}

void DailyItem::UpdateValue(const std::string& content) {
    // An empty caption means the day gives a ball.
    ShowAmount(txtContent, content, content.empty(), true);
}

void DailyItem::SetHeading(const std::string& dayName) {
    if (!txtName) return;
    // The labels draw plain text, so a colour tag around the heading becomes the label's colour.
    static constexpr std::string_view kOpen = "<color=#", kClose = "</color>";
    Color colour = headingColor;
    std::string text = dayName;
    // The length test comes before the index, which would otherwise run past a short heading. A
    // tagged TODAY has 28 characters: an opening of 8, six digits, the bracket and a close of 8,
    // which leaves the five of the word.
    if (text.rfind(kOpen, 0) == 0 && text.size() >= kOpen.size() + 7 + kClose.size() &&
        text[kOpen.size() + 6] == '>' && text.ends_with(kClose)) {
        const auto rgb = static_cast<std::uint32_t>(
            std::strtoul(text.substr(kOpen.size(), 6).c_str(), nullptr, 16));
        colour = Color::FromHex(rgb);
        text = text.substr(kOpen.size() + 7, text.size() - kOpen.size() - 7 - kClose.size());
    }
    txtName->SetText(text);
    txtName->SetColor(colour);
}

}  // namespace hoopfall
