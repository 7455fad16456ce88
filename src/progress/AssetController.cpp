/*
 * Writes each accepted progress report to both the catalogue entry and the saved record, which
 * must stay equal. Saving to the store is left to the caller.
 */
#include "progress/AssetController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "progress/DataController.h"

namespace hoopfall {

void AssetController::Awake() {
    instance_ = this;
}

void AssetController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void AssetController::UpdateBallUC(int id, int current) {
    DataController* data = DataController::Instance();
    if (!Contains(id) || !data) {
        platform::Log::Error("AssetController: no ball with id " + std::to_string(id));
        return;
    }
    std::vector<int>& progress = data->Data.BUCProgress;
    // Growing to id + 1 makes the index below valid; entries added in between start at 0.
    if (static_cast<int>(progress.size()) <= id) progress.resize(static_cast<size_t>(id) + 1, 0);
    // A lower report is dropped: with 3 held, 2 changes nothing and 5 replaces it in both places.
    if (current >= progress[static_cast<size_t>(id)]) {
        ListBallData[static_cast<size_t>(id)].UCCurrent = current;
        progress[static_cast<size_t>(id)] = current;
    }
}

void AssetController::UnlockBall(int id) {
    if (!Contains(id)) {
        platform::Log::Error("AssetController: no ball with id " + std::to_string(id));
        return;
    }
    UpdateBallUC(id, ListBallData[static_cast<size_t>(id)].UCTotal);
}

}  // namespace hoopfall
