#pragma once

#include <map>
#include <string>

namespace hoopfall {
class GameApp;
}

namespace hoopfall::bot {

/// Saves pictures of a bot run for looking at: short sequences (every few frames) that start
/// at the moments worth seeing, a pass, a swish streak, a star picked up, a death, and one
/// picture of each new segment soon after the ball arrives, named after its band.
class ShotRecorder {
  public:
    /// Pictures go to `folder`; a sequence keeps every `every`-th frame for `length` frames, and
    /// at most `perKind` sequences and segment pictures of each kind are kept.
    ShotRecorder(std::string folder, int every = 3, int length = 36, int perKind = 3,
                 int segmentsPerBand = 10);

    /// Starts a sequence of `kind` ("pass", "swish", "star", "death") unless one runs.
    void Start(const std::string& kind);
    /// Asks for a picture of segment `index` of `band` `delay` frames from now.
    void Segment(const std::string& band, int index, int delay);
    /// Called once per frame after it ran: saves what is due.
    void Frame(GameApp& app);

  private:
    void Save(GameApp& app, const std::string& name);

    std::string folder_;
    int every_;
    int length_;
    int perKind_;
    int segmentsPerBand_;
    std::map<std::string, int> taken_;
    std::string kind_;
    int left_ = 0;
    int frame_ = 0;
    std::string segmentName_;
    int segmentDue_ = -1;
};

}  // namespace hoopfall::bot
