#include "host/tween.h"

#include <algorithm>
#include <cmath>

#include "host/time.h"

namespace host {

float Eased(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kOutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::kOutBounce: {
      constexpr float n = 7.5625f, d = 2.75f;
      if (t < 1.0f / d) return n * t * t;
      if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

namespace {

float Distance(Vec3 a, Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Vec3 Lerp(Vec3 a, Vec3 b, float f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f}; }

}  // namespace

TweenId Tweens::Add(Tween t) {
  t.id = next_id_++;
  t.object_id = t.target ? t.target->id() : 0;
  t.start = in_completion_ ? completion_end_ : clock_.GlobalNow();
  t.wait_next_step = in_completion_ && t.duration <= 0;  // a chain of instant tweens cannot spin
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

TweenId Tweens::MovePath(Object& object, std::vector<Vec3> points, float speed, Ease ease,
                         std::function<void()> done) {
  Tween t;
  t.target = ObjRef(&object);
  t.kind = Kind::kPath;
  t.ease = ease;
  t.points.reserve(points.size() + 1);
  t.points.push_back(object.WorldPosition());
  t.points.insert(t.points.end(), points.begin(), points.end());
  t.distance.resize(t.points.size());
  for (size_t i = 1; i < t.points.size(); ++i)
    t.distance[i] = t.distance[i - 1] + Distance(t.points[i - 1], t.points[i]);
  t.duration = speed > 0 ? static_cast<double>(t.distance.back()) / speed : 0;
  t.done = std::move(done);
  return Add(std::move(t));
}

TweenId Tweens::MoveTo(Object& object, Vec3 to, double seconds, Ease ease, std::function<void()> done) {
  Tween t;
  t.target = ObjRef(&object);
  t.kind = Kind::kMove;
  t.ease = ease;
  t.from = object.WorldPosition();
  t.to = to;
  t.duration = std::max(0.0, seconds);
  t.done = std::move(done);
  return Add(std::move(t));
}

TweenId Tweens::ScaleTo(Object& object, Vec2 to, double seconds, Ease ease, std::function<void()> done) {
  Tween t;
  t.target = ObjRef(&object);
  t.kind = Kind::kScale;
  t.ease = ease;
  t.from = object.scale;
  t.to = {to.x, to.y, object.scale.z};
  t.duration = std::max(0.0, seconds);
  t.done = std::move(done);
  return Add(std::move(t));
}

void Tweens::Kill(TweenId id) {
  for (Tween& t : tweens_)
    if (t.id == id) t.dead = true;
}

void Tweens::KillAll(const Object& object) {
  for (Tween& t : tweens_)
    if (t.object_id == object.id()) t.dead = true;
}

bool Tweens::Running(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id && !t.dead; });
}

size_t Tweens::Count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

void Tweens::Apply(Tween& t, Object& o, float fraction) {
  const float p = Eased(t.ease, fraction);
  switch (t.kind) {
    case Kind::kMove:
      o.SetWorldPosition(fraction >= 1 ? t.to : Lerp(t.from, t.to, p));
      return;
    case Kind::kScale: {
      const Vec3 s = fraction >= 1 ? t.to : Lerp(t.from, t.to, p);
      o.scale = {s.x, s.y, o.scale.z};
      return;
    }
    case Kind::kPath: {
      if (fraction >= 1 || t.points.size() == 1) {
        o.SetWorldPosition(t.points.back());
        return;
      }
      const float d = p * t.distance.back();
      auto it = std::upper_bound(t.distance.begin(), t.distance.end(), d);
      const size_t i = std::min(static_cast<size_t>(it - t.distance.begin()), t.points.size() - 1);
      const float leg = t.distance[i] - t.distance[i - 1];
      o.SetWorldPosition(leg > 0 ? Lerp(t.points[i - 1], t.points[i], (d - t.distance[i - 1]) / leg) : t.points[i]);
      return;
    }
  }
}

void Tweens::Step(World& world, double) {
  const double now = clock_.GlobalNow();
  const double last = stepped_ ? last_step_ : now;
  stepped_ = true;
  last_step_ = now;
  // Tweens started by completion calls join this pass (they are appended), so their share of
  // this frame is applied now.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    if (t.wait_next_step) {
      t.wait_next_step = false;
      continue;
    }
    Object* o = t.target.get();
    if (!o) {
      t.dead = true;
      continue;
    }
    if (world.PausedBeneathModal(*o)) {
      // Its screen is covered by an ad: the time since the last step does not count.
      t.start += now - std::max(t.start, last);
      continue;
    }
    const double elapsed = std::max(0.0, now - t.start);
    const bool finished = elapsed >= t.duration - 1e-9;  // sums of float lengths land a hair late
    Apply(t, *o, finished ? 1.0f : static_cast<float>(elapsed / t.duration));
    if (!finished) continue;
    t.dead = true;
    auto done = std::move(t.done);  // the call may append tweens and move this one
    const double end = t.start + t.duration;
    if (done) {
      const bool outer = in_completion_;
      const double outer_end = completion_end_;
      in_completion_ = true;
      completion_end_ = end;
      World::ScreenTime as(world, o);  // the call reads the clock of the tween's screen
      done();
      in_completion_ = outer;
      completion_end_ = outer_end;
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
}

}  // namespace host
