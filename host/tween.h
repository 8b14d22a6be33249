#pragma once
// Tweens: move an object along a point list at a speed, move it to a point in a time, scale
// it to a size in a time; each with an ease curve and a completion call.
//
// Tweens run on the world's clock, not on summed frame deltas: a tween started inside a
// completion call begins at the moment the finished one ended, so the leftover of that frame
// runs on into it and a chain of tweens ends at the same time at any frame rate. A tween
// started anywhere else begins at the clock's current time. Positions are world positions.
// A tween whose object is destroyed is dropped without its completion call. A tween whose
// object's screen lies beneath a full-screen ad waits, and goes on from where it was.

#include <cstdint>
#include <functional>
#include <vector>

#include "host/math.h"
#include "host/object.h"
#include "host/world.h"

namespace host {

class Clock;

enum class Ease { kLinear, kOutBounce, kOutExpo };

float Eased(Ease ease, float t);  // progress for time fraction t (clamped to 0..1); 0 -> 0, 1 -> 1

using TweenId = uint64_t;  // 0 is never a tween

class Tweens final : public FrameSystem {
 public:
  explicit Tweens(const Clock& clock) : clock_(clock) {}

  // Starting tweens (done may be empty; it runs once, after the last value is applied)
  TweenId MovePath(Object& object, std::vector<Vec3> points, float speed, Ease ease,
                   std::function<void()> done = {});  // from where it stands through every point, straight legs
  TweenId MoveTo(Object& object, Vec3 to, double seconds, Ease ease = Ease::kOutExpo,
                 std::function<void()> done = {});
  TweenId ScaleTo(Object& object, Vec2 to, double seconds, Ease ease = Ease::kOutExpo,
                  std::function<void()> done = {});  // x and y of the local scale; z kept

  // Stopping and asking
  void Kill(TweenId id);                 // no completion call
  void KillAll(const Object& object);    // every tween of that object, no completion calls
  bool Running(TweenId id) const;
  size_t Count() const;                  // tweens still running

  // Frame loop: applies every tween at the clock's time, runs completions (Phase::kTweens)
  void Step(World& world, double dt) override;

 private:
  enum class Kind { kPath, kMove, kScale };
  struct Tween {
    TweenId id = 0;
    ObjRef target;
    uint64_t object_id = 0;
    Kind kind = Kind::kMove;
    Ease ease = Ease::kLinear;
    double start = 0, duration = 0;
    Vec3 from, to;
    std::vector<Vec3> points;      // path: start position first
    std::vector<float> distance;   // path: distance from the start to each point
    std::function<void()> done;
    bool dead = false;
    bool wait_next_step = false;   // an instant tween started by a completion: next frame
  };
  TweenId Add(Tween t);
  static void Apply(Tween& t, Object& o, float fraction);

  const Clock& clock_;
  std::vector<Tween> tweens_;
  TweenId next_id_ = 1;
  bool in_completion_ = false;
  double completion_end_ = 0;  // when the tween whose completion is running ended
  bool stepped_ = false;
  double last_step_ = 0;       // the clock at the last step: a paused tween's start moves on by what passed since
};

}  // namespace host
