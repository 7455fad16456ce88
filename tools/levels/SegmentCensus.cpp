/*
 * Counts the pieces of a built segment by component type and turns the counts into one line of
 * text. Blocks are sorted further by their part in the segment, which needs the hoops as well.
 * CountPieces leaves out kinds with no piece, and the map keeps names in alphabetical order, so
 * equal censuses read the same.
 */
#include "levels/SegmentCensus.h"

#include <vector>

#include "pieces/Basket.h"
#include "pieces/Block.h"
#include "pieces/BlockZoomerX.h"
#include "pieces/LaserCollider.h"
#include "pieces/LaserRaycast.h"
#include "pieces/MovementMirrorer.h"
#include "pieces/Mover.h"
#include "pieces/Pendulum.h"
#include "pieces/RotationLimitor.h"
#include "pieces/Spinner.h"
#include "pieces/TargetFollower.h"
#include "pieces/TrapGroup.h"
#include "pieces/Zoomer.h"
#include "platform/GameObject.h"
#include "platform/Joint2D.h"
#include "platform/SpriteRenderer.h"
#include "stage/Constants.h"

namespace hoopfall::levels {

using namespace platform;

namespace {
template <class T>
int Count(const GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    return static_cast<int>(found.size());
}
}  // namespace

std::map<std::string, int> CountPieces(const GameObject& root) {
    std::map<std::string, int> census;
    auto put = [&](const char* name, int n) {
        if (n > 0) census[name] = n;
    };
    put("hoop", Count<Basket>(root));
    int normal = 0, trap = 0, lock = 0, chain = 0;
    std::vector<Block*> blocks;
    root.GetComponentsInChildren(blocks, true);
    std::vector<Basket*> hoops;
    root.GetComponentsInChildren(hoops, true);
    for (const Block* b : blocks) {
        bool isLock = false;
        // A block is a lock because some hoop points to it, whatever its tag says. This is tested
        // before the trap tag, so each block lands in exactly one of lock, trap and normal.
        for (const Basket* h : hoops) isLock = isLock || h->Lock == b;
        const GameObject& o = b->gameObject();
        if (isLock)
            ++lock;
        else if (o.CompareTag(Constants::Tag::Trap))
            ++trap;
        else
            ++normal;
        const auto* avatar = b->Avatar;
        // Chains are counted on top of the three kinds above: a trap with a chain sprite adds one
        // to "trap" and one to "chain", so the four counts can sum to more than the blocks. A
        // block without an avatar or sprite is no chain.
        if (avatar && avatar->sprite() && avatar->sprite()->name.find("chain") != std::string::npos)
            ++chain;
    }
    put("block", normal);
    put("trap", trap);
    put("lock", lock);
    put("chain", chain);
    put("mover", Count<Mover>(root));
    put("spin", Count<Spinner>(root));
    put("zoom", Count<Zoomer>(root));
    put("zoomX", Count<BlockZoomerX>(root));
    put("laserR", Count<LaserRaycast>(root));
    put("laserC", Count<LaserCollider>(root));
    put("pend", Count<Pendulum>(root));
    put("mirror", Count<MovementMirrorer>(root));
    put("limit", Count<RotationLimitor>(root));
    put("follow", Count<TargetFollower>(root));
    put("joint", Count<Joint2D>(root));
    // Looks on the root object alone and counts the group's list of bodies, not components.
    if (const TrapGroup* t = root.GetComponent<TrapGroup>())
        put("body", static_cast<int>(t->interactiveRigids.size()));
    return census;
}

// Three blocks, two hoops and one spinner give "blockx3 hoopx2 spin": a count of one shows the
// bare name, and an empty census gives an empty string.
std::string DescribePieces(const std::map<std::string, int>& census) {
    std::string text;
    for (const auto& [name, n] : census) {
        if (!text.empty()) text += ' ';
        text += name;
        if (n > 1) text += "x" + std::to_string(n);
    }
    return text;
}

}  // namespace hoopfall::levels
